// The pilot's nav log as a sheet: the header, warnings, the airports' blocks, one row a leg
// (tops of climb and descent as rows of their own) and the fuel block, every value already
// the text the sheet shows. The csv, the 80-column text and the PDF are laid out from the
// same sheet, so that each carries the same numbers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ActiveAircraft.h"
#include "core/FlightLogData.h"
#include "core/NavLog.h"
#include "core/Route.h"
#include "exchange/NavLogPage.h"
#include "stores/FacilityDatabase.h"

namespace skyplot {

// The columns of a row, in the csv's order.
enum NavLogColumn : size_t {
  kNavCheckpoint,
  kNavIdent,
  kNavFreq,
  kNavVor,
  kNavAltitude,
  kNavAltRule,
  kNavWind,
  kNavTc,
  kNavWca,
  kNavTh,
  kNavVar,
  kNavMc,
  kNavMh,
  kNavLegDist,
  kNavRemDist,
  kNavGs,
  kNavLegTime,
  kNavTotalTime,
  kNavEta,
  kNavLegFuel,
  kNavRemFuel,
  kNavColumnCount
};

// The csv's header names, one a column.
extern const std::array<const char*, kNavColumnCount> kNavLogColumnNames;

struct NavLogRow {
  // Note: a row before the legs that says what the text and the PDF say at their top (a
  // leg that cannot be flown, an altitude that cannot be reached), for the csv.
  enum class Kind { Leg, AlternateLeg, TopOfClimb, TopOfDescent, Note };
  Kind kind = Kind::Leg;
  // Texts in UTF-8: names as "PORTLAND INTL" (the alternate's leg "ALT BOEING FIELD"),
  // numbers plain ("112", "9.1", "0:57", "15:27", "+7", "20.2E"), wind "270/15"; empty
  // where a row has no such value.
  std::array<std::string, kNavColumnCount> cells;
  bool belowReserve = false;  // the first leg whose fuel remaining is below the reserve
};

// An airport's block: what the records hold, and what the facility database adds.
struct NavLogAirport {
  std::string role;                      // "DEPARTURE", "DESTINATION", "ALTERNATE"
  std::string ident;                     // "SEA"
  std::string name;                      // UTF-8
  std::string elevation;                 // "433 ft", empty when unknown
  std::vector<std::string> runways;      // "16L/34R 11901 ft", or the record's "16/34"
  std::vector<std::string> frequencies;  // "TWR 119.9", "ATIS 118.0"
};

// A point of the route sketch, or a facility drawn near it.
struct SketchPoint {
  double latitude = 0;   // [deg north]
  double longitude = 0;  // [deg east, west negative]
  std::string label;     // the identifier
};

struct NavLogSheet {
  std::vector<std::pair<std::string, std::string>> header;  // label, value
  std::vector<std::string> warnings;                        // for the top of the sheet
  std::vector<NavLogAirport> airports;
  std::vector<NavLogRow> rows;
  std::vector<std::pair<std::string, std::string>> fuel;  // taxi .. margin, and quantity
  std::string distanceUnit;                               // "nm" or "sm"
  std::string speedUnit;                                  // "knots" or "mph"
  std::string fuelUnit;                                   // "gals" or "lbs"
  std::vector<SketchPoint> route;  // the route to the destination, then the alternate
  bool hasAlternate = false;
  std::vector<SketchPoint> nearby;  // facilities of the installation near the route
};

// What the sheet's header shows beyond the log itself.
struct NavLogHeading {
  std::string date;             // "2027-01-03"
  std::string variationSource;  // "WMM2025 on 2027-01-03" or "chart"
  std::string provenance;       // the facility database's date; empty without one
  // With the winds from a winds-aloft bulletin: "WINDS.TXT at 6500 ft", and what is to be
  // said of its FOR USE hours for this flight (empty within them).
  std::string windsSource;
  std::string windsNote;
};

// The details the facility database holds for each point of the route (index as the
// route's points), none where there is no database or no row.
using PointDetails = std::vector<std::optional<FacilityDetails>>;

// The sheet of `nav`, computed from `log` for `route` and `aircraft` with `plan`.
NavLogSheet BuildNavLogSheet(const Route& route, const ActiveAircraft& aircraft,
                             const FlightLogData& log, const NavLog& nav, const NavLogPlan& plan,
                             const NavLogHeading& heading, const PointDetails& details);

// The csv: the header line, one line a row, a blank line, then "item,quantity" and the fuel
// block; lines end CR LF, a field with a comma, quote or line break quoted.
std::string WriteNavLogCsv(const NavLogSheet& sheet);

// The sheet in 80 columns for a terminal or the printer file: two lines a row, blank
// columns for the actual time over and the revised ETA, lines ended LF.
std::string WriteNavLogText(const NavLogSheet& sheet);

// The page of `sheet` on `paper`: its lines the text sheet's, its sketch the route's points
// and the facilities near them.
NavLogPage PageOfSheet(const NavLogSheet& sheet, Paper paper);

// The sheet's number texts: a value [its unit] rounded as the flight log's
// fields round it (half away from zero at the last decimal), without blanks.
std::string PlainNumber(float value, int decimals);
// Minutes [minutes] as H:MM, rounded to the whole minute half away from zero (a leg's time
// as the log's "###" field) or half to even (a total, as the log's hours and minutes).
std::string HoursMinutes(float minutes, bool halfToEven);

}  // namespace skyplot
