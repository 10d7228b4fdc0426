// The 16-bit lookup key of a facility name or identifier: the first four letters or digits
// weighted in base 26, divided down to fit a signed 16-bit slot. Keys are a lookup aid only;
// different texts can share one, so every match is confirmed against the record's text.
#pragma once

#include <cstdint>
#include <string_view>

namespace skyplot {

// The key of a text whose first four characters are spaces: free (deleted) records, and
// records whose identifier was left blank.
constexpr int16_t kBlankKey = 32767;

// The key of `text`: kBlankKey when it starts with four spaces, otherwise the letters A..Z
// (1..26) and digits 0..9 (1..10) of its first four letters or digits, weighted 26^3 .. 26^0,
// summed and divided by 7.3 in single precision, less 32767, rounded half to even.
// Range -32767 (no letter or digit) to 32336 ("ZZZZ").
int16_t FacilityKey(std::string_view text);

}  // namespace skyplot
