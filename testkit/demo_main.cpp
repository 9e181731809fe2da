// tarnel-demo OUTDIR: writes a small demo game installation into OUTDIR.
#include <exception>
#include <filesystem>
#include <iostream>

#include "demoinstall.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarnel-demo OUTDIR\n";
    return 2;
  }
  try {
    tarnel::kit::WriteDemoInstallation(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "tarnel-demo: " << e.what() << "\n";
    return 1;
  }
  std::cout << std::filesystem::absolute(argv[1]).string() << "\n";
  return 0;
}
