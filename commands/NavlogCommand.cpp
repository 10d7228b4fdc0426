/*
 * Reads the option texts of the nav log command and computes the sheet. The Parse functions return
 * a value, or nothing with a message in `problem`. Sheet builds the result in steps that depend on
 * their order: route and aircraft, then winds, then variation, because ComputeFlightLog takes all
 * of these, and after it the facility details and the fuel and climb figures for ComputeNavLog. A
 * step that cannot go on writes its reason to `err` and throws Refused. RunNavlog holds the
 * finished sheet in memory and writes it only once Sheet has succeeded.
 */
#include "commands/NavlogCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "commands/CommandRun.h"
#include "commands/ExitStatus.h"
#include "commands/PdfModule.h"
#include "core/ActiveAircraft.h"
#include "core/DateText.h"
#include "core/Error.h"
#include "core/FlightLogData.h"
#include "core/MagneticModel.h"
#include "core/Numbers.h"
#include "core/Vartn.h"
#include "files/FileReplace.h"
#include "stores/AircraftProfiles.h"
#include "stores/FacilityDatabase.h"
#include "stores/Installation.h"
#include "stores/RecordPoint.h"

#if SKYPLOT_EXCHANGE
#include "commands/ForecastWinds.h"
#include "exchange/NavLogSheet.h"
#endif

namespace skyplot {

namespace {

// An empty text is false, so callers need no check of their own, and signs, blanks and points fail
// as well.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// At most 6 digits, so the largest value is 999999 and from_chars cannot overflow an int. Leading
// zeros are allowed: "00500" is 500.
std::optional<int> Whole(std::string_view text) {
  if (!AllDigits(text) || text.size() > 6) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A decimal without a sign: digits with at most one point.
std::optional<double> Decimal(std::string_view text) {
  const size_t point = text.find('.');
  // Without a point this is the whole text, since substr takes npos as "to the end".
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Refuses an empty text and a lone point, while "5." and ".5" pass.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // A second point ends up in the fraction and fails there: "1.2.3" leaves "2.3", which is not all
  // digits.
  if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction)) ||
      text.size() > 12)
    return std::nullopt;
  return ValueOf(text);
}

}  // namespace

// Whole takes nothing but digits, so "-5" and "5.5" are refused with the same message as 60001.
std::optional<int> ParseFeet(std::string_view text, std::string& problem) {
  const std::optional<int> feet = Whole(text);
  if (!feet || *feet > 60000) {
    problem = "\"" + std::string(text) + "\" is no altitude in whole feet, 0 to 60000";
    return std::nullopt;
  }
  return feet;
}

// Gives minutes after midnight: "0730" is 7 * 60 + 30 = 450. Four digits are required, so "730" is
// refused.
std::optional<int> ParseClock(std::string_view text, std::string& problem) {
  if (text.size() == 4 && AllDigits(text)) {
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    // A text such as "2400" or "1260" falls through to the message below.
    if (hours < 24 && minutes < 60) return hours * 60 + minutes;
  }
  problem = "\"" + std::string(text) + "\" is no time HHMM, 0000 to 2359";
  return std::nullopt;
}

// Decimal accepts no sign and no exponent, which is what keeps the value at 0 or more.
std::optional<float> ParseAmount(std::string_view text, std::string& problem) {
  const std::optional<double> value = Decimal(text);
  if (!value) {
    problem = "\"" + std::string(text) + "\" is no number of 0 or more";
    return std::nullopt;
  }
  return static_cast<float>(*value);
}

// Splits at the two slashes: in "500/90/8.5" they are at 3 and 6, which gives a rate of 500, an
// airspeed of 90 and a flow of 8.5.
std::optional<ClimbProfile> ParseProfile(std::string_view text, std::string& problem) {
  const size_t a = text.find('/');
  // With no first slash, `b` takes over npos and the split below is skipped.
  const size_t b = a == std::string_view::npos ? a : text.find('/', a + 1);
  std::optional<double> rate, tas, flow;
  // Exactly two slashes: a third leaves all three values empty, and so leads to the message.
  if (b != std::string_view::npos && text.find('/', b + 1) == std::string_view::npos) {
    rate = Decimal(text.substr(0, a));
    tas = Decimal(text.substr(a + 1, b - a - 1));
    flow = Decimal(text.substr(b + 1));
  }
  // Rate and airspeed must be above 0; a fuel flow of 0 is accepted.
  if (!rate || !tas || !flow || !(*rate > 0) || !(*tas > 0)) {
    problem = "\"" + std::string(text) +
              "\" is no FPM/TAS/FLOW: a rate [ft/min] and an airspeed above 0, a fuel flow of "
              "0 or more";
    return std::nullopt;
  }
  return ClimbProfile{static_cast<float>(*rate), static_cast<float>(*tas),
                      static_cast<float>(*flow)};
}

