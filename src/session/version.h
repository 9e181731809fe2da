// What the program says of itself. The values come from the top
// CMakeLists.txt, which alone sets them (the build writes version.cpp).
#pragma once

namespace tarnel {

extern const char kVersion[];
extern const char kHomePage[];
extern const char kLicense[];

}  // namespace tarnel
