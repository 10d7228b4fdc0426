/*
 * Turns a saved routing into a file name and a text, and the text back into record numbers,
 * without touching the disk itself. The name comes from the two airport identifiers; the text
 * holds a count and then one waypoint record number a line, which ReadSavedRouting checks against
 * the limits its caller passes.
 */
#include "flightplan/RoutingFile.h"

#include "files/TextFile.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

namespace {

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Drops blanks and writes any byte other than an ASCII letter or digit as % and two hex digits:
// "K/1 " becomes "K%2F1".
void AppendEncoded(std::string& name, std::string_view ident) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : ident) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ') continue;
    if (KeptAsItIs(c)) {
      name += ch;
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0x0F];
    }
  }
}

}  // namespace

std::string RoutingFileName(std::string_view departureIdent, std::string_view destinationIdent) {
  std::string name;
  AppendEncoded(name, departureIdent);
  AppendEncoded(name, destinationIdent);
  return name + ".FIL";
}

std::string SavedRoutingText(std::span<const int16_t> waypointRecords) {
  std::string bytes;
  OutputDevice file = FileOutput(bytes);
  WriteNumber(file, static_cast<double>(waypointRecords.size()), NumberKind::Integer);
  EndLine(file);
  for (const int16_t record : waypointRecords) {
    WriteNumber(file, record, NumberKind::Integer);
    EndLine(file);
  }
  return bytes;
}

std::optional<std::vector<int16_t>> ReadSavedRouting(TextReader& reader, int16_t enRouteCapacity,
                                                     int16_t waypointRecords) {
  const int16_t count = reader.ReadInt16Item();
  // Tested before the reserve, where a negative count would turn into a huge size. A count of 0 is
  // valid and gives an empty list, not a refusal.
  if (count < 0 || count > enRouteCapacity) return std::nullopt;
  std::vector<int16_t> records;
  records.reserve(static_cast<size_t>(count));
  for (int16_t k = 1; k <= count; ++k) {
    const int16_t record = reader.ReadInt16Item();
    // Record numbers count from 1, and one outside the file refuses the whole list.
    if (record < 1 || record > waypointRecords) return std::nullopt;
    records.push_back(record);
  }
  return records;
}

}  // namespace skyplot
