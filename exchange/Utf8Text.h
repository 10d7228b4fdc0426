// Record and log texts are code-page-437 bytes; the files that leave the program (XML, csv)
// are UTF-8. Every byte maps to one character (0 a blank, 1..31 the PC's glyphs), so the
// result never holds a control character that XML forbids.
#pragma once

#include <string>
#include <string_view>

namespace skyplot {

std::string Utf8FromCp437(std::string_view cp437);

}  // namespace skyplot
