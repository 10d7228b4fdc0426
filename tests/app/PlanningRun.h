// The whole program run to plan flights: the keys of the route entry and the short flight's
// facility files, Seattle to Portland with Olympia on the way.
#pragma once

#include <string>

#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {

struct PlanningRun : ProgramRun {
  void Pick(const std::string& ident) { PickFacility(terminal, ident); }
  void F10() { terminal.Press(FunctionKey(10)); }
  void Enter() { terminal.Press(EnterKey()); }

  // AIRPORT.DAT with Seattle-Tacoma (1) and Portland International (2), SKYPLOT.DAT with
  // Olympia (1).
  void WriteSeattlePortlandFacilities() {
    install.Write("AIRPORT.DAT", AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5",
                                              "433", "16L/34R", "122.95", "119.9", "118.0") +
                                     AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3",
                                                  "122-36.0", "31", "10R/28L", "", "118.7", ""));
    install.Write("SKYPLOT.DAT",
                  WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4"));
  }
};

}  // namespace skyplot::testing
