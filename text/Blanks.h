// The record files' fields are padded with blanks to their width: a field's text without them.
#pragma once

#include <string_view>

namespace skyplot {

// `text` without the blanks after it.
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// `text` without the blanks before and after it.
inline std::string_view WithoutBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view{}
                                         : WithoutTrailingBlanks(text.substr(begin));
}

}  // namespace skyplot