std::optional<Wind> ParseWind(std::string_view text, std::string& problem) {
  const size_t slash = text.find('/');
  // Three digits before the slash and one to three after it: "270/15" has 6 characters. Both 000
  // and 360 are accepted, and each is kept as typed.
  if (slash == 3 && text.size() >= 5 && text.size() <= 7) {
    const std::optional<int> direction = Whole(text.substr(0, 3));
    const std::optional<int> speed = Whole(text.substr(4));
    if (direction && speed && *direction <= 360) return Wind{*direction, *speed};
  }
  problem = "\"" + std::string(text) +
            "\" is no wind DDD/SS: the direction it blows from in three digits 000 to 360 "
            "[deg true] and its speed [knots]";
  return std::nullopt;
}

// One bad wind refuses the whole list, with the message ParseWind left in `problem`.
std::optional<std::vector<Wind>> ParseWinds(std::string_view text, std::string& problem) {
  std::vector<Wind> winds;
  for (size_t from = 0;;) {
    const size_t comma = text.find(',', from);
    // For the last wind `comma` is npos, and substr cuts the overlong count at the end of the
    // text. A comma at the end leaves an empty last piece, which is refused.
    const std::optional<Wind> w = ParseWind(text.substr(from, comma - from), problem);
    if (!w) return std::nullopt;
    winds.push_back(*w);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return winds;
}

std::optional<std::string> ParseDate(std::string_view text, std::string& problem) {
  // The lengths and digits are checked first, so that the Whole results below can be dereferenced.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4)) &&
      AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2))) {
    try {
      // Called for its check alone: the result is dropped, and the invalid_argument it throws for
      // a date it does not accept leads to the message below.
      DecimalYear(*Whole(text.substr(0, 4)), *Whole(text.substr(5, 2)), *Whole(text.substr(8, 2)));
      return std::string(text);
    } catch (const std::invalid_argument&) {
    }
  }
  problem = "\"" + std::string(text) + "\" is no date YYYY-MM-DD";
  return std::nullopt;
}

#if SKYPLOT_EXCHANGE

namespace {

constexpr float kDefaultReserve = 30;  // [minutes] by day

using Refused = CommandRefused;

// Today's date in UTC, so it does not depend on the time zone of the machine.
std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm day{};
  gmtime_r(&now, &day);
  return IsoDateText(day);
}

// The table entry the log is for: the number given, else the planner's selection in
// PLANE.DAT (the first when that file is missing or out of range, as the planner takes it).
ActiveAircraft TableAircraft(const NavlogRequest& request, const Settings& settings,
                             std::ostream& err) {
  int n = 1;
  if (request.aircraft) {
    n = *request.aircraft;
  } else {
    // A missing or unreadable file is no error here: `n` stays 1.
    try {
      n = LoadPlaneFile(request.installation);
    } catch (const SkyError&) {
    }
    // This check covers the planner's file alone; a number from the request must already be a
    // valid table entry.
    if (n < 1 || n > kAircraftCount) n = 1;
  }
  const Aircraft& entry = settings.aircraft[static_cast<size_t>(n)];
  if ((entry.speedUnit != "mph" && entry.speedUnit != "knots") || entry.trueAirspeed <= 0) {
    err << "skyplot: aircraft " << n << " of the table in INIT.DAT is empty (no true airspeed "
        << "in mph or knots); pick another with --aircraft N\n";
    throw Refused{};
  }
  return ActiveAircraftOf(entry);
}

struct Details {
  // In the order of the route's points with the alternate last, so an index into the route also
  // fits here. Empty when no details could be read.
  PointDetails points;
  std::string provenance;
};

