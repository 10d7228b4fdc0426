// Reading PRINTER.TXT back in tests: its CR LF lines, and the flight log alone out of a
// printed calculation, which goes on on paper with the Loran list, the filing form and the
// phone lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace skyplot::testing {

// The lines of the printer file's bytes; every line must end in CR LF.
inline std::vector<std::string> PrinterLinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "PRINTER.TXT ends inside a line";
  return lines;
}

// Whether a printed line is the heading of the Loran list.
inline bool IsLoranHeading(std::string_view line) {
  return line.ends_with("******* LORAN COORDINATES ******");
}

// The lines before the first Loran list (which begins with an empty line and its heading).
inline std::vector<std::string> UpToTheLoranList(std::vector<std::string> lines) {
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i - 1].empty() && IsLoranHeading(lines[i])) {
      lines.resize(i - 1);
      break;
    }
  }
  return lines;
}

}  // namespace skyplot::testing
