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
  bool dryRun = false;       // read, count and check the limit; write nothing
  bool progressBar = false;  // a bar on `err` while the files are read (for a terminal)
};

// Reads the files and adds their records after the records already in each facility file of
// the installation's data drive: a record equal in identifier and position to one already
// there (or to one added before it in the same run) is skipped, so a second run adds nothing.
// Both record files and their four index files are replaced whole and together, or nothing is
// written: a missing or damaged INIT.DAT, a missing file or column, a run that would pass the
// record limit, an installation a planner holds, each gives one message on `err` and
// kExitRefused. The summary (damaged lines with file and line number, what was read, added
// and skipped) goes to `out`.
int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
