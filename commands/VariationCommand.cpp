#include "commands/VariationCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "core/Route.h"
#if SKYPLOT_EXCHANGE
#include "commands/RouteLookup.h"
#endif
#include "core/MagneticModel.h"
#include "core/Position.h"
#include "core/Vartn.h"

namespace skyplot {

namespace {

constexpr const char* kModelName = "World Magnetic Model 2025";
constexpr const char* kModelDays = "2025-01-01 to 2029-12-31";

std::string DateText(const std::tm& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1,
                day.tm_mday);
  return text;
}

// Whether `text` is one or more of the digits 0 to 9.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `text` is a decimal number without a sign: digits with at most one point, and a
// digit on at least one side of it (47, 47.45, 47., .45).
bool IsDecimal(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction));
}

// The decimal year of a YYYY-MM-DD text, or a message saying what is wrong with it.
std::optional<double> YearOfDate(const std::string& text, std::string& problem) {
  const std::string_view date = text;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !AllDigits(date.substr(0, 4)) ||
      !AllDigits(date.substr(5, 2)) || !AllDigits(date.substr(8, 2))) {
    problem = "--date " + text + " is not a date YYYY-MM-DD";
    return std::nullopt;
  }
  const auto number = [&](size_t at, size_t digits) {
    int value = 0;
    for (const char c : date.substr(at, digits)) value = value * 10 + (c - '0');
    return value;
  };
  try {
    return DecimalYear(number(0, 4), number(5, 2), number(8, 2));
  } catch (const std::invalid_argument& e) {
    problem = "--date " + text + ": " + e.what();
    return std::nullopt;
  }
}

// One angle as typed: `digits` digits as the forms take them, or decimal degrees from 0 to
// `maxDegrees`. The stored text, or a message.
std::optional<std::string> AngleText(const std::string& word, size_t digits, int maxDegrees,
                                     bool latitude, std::string& problem) {
  const char* what = latitude ? "latitude" : "longitude";
  const std::string hint =
      latitude ? "5 digits DDMMT (47269 for 47-26.9 N) or decimal degrees north (47.45)"
               : "6 digits DDDMMT (122187 for 122-18.7 W) or decimal degrees west (122.31)";
  std::optional<std::string> text;
  if (word.size() == digits && AllDigits(word)) {
    text = latitude ? LatTextFromDigits(word) : LonTextFromDigits(word);
  } else if (IsDecimal(word)) {
    const double degrees = std::strtod(word.c_str(), nullptr);
    if (degrees <= maxDegrees)
      text = latitude ? NearestTenthLatitudeText(degrees) : NearestTenthLongitudeText(degrees);
  } else {
    problem = std::string(what) + " " + word + ": expected " + hint;
    return std::nullopt;
  }
  if (text) {
    const Coordinate c = CoordinateOfText(*text, digits - 3);
    if (c.degrees + c.minutes / 60 <= maxDegrees && c.minutes < 60) return text;
  }
  problem = std::string(what) + " " + word + " lies outside 0 to " + std::to_string(maxDegrees) +
            (latitude ? " N" : " W") + " (minutes 0 to 59.9)";
  return std::nullopt;
}

std::string Degrees(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.1f", value);
  return text;
}

// The model's day of `date` (today when not given), or the problem with it.
std::optional<double> ModelYear(const std::optional<std::string>& date, const std::tm& today,
                                std::string& shown, std::string& problem) {
  shown = date.value_or(DateText(today));
  const std::optional<double> year = YearOfDate(shown, problem);
  if (year && !MagneticModelCovers(*year)) {
    problem = "the " + std::string(kModelName) + " covers " + kModelDays + ", not " + shown;
    return std::nullopt;
  }
  return year;
}

