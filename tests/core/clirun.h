#pragma once
// tarnel-cli run in-process, with what it printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "slotfixture.h"

namespace tarnel {

struct CliRun {
  int status = 0;
  std::string out, err;
};

// `exeDir` stands for the program's folder; empty: the test program's.
inline CliRun RunCliCapturing(const std::vector<std::string>& args, const std::string& exeDir = "") {
  std::ostringstream out, err;
  CliRun run;
  run.status = cli::RunCli(args, out, err, exeDir);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// What a command printed, a line each.
inline std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// tarnel-cli on the scratch folders of a SlotFixture: the program folder
// exe_, the game folder game_ the test writes, the backups in store_.
class CliFixture : public SlotFixture {
 protected:
  CliRun RunCli(const std::vector<std::string>& args) const { return RunCliCapturing(args, exe_.path()); }
};

// A demo installation of the test's own, written to by the commands.
class CliDemoGame : public CliFixture {
 protected:
  void SetUp() override { WriteDemoGame(); }
  std::string Save(const std::string& slot) const { return SlotFile(slot); }
};

}  // namespace tarnel
