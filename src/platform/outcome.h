#pragma once
// What an operation met: done, or a sentence saying why not and what kind of
// problem that is. The sentence is for the user; the kind tells the caller
// what to do with it: tarnel-cli turns a bad argument into exit status 2 and
// every other problem into 1, and a window asks before it overwrites a file
// that changed on disk.
#include <string>
#include <utility>

namespace tarnel {

class Outcome {
 public:
  enum class Kind {
    Done,
    Failed,         // the data does not allow it, or reading or writing failed
    BadArgument,    // what was asked names nothing, or a value out of its range
    ChangedOnDisk,  // a write refused: the file is no longer the one that was read
  };

  // Done.
  Outcome() = default;
  static Outcome Failed(std::string problem) { return {Kind::Failed, std::move(problem)}; }
  static Outcome BadArgument(std::string problem) { return {Kind::BadArgument, std::move(problem)}; }
  static Outcome ChangedOnDisk(std::string problem) { return {Kind::ChangedOnDisk, std::move(problem)}; }

  bool ok() const { return kind_ == Kind::Done; }
  Kind kind() const { return kind_; }
  bool badArgument() const { return kind_ == Kind::BadArgument; }
  bool changedOnDisk() const { return kind_ == Kind::ChangedOnDisk; }
  // Why not; empty when done.
  const std::string& problem() const { return problem_; }

 private:
  Outcome(Kind kind, std::string problem) : kind_(kind), problem_(std::move(problem)) {}

  Kind kind_ = Kind::Done;
  std::string problem_;
};

}  // namespace tarnel
