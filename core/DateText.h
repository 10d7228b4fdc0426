// A calendar day as the commands write it and read it back: YYYY-MM-DD.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace skyplot {

// The day of `day` (its year, month and day of the month only) as "2027-01-03".
inline std::string IsoDateText(const std::tm& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1,
                day.tm_mday);
  return text;
}

}  // namespace skyplot
