/*
 * Writes the flight log line by line from legs that are already computed; no distance, time or
 * fuel is worked out here. Every line passes through LogLine, which hands one writing function to
 * the screen and, when printing, to the printer, so that function may run twice and should only
 * write. WriteLogHeader comes first and ends with the departure heading, and WriteLogLegs
 * continues directly below it. On the screen alone, each leg is followed by a pause.
 */
#include "flightplan/FlightLog.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "core/Numbers.h"
#include "shell/Locations.h"
#include "shell/Printer.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "text/FlightLogText.h"

namespace skyplot {

namespace {

// With the five blanks in front, the separator is 77 characters long and so fits an 80-column row.
constexpr int kUnderscoreLineLength = 72;
constexpr int kHeadingColumn = 20;
constexpr PrintPolicy kLogPrinting{AfterPrinterFailure::ScreenOnly, loc::kPrintFlightLog};

// One line of the log, on the screen and (printing) on paper.
template <class Write>
void LogLine(ProgramState& out, Write&& write) {
  ScreenAndPrinterLine(out, kLogPrinting, std::forward<Write>(write));
}

void TextLine(ProgramState& out, std::string_view text) {
  LogLine(out, [&](OutputDevice& d) { WriteText(d, text); });
}

// A line made by the log's templates, written as it stands.
void TemplateLine(ProgramState& out, std::string_view line) {
  LogLine(out, [&](OutputDevice& d) { WriteRaw(d, line); });
}

void HeadingLine(ProgramState& out, std::string_view text) {
  LogLine(out, [&](OutputDevice& d) {
    TabTo(d, kHeadingColumn);
    WriteText(d, text);
  });
}

std::string DateText(const Platform& platform) {
  // The month in std::tm counts from 0 and the year from 1900, hence the additions below: month 0,
  // day 5, year 99 becomes 01-05-1999.
  const std::tm today = Today(platform);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.tm_mon + 1, today.tm_mday,
                today.tm_year + 1900);
  return text;
}

void WriteSeparator(ProgramState& out) {
  // Built on the first call and kept, since the log repeats the same line after every leg.
  static const std::string separator = SeparatorLine();
  TextLine(out, separator);
}

void WriteDepartureBlock(ProgramState& out, const RoutePoint& departure) {
  for (const std::string& line : DepartureLines(departure)) TemplateLine(out, line);
}

// The estimated time en route is a field of the log now, not set here.
void WriteDestinationHeading(ProgramState& out) {
  HeadingLine(out, "**** DESTINATION AIRPORT ****");
}

void WriteAlternateHeading(ProgramState& out) {
  HeadingLine(out, "**** ALTERNATE AIRPORT ****");
}

// Elevation and frequencies of the destination or the alternate. The paper copy leaves off
// every frequency and the runways whose text does not begin with a number above 0.
void WriteAirportLine(ProgramState& out, const RoutePoint& point) {
  LogLine(out, [&](OutputDevice& d) {
    WriteText(d, "     ");
    WriteText(d, point.freqOrElevation);
    WriteText(d, " MSL ");
    // The same function runs for both devices, so the device itself decides. The screen shows all
    // four labels even when a value is blank; paper drops the label together with its value.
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
}

void PauseForEnter(ProgramState& out) {
  Console& console = out.console();
  // The row must be noted before the prompt moves the cursor to row 25. Going back to it at column
  // 1 lets the next leg continue directly under the last one instead of below the prompt.
  const int row = console.screen.row;
  Locate(console.screen, 25, 1);
  LineInput(console, "HIT <ENTER> TO CONTINUE");
  Locate(console.screen, row, 1);
}

// The name line carries the point's frequency or message unless an airport line of the
// destination or the alternate stands just before it.
void WriteLegLines(ProgramState& out, const RoutePoint& to, const ActiveAircraft& aircraft,
                   const LogLeg& leg, bool afterAirportLine, LogLegLines& lines) {
  // Fills all the texts of the leg before anything is written, replacing those of the previous
  // leg, so a text from `lines` must be written before the next call.
  LegLines(to, aircraft, leg, lines);
  LogLine(out, [&](OutputDevice& d) {
    WriteRaw(d, lines.name);
    if (!afterAirportLine) WriteText(d, to.freqOrElevation);
  });
  TemplateLine(out, lines.latitude);
  TemplateLine(out, lines.longitude);
  WriteSeparator(out);
  // When printing, the log runs through without stopping.
  if (!Printing(out)) PauseForEnter(out);
}

}  // namespace

std::string SeparatorLine() {
  return "     " + std::string(kUnderscoreLineLength, '_');
}

void WriteLogHeader(ProgramState& out, const Route& route, const ActiveAircraft& aircraft) {
  // The return type is spelled out to give a reference into the route; a plain lambda would copy
  // the whole point with its strings at each use.
  const auto point = [&](int k) -> const RoutePoint& {
    return route.points[static_cast<size_t>(k)];
  };
  PutLineEnd(out.screen());  // on the screen only
  // Taken once, outside the writing function, so that screen and paper carry the same date even
  // around midnight.
  const std::string date = DateText(*out.platform);
  LogLine(out, [&](OutputDevice& d) {
    WriteText(d, "     Departure Airport ");
    WriteText(d, point(0).name);
    WriteText(d, "                 DATE ");
    WriteText(d, date);
  });
  LogLine(out, [&](OutputDevice& d) {
    WriteText(d, "     Destination Airport ");
    WriteText(d, point(route.destinationIndex).name);
  });
  // An alternate record of 0 or -1 means there is none. The index test keeps the point after the
  // destination inside the array, whose last index is 100.
  if (route.alternateRecord > 0 && route.destinationIndex < kRouteCapacity) {
    LogLine(out, [&](OutputDevice& d) {
      WriteText(d, "     Alternate Airport ");
      WriteText(d, point(route.destinationIndex + 1).name);
    });
  }
  LogLine(out, [&](OutputDevice& d) {
    WriteText(d, "     Airplane ");
    WriteText(d, aircraft.name);
    WriteText(d, ". TAS");
    WriteNumber(d, aircraft.trueAirspeed, NumberKind::Integer);
    WriteText(d, SpeedUnitText(aircraft.speedUnit));
    WriteText(d, ". Fuel consumption ");
    WriteNumber(d, aircraft.fuelFlow, NumberKind::Single);
    WriteText(d, FuelUnitText(aircraft.fuelUnit));
  });
  WriteSeparator(out);
  TextLine(out, "     TO WAYPOINT   COURSE   DIST       TIME       FUEL        WIND ");
  TextLine(out, "     Latitude       MAG      Leg        Leg        Leg       Dir/Spd");
  TextLine(out, "     Longitude      TRUE    Total      Total      Total     GS /DRIFT");
  WriteSeparator(out);
  // This heads the departure block, which WriteLogLegs writes when it meets the leg to point 1, so
  // nothing should be written between the two calls.
  HeadingLine(out, "***** DEPARTURE AIRPORT *****");
}

void WriteLogLegs(ProgramState& out, const Route& route, const ActiveAircraft& aircraft,
                  const FlightLogData& log) {
  LogLegLines lines;  // one leg's lines at a time
  for (const LogLeg& leg : log.legs) {
    const RoutePoint& to = route.points[static_cast<size_t>(leg.to)];
    // Only the first leg ends at point 1. On a route without waypoints that leg also ends at the
    // destination, so the departure block is followed at once by the destination heading.
    if (leg.to == 1) {
      WriteDepartureBlock(out, route.points[0]);
      WriteSeparator(out);
    }
    switch (leg.end) {
      case LegEnd::Destination:
      case LegEnd::Alternate:
        if (leg.end == LegEnd::Destination) {
          WriteDestinationHeading(out);
        } else {
          WriteAlternateHeading(out);
        }
        WriteAirportLine(out, to);
        // Passing true leaves the frequency or elevation off the name line, since the airport line
        // just above has already shown it.
        WriteLegLines(out, to, aircraft, leg, true, lines);
        // WriteLegLines has already written one separator and, on the screen alone, paused; this
        // second one therefore appears after ENTER.
        WriteSeparator(out);
        break;
      case LegEnd::EnRoute:
        WriteLegLines(out, to, aircraft, leg, false, lines);
        break;
    }
  }
}

}  // namespace skyplot
