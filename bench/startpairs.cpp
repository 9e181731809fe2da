// tarnel_start_pairs [PAIRS [EDITOR]]: the editor's start timed as a player
// waits for it, whole processes from their start until the window has been
// painted once, against the bare window of barewindow.cpp (the yardstick).
// The editor beside this program (or EDITOR, another build of it) and the
// bare window run in turn, PAIRS times each (default 12) after
// two runs of each that are not counted, and the medians and their ratio are
// printed. The editor runs from a link or copy in a scratch program folder whose
// settings point at the demo installation and place the window as big as the
// bare one, so that neither the player's settings nor the build's are read or
// changed. Under no display the platform is Qt's offscreen one; under
// `xvfb-run -a -s "-screen 0 1280x800x24"` it is a real X server's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demoinstall.h"
#include "platform/profile.h"
#include "tempfiles.h"

extern char** environ;

namespace {

constexpr int kDefaultPairs = 12;
constexpr int kWarmUpRuns = 2;

std::string ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

// The environment of this program with the platform chosen and the
// programs told to end after their first paint.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  bool display = false;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    for (const char* name : {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="})
      if (entry.rfind(name, 0) == 0 && entry.size() > std::string(name).size()) display = true;
    environment.push_back(entry);
  }
  if (!display) environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.push_back("TARNEL_QUIT_AFTER_FIRST_PAINT=1");
  return environment;
}

// Milliseconds from the start of `program` to its end; negative when it
// failed to start or did not end well.
double TimeRun(const std::string& program, const std::vector<std::string>& environment) {
  std::vector<char*> env;
  for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintTimes(const char* what, const std::vector<double>& times) {
  std::printf("%-12s median %6.1f ms  (%.1f to %.1f)\n", what, Median(times),
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : kDefaultPairs;
  if (argc > 3 || pairs < 1) {
    std::fprintf(stderr, "usage: tarnel_start_pairs [PAIRS [EDITOR]]\n");
    return 2;
  }
  tarnel::kit::TempDir game;
  tarnel::kit::TempDir exe;
  tarnel::kit::WriteDemoInstallation(game.path());
  const std::string editor = exe.Join("tarnel");
  const std::string source = argc > 2 ? argv[2] : ProgramFolder() + "/tarnel";
  std::error_code linked;
  std::filesystem::create_hard_link(source, editor, linked);
  if (linked) std::filesystem::copy_file(source, editor);
  tarnel::kit::WriteFile(exe.Join("portable"), "");
  const std::string settings = exe.Join("Orvane.ini");
  tarnel::WriteProfileString(settings, "Options", "FalloutDir", game.path());
  for (const auto& [key, value] :
       {std::pair{"MainFormLeft", "0"}, {"MainFormTop", "0"}, {"MainFormWidth", "730"}, {"MainFormHeight", "540"}})
    tarnel::WriteProfileString(settings, "Options", key, value);
  const std::string bare = ProgramFolder() + "/tarnel_bare_window";
  const std::vector<std::string> environment = ChildEnvironment();

  std::vector<double> editorTimes, bareTimes, ratios;
  for (int run = 0; run < kWarmUpRuns + pairs; ++run) {
    const double editorTime = TimeRun(editor, environment);
    const double bareTime = TimeRun(bare, environment);
    if (editorTime < 0 || bareTime < 0) {
      std::fprintf(stderr, "tarnel_start_pairs: %s did not start and end as it should\n",
                   editorTime < 0 ? editor.c_str() : bare.c_str());
      return 1;
    }
    if (run < kWarmUpRuns) continue;
    editorTimes.push_back(editorTime);
    bareTimes.push_back(bareTime);
    ratios.push_back(editorTime / bareTime);
  }
  std::printf("%d pairs, each from the start of the process to its window painted once\n", pairs);
  PrintTimes("bare window", bareTimes);
  PrintTimes("editor", editorTimes);
  std::printf("editor / bare window: %.2f (median of the pairs' ratios %.2f)\n",
              Median(editorTimes) / Median(bareTimes), Median(ratios));
  return 0;
}
