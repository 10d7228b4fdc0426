// Saved routings of any bytes, for a pair of airports with any identifiers, against a
// SKYPLOT.DAT of any bytes: the file's name stays one file of the data folder and spells the
// two identifiers back; a routing that loads has no more waypoints than the route holds and
// only records SKYPLOT.DAT counts, one that does not load leaves the route as it was; and
// what is saved from a loaded routing loads back as the same waypoints.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "files/RecordFile.h"
#include "flightplan/RouteEntry.h"
#include "flightplan/SavedRouting.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/RoutingFile.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/WholeProgram.h"

namespace {

// The identifiers a routing file name spells, blanks left out.
std::string Decoded(const std::string& name) {
  std::string text;
  for (size_t i = 0; i + 4 < name.size(); ++i) {
    if (name[i] != '%') {
      text += name[i];
      continue;
    }
    text += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return text;
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// A 67-byte airport record with the identifier `ident` (cut or padded to its 4 characters).
std::string AirportBytes(const std::string& name, std::string ident) {
  ident.resize(4, ' ');
  std::string record = name;
  record.resize(16, ' ');
  record += "WA" + ident;
  record.resize(67, ' ');
  return record;
}

std::set<std::string> FilesOf(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    names.insert(std::filesystem::relative(entry.path(), dir).string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const bool alternate = input.ConsumeBool();
  const bool onDrive = input.ConsumeBool();
  const std::string departureIdent = input.ConsumeBytesAsString(4);
  const std::string destinationIdent = input.ConsumeBytesAsString(4);
  const std::string waypoints = input.ConsumeRandomLengthString(43 * 120);
  const std::string routing = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path& dir = fuzz::EmptyFolder();
  const std::filesystem::path dataDir = onDrive ? dir / "C" : dir;
  std::filesystem::create_directories(dataDir);
  fuzz::WriteFile(dataDir / "AIRPORT.DAT", AirportBytes("DEPARTURE", departureIdent) +
                                               AirportBytes("DESTINATION", destinationIdent) +
                                               AirportBytes("ALTERNATE", "ALT"));
  fuzz::WriteFile(dataDir / "SKYPLOT.DAT", waypoints);

  // The name, made from the identifiers as the record holds them.
  std::string departureField = departureIdent, destinationField = destinationIdent;
  departureField.resize(4, ' ');
  destinationField.resize(4, ' ');
  const std::string name = RoutingFileName(departureField, destinationField);
  for (size_t i = 0; i + 4 < name.size(); ++i) {
    const char c = name[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '%')
      fuzz::Finding("a routing file name with the character " + std::to_string(c));
  }
  if (!name.ends_with(".FIL")) fuzz::Finding("a routing file name without .FIL");
  if (Decoded(name) != WithoutBlanks(departureField + destinationField))
    fuzz::Finding("the routing file name does not spell its identifiers");
  fuzz::WriteFile(dataDir / name, routing);

  testing::WatchingTerminal terminal;
  terminal.Add({CharKey('Y')});
  terminal.Add(std::vector<Key>(50, EnterKey()));
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = dir;
  ProgramState state(platform);
  state.settings.dataDrive = onDrive ? "C:" : "";
  state.settings.maxRecords = 2000;
  state.flightPlan.routeCapacity = kRouteCapacity;
  Route& route = state.flightPlan.route;
  route.points[0].recordNumber = 1;
  route.destinationRecord = 2;
  route.alternateRecord = alternate ? 3 : 0;
  route.destinationIndex = -7;  // what a failed load must leave alone
  const std::set<std::string> before = FilesOf(dir);

  bool loaded = false;
  try {
    loaded = OfferStoredRouting(state);
  } catch (const ScriptExhausted&) {
    fuzz::Finding("the offer waits for keys without end");
  }
  for (const std::string& fault : terminal.Faults()) fuzz::Finding(fault);
  if (FilesOf(dir) != before) fuzz::Finding("the offer changed the files");
  if (!loaded) {
    if (route.destinationIndex != -7)
      fuzz::Finding("a routing that did not load changed the route");
    return 0;
  }
  RecordFile counted;
  counted.Open(dataDir / "SKYPLOT.DAT", 43);
  const int64_t records = counted.LastWrittenRecord();
  const int16_t count = route.destinationIndex;
  if (count < 0 || count > EnRouteCapacity(state))
    fuzz::Finding("a routing of " + std::to_string(count) + " waypoints loaded");
  std::vector<int16_t> numbers;
  for (int16_t k = 1; k <= count; ++k) {
    const int16_t r = route.points[static_cast<size_t>(k)].recordNumber;
    if (r < 1 || r > records) fuzz::Finding("record " + std::to_string(r) + " loaded");
    numbers.push_back(r);
  }

  // Saved again, as the flight plan menu does once the destination follows the waypoints.
  route.destinationIndex = static_cast<int16_t>(count + 1);
  route.points[static_cast<size_t>(count + 1)].recordNumber = 2;
  terminal.Add(std::vector<Key>(50, EnterKey()));
  SaveRouting(state);
  if (fuzz::ReadFile(dataDir / name) != SavedRoutingText(numbers))
    fuzz::Finding("the saved routing holds other bytes");
  if (FilesOf(dir) != before) fuzz::Finding("saving left other files than the routing's");
  terminal.Add({CharKey('Y')});
  route.destinationIndex = -7;
  if (!OfferStoredRouting(state) || route.destinationIndex != count)
    fuzz::Finding("the saved routing does not load back");
  for (int16_t k = 1; k <= count; ++k) {
    if (route.points[static_cast<size_t>(k)].recordNumber != numbers[static_cast<size_t>(k - 1)])
      fuzz::Finding("the saved routing loads back other waypoints");
  }
  return 0;
}
