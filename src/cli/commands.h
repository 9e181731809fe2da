#pragma once
// tarnel-cli: the command-line companion. RunCli takes the arguments after
// the program name and answers the process's exit status.
#include <iosfwd>
#include <string>
#include <vector>

namespace tarnel::cli {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarnel::cli
