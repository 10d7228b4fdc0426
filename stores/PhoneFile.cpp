/*
 * One pass consumes the reader to its end, keeping the rest of each matching line; a line of just
 * the code adds an empty entry.
 */
#include "stores/PhoneFile.h"

#include "files/TextFile.h"

namespace skyplot {

std::vector<std::string> PhoneEntries(TextReader& reader, std::string_view state) {
  constexpr size_t kStateWidth = 2;
  std::vector<std::string> entries;
  while (!reader.Eof()) {
    const std::string line = reader.ReadLine();
    if (std::string_view(line).substr(0, kStateWidth) == state)
      entries.push_back(line.size() > kStateWidth ? line.substr(kStateWidth) : std::string());
  }
  return entries;
}

}  // namespace skyplot
