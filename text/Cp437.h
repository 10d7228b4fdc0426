// The PC character set (code page 437) as the terminal shows it: every byte the screen holds
// mapped to its Unicode character, and a plain ASCII stand-in for terminals whose locale
// cannot show UTF-8 (the frame lines become "=", "|" and "+").
#pragma once

#include <cstdint>
#include <optional>

namespace skyplot {

// The Unicode character of a CP437 byte. Byte 0 shows as a blank, 255 as a no-break space,
// 1..31 and 127 as the PC's glyphs (24/25 arrows, 30/31 triangles).
char32_t Cp437ToUnicode(uint8_t byte);

// A printable ASCII character (32..126) standing in for a CP437 byte: ASCII bytes as they
// are, line and frame characters as "-", "=", "|", "+", arrows and triangles as "^ v < >",
// shades and blocks as "#", accented letters as their base letter, anything else as "?".
char Cp437ToAscii(uint8_t byte);

// The CP437 byte of a Unicode character typed on the keyboard, when the set has one.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace skyplot
