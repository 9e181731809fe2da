#pragma once
// What every command of tarnel-cli shares: its output streams and the folder
// standing for the program's own (settings file beside it).
#include <ostream>
#include <string>
#include <vector>

namespace tarnel::cli {

extern const char* const kUsage;

struct Io {
  std::ostream& out;
  std::ostream& err;
  std::string exeDir;

  int Fail(const std::string& message) const {
    err << "tarnel-cli: " << message << "\n";
    return 1;
  }
  void Note(const std::string& message) const { err << "tarnel-cli: " << message << "\n"; }
  int Usage() const {
    err << kUsage;
    return 2;
  }
};

// The folder of the running program.
std::string ProgramFolder();

int MsgCommand(const std::vector<std::string>& args, const Io& io);
int ArtCommand(const std::vector<std::string>& args, const Io& io);
int SlotsCommand(const std::vector<std::string>& args, const Io& io);
int SaveCommand(const std::vector<std::string>& args, const Io& io);
int GvarCommand(const std::vector<std::string>& args, const Io& io);
int BackupCommand(const std::vector<std::string>& args, const Io& io);
int InventoryCommand(const std::vector<std::string>& args, const Io& io);
int MapsCommand(const std::vector<std::string>& args, const Io& io);
int MapvarsCommand(const std::vector<std::string>& args, const Io& io);

}  // namespace tarnel::cli
