#include "flightplan/SavedRouting.h"

#include <optional>
#include <span>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "files/TextFile.h"
#include "flightplan/RouteEntry.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "stores/RoutingFile.h"
#include "terminal/Console.h"

namespace skyplot {

namespace {

constexpr int16_t kLastRecordNumber = 32767;

std::string IdentOfAirport(ProgramState& state, int16_t record) {
  return std::string(ReadRecord(state, record).Field(AirportRecord::Ident));
}

// Whether a readable saved routing names a waypoint record that is blank (deleted) or past
// the end of SKYPLOT.DAT. A file that cannot be read this way (damaged, or more waypoints
// than a route holds) is left to the offer, which reports it as before.
bool NamesAMissingWaypoint(ProgramState& state, const std::string& contents) {
  OpenFacilityFile(state, FacilityKind::Waypoint);
  const FacilityStore& store = state.facilities.store;
  if (!store.IsOpen()) return false;
  std::optional<std::vector<int16_t>> records;
  try {
    TextReader reader(contents);
    records = ReadSavedRouting(reader, EnRouteCapacity(state), kLastRecordNumber);
  } catch (const SkyError&) {
    return false;
  }
  if (!records) return false;
  for (const int16_t record : *records) {
    if (record > store.RecordCount()) return true;
    bool blank = false;
    try {
      blank = store.Read(record).IsFree();
    } catch (const SkyError&) {
      return false;  // a read that fails is the offer's to report
    }
    if (blank) return true;
  }
  return false;
}

}  // namespace

std::string RouteFileName(ProgramState& state) {
  const Route& route = state.flightPlan.route;
  // The identifiers are read through the record numbers because, when a routing is offered, route
  // entry has not yet copied the airports into the route points. ReadRecord needs the airport file
  // open for this.
  OpenFacilityFile(state, FacilityKind::Airport);
  const std::string departure = IdentOfAirport(state, route.points[0].recordNumber);
  const std::string destination = IdentOfAirport(state, route.destinationRecord);
  return RoutingFileName(departure, destination);
}

Next SaveRouting(ProgramState& state) {
  const Route& route = state.flightPlan.route;
  ClearScreen(state.screen());
  Locate(state.screen(), 12, 30);
  Print(state.console(), "SAVING FLIGHT PLAN");
  const std::string name = RouteFileName(state);
  std::vector<int16_t> records;
  // The departure and the destination are left out; a direct route, with destination index 1,
  // saves a count of 0.
  for (int k = 1; k < route.destinationIndex && k <= kRouteCapacity; ++k)
    records.push_back(route.points[static_cast<size_t>(k)].recordNumber);
  Guarded(state, FailurePoint::Other, loc::kSaveRouting,
          [&] { WriteFileAtomically(DataPath(state, name), SavedRoutingText(records)); });
  OpenFacilityFile(state, FacilityKind::Waypoint);
  return Next::FlightPlanMenu;
}

bool OfferStoredRouting(ProgramState& state) {
  Route& route = state.flightPlan.route;
  const std::string name = RouteFileName(state);
  std::string contents;
  // A pair never saved is the usual case: no file, no question, no message.
  if (!Guarded(state, FailurePoint::OpeningSavedRouting, loc::kOpenSavedRouting,
               [&] { contents = ReadWholeFile(DataPath(state, name)); }))
    return false;
  if (NamesAMissingWaypoint(state, contents)) {
    // Flying it would put a blank point, or whatever took its number, into the route.
    ClearScreen(state.screen());
    LineInput(state.console(), name + " NAMES A DELETED WAYPOINT. PRESS <ENTER> TO CONTINUE");
    return false;
  }
  ClearScreen(state.screen());
  Locate(state.screen(), 12, 10);
  Print(state.console(), "DO YOU WANT TO USE THE PRE STORED ROUTING <Y/N>");
  if (SelectKey(state.console(), "YN") == 'N') return false;

  // The records are checked against SKYPLOT.DAT as it is now; the waypoint questions, which
  // follow when nothing is loaded, need that file open anyway.
  OpenFacilityFile(state, FacilityKind::Waypoint);
  std::optional<std::vector<int16_t>> records;
  Guarded(state, FailurePoint::Other, loc::kReadSavedRouting, [&] {
    TextReader reader(std::move(contents));
    records =
        ReadSavedRouting(reader, EnRouteCapacity(state), state.facilities.store.RecordCount());
  });
  if (!records) return false;
  const auto count = static_cast<int16_t>(records->size());
  for (int16_t k = 1; k <= count; ++k)
    route.points[static_cast<size_t>(k)].recordNumber = (*records)[static_cast<size_t>(k) - 1];
  route.destinationIndex = count;
  return true;
}

}  // namespace skyplot
