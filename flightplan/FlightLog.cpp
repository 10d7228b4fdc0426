#include "flightplan/FlightLog.h"

#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>

#include "core/ComputeLeg.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Position.h"
#include "core/Units.h"
#include "core/Wind.h"
#include "flightplan/PlanOutput.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

constexpr int kUnderscoreLineLength = 72;
constexpr int kHeadingColumn = 20;

// The log's fixed-layout lines.
struct LogTemplates {
  OutputTemplate departureName{
      "     \\  \\ \\              \\ ELEV \\  \\ RUNWAYS \\               \\ "};
  OutputTemplate departureLat{
      "     N \\     \\     TOWER \\    \\ UNICOM \\    \\ ATIS \\    \\   "};
  OutputTemplate departureLon{"     W\\      \\"};
  OutputTemplate legName{"     \\              \\ \\  \\ "};
  OutputTemplate legLat{
      "     N \\       \\   \\ \\mag  ##,###\\\\  ###mins ##,###.#\\  \\     \\ \\t/\\ \\kts"};
  OutputTemplate legLon{
      "     W\\        \\   \\ \\true ##,###\\\\   \\\\:\\\\  ##,###.#\\  \\  ###\\   "
      "\\/##deg\\\\"};
};

const LogTemplates& Templates() {
  static const LogTemplates templates;
  return templates;
}

// One line of the log, on the screen and (printing) on paper.
template <class Write>
void LogLine(ProgramState& state, Write&& write) {
  PlanLine(state, loc::kPrintFlightLog, std::forward<Write>(write));
}

void TextLine(ProgramState& state, std::string_view text) {
  LogLine(state, [&](OutputDevice& d) { WriteText(d, text); });
}

void HeadingLine(ProgramState& state, std::string_view text) {
  LogLine(state, [&](OutputDevice& d) {
    TabTo(d, kHeadingColumn);
    WriteText(d, text);
  });
}

const RoutePoint& Point(const ProgramState& state, int k) {
  if (k < 0 || k > kRouteCapacity)
    Fail(ErrorCode::SubscriptOutOfRange, "route point " + std::to_string(k));
  return state.flightPlan.route.points[static_cast<size_t>(k)];
}

std::string DateText(const Platform& platform) {
  const std::tm today = Today(platform);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.tm_mon + 1, today.tm_mday,
                today.tm_year + 1900);
  return text;
}

void WriteSeparator(ProgramState& state) {
  TextLine(state, SeparatorLine());
}

void WriteDepartureBlock(ProgramState& state) {
  const RoutePoint& p = Point(state, 0);
  const LogTemplates& t = Templates();
  using V = PrintValue;
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(
        d, t.departureName,
        {V::Text(p.ident), V::Text(p.name), V::Text(p.freqOrElevation), V::Text(p.runways)}, false);
  });
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(d, t.departureLat,
                  {V::Text(p.latitude), V::Text(p.tower), V::Text(p.unicom), V::Text(p.atis)},
                  false);
  });
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(d, t.departureLon, {V::Text(p.longitude)}, false);
  });
}

void WriteDestinationHeading(ProgramState& state) {
  HeadingLine(state, "**** DESTINATION AIRPORT ****");
  const RouteLeg& leg = state.flightPlan.leg;
  state.flightPlan.estimatedTimeEnRoute = leg.hoursText + ":" + leg.minutesText;
}

void WriteAlternateHeading(ProgramState& state) {
  HeadingLine(state, "**** ALTERNATE AIRPORT ****");
}

// Elevation and frequencies of the destination or the alternate. The paper copy leaves off
// every frequency and the runways whose text does not begin with a number above 0.
void WriteAirportLine(ProgramState& state, int p) {
  const RoutePoint& point = Point(state, p);
  LogLine(state, [&](OutputDevice& d) {
    WriteText(d, "     ");
    WriteText(d, point.freqOrElevation);
    WriteText(d, " MSL ");
    const bool paper = d.kind == DeviceKind::Printer;
    auto pair = [&](std::string_view label, const std::string& value) {
      if (paper && !(ValueOf(value) > 0)) return;
      WriteText(d, label);
      WriteText(d, value);
    };
    pair("  ATIS ", point.atis);
    pair("  TOWER ", point.tower);
    pair("  UNICOM ", point.unicom);
    pair("  RUNWAYS ", point.runways);
  });
  state.flightPlan.airportLine = true;
}

void PauseForEnter(ProgramState& state) {
  Console& console = state.console();
  const int row = console.screen.row;
  Locate(console.screen, 25, 1);
  LineInput(console, "HIT <ENTER> TO CONTINUE");
  Locate(console.screen, row, 1);
}

