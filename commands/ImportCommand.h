// `skyplot import`: the public OurAirports files of a folder into the installation's
// AIRPORT.DAT and SKYPLOT.DAT, with their index files, without the screen.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "exchange/OurAirports.h"

namespace skyplot {

struct ImportRequest {
  std::filesystem::path installation = ".";
  std::filesystem::path folder;  // airports.csv and, when there, the other three files
  ImportOptions options;
  bool dryRun = false;          // read, count and check the limit; write nothing
  bool prune = false;           // blank withdrawn records no saved routing names
  bool rebuildDetails = false;  // make DETAILS.DB anew when it cannot be read
  // False: the record and index files alone, DETAILS.DB neither read nor written, as an
  // import before the database was; the benchmark's floor, not offered on the command line.
  bool keepDetails = true;
  bool progressBar = false;  // a bar on `err` while the files are read (for a terminal)
};

// Reads the files and brings the installation's facility files on its data drive to them:
// records an earlier import made (known by the source's id in DETAILS.DB) are rewritten in
// their own record numbers, new facilities are appended after the records there, facilities
// gone from the data (in no row of their file) are kept and marked withdrawn (blanked with
// `prune` where no saved routing names them), those the filters left out stay as they are, and the
// pilot's records are left alone (a new facility equal in identifier and position to one is
// skipped). Without a database, a record equal to a facility (identifier, name, position within 0.5
// nm) is adopted as its own. Both record files, their four index files and DETAILS.DB are replaced
// whole and together, or nothing is written: a missing or damaged INIT.DAT, a missing file or
// column, a run that would pass the record limit, an installation a planner holds, a DETAILS.DB
// that cannot be read (unless `rebuildDetails`), each gives one message on `err` and kExitRefused.
// The summary (damaged lines, what was read, every change, added and skipped) goes to `out`.
int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
