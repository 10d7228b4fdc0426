/*
 * Formats a computed flight into a sheet of finished texts and writes that sheet as csv, as a
 * printable page or as plain text. BuildNavLogSheet turns the figures into text, one cell for each
 * column of a row, along with the warnings, airport blocks and fuel items. WriteNavLogCsv writes
 * the cells as they stand, while PageOfSheet sets the same cells into fixed-width lines, and
 * WriteNavLogText prints the lines of that page. A warning that needs a place in the csv is also
 * stored as a Note row, which the page skips because it shows the warnings at its top.
 */
#include "exchange/NavLogSheet.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/Numbers.h"
#include "core/Units.h"
#include "exchange/Utf8Text.h"
#include "text/Blanks.h"
#include "text/OutputTemplate.h"

namespace skyplot {

// The csv writes these names and then the cells of each row by position, so the order here must be
// that of the kNav... indices used to fill the cells.
const std::array<const char*, kNavColumnCount> kNavLogColumnNames{
    "checkpoint", "ident", "freq",     "vor",        "altitude", "alt_rule", "wind",
    "tc",         "wca",   "th",       "var",        "mc",       "mh",       "leg_dist",
    "rem_dist",   "gs",    "leg_time", "total_time", "eta",      "leg_fuel", "rem_fuel"};

namespace {

// The blanks go while the text is still CP437; the result is UTF-8, which is what Cell and Columns
// count.
std::string Trimmed(std::string_view cp437) {
  return Utf8FromCp437(WithoutBlanks(cp437));
}

std::string Three(int degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", degrees);
  return text;
}

// Takes minutes counted from midnight: 545 gives "09:05". The hours are not wrapped, so 1500 would
// give "25:00".
std::string Clock(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// Both parts are padded to a least width, not cut: 90 and 5 give "090/05", 270 and 120 give
// "270/120".
std::string WindText(Wind w) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d/%02d", w.direction, w.speed);
  return text;
}

std::string SignedWhole(int value) {
  if (value > 0) return "+" + std::to_string(value);
  return std::to_string(value);
}

// [deg, east positive] as "20.2E", "3.1W" or "0.0".
std::string VariationText(float east) {
  // The sign is judged after rounding: 0.04 becomes "0.0" and takes no letter, where testing the
  // value itself would give "0.0E".
  const std::string digits = PlainNumber(std::fabs(east), 1);
  if (digits == "0.0") return digits;
  return digits + (east > 0 ? "E" : "W");
}

// A figure that is not known stays empty, so that it cannot be mistaken for a zero.
std::string Quantity(const std::optional<float>& value) {
  return value ? PlainNumber(*value, 1) : std::string();
}

// PageOfSheet compares the cell with "odd" and "even" to star the altitude, so these two words
// must stay the same in both places.
const char* RuleText(AltitudeRule rule) {
  switch (rule) {
    case AltitudeRule::Fits:
      return "ok";
    case AltitudeRule::WantsOdd:
      return "odd";
    case AltitudeRule::WantsEven:
      return "even";
    case AltitudeRule::NotApplied:
      break;
  }
  return "";
}

// Point 0 is the departure, the one at destinationIndex the destination, and whatever follows it
// counts as an airport too, which covers the alternate.
bool IsAirportPoint(const Route& route, size_t index) {
  const auto n = static_cast<size_t>(route.destinationIndex);
  return index == 0 || index >= n;
}

// A checkpoint's frequency: a waypoint's Freq field, an airport's tower, else its UNICOM.
std::string PointFrequency(const Route& route, size_t index) {
  const RoutePoint& p = route.points[index];
  // The field holds a frequency for a waypoint but an elevation for an airport, as AirportBlock
  // reads it, so an airport must never get past this test.
  if (!IsAirportPoint(route, index)) return Trimmed(p.freqOrElevation);
  std::string tower = Trimmed(p.tower);
  return tower.empty() ? Trimmed(p.unicom) : tower;
}

// Drops the zeros at the end but keeps one digit after the point: 118.050 gives "118.05" and
// 118.000 gives "118.0".
std::string MegaHertz(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", mhz);
  std::string s = text;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

// Each part is chosen on its own: what the facility details hold comes first, and the route
// point's own field fills in where they have nothing. An airport can thus show its name from the
// one and its elevation from the other.
NavLogAirport AirportBlock(const char* role, const RoutePoint& p,
                           const std::optional<FacilityDetails>& details) {
  NavLogAirport a;
  a.role = role;
  a.ident = Trimmed(p.ident);
  a.name = details && !details->name.empty() ? details->name : Trimmed(p.name);
  if (details && details->elevationFeet) {
    a.elevation = PlainNumber(static_cast<float>(*details->elevationFeet), 0) + " ft";
  } else if (!WithoutBlanks(p.freqOrElevation).empty()) {
    a.elevation = PlainNumber(static_cast<float>(ValueOf(p.freqOrElevation)), 0) + " ft";
  }
  if (details && !details->runways.empty()) {
    for (const RunwayDetails& r : details->runways) {
      // When all the runways listed are closed the block shows none: the route point's own runway
      // text is used only when the details list no runway at all.
      if (r.closed) continue;
      std::string text = r.lowIdent + "/" + r.highIdent;
      if (r.lengthFeet) text += " " + PlainNumber(static_cast<float>(*r.lengthFeet), 0) + " ft";
      a.runways.push_back(text);
    }
  } else if (!WithoutBlanks(p.runways).empty()) {
    a.runways.push_back(Trimmed(p.runways));
  }
  if (details && !details->frequencies.empty()) {
    for (const FrequencyDetails& f : details->frequencies)
      a.frequencies.push_back(f.type + " " + MegaHertz(f.mhz));
  } else {
    // The point's fields are texts already and are shown as stored, without going through
    // MegaHertz; an empty one gets no entry.
    for (const auto& [type, field] :
         {std::pair{"TWR", &p.tower}, std::pair{"UNICOM", &p.unicom}, std::pair{"ATIS", &p.atis}}) {
      const std::string text = Trimmed(*field);
      if (!text.empty()) a.frequencies.push_back(std::string(type) + " " + text);
    }
  }
  return a;
}

// The row of a top of climb or descent. It fills only the columns that have a meaning at such a
// point; the course, heading, frequency and rule cells stay empty.
NavLogRow TopRow(const NavLogTop& top, bool climb, const NavLogPlan& plan, Wind wind) {
  NavLogRow row;
  row.kind = climb ? NavLogRow::Kind::TopOfClimb : NavLogRow::Kind::TopOfDescent;
  auto& c = row.cells;
  c[kNavCheckpoint] = climb ? "TOC" : "TOD";
  if (plan.altitude) c[kNavAltitude] = std::to_string(*plan.altitude);
  c[kNavWind] = WindText(wind);
  // The top of climb shows how far it lies from the departure. The top of descent shows the way
  // left to the destination, so its two distance cells are equal.
  c[kNavLegDist] = PlainNumber(climb ? top.fromDeparture : top.toDestination, 0);
  c[kNavRemDist] = PlainNumber(top.toDestination, 0);
  c[kNavGs] = PlainNumber(top.groundSpeed, 0);
  c[kNavLegTime] = HoursMinutes(top.time, false);
  c[kNavTotalTime] = HoursMinutes(top.totalTime, true);
  if (top.eta) c[kNavEta] = Clock(*top.eta);
  c[kNavLegFuel] = PlainNumber(top.fuel, 1);
  c[kNavRemFuel] = Quantity(top.remainingFuel);
  return row;
}

std::string ClimbText(const ClimbProfile& p, const ActiveAircraft& aircraft) {
  return PlainNumber(p.rate, 0) + " fpm, " + PlainNumber(p.trueAirspeed, 0) + " " +
         std::string(SpeedUnitText(aircraft.speedUnit)) + ", " + PlainNumber(p.fuelFlow, 1) + " " +
         std::string(FuelUnitText(aircraft.fuelUnit));
}

}  // namespace

// Any `decimals` above zero gives one decimal, since there are only two templates. The template
// pads the figure to its full width, and the blanks are then removed. A value that is not finite
// gives an empty text.
std::string PlainNumber(float value, int decimals) {
  // One field wide enough for any figure of a flight: 12 digits before the point.
  static const OutputTemplate whole("############");
  static const OutputTemplate tenths("############.#");
  const OutputTemplate& t = decimals > 0 ? tenths : whole;
  if (!std::isfinite(value)) return "";
  return std::string(WithoutBlanks(t.FieldText(0, value, NumberKind::Single)));
}

std::string HoursMinutes(float minutes, bool halfToEven) {
  if (!std::isfinite(minutes) || minutes < 0) minutes = 0;
  // Rounded to whole minutes before the hours are split off, so 59.6 gives "1:00" and not "0:60".
  // The two ways differ only at an exact half: 62.5 gives "1:03" with std::round and "1:02" when
  // halves go to the even minute.
  const long double whole = halfToEven ? RoundHalfEven(minutes) : std::round(minutes);
  const auto m = static_cast<long long>(whole);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", m / 60, m % 60);
  return text;
}

// Needs `route.points` to reach the destination, and one point further when the last leg goes to
// the alternate. `details` is matched to the route's points by index and may be shorter; a point
// beyond its end counts as one without details.
NavLogSheet BuildNavLogSheet(const Route& route, const ActiveAircraft& aircraft,
                             const FlightLogData& log, const NavLog& nav, const NavLogPlan& plan,
                             const NavLogHeading& heading, const PointDetails& details) {
  NavLogSheet s;
  s.distanceUnit = std::string(DistanceUnitText(aircraft.LegSpeedUnit()));
  s.speedUnit = std::string(SpeedUnitText(aircraft.speedUnit));
  s.fuelUnit = std::string(FuelQuantityText(aircraft.fuelUnit));
  const auto detailsOf = [&](size_t i) -> const std::optional<FacilityDetails>& {
    // Static because the lambda returns a reference, which must still be valid after the call.
    static const std::optional<FacilityDetails> none;
    return i < details.size() ? details[i] : none;
  };
  const auto n = static_cast<size_t>(route.destinationIndex);
  // The last leg alone decides this. The flag guards the reading of the point after the
  // destination below, and tells PageOfSheet which point of the route ends the title.
  s.hasAlternate = !log.legs.empty() && log.legs.back().end == LegEnd::Alternate;

  s.header = {{"DATE", heading.date},
              {"AIRCRAFT", Trimmed(aircraft.name)},
              {"TAS", std::to_string(aircraft.trueAirspeed) + " " + s.speedUnit},
              {"FUEL FLOW", PlainNumber(aircraft.fuelFlow, 1) + " " +
                                std::string(FuelUnitText(aircraft.fuelUnit))},
              {"ALTITUDE", plan.altitude ? std::to_string(*plan.altitude) + " ft" : "-"},
              {"DEPARTURE", plan.departure ? Clock(*plan.departure) : "-"},
              {"VARIATION", heading.variationSource},
              {"DATA", heading.provenance.empty() ? "the installation's records"
                                                  : "facility database of " + heading.provenance}};
  if (plan.climb) s.header.emplace_back("CLIMB", ClimbText(*plan.climb, aircraft));
  if (plan.descent) s.header.emplace_back("DESCENT", ClimbText(*plan.descent, aircraft));
  s.header.emplace_back("RESERVE", PlainNumber(plan.reserveMinutes, 0) + " min");
  if (!heading.windsSource.empty()) s.header.emplace_back("WINDS ALOFT", heading.windsSource);

  const FuelBlock& f = nav.fuel;
  // Kept apart because one leg that cannot be flown spoils only its own part: if it is the
  // alternate's, the trip fuel is still known and shown.
  bool tripUnknown = false, alternateUnknown = false;
  if (f.cannotBeFlown) {
    std::string legs;
    for (const size_t i : nav.unflyableLegs) {
      const NavLogLeg& leg = nav.legs[i];
      const auto to = static_cast<size_t>(leg.log->to);
      (leg.log->end == LegEnd::Alternate ? alternateUnknown : tripUnknown) = true;
      // A leg is named by the point it ends at and the one before it, such as "PDX-OLM (GS -12"
      // and the speed unit, so `to` must be at least 1.
      legs += std::string(legs.empty() ? "" : ", ") + Trimmed(route.points[to - 1].ident) + "-" +
              Trimmed(route.points[to].ident) + " (GS " + PlainNumber(leg.groundSpeed, 0) + " " +
              s.speedUnit + ")";
    }
    s.warnings.push_back(std::string("CANNOT BE FLOWN: the ground speed is not positive on leg") +
                         (nav.unflyableLegs.size() > 1 ? "s " : " ") + legs);
    // The csv has no block for warnings, so the text also goes into a row. It is added before the
    // loop over the legs and therefore stands above them.
    s.rows.emplace_back().kind = NavLogRow::Kind::Note;
    s.rows.back().cells[kNavCheckpoint] = s.warnings.back();
  }
  if (f.belowReserve) {
    // Stays empty when no leg carries the mark; the warning then gives the margin alone.
    std::string where;
    for (const NavLogLeg& leg : nav.legs)
      if (leg.firstBelowReserve)
        where = ", below the reserve from " +
                Trimmed(route.points[static_cast<size_t>(leg.log->to)].ident);
    s.warnings.push_back("FUEL BELOW RESERVE: margin " + Quantity(f.margin) + " " + s.fuelUnit +
                         where);
  }
  if (nav.altitudeUnreachable) {
    s.warnings.push_back("ALTITUDE CANNOT BE REACHED: climb " + PlainNumber(nav.climbDistance, 0) +
                         " + descent " + PlainNumber(nav.descentDistance, 0) + " " +
                         s.distanceUnit + " > route " + PlainNumber(nav.routeDistance, 0) + " " +
                         s.distanceUnit);
    // A spreadsheet has no top of the sheet: the csv says it in a row where the top of
    // climb would stand, the altitude in its column.
    NavLogRow& row = s.rows.emplace_back();
    row.kind = NavLogRow::Kind::Note;
    row.cells[kNavCheckpoint] = s.warnings.back();
    if (plan.altitude) row.cells[kNavAltitude] = std::to_string(*plan.altitude);
  }
  // Gathered over all the legs so that the warning is given once, however many break the rule; the
  // column shows which ones do.
  bool ruleBroken = false;
  for (const NavLogLeg& leg : nav.legs)
    ruleBroken = ruleBroken || leg.altitudeRule == AltitudeRule::WantsOdd ||
                 leg.altitudeRule == AltitudeRule::WantsEven;
  if (ruleBroken)
    s.warnings.push_back("ALTITUDE RULE: a leg wants another altitude (column alt_rule)");
  if (!heading.windsNote.empty()) s.warnings.push_back("WINDS ALOFT: " + heading.windsNote);

  s.airports.push_back(AirportBlock("DEPARTURE", route.points[0], detailsOf(0)));
  s.airports.push_back(AirportBlock("DESTINATION", route.points[n], detailsOf(n)));
  if (s.hasAlternate)
    s.airports.push_back(AirportBlock("ALTERNATE", route.points[n + 1], detailsOf(n + 1)));

  // The positions come from the plan and the labels from the route, at the same index, so
  // `plan.points` must not be longer than `route.points`. PageOfSheet takes the title's two idents
  // from this list and depends on its order.
  for (size_t i = 0; i < plan.points.size(); ++i) {
    const Position& p = plan.points[i];
    s.route.push_back({SignedLatitude(p), SignedLongitude(p), Trimmed(route.points[i].ident)});
  }

  for (size_t i = 0; i < nav.legs.size(); ++i) {
    const NavLogLeg& leg = nav.legs[i];
    // A top stands above the leg it falls in, and when both fall in one leg the climb comes first.
    // The climb's row shows the first leg's wind even when the top lies in a later leg; the
    // descent's shows the wind of the leg it is in.
    if (nav.topOfClimb && nav.topOfClimb->beforeLeg == i)
      s.rows.push_back(TopRow(*nav.topOfClimb, true, plan, nav.legs.front().wind));
    if (nav.topOfDescent && nav.topOfDescent->beforeLeg == i)
      s.rows.push_back(TopRow(*nav.topOfDescent, false, plan, leg.wind));
    // A row describes the point its leg ends at, so the departure has no row of its own and
    // appears only in the airport block.
    const auto to = static_cast<size_t>(leg.log->to);
    // The reference holds until the next row is added, which is why the rows of the tops are
    // pushed before it is taken.
    NavLogRow& row = s.rows.emplace_back();
    row.kind =
        leg.log->end == LegEnd::Alternate ? NavLogRow::Kind::AlternateLeg : NavLogRow::Kind::Leg;
    // Set from the leg's `firstBelowReserve`, the same mark the warning above names its point by,
    // so the two agree.
    row.belowReserve = leg.firstBelowReserve;
    auto& c = row.cells;
    // The alternate's leg marked where a spreadsheet's reader looks first, its ident kept
    // bare for lookups.
    c[kNavCheckpoint] =
        (row.kind == NavLogRow::Kind::AlternateLeg ? "ALT " : "") + Trimmed(route.points[to].name);
    c[kNavIdent] = Trimmed(route.points[to].ident);
    c[kNavFreq] = PointFrequency(route, to);
    // A text such as "FROM OLM 045" takes 12 of the 13 columns FirstLine gives it; a longer ident
    // uses up the blank before the altitude, and Cell cuts what goes beyond.
    if (leg.vor) {
      c[kNavVor] = std::string(leg.vor->from ? "FROM " : "TO ") +
                   Trimmed(route.points[leg.vor->point].ident) + " " +
                   Three(leg.vor->course.degrees);
    }
    if (leg.altitude) c[kNavAltitude] = std::to_string(*leg.altitude);
    c[kNavAltRule] = RuleText(leg.altitudeRule);
    c[kNavWind] = WindText(leg.wind);
    c[kNavTc] = Three(leg.trueCourse.degrees);
    c[kNavWca] = SignedWhole(leg.windCorrection);
    c[kNavTh] = Three(leg.trueHeading.degrees);
    c[kNavVar] = VariationText(leg.variationEast);
    c[kNavMc] = Three(leg.magneticCourse.degrees);
    c[kNavMh] = Three(leg.magneticHeading.degrees);
    c[kNavLegDist] = PlainNumber(leg.distance, 0);
    c[kNavRemDist] = PlainNumber(leg.remainingDistance, 0);
    c[kNavGs] = PlainNumber(leg.groundSpeed, 0);
    // The leg time and the running total round halves differently, so they need not agree to the
    // minute: a leg of 2.5 minutes shows "0:03", while a total of 2.5 shows "0:02".
    c[kNavLegTime] = HoursMinutes(leg.time, false);
    c[kNavTotalTime] = HoursMinutes(leg.totalTime, true);
    if (leg.eta) c[kNavEta] = Clock(*leg.eta);
    c[kNavLegFuel] = PlainNumber(leg.fuel, 1);
    c[kNavRemFuel] = Quantity(leg.remainingFuel);
  }

  // A leg that cannot be flown needs fuel no one can say: its part, the required and the
  // margin stay empty, and the block says why.
  s.fuel = {{"taxi", PlainNumber(f.taxi, 1)},
            {"trip", tripUnknown ? "" : PlainNumber(f.trip, 1)},
            {"alternate", alternateUnknown ? "" : PlainNumber(f.alternate, 1)},
            {"reserve", PlainNumber(f.reserve, 1)},
            {"required", f.cannotBeFlown ? "" : PlainNumber(f.required, 1)},
            {"on_board", Quantity(f.onBoard)},
            {"margin", f.cannotBeFlown ? "" : Quantity(f.margin)}};
  if (f.cannotBeFlown) s.fuel.emplace_back("cannot_be_flown", "ground speed not positive");
  return s;
}

namespace {

// Quotes a text that holds a comma, a quote or a line break and doubles the quotes inside it: 5"
// wide becomes "5"" wide". The comma before a field is left out while `line` is empty, which suits
// a line whose first field has text.
void AppendCsvField(std::string& line, const std::string& text) {
  if (!line.empty()) line += ',';
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    line += text;
    return;
  }
  line += '"';
  for (char ch : text) {
    if (ch == '"') line += '"';
    line += ch;
  }
  line += '"';
}

}  // namespace

std::string WriteNavLogCsv(const NavLogSheet& sheet) {
  std::string out;
  std::string line;
  for (const char* name : kNavLogColumnNames) AppendCsvField(line, name);
  out += line + "\r\n";
  for (const NavLogRow& row : sheet.rows) {
    line.clear();
    for (size_t i = 0; i < kNavColumnCount; ++i) {
      if (i > 0) line += ',';
      // Each cell is built in a string of its own and the comma comes from the index. Appended
      // straight to `line`, a row with an empty first cell would get no comma before the second,
      // and its cells would all move one column to the left.
      std::string field;
      AppendCsvField(field, row.cells[i]);
      line += field;
    }
    out += line + "\r\n";
  }
  // A second table after an empty line. Its items and quantities are written without quoting,
  // which holds as long as they are the plain names and figures BuildNavLogSheet puts there; a
  // text with a comma would need AppendCsvField.
  out += "\r\nitem,quantity\r\n";
  for (const auto& [item, quantity] : sheet.fuel) out += item + "," + quantity + "\r\n";
  return out;
}

namespace {

// `text` cut or padded to `width` columns (UTF-8 aware), on the left or right.
std::string Cell(const std::string& text, size_t width, bool right = false) {
  std::string cut;
  size_t columns = 0;
  for (size_t i = 0; i < text.size() && columns < width;) {
    size_t len = 1;
    // The first byte of a character tells its length: 0xC3 begins one of two bytes. Whole
    // characters are copied, so a cut never falls inside one.
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0xF0)
      len = 4;
    else if (b >= 0xE0)
      len = 3;
    else if (b >= 0xC0)
      len = 2;
    cut += text.substr(i, len);
    i += len;
    ++columns;
  }
  // The loop stops once `columns` reaches `width`, so this difference cannot go below zero.
  const std::string pad(width - columns, ' ');
  return right ? pad + cut : cut + pad;
}

}  // namespace

