#pragma once
// tarnel-cli run in-process, with what it printed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "demoinstall.h"
#include "tempfiles.h"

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

// A demo installation of the test's own, written to by the commands; the
// backups go to a scratch store.
class CliDemoGame : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", store_.path().c_str(), 1);
    kit::WriteDemoInstallation(game_.path());
  }
  std::string Save(const std::string& slot) const { return game_.Join("DATA/SAVEGAME/" + slot + "/SAVE.DAT"); }

  kit::TempDir game_, exe_, store_;
};

}  // namespace tarnel
