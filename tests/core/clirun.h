#pragma once
// tarnel-cli run in-process, with what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"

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

}  // namespace tarnel
