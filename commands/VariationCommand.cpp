#include "commands/VariationCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/ExitStatus.h"
#include "core/DateText.h"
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

// The stored text of an angle printed as the log prints it: degrees, "-", two digits of
// minutes and, as printed, a tenth ("47-26.9", "122-18.7", "5-03"); none for another text.
// Degrees of more digits than the stored field are kept, for the range check to refuse.
std::optional<std::string> PrintedAngleText(std::string_view word, size_t degreeDigits) {
  const size_t hyphen = word.find('-');
  if (hyphen == std::string_view::npos || hyphen == 0 || hyphen > 3) return std::nullopt;
  const std::string_view degrees = word.substr(0, hyphen);
  const std::string_view minutes = word.substr(hyphen + 1, 2);
  const std::string_view tenth = word.substr(std::min(word.size(), hyphen + 3));
  if (!AllDigits(degrees) || minutes.size() != 2 || !AllDigits(minutes)) return std::nullopt;
  if (!tenth.empty() && (tenth.size() != 2 || tenth[0] != '.' || !AllDigits(tenth.substr(1))))
    return std::nullopt;
  std::string text(degreeDigits > degrees.size() ? degreeDigits - degrees.size() : 0, '0');
  text += std::string(degrees) + "-" + std::string(minutes) + "." +
          (tenth.empty() ? std::string("0") : std::string(tenth.substr(1)));
  return text;
}

// One angle as typed: `digits` digits as the forms take them, the log's printed form, or
// decimal degrees from 0 to `maxDegrees`; N (or W for a longitude) before or after it, in
// either case, or none. The stored text, or a message.
std::optional<std::string> AngleText(const std::string& word, size_t digits, int maxDegrees,
                                     bool latitude, std::string& problem) {
  const char* what = latitude ? "latitude" : "longitude";
  const std::string hint =
      latitude ? "5 digits DDMMT (47269), DD-MM.T as printed (47-26.9) or decimal degrees "
                 "(47.45), with N or none"
               : "6 digits DDDMMT (122187), DDD-MM.T as printed (122-18.7) or decimal degrees "
                 "(122.31), with W or none";
  // The side, as printed before the digits or as written after them.
  std::string_view body = word;
  char side = 0;
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  if (!body.empty() && letter(body.front())) {
    side = static_cast<char>(std::toupper(static_cast<unsigned char>(body.front())));
    body.remove_prefix(1);
  } else if (!body.empty() && letter(body.back())) {
    side = static_cast<char>(std::toupper(static_cast<unsigned char>(body.back())));
    body.remove_suffix(1);
  }
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
  const char own = latitude ? 'N' : 'W';
  if (side != 0 && side != own) {
    problem = std::string(what) + " " + word + ": " +
              (side == (latitude ? 'S' : 'E') ? std::string("only north latitudes and west "
                                                            "longitudes are on the chart")
                                              : "expected " + hint);
    return std::nullopt;
  }
  const std::string typed(body);
  std::optional<std::string> text;
  if (typed.size() == digits && AllDigits(typed)) {
    text = latitude ? LatTextFromDigits(typed) : LonTextFromDigits(typed);
  } else if (const auto printed = PrintedAngleText(typed, digits - 3)) {
    if (printed->size() == digits + 2) text = printed;
  } else if (IsDecimal(typed)) {
    const double degrees = std::strtod(typed.c_str(), nullptr);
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

// The words as typed, a side letter standing alone ("N 47-26.9  W122-18.7" as the program
// prints it, copied in) joined to the word after it.
std::vector<std::string> JoinedSides(const std::vector<std::string>& words) {
  std::vector<std::string> joined;
  for (size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    const bool side = w.size() == 1 && std::string_view("NnWwSsEe").find(w[0]) != std::string::npos;
    if (side && k + 1 < words.size()) {
      joined.push_back(w + words[k + 1]);
      ++k;
    } else {
      joined.push_back(w);
    }
  }
  return joined;
}

std::string Degrees(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.1f", value);
  return text;
}

// The model's day of `date` (today when not given), or the problem with it.
std::optional<double> ModelYear(const std::optional<std::string>& date, const std::tm& today,
                                std::string& shown, std::string& problem) {
  shown = date.value_or(IsoDateText(today));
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
  const std::vector<std::string> words = JoinedSides(request.positions);
  if (words.empty() || words.size() % 2 != 0) {
    err << "skyplot variation: give positions as pairs LAT LON\n";
    return kExitUsage;
  }
  std::string problem;
  std::string date;
  const std::optional<double> year = ModelYear(request.date, today, date, problem);
  std::vector<Position> positions;
  std::vector<std::string> texts;
  for (size_t k = 0; problem.empty() && k < words.size(); k += 2) {
    const auto lat = AngleText(words[k], 5, 90, true, problem);
    if (!lat) break;
    const auto lon = AngleText(words[k + 1], 6, 180, false, problem);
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
  const std::string date = IsoDateText(today);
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
