// Index files and a waypoint file of any bytes, under any record limit: the start-up check
// leaves a name index of the right length (and then an identifier index of it too), loading
// fills no slot outside the tables, and a scan finds only records that are counted.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "fuzz/FuzzSupport.h"
#include "shell/Flow.h"
#include "shell/ProgramState.h"
#include "stores/FacilityKey.h"
#include "terminal/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const auto maxRecords = input.ConsumeIntegralInRange<int16_t>(1, 2000);
  const std::string name = input.ConsumeRandomLengthString(8000);
  const std::string ident = input.ConsumeRandomLengthString(8000);
  const std::string records = input.ConsumeRandomLengthString(20000);
  const auto key = input.ConsumeIntegral<int16_t>();
  const auto from = input.ConsumeIntegral<int16_t>();

  const std::filesystem::path& dir = fuzz::EmptyFolder();
  fuzz::WriteFile(dir / "INDEX1.IDX", name);
  fuzz::WriteFile(dir / "INDEX2.IDX", ident);
  fuzz::WriteFile(dir / "SKYPLOT.DAT", records);
  fuzz::WriteFile(dir / "AIRPORT.DAT", "");
  fuzz::EnterTerminal terminal;
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = dir;
  ProgramState state(platform);
  state.settings.maxRecords = maxRecords;
  CreateIndexTables(state);

  const size_t slots = static_cast<size_t>(maxRecords) + 1;
  const uintmax_t right = 7 + 2 * static_cast<uintmax_t>(maxRecords);
  const bool nameWasRight = name.size() == right;
  // An unreadable name index restarts the program after the keys are made afresh from the
  // records, as the program's loop does; the fresh start checks again.
  for (int start = 0; start < 3; ++start) {
    try {
      CheckIndexesAtStartup(state);
      break;
    } catch (const RestartRequest& restart) {
      CreateIndexTables(state);
      RebuildIndex(state, restart.before == BeforeRestart::SaveAirportIndexes
                              ? FacilityKind::Airport
                              : FacilityKind::Waypoint);
    }
  }
  if (std::filesystem::file_size(dir / "INDEX1.IDX") != right)
    fuzz::Finding("the start-up check left a name index of " +
                  std::to_string(std::filesystem::file_size(dir / "INDEX1.IDX")) +
                  " bytes (it had " + std::to_string(name.size()) + ", the limit is " +
                  std::to_string(maxRecords) + ")");
  if (!nameWasRight && std::filesystem::file_size(dir / "INDEX2.IDX") != right)
    fuzz::Finding("the identifier index was not saved with the name index");

  fuzz::WriteFile(dir / "INDEX1.IDX", name);
  fuzz::WriteFile(dir / "INDEX2.IDX", ident);
  try {
    LoadIndexes(state, FacilityKind::Waypoint);
  } catch (const RestartRequest&) {
  }
  if (state.facilities.keys.name.size() != slots || state.facilities.keys.ident.size() != slots)
    fuzz::Finding("loading changed the size of the tables");
  OpenFacilityFile(state, FacilityKind::Waypoint);
  const int16_t found = state.facilities.store.Scan(KeyTable::Name, key, from);
  if (found < 0 || found > state.facilities.store.RecordCount() || (found > 0 && found < from))
    fuzz::Finding("a scan found record " + std::to_string(found));
  return 0;
}