namespace {

// Two lines a row: where and how, then how far, how long and how much.
std::string FirstLine(const std::array<std::string, kNavColumnCount>& c, const std::string& mark) {
  // The wind takes "DDD/SSS" and a blank: a jet-stream head wind must not run into the course.
  std::string l = Cell(c[kNavCheckpoint], 13) + " " + Cell(c[kNavIdent], 5) + Cell(c[kNavFreq], 7) +
                  Cell(c[kNavVor], 13) + Cell(c[kNavAltitude], 5, true) + Cell(mark, 1) + " " +
                  Cell(c[kNavWind], 8) + Cell(c[kNavTc], 4) + Cell(c[kNavWca], 3, true) + " " +
                  Cell(c[kNavTh], 4) + Cell(c[kNavVar], 6) + Cell(c[kNavMc], 4) +
                  Cell(c[kNavMh], 3);
  while (!l.empty() && l.back() == ' ') l.pop_back();
  // The blanks at the end go only after the cells are joined, so no column has moved. The mark has
  // a cell of its own right behind the altitude, so that a starred 5500 reads "5500*".
  return l;
}

// The cells always add up to 69 columns, and blanks at the end are kept, so a mark PageOfSheet
// appends stands at the same place in each row. A text too long for its cell loses its end and
// does not push the others along.
std::string SecondLine(const std::array<std::string, kNavColumnCount>& c, const std::string& ata,
                       const std::string& revised) {
  return Cell(c[kNavLegDist], 7, true) + Cell(c[kNavRemDist], 6, true) + Cell(c[kNavGs], 5, true) +
         Cell(c[kNavLegTime], 7, true) + Cell(c[kNavTotalTime], 7, true) + "  " +
         Cell(c[kNavEta], 6) + Cell(ata, 7) + Cell(revised, 8) + Cell(c[kNavLegFuel], 7, true) +
         Cell(c[kNavRemFuel], 7, true);
}

// The columns `text` takes (UTF-8: a character a column).
size_t Columns(const std::string& text) {
  size_t columns = 0;
  // Counts the bytes that begin a character; those of the form 10xxxxxx continue one. This must
  // agree with Cell, because Wrapped measures with one and cuts with the other.
  for (const char ch : text) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return columns;
}

// Items joined by `gap`, the first line begun with `first` and every other with `indent`,
// a new line before an item that would pass `width` columns with the line's own indent
// counted. An item too long for a line of its own is cut at the width.
std::vector<std::string> Wrapped(const std::vector<std::string>& items, size_t width,
                                 const std::string& gap, const std::string& indent,
                                 const std::string& first = "") {
  std::vector<std::string> lines;
  std::string line = first;
  bool bare = true;  // nothing on the line yet but its indent
  for (const std::string& item : items) {
    // With 70 columns on the line, a gap of 3 and an item of 7 make 80, which passes 79 and starts
    // a new line. The test for `bare` keeps an overlong item from leaving a line with nothing but
    // its indent.
    if (!bare && Columns(line) + Columns(gap) + Columns(item) > width) {
      lines.push_back(line);
      line = indent;
      bare = true;
    }
    const std::string text = bare ? item : gap + item;
    // Only the first item of a line can still be too long here, as any other has just been moved
    // to a new line. The inner comparison keeps the subtraction from wrapping round when the
    // indent alone fills the width.
    line += Columns(line) + Columns(text) > width
                ? Cell(text, width > Columns(line) ? width - Columns(line) : 0)
                : text;
    bare = false;
  }
  // Without items there is no line at all, even when `first` holds text. PageOfSheet relies on
  // this: an airport without runways leaves no empty line.
  if (!bare) lines.push_back(line);
  return lines;
}

// `text` broken at its blanks into lines of at most `width` columns.
std::vector<std::string> WordWrapped(const std::string& text, size_t width,
                                     const std::string& first, const std::string& indent) {
  std::vector<std::string> words;
  for (size_t from = 0; from < text.size();) {
    const size_t blank = text.find(' ', from);
    const size_t end = blank == std::string::npos ? text.size() : blank;
    // Blanks side by side give no word, so a run of them shrinks to one when the words are joined
    // again.
    if (end > from) words.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return Wrapped(words, width, " ", indent, first);
}

// The cells of FirstLine add up to exactly this width, so widening one means narrowing another or
// raising this figure.
constexpr size_t kTextWidth = 79;

}  // namespace

// Lays the sheet out in lines of fixed columns. `paper` is only stored in the page; the lines come
// out the same for any paper.
NavLogPage PageOfSheet(const NavLogSheet& sheet, Paper paper) {
  NavLogPage page;
  page.paper = paper;
  page.distanceUnit = sheet.distanceUnit;
  page.title = "NAV LOG";
  // With an alternate the destination is the last point but one: of PDX, SEA and OLM the title
  // takes the label at 3 - 2 = 1, SEA.
  if (!sheet.route.empty())
    page.title += "  " + sheet.route.front().label + " - " +
                  sheet.route[sheet.route.size() - (sheet.hasAlternate ? 2 : 1)].label;
  std::vector<std::string> items;
  // Label and value are joined first, so that a line break cannot part them.
  for (const auto& [label, value] : sheet.header) items.push_back(label + " " + value);
  page.header = Wrapped(items, kTextWidth, "   ", "");
  for (const std::string& w : sheet.warnings)
    for (const std::string& l : WordWrapped(w, kTextWidth, "*** ", "    "))
      page.warnings.push_back(l);
  const std::string blockIndent(12, ' ');
  for (const NavLogAirport& a : sheet.airports) {
    // The name, broken at its blanks under itself, then the elevation while it fits.
    std::vector<std::string> head =
        WordWrapped(a.name, kTextWidth, Cell(a.role, 12) + Cell(a.ident, 5), std::string(17, ' '));
    // An airport without a name gives no lines above, and its role and ident must still be shown.
    if (head.empty()) head.push_back(Cell(a.role, 12) + a.ident);
    if (!a.elevation.empty()) {
      const std::string elevation = "ELEV " + a.elevation;
      // "ELEV 433 ft" has 11 columns, so with the two blanks it joins a line of at most 66 and
      // otherwise goes on a line of its own.
      if (Columns(head.back()) + 2 + Columns(elevation) <= kTextWidth)
        head.back() += "  " + elevation;
      else
        head.push_back(blockIndent + elevation);
    }
    page.airports.insert(page.airports.end(), head.begin(), head.end());
    std::vector<std::string> runways;
    // `runways` is empty only for the first one, so "RWY " stands once before the whole list.
    for (const std::string& r : a.runways) runways.push_back((runways.empty() ? "RWY " : "") + r);
    for (const std::string& l : Wrapped(runways, kTextWidth, ", ", blockIndent, blockIndent))
      page.airports.push_back(l);
    for (const std::string& l : Wrapped(a.frequencies, kTextWidth, ", ", blockIndent, blockIndent))
      page.airports.push_back(l);
  }
  // The headings pass through the same two functions as the rows, which keeps them above their
  // columns when a width changes. The rule column has no heading, as the page shows it only as a
  // star.
  std::array<std::string, kNavColumnCount> heads;
  const std::pair<NavLogColumn, const char*> names[] = {{kNavCheckpoint, "CHECKPOINT"},
                                                        {kNavIdent, "ID"},
                                                        {kNavFreq, "FREQ"},
                                                        {kNavVor, "VOR"},
                                                        {kNavAltitude, "ALT"},
                                                        {kNavWind, "WIND"},
                                                        {kNavTc, "TC"},
                                                        {kNavWca, "WCA"},
                                                        {kNavTh, "TH"},
                                                        {kNavVar, "VAR"},
                                                        {kNavMc, "MC"},
                                                        {kNavMh, "MH"},
                                                        {kNavLegDist, "DIST"},
                                                        {kNavRemDist, "REM"},
                                                        {kNavGs, "GS"},
                                                        {kNavLegTime, "TIME"},
                                                        {kNavTotalTime, "TOTAL"},
                                                        {kNavEta, "ETA"},
                                                        {kNavLegFuel, "FUEL"},
                                                        {kNavRemFuel, "REM"}};
  for (const auto& [column, name] : names) heads[column] = name;
  page.columnHeads = {FirstLine(heads, " "), SecondLine(heads, "ATA", "REV ETA") + "  " +
                                                 sheet.distanceUnit + " " + sheet.fuelUnit};
  for (const NavLogRow& row : sheet.rows) {
    if (row.kind == NavLogRow::Kind::Note) continue;  // a warning at the page's top
    const auto& c = row.cells;
    // An altitude that breaks the rule gets the star; "ok" and an empty cell look the same on the
    // page.
    const bool broken = c[kNavAltRule] == "odd" || c[kNavAltRule] == "even";
    PageRow& r = page.rows.emplace_back();
    r.first = FirstLine(c, broken ? "*" : " ");
    // The underscores are the blanks to be filled in by hand, under the headings ATA and REV ETA.
    r.second = SecondLine(c, "_____", "_____");
    // Nine more columns on the 69 of SecondLine make 78, still within the text width.
    if (row.belowReserve) r.second += " RESERVE!";
    r.alternate = row.kind == NavLogRow::Kind::AlternateLeg;
    r.belowReserve = row.belowReserve;
    r.top = row.kind == NavLogRow::Kind::TopOfClimb || row.kind == NavLogRow::Kind::TopOfDescent;
  }
  items.clear();
  items.push_back("FUEL (" + sheet.fuelUnit + ")");
  // A quantity that is not known shows as "-" here, where the csv leaves it empty.
  for (const auto& [item, quantity] : sheet.fuel)
    items.push_back(item + " " + (quantity.empty() ? "-" : quantity));
  page.fuel = Wrapped(items, kTextWidth, "  ", "     ");
  for (size_t i = 0; i < sheet.route.size(); ++i) {
    const SketchPoint& p = sheet.route[i];
    // The alternate, when there is one, is the last point of the route, the same rule the title
    // uses.
    const bool alternate = sheet.hasAlternate && i + 1 == sheet.route.size();
    page.sketch.push_back({p.latitude, p.longitude, p.label, alternate ? 'a' : 'r'});
  }
  // BuildNavLogSheet does not fill `nearby`, so these points show only if the caller adds them to
  // the sheet before this call.
  for (const SketchPoint& p : sheet.nearby)
    page.sketch.push_back({p.latitude, p.longitude, p.label, 'n'});
  return page;
}

// Prints the page's own lines, so the text and a PDF made from the same sheet carry the same
// layout. The sketch is left out, and lines end in a line feed alone, unlike those of the csv.
std::string WriteNavLogText(const NavLogSheet& sheet) {
  const NavLogPage page = PageOfSheet(sheet, Paper::Letter);
  std::string out = page.title + "\n";
  for (const std::string& l : page.header) out += l + "\n";
  for (const std::string& l : page.warnings) out += l + "\n";
  out += "\n";
  for (const std::string& l : page.airports) out += l + "\n";
  out += "\n";
  for (const std::string& l : page.columnHeads) out += l + "\n";
  const std::string rule(kTextWidth, '-');
  out += rule + "\n";
  for (const PageRow& r : page.rows) out += r.first + "\n" + r.second + "\n";
  out += rule + "\n";
  for (const std::string& l : page.fuel) out += l + "\n";
  return out;
}

}  // namespace skyplot
