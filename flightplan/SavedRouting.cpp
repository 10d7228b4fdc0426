/*
 * Stores the en-route waypoints of a route as record numbers in a file named after its two
 * airports, and offers them again when the same pair is entered. Both directions get the name from
 * RouteFileName, which leaves the airport file open, so each switches to the waypoint file when it
 * goes on. OfferStoredRouting changes the route only once the whole list has been accepted.
 */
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

std::string IdentOfAirport(ProgramState& state, int16_t record) {
  return std::string(ReadRecord(state, record).Field(AirportRecord::Ident));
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
  ClearScreen(state.screen());
  Locate(state.screen(), 12, 10);
  Print(state.console(), "DO YOU WANT TO USE THE PRE STORED ROUTING <Y/N>");
  if (SelectKey(state.console(), "YN") == 'N') return false;

  // The records are checked against SKYPLOT.DAT as it is now; the waypoint questions, which
  // follow when nothing is loaded, need that file open anyway.
  OpenFacilityFile(state, FacilityKind::Waypoint);
  // Stays empty unless ReadSavedRouting accepts the list; the caller then goes on to the waypoint
  // questions.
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
  // For now this is the number of waypoints, not the destination's place: LoadStoredWaypoints
  // reads points 1 to this count, then CloseRouteList raises it by one, so 3 becomes 4.
  route.destinationIndex = count;
  return true;
}

}  // namespace skyplot
