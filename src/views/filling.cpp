#include "views/filling.h"

namespace tarnel::views {

bool& FillingFlag() {
  static bool filling = false;
  return filling;
}

}  // namespace tarnel::views
