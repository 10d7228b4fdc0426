#include "init/SettingsValues.h"

#include <algorithm>

#include "core/Numbers.h"
#include "shell/Settings.h"

namespace skyplot {

std::optional<int16_t> RecordLimitAnswer(std::string_view answer, int16_t current) {
  // Judged before it is stored: five digits can reach 99999, beyond any 16-bit number.
  const long double value = answer.empty() ? current : RoundHalfEven(ValueOf(answer));
  const long double limit = std::min<long double>(value, kMaxRecordLimit);
  if (!(limit >= 1)) return std::nullopt;
  return static_cast<int16_t>(limit);
}

int16_t NextColor(int16_t color) {
  return color >= 0 && color < kLastColor ? static_cast<int16_t>(color + 1) : int16_t{0};
}

}  // namespace skyplot
