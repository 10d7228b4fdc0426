// PHONE.DAT, the flight service station telephone lines by state: each line is a two-letter
// state code and the text shown for it. A pure reading over the file's text, so that any
// bytes can be handed to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyplot {

class TextReader;

// The texts of every line whose first two characters are exactly `state` (case and blanks
// included), in file order, each from its third character on. An empty file holds none.
std::vector<std::string> PhoneEntries(TextReader& reader, std::string_view state);

}  // namespace skyplot
