// The saved-routing file of a departure and destination pair: its name, made from the two
// identifiers, and its contents, the count of en-route waypoints and their record numbers in
// SKYPLOT.DAT, one plain number a line. Pure functions over texts, so that a file from any
// source is read without touching the route.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skyplot {

class TextReader;

// The file name (without the data drive) for the pair: both identifiers as stored, every
// blank removed, then ".FIL": "SEA " and "PDX " give "SEAPDX.FIL". Letters and digits stand
// as they are; every other byte is written "%" and two upper-case hex digits ("A/B" gives
// "A%2FB", "%" itself "%25"), so the name is always one file inside the data folder. The
// pair is run together, so "AB" with "C" and "A" with "BC" share ABC.FIL: the name holds no
// mark between them.
std::string RoutingFileName(std::string_view departureIdent, std::string_view destinationIdent);

// The bytes of the file for the en-route waypoints' record numbers, in flying order: the
// count, then each number, as plain numbers (" 2 ", " 5 ", " 12 "), each line CR LF ended.
std::string SavedRoutingText(std::span<const int16_t> waypointRecords);

// The record numbers a saved routing holds, or nothing when the file is not usable: a count
// below 0 or above `enRouteCapacity`, or a record number outside 1 to `waypointRecords` (the
// records of SKYPLOT.DAT); `why`, when given, then says which. A file cut short or holding a
// number too large for a record number throws its SkyError (62, 6), as a read of the stored
// format does.
std::optional<std::vector<int16_t>> ReadSavedRouting(TextReader& reader, int16_t enRouteCapacity,
                                                     int16_t waypointRecords,
                                                     std::string* why = nullptr);

// The saved routing of the pair in the data folder `folder`, read whole: nothing when the
// pair has never been saved (no file). A file that cannot be read, is cut short or damaged,
// or names more waypoints than `enRouteCapacity` or records beyond `waypointRecords`, throws
// a SkyError whose text names the file and what is wrong with it (a record number outside
// the file is BadRecordNumber, 63).
std::optional<std::vector<int16_t>> ReadRoutingFile(const std::filesystem::path& folder,
                                                    std::string_view departureIdent,
                                                    std::string_view destinationIdent,
                                                    int16_t enRouteCapacity,
                                                    int16_t waypointRecords);

// The saved-routing files of the data folder `folder` (every "*.FIL" that is a file), sorted by
// name; none when the folder cannot be read.
std::vector<std::filesystem::path> RoutingFiles(const std::filesystem::path& folder);

// Every SKYPLOT.DAT record number some saved routing of `folder` names, so that a new
// waypoint never takes a number a routing will fly. A file that cannot be read, or is damaged
// part way, gives the numbers read before the damage: it keeps what it can still mean.
std::set<int16_t> WaypointsNamedByRoutings(const std::filesystem::path& folder);

}  // namespace skyplot