// What the facility database holds for the route's points; nothing without one. A
// database that cannot be read is said on `err`, and the sheet uses the records alone.
Details RouteDetails(const NavlogRequest& request, const FoundRoute& found, std::ostream& err) {
  Details d;
  std::filesystem::path data;
  try {
    data = DataFolder(request.installation, found.settings.dataDrive);
  } catch (const SkyError&) {
    return d;
  }
  OpenedDetails opened = OpenDetails(DetailsPath(data));
  if (!opened.db) {
    // An installation without a database is normal and passes in silence; one that is there but
    // cannot be opened is reported.
    if (!opened.missing) err << "skyplot: " << opened.error << "; the records alone are used\n";
    return d;
  }
  try {
    for (const ExportPoint& p : found.route.points)
      d.points.push_back(LookUpDetails(*opened.db, p.facility, p.record));
    if (found.route.alternate)
      d.points.push_back(LookUpDetails(*opened.db, found.route.alternate->facility,
                                       found.route.alternate->record));
    const Provenance provenance = ReadProvenance(*opened.db);
    // The first ten characters of the import time are enough for the sheet.
    d.provenance = provenance.importedAt.substr(0, 10);
  } catch (const SkyError& e) {
    err << "skyplot: " << kDetailsFileName << ": " << e.what() << "; the records alone are used\n";
    // Drops what was read before the failure, so that the sheet does not mix points with and
    // without details.
    d = Details{};
  }
  return d;
}

constexpr double kSketchMiles = 10;  // [nm] facilities this near the route are sketched

// The installation's airports and waypoints within kSketchMiles of the route, the route's
// own records left out. An installation whose files cannot be read has none to show.
std::vector<SketchPoint> Nearby(const NavlogRequest& request, const FoundRoute& found,
                                const std::vector<Position>& points) {
  std::vector<GeoPosition> route;
  for (const Position& p : points) route.push_back(DecimalPosition(p));
  // Kind and number together, because airport 5 and waypoint 5 are different records.
  std::vector<std::pair<FacilityKind, int16_t>> own;
  for (const ExportPoint& p : found.route.points) own.emplace_back(p.facility, p.record);
  if (found.route.alternate)
    own.emplace_back(found.route.alternate->facility, found.route.alternate->record);
  std::vector<SketchPoint> near;
  try {
    const std::filesystem::path data = DataFolder(request.installation, found.settings.dataDrive);
    for (const FacilityKind kind : {FacilityKind::Airport, FacilityKind::Waypoint}) {
      FacilityStore store;
      KeyTables keys(found.settings.maxRecords);
      // A kind that cannot be opened is left out, and the other is still sketched.
      if (!OpenForLookup(store, keys, kind, data)) continue;
      const std::vector<FacilityRecord> records = store.ReadAll();
      for (size_t i = 0; i < records.size(); ++i) {
        // Record numbers start at 1, the vector at 0.
        const auto number = static_cast<int16_t>(i + 1);
        if (records[i].IsFree() ||
            std::find(own.begin(), own.end(), std::pair{kind, number}) != own.end())
          continue;
        const Position at = PositionOfRecord(records[i]);
        // Measured against the whole route given in `points`, not just its ends.
        if (MilesFromRoute(DecimalPosition(at), route) > kSketchMiles) continue;
        const RoutePoint point = RoutePointOfRecord(records[i], number);
        // The identifier is padded with blanks; one of blanks alone becomes an empty label.
        const size_t end = point.ident.find_last_not_of(' ');
        near.push_back({SignedLatitude(at), SignedLongitude(at),
                        end == std::string::npos ? "" : point.ident.substr(0, end + 1)});
      }
    }
  } catch (const SkyError&) {
    // Also drops what the first kind had already given.
    return {};
  }
  return near;
}

// The database's elevation comes first; without one, the number in the record's own text field is
// used.
float Elevation(const RoutePoint& p, const std::optional<FacilityDetails>& details) {
  if (details && details->elevationFeet) return static_cast<float>(*details->elevationFeet);
  return static_cast<float>(ValueOf(p.freqOrElevation));
}

// True only when a slaved variation is there, so a caller may read it without a further check. The
// search anywhere in the type also takes in "VOR-DME" and "VORTAC".
bool IsVor(const std::optional<FacilityDetails>& details) {
  return details && details->navaid && details->navaid->slavedVariation &&
         details->navaid->type.find("VOR") != std::string::npos;
}

