// `skyplot init`: a new installation folder, empty or a copy of the demo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace skyplot {

struct InitRequest {
  std::filesystem::path folder;      // the installation to make
  bool demo = false;                 // a copy of the demo instead of empty facility files
  std::optional<int16_t> records;    // the record limit; the default, or the demo's own
  std::filesystem::path demoSource;  // the demo installation the new one is made from
};

constexpr int16_t kDefaultRecordLimit = 2000;

// Makes the installation: INIT.DAT with the demo's aircraft table and colours, the record
// limit and the installation folder as its data drive; the demo's PLANE.DAT and DISCLAIM.ASC;
// empty SKYPLOT.DAT and AIRPORT.DAT (the planner's start-up makes the index files) and an
// empty PHONE.DAT where the folder has none (a phone list of no entries). With
// `demo`, every file of the demo instead. A folder that holds an installation already (its
// INIT.DAT, or a facility or index file there or on a drive sub-folder) is refused. The
// files are made in a hidden folder beside the target and renamed into place. Says what it
// did on `out`, what went wrong on `err`; returns an ExitStatus.
int InitInstallation(const InitRequest& request, std::ostream& out, std::ostream& err);

// The demo installation shipped with the program, found from where the executable `program`
// lies: <prefix>/share/skyplot/demo of an installed program, the source tree's demo/ for one
// run from its build folder. Empty when neither holds a demo.
std::filesystem::path FindDemo(const std::filesystem::path& program);

}  // namespace skyplot
