// `skyplot info`: everything the installation knows of the airports and waypoints an
// identifier names, from the record files and the facility database beside them.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace skyplot {

struct InfoRequest {
  std::filesystem::path installation = ".";
  std::vector<std::string> idents;  // record identifiers or any code the database knows
  bool json = false;                // one json array instead of text for a person
};

// For each identifier, every record whose identifier it is or whose details hold it as a
// code (ICAO, IATA, local, GPS), in any case: airports first, then waypoints, each by record
// number. A record the import made shows its record fields, every runway, frequency and the
// navaid data, and where the data came from; one the pilot typed its record fields alone. An
// identifier nothing holds is a line on `err` and kExitRefused (the others are printed); a
// database that cannot be read is a line on `err`, and the records are shown without it.
int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