// Returns the finished sheet as bytes in the format asked for and writes nothing but messages.
// Each refusal leaves by an exception, so no part of a sheet comes back.
std::string Sheet(const NavlogRequest& request, std::ostream& err) {
  const FoundRoute found = LookUpRoute(request, err);
  const ActiveAircraft aircraft = TableAircraft(request, found.settings, err);
  const ProfileReading reading = LoadAircraftProfile(request.installation, aircraft.name);
  // A profile with a problem stops the run; an aircraft with no profile goes on with an empty one.
  if (!reading.problem.empty()) {
    err << "skyplot: " << reading.problem << '\n';
    throw Refused{};
  }
  const AircraftProfile profile = reading.profile.value_or(AircraftProfile{});
  Route route = PlannerRoute(found);
  // The departure is point 0, so the destination's index is also the number of legs to it. For A,
  // B, C that is 2, and an alternate makes `legs` 3.
  const auto n = static_cast<size_t>(route.destinationIndex);
  const size_t legs = n + (found.alternateRecord ? 1 : 0);

  std::vector<Wind> winds(legs);
  if (request.wind) {
    std::fill(winds.begin(), winds.end(), *request.wind);
  } else if (!request.winds.empty()) {
    // One a leg, as export takes them: a single wind for several legs is --wind's.
    if (request.winds.size() != legs && request.winds.size() != n) {
      err << "skyplot navlog: --winds: " << request.winds.size() << " wind"
          << (request.winds.size() == 1 ? "" : "s") << " for " << legs << " leg"
          << (legs == 1 ? "" : "s") << " (one a leg, destination's last"
          << (found.alternateRecord ? ", then the alternate's" : "") << ")\n";
      throw Refused{kExitUsage};
    }
    // Without one of its own the alternate's leg flies the destination's wind, as the
    // planner's wind questions leave it.
    std::copy(request.winds.begin(), request.winds.end(), winds.begin());
    // With 3 legs and the winds 270/10 and 280/15, the first two legs take them in order and the
    // alternate's leg gets 280/15.
    if (request.winds.size() < legs) winds.back() = request.winds.back();
  }
  // Leg k runs from point k to point k + 1, and its wind is stored with the point it arrives at.
  for (size_t k = 0; k < legs; ++k) route.points[k + 1].wind = winds[k];
  std::string windsSource;
  std::string windsNote;
  // A forecast replaces the winds just set in the route.
  if (request.windsAloft) {
    const std::optional<LoadedForecast> loaded =
        LoadForecast(request.installation, *request.windsAloft, request.altitude.value_or(0), err);
    if (!loaded) throw Refused{};
    std::optional<std::string> depart;
    if (request.departure) {
      char text[24];
      // Turns minutes back into HHMM: 450 gives "0730".
      std::snprintf(text, sizeof text, "%02d%02d", *request.departure / 60,
                    *request.departure % 60);
      depart = text;
    }
    std::string problem;
    const std::optional<FlightTime> flight =
        FlightTimeOf(request.date, depart, request.now, problem);
    // Without a flight time there is no note about the bulletin's period, and the winds are still
    // used.
    if (flight) windsNote = ForUseNote(loaded->bulletin, *flight);
    if (!windsNote.empty()) err << "skyplot: " << windsNote << '\n';
    // All legs without a forecast are named before the run is refused, so the pilot sees them
    // together.
    const std::vector<int16_t> missing =
        SetForecastWinds(route, static_cast<int16_t>(legs), loaded->forecast);
    for (const int16_t k : missing)
      err << "skyplot: leg " << LegName(route, k) << ": no station of " << loaded->forecast.source
          << " has a forecast at " << request.altitude.value_or(0) << " ft\n";
    if (!missing.empty()) throw Refused{};
    // Copied back, so that the plan below holds the same winds as the route.
    for (size_t k = 0; k < legs; ++k) winds[k] = route.points[k + 1].wind;
    windsSource = std::filesystem::path(loaded->forecast.source).filename().string() + " at " +
                  std::to_string(request.altitude.value_or(0)) + " ft";
  }

  const std::string date = request.date.value_or(TodayText());
  MagVarTable variation;
  LoadMagVarTable(variation);
  NavLogHeading heading;
  heading.date = date;
  // With the chart's variation, `modelYear` stays as the table was loaded and the date is not
  // checked against the model.
  if (request.chartVariation) {
    heading.variationSource = "chart";
  } else {
    std::string problem;
    ParseDate(date, problem);
    const double year = DecimalYear(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)),
                                    std::stoi(date.substr(8, 2)));
    if (!MagneticModelCovers(year)) {
      err << "skyplot: the World Magnetic Model 2025 covers 2025-01-01 to 2029-12-31, not " << date
          << "; --variation table takes the program's own chart\n";
      throw Refused{};
    }
    // Must be set before ChartVariation(variation) is passed on below.
    variation.modelYear = year;
    heading.variationSource = "WMM2025 on " + date;
  }
  // Needs the winds in the route and the choice of variation; a change to either after this line
  // would not reach the log.
  const FlightLogData log = ComputeFlightLog(route, aircraft, ChartVariation(variation));

  const Details details = RouteDetails(request, found, err);
  heading.provenance = details.provenance;
  heading.windsSource = windsSource;
  heading.windsNote = windsNote;
  // Past the end of the list, as when there is no database, a point simply has no details.
  const auto detailsOf = [&](size_t i) -> std::optional<FacilityDetails> {
    return i < details.points.size() ? details.points[i] : std::nullopt;
  };

  NavLogPlan plan;
  // One more point than legs, hence <=.
  for (size_t k = 0; k <= legs; ++k) {
    plan.points.push_back(route.points[k].position);
    const std::optional<FacilityDetails> d = detailsOf(k);
    // Each point gets an entry, empty where it is no VOR, so that this list and `points` keep the
    // same index.
    plan.vorVariationEast.push_back(
        IsVor(d) ? std::optional<float>(static_cast<float>(*d->navaid->slavedVariation))
                 : std::nullopt);
  }
  plan.winds = winds;
  plan.departureElevation = Elevation(route.points[0], detailsOf(0));
  plan.destinationElevation = Elevation(route.points[n], detailsOf(n));
  // The options, and what the aircraft's profile gives where one is not given.
  const AircraftProfile& p = profile;
  plan.altitude = request.altitude;
  plan.departure = request.departure;
  // The option wins over the profile, and with neither the fuel on board stays unknown. Taxi fuel
  // then falls back to 0 and the reserve to 30 minutes: a profile with 45 gives 45 unless the
  // option says otherwise.
  plan.fuelOnBoard = request.fuel ? request.fuel : p.usableFuel;
  plan.taxiFuel = request.taxi.value_or(p.taxiFuel.value_or(0));
  plan.reserveMinutes = request.reserve.value_or(p.reserveMinutes.value_or(kDefaultReserve));
  // Climb and descent are planned only towards a given altitude; without one, even the profile's
  // figures are left out.
  if (request.altitude) {
    plan.climb = request.climb ? request.climb : p.climb;
    plan.descent = request.descent ? request.descent : p.descent;
  }

  const NavLogAircraft flown{{static_cast<float>(aircraft.trueAirspeed), aircraft.LegSpeedUnit()},
                             aircraft.fuelFlow};
  const NavLog nav = ComputeNavLog(log, flown, plan);
  NavLogSheet sheet = BuildNavLogSheet(route, aircraft, log, nav, plan, heading, details.points);
  // Only the PDF gets the facilities near the route, so the other formats are spared reading all
  // the records.
  if (request.format == NavLogFormat::Pdf) sheet.nearby = Nearby(request, found, plan.points);
  // The pilot reads the sheet all the same (exit 0); standard error says what is wrong.
  for (const std::string& warning : sheet.warnings)
    if (warning.starts_with("CANNOT BE FLOWN") || warning.starts_with("FUEL BELOW RESERVE"))
      err << warning << '\n';
  switch (request.format) {
    case NavLogFormat::Csv:
      return WriteNavLogCsv(sheet);
    case NavLogFormat::Pdf: {
      // The drawing is done by a module outside this code; when that fails, its reason goes into
      // the message.
      std::string pdf, problem;
      if (!DrawPdfThroughModule(PageBytes(PageOfSheet(sheet, request.paper)), pdf, problem)) {
        err << "skyplot: --format pdf: " << problem << '\n';
        throw Refused{};
      }
      return pdf;
    }
    case NavLogFormat::Text:
      break;
  }
  return WriteNavLogText(sheet);
}

}  // namespace

// The sheet is made completely before any output, so a refused run leaves standard output and the
// output file untouched by this function.
int RunNavlog(const NavlogRequest& request, std::ostream& out, std::ostream& err) {
  std::string bytes;
  const int status = RunCommandBody([&] { bytes = Sheet(request, err); }, out, err,
                                    "skyplot: the nav log could not be written to standard output");
  if (status != kExitDone) return status;
  return WriteCommandOutput(bytes, request.output, out, err, "the nav log");
}

#endif  // SKYPLOT_EXCHANGE

}  // namespace skyplot