// The heading and a line a position, each line's `texts` first.
void PrintLines(const std::vector<std::string>& texts, const std::vector<Position>& positions,
                double year, const std::string& date, std::ostream& out) {
  MagVarTable chart;
  LoadMagVarTable(chart);
  MagVarTable model = chart;
  model.modelYear = year;
  out << "Variation in degrees, west positive, as the flight log takes it: the program's\n"
      << "chart at whole degrees, and the " << kModelName << " on " << date << " at the point\n";
  for (size_t k = 0; k < positions.size(); ++k) {
    const float fromChart = VariationAt(chart, positions[k]);
    const float fromModel = VariationAt(model, positions[k]);
    const double difference = static_cast<double>(fromModel) - fromChart;
    out << texts[k] << "   chart " << Degrees(fromChart) << "   model " << Degrees(fromModel)
        << "   difference " << Degrees(difference);
    if (std::fabs(difference) > kVariationWarning)
      out << "   more than " << kVariationWarning << " degrees apart";
    out << "\n";
  }
}

// Done when every line reached standard output; a full disk or a closed pipe is a refusal
// with a word, not lost values.
int Printed(std::ostream& out, std::ostream& err) {
  out << std::flush;
  if (out) return kExitDone;
  err << "skyplot variation: the values could not be written to standard output\n";
  return kExitRefused;
}

}  // namespace

int PrintVariations(const VariationRequest& request, const std::tm& today, std::ostream& out,
                    std::ostream& err) {
  if (request.positions.empty() || request.positions.size() % 2 != 0) {
    err << "skyplot variation: give positions as pairs LAT LON\n";
    return kExitUsage;
  }
  std::string problem;
  std::string date;
  const std::optional<double> year = ModelYear(request.date, today, date, problem);
  std::vector<Position> positions;
  std::vector<std::string> texts;
  for (size_t k = 0; problem.empty() && k < request.positions.size(); k += 2) {
    const auto lat = AngleText(request.positions[k], 5, 90, true, problem);
    if (!lat) break;
    const auto lon = AngleText(request.positions[k + 1], 6, 180, false, problem);
    if (!lon) break;
    positions.push_back(PositionOfTexts(*lat, *lon));
    texts.push_back("N " + *lat + "  W" + *lon);
  }
  if (!problem.empty()) {
    err << "skyplot variation: " << problem << "\n";
    return kExitRefused;
  }
  PrintLines(texts, positions, *year, date, out);
  return Printed(out, err);
}

#if SKYPLOT_EXCHANGE
int PrintRouteVariations(const RouteRequest& request, const std::optional<std::string>& date,
                         const std::tm& today, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::string shown;
  const std::optional<double> year = ModelYear(date, today, shown, problem);
  if (!year) {
    err << "skyplot variation: " << problem << "\n";
    return kExitRefused;
  }
  Route route;
  try {
    route = PlannerRoute(LookUpRoute(request, err));
  } catch (const RouteRefused&) {
    return kExitRefused;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  // The legs start at the departure and each en-route point, and the alternate's leg at the
  // destination.
  const int starts = route.destinationIndex + (route.alternateRecord > 0 ? 1 : 0);
  std::vector<Position> positions;
  std::vector<std::string> texts;
  for (int k = 0; k < starts; ++k) {
    const RoutePoint& p = route.points[static_cast<size_t>(k)];
    positions.push_back(p.position);
    texts.push_back(p.ident + "  N " + p.latText + "  W" + p.lonText);
  }
  PrintLines(texts, positions, *year, shown, out);
  return Printed(out, err);
}
#endif

VariationChoice ChooseVariation(std::string_view source, const std::tm& today, std::ostream& err) {
  if (source != "wmm") return {};
  const std::string date = DateText(today);
  const double year = DecimalYear(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  if (!MagneticModelCovers(year)) {
    err << "skyplot: --variation wmm: the " << kModelName << " covers " << kModelDays
        << ", and today is " << date
        << "; the program's own chart is --variation table (the default)\n";
    return {true, std::nullopt};
  }
  return {false, year};
}

}  // namespace skyplot
