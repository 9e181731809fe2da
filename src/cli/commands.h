#pragma once
// tarnel-cli: the command-line companion. RunCli takes the arguments after
// the program name and answers the process's exit status.
#include <iosfwd>
#include <string>
#include <vector>

namespace tarnel::cli {

// `exeDir` stands for the program's folder (its settings file); empty means
// the folder of the running program.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& exeDir = "");

}  // namespace tarnel::cli
