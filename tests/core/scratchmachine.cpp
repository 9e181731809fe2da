// Every core test runs as on a machine of its own: an empty home folder (no
// game installed), settings in a scratch folder, no Wine prefix chosen, and
// the locales the build made. Tests that need a particular home folder set
// one themselves.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ScratchMachine : public testing::Environment {
 public:
  void SetUp() override {
    setenv("HOME", TARNEL_TEST_HOME, 1);
    setenv("XDG_CONFIG_HOME", TARNEL_TEST_CONFIG_HOME, 1);
    setenv("LOCPATH", TARNEL_TEST_LOCALES, 1);
    unsetenv("WINEPREFIX");
  }
};

[[maybe_unused]] testing::Environment* const kScratchMachine = testing::AddGlobalTestEnvironment(new ScratchMachine);

}  // namespace
