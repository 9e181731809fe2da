#include "platform/xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tarnel {

namespace {

// A relative value is to be ignored, as the XDG rules say.
std::string AbsoluteFolderOr(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return fallback;
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

std::string XdgDataHome() { return AbsoluteFolderOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }

std::string XdgConfigHome() { return AbsoluteFolderOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }

}  // namespace tarnel