void WriteLegLines(ProgramState& state, int k) {
  FlightPlanState& plan = state.flightPlan;
  const RoutePoint& p = Point(state, k + 1);
  const RouteLeg& leg = plan.leg;
  const ActiveAircraft& aircraft = state.aircraft.active;
  const LogTemplates& t = Templates();
  using V = PrintValue;
  const bool withFrequency = !plan.airportLine;
  // The unit the leg arithmetic used: statute miles with mph, nautical miles with anything
  // else, an aircraft entry without a speed unit among them (whose distance unit is still
  // the one of the aircraft before it).
  const std::string distanceUnit(DistanceUnitText(SpeedUnitOfText(aircraft.speedUnit)));
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(d, t.legName, {V::Text(p.name), V::Text(p.ident)}, false);
    if (withFrequency) WriteText(d, p.freqOrElevation);
  });
  plan.airportLine = false;
  const WindTexts wind = SplitWind(p.wind);
  const std::string windDirection(wind.direction);
  const std::string windSpeed(wind.speed);
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(d, t.legLat,
                  {V::Text(p.latitude), V::Text(leg.magneticCourseText), V::Single(leg.distance),
                   V::Text(distanceUnit), V::Single(leg.legTime), V::Single(leg.legFuel),
                   V::Text(aircraft.fuelQuantityUnit), V::Text(windDirection), V::Text(windSpeed)},
                  false);
  });
  LogLine(state, [&](OutputDevice& d) {
    TemplatePrint(d, t.legLon,
                  {V::Text(p.longitude), V::Text(leg.trueCourseText), V::Single(leg.totalDistance),
                   V::Text(distanceUnit), V::Text(leg.hoursText), V::Text(leg.minutesText),
                   V::Single(plan.totals.fuel), V::Text(aircraft.fuelQuantityUnit),
                   V::Single(leg.groundSpeed), V::Text(aircraft.speedUnit), V::Single(leg.drift),
                   V::Text(std::string(1, leg.driftSide))},
                  false);
  });
  WriteSeparator(state);
  if (!Printing(state)) PauseForEnter(state);
}

}  // namespace

std::string SeparatorLine() {
  return "     " + std::string(kUnderscoreLineLength, '_');
}

void WriteLogHeader(ProgramState& state) {
  const Route& route = state.flightPlan.route;
  const ActiveAircraft& aircraft = state.aircraft.active;
  PutLineEnd(state.screen());  // on the screen only
  const std::string date = DateText(*state.platform);
  LogLine(state, [&](OutputDevice& d) {
    WriteText(d, "     Departure Airport ");
    WriteText(d, Point(state, 0).name);
    WriteText(d, "                 DATE ");
    WriteText(d, date);
  });
  LogLine(state, [&](OutputDevice& d) {
    WriteText(d, "     Destination Airport ");
    WriteText(d, Point(state, route.destinationIndex).name);
  });
  if (route.alternateRecord > 0) {
    LogLine(state, [&](OutputDevice& d) {
      WriteText(d, "     Alternate Airport ");
      WriteText(d, Point(state, route.destinationIndex + 1).name);
    });
  }
  LogLine(state, [&](OutputDevice& d) {
    WriteText(d, "     Airplane ");
    WriteText(d, aircraft.name);
    WriteText(d, ". TAS");
    WriteNumber(d, aircraft.trueAirspeed, NumberKind::Integer);
    WriteText(d, aircraft.speedUnit);
    WriteText(d, ". Fuel consumption ");
    WriteNumber(d, aircraft.fuelFlow, NumberKind::Single);
    WriteText(d, aircraft.fuelUnit);
  });
  WriteSeparator(state);
  TextLine(state, "     TO WAYPOINT   COURSE   DIST       TIME       FUEL        WIND ");
  TextLine(state, "     Latitude       MAG      Leg        Leg        Leg       Dir/Spd");
  TextLine(state, "     Longitude      TRUE    Total      Total      Total     GS /DRIFT");
  WriteSeparator(state);
  HeadingLine(state, "***** DEPARTURE AIRPORT *****");
}

void ComputeLeg(ProgramState& state, int16_t k) {
  FlightPlanState& plan = state.flightPlan;
  const RoutePoint& from = Point(state, k);
  const RoutePoint& to = Point(state, k + 1);
  const ActiveAircraft& aircraft = state.aircraft.active;
  const int16_t n = plan.route.destinationIndex;
  LegInput leg;
  leg.from = PositionOfTexts(from.latitude, from.longitude);
  leg.to = PositionOfTexts(to.latitude, to.longitude);
  leg.wind = WindOfText(to.wind);
  leg.trueAirspeed = {static_cast<float>(aircraft.trueAirspeed),
                      SpeedUnitOfText(aircraft.speedUnit)};
  leg.fuelFlow = aircraft.fuelFlow;
  leg.withoutEnRoutePoints = n < 2;
  plan.leg = ComputeLegValues(plan.magVarTable, leg, plan.totals);

  if (k == 0) {
    WriteDepartureBlock(state);
    WriteSeparator(state);
  }
  if (k == n - 1) {
    WriteDestinationHeading(state);
    WriteAirportLine(state, k + 1);
    WriteLegLines(state, k);
    WriteSeparator(state);
  } else if (k == n) {
    WriteAlternateHeading(state);
    WriteAirportLine(state, k + 1);
    WriteLegLines(state, k);
    WriteSeparator(state);
  } else {
    WriteLegLines(state, k);
  }
}

}  // namespace skyplot
