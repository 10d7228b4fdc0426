// The installation the planner and the commands are flown through side by side: Seattle to
// Portland, on the scripted terminal's program run.
#pragma once

#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {

// Seattle to Portland and around, with a waypoint whose name needs the csv's quoting;
// PLANE.DAT selects the Cessna in mph.
inline void WriteSeattlePortlandInstallation(ProgramRun& run) {
  run.WriteStandardInstallation(SampleSettings());
  run.install.Write("PLANE.DAT", " 1 \r\n");  // the Cessna in mph
  run.install.Write("AIRPORT.DAT",
                    AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-26.9", "122-18.5", "433",
                                 "16L/34R", "122.95", "119.9", "118.0") +
                        AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0", "31",
                                     "10R/28L", "", "118.7", "") +
                        AirportBytes("TROUTDALE", "OR", "TTD", "45-33.0", "122-24.1", "39", "7/25",
                                     "122.8", "", ""));
  run.install.Write(
      "SKYPLOT.DAT",
      WaypointBytes("TACOMA NARROWS", "WA", "TIW", "47-16.1", "122-34.7", "VRP") +
          WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4") +
          WaypointBytes("KELSO, \"SW WA\"", "WA", "KLS", "46-07.1", "122-53.9", "VRP"));
  run.install.Write("PHONE.DAT", "");
}

}  // namespace skyplot::testing
