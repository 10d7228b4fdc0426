#include "console/OutputTemplate.h"

#include <cstdio>

namespace skyplot {

// Placeholder until the template language lands.
std::string NumberText(double value, NumberKind) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%g", value < 0 ? "" : " ", value);
  return buffer;
}

}  // namespace skyplot
