/*
 * Names, writes and reads the files that keep a route's en-route waypoints as a count followed by
 * record numbers. ReadRoutingFile finds one pair's file through RoutingFileName, lets
 * ReadSavedRouting check its contents, and turns a refusal into an error that names the file.
 * WaypointsNamedByRoutings instead goes over the whole folder through RoutingFiles and collects
 * what it can, applying no capacity or upper record limit.
 */
#include "stores/RoutingFile.h"

#include <algorithm>
#include <system_error>

#include "core/Error.h"
#include "files/TextFile.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void AppendEncoded(std::string& name, std::string_view ident) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : ident) {
    // Unsigned, so that a byte above 127 does not turn negative and index outside kHex; '/' is
    // 0x2F and gives kHex[2] and kHex[15], "%2F".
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

// One plain number item on a line of its own: its number text, a space, CR LF.
void AppendNumberLine(std::string& bytes, double value) {
  bytes += NumberText(value, NumberKind::Integer);
  bytes += " \r\n";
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
  AppendNumberLine(bytes, static_cast<double>(waypointRecords.size()));
  for (const int16_t record : waypointRecords) AppendNumberLine(bytes, record);
  return bytes;
}

std::optional<std::vector<int16_t>> ReadSavedRouting(TextReader& reader, int16_t enRouteCapacity,
                                                     int16_t waypointRecords, std::string* why) {
  const int16_t count = reader.ReadInt16Item();
  // Checked before the reserve below, where a negative count cast to size_t would ask for an
  // enormous block.
  if (count < 0 || count > enRouteCapacity) {
    if (why)
      *why = std::to_string(count) + " waypoints, where a route holds 0 to " +
             std::to_string(enRouteCapacity);
    return std::nullopt;
  }
  std::vector<int16_t> records;
  records.reserve(static_cast<size_t>(count));
  for (int16_t k = 1; k <= count; ++k) {
    const int16_t record = reader.ReadInt16Item();
    if (record < 1 || record > waypointRecords) {
      if (why)
        *why = "waypoint " + std::to_string(k) + " is record " + std::to_string(record) +
               ", where SKYPLOT.DAT holds records 1 to " + std::to_string(waypointRecords);
      return std::nullopt;
    }
    records.push_back(record);
  }
  return records;
}

std::optional<std::vector<int16_t>> ReadRoutingFile(const std::filesystem::path& folder,
                                                    std::string_view departureIdent,
                                                    std::string_view destinationIdent,
                                                    int16_t enRouteCapacity,
                                                    int16_t waypointRecords) {
  const std::filesystem::path path = folder / RoutingFileName(departureIdent, destinationIdent);
  std::error_code ec;
  // symlink_status does not follow a link, so a link whose target is gone goes on to Open instead
  // of passing for a pair never saved.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  std::string why;
  std::optional<std::vector<int16_t>> records;
  try {
    TextReader reader = TextReader::Open(path);
    records = ReadSavedRouting(reader, enRouteCapacity, waypointRecords, &why);
  } catch (const SkyError& e) {
    // The reader's own errors name the file already; the item reads' do not.
    if (e.code == ErrorCode::InputPastEnd) throw SkyError(e.code, path.string() + ": cut short");
    if (e.code == ErrorCode::Overflow)
      throw SkyError(e.code, path.string() + ": a number too large for a record number");
    throw;
  }
  // An empty result from ReadSavedRouting means refused contents, while from this function it
  // means no file, so it must become an error here.
  if (!records) throw SkyError(ErrorCode::BadRecordNumber, path.string() + ": " + why);
  return records;
}

std::vector<std::filesystem::path> RoutingFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // A folder that cannot be opened gives the end iterator at once; an error part way ends the loop
  // and keeps the files found so far.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test comes first because size() - 4 would wrap round on a shorter name; the match
    // is case-sensitive, so "X.fil" is left out.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".FIL") != 0) continue;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::set<int16_t> WaypointsNamedByRoutings(const std::filesystem::path& folder) {
  std::set<int16_t> named;
  for (const std::filesystem::path& path : RoutingFiles(folder)) {
    // The try sits inside the loop, so that one damaged file does not hide the numbers of those
    // after it.
    try {
      TextReader reader = TextReader::Open(path);
      const int16_t count = reader.ReadInt16Item();
      for (int16_t k = 1; k <= count; ++k) {
        const int16_t record = reader.ReadInt16Item();
        if (record >= 1) named.insert(record);
      }
    } catch (const SkyError&) {
      // Damaged or unreadable: the numbers read so far stand.
    }
  }
  return named;
}

}  // namespace skyplot
