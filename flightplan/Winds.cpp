/*
 * Gives each leg of the route its wind, kept in the point where the leg ends, from the planner's
 * forecast or from questions. EnterRouteWinds takes the forecast for the whole route or not at
 * all: with a problem, or one leg without a station, it shows why and hands over to EnterWinds.
 * EnterWinds asks leg by leg in route order, because EnterLegWind offers the wind stored for the
 * leg before. Route editing calls EnterLegWind by itself for an inserted waypoint.
 */
#include "flightplan/Winds.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/Numbers.h"
#include "core/Wind.h"
#include "core/WindsAloft.h"
#include "flightplan/PlanOutput.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"
#include "text/Blanks.h"

namespace skyplot {

namespace {

constexpr std::string_view kDigits = "1234567890";
constexpr double kHighestDirection = 360;

// The forecast's screen: its lines from row 4, column 5, at most 75 characters each.
constexpr int kForecastRow = 4, kForecastColumn = 5, kForecastLastRow = 21;
// From column 5 a full line ends at column 79.
constexpr size_t kForecastWidth = 75;
// With a heading of one row, 12 legs take rows 6 to 17, the count of further legs row 18, and a
// note rows 20 and 21, the last ones used.
constexpr size_t kListedLegs = 12;

// Plain printable ASCII in capitals: what the screen's code page shows as typed.
std::string ScreenText(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    shown.push_back(u < 0x20 || u > 0x7E     ? '?'
                    : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A')
                                             : c);
  }
  return shown;
}

// `text` in lines of at most the screen's width, broken at blanks where there are some.
std::vector<std::string> Wrapped(const std::string& text) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (rest.size() > kForecastWidth) {
    // The search includes index 75, so a blank there still gives a full line of 75. With no blank,
    // or one at index 0 alone, the text is cut at 75, which keeps the loop moving forward.
    size_t cut = rest.rfind(' ', kForecastWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kForecastWidth;
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  if (!rest.empty()) lines.emplace_back(rest);
  return lines;
}

void ForecastScreen(ProgramState& state, const std::vector<std::string>& lines) {
  Console& console = state.console();
  ClearScreen(console.screen);
  int row = kForecastRow;
  for (const std::string& line : lines) {
    // Wrapped gives no part for an empty line, so the blank row is made here.
    if (line.empty()) ++row;
    for (const std::string& part : Wrapped(ScreenText(line))) {
      if (row > kForecastLastRow) break;
      Locate(console.screen, row++, kForecastColumn);
      Print(console, part);
    }
  }
  Locate(console.screen, kForecastLastRow + 1, 1);
  WaitForEnter(state);
}

std::string LegName(const Route& route, size_t k) {
  return std::string(WithoutBlanks(route.points[k - 1].ident)) + "-" +
         std::string(WithoutBlanks(route.points[k].ident));
}

// Longer text is kept whole, which pushes the next column right instead of cutting a name.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "DDD/SS" as the forecast's lines show a wind.
std::string WindLine(const Wind& wind) {
  std::string speed = std::to_string(wind.speed);
  if (speed.size() < 2) speed.insert(0, 2 - speed.size(), '0');
  return WindDirectionText(wind) + "/" + speed;
}

}  // namespace

void EnterRouteWinds(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  if (!plan.forecast) {
    EnterWinds(state);
    return;
  }
  const PlannerForecast& f = *plan.forecast;
  const std::string altitude = std::to_string(static_cast<long>(f.forecast.altitudeFt));
  const std::string source = std::filesystem::path(f.forecast.source).filename().string();
  const std::string heading = "WINDS ALOFT FROM " + source + " AT " + altitude + " FT";
  if (!f.problem.empty()) {
    ForecastScreen(state, {heading + " NOT USED:", f.problem});
    EnterWinds(state);
    return;
  }
  Route& route = plan.route;
  const int16_t n = route.destinationIndex;
  // A route that fills its last point has no place after the destination to read or write.
  const bool alternate = route.alternateRecord > 0 && n < plan.routeCapacity;
  const auto last = static_cast<int16_t>(n + (alternate ? 1 : 0));
  const std::vector<std::optional<LegForecast>> legs = RouteLegForecasts(route, last, f.forecast);
  // All legs are checked before a wind is stored, so a refused forecast leaves the route's winds
  // untouched for the questions. Entry i is the leg that ends at point i + 1.
  std::vector<std::string> missing;
  for (size_t i = 0; i < legs.size(); ++i)
    if (!legs[i]) missing.push_back(LegName(route, i + 1));
  if (!missing.empty()) {
    std::string line =
        "NO STATION HAS A FORECAST AT " + altitude + " FT FOR THE LEG " + missing.front();
    // With three legs missing, the line names the first and adds "AND 2 MORE".
    if (missing.size() > 1) line += " AND " + std::to_string(missing.size() - 1) + " MORE";
    ForecastScreen(state, {heading + " NOT USED:", line});
    EnterWinds(state);
    return;
  }
  std::vector<std::string> lines{heading + ", THE STATION NEAREST EACH LEG:", ""};
  for (size_t i = 0; i < legs.size(); ++i) {
    // Each leg gets its wind here, also those past the twelfth, which the screen just counts.
    route.points[i + 1].wind = RouteWind(legs[i]->value.wind);
    if (i < kListedLegs)
      lines.push_back(Padded(LegName(route, i + 1), 11) +
                      Padded(f.forecast.stations[legs[i]->station].station.ident, 6) +
                      WindLine(legs[i]->value.wind));
  }
  if (legs.size() > kListedLegs)
    lines.push_back("AND " + std::to_string(legs.size() - kListedLegs) + " MORE LEGS");
  // Without an alternate the point after the destination carries its wind, as asked winds do.
  if (!alternate && n < plan.routeCapacity)
    route.points[static_cast<size_t>(n) + 1].wind = route.points[static_cast<size_t>(n)].wind;
  if (!f.note.empty()) {
    lines.emplace_back("");
    lines.push_back("NOTE: " + f.note);
  }
  ForecastScreen(state, lines);
}

void EnterWinds(ProgramState& state) {
  Route& route = state.flightPlan.route;
  const int16_t n = route.destinationIndex;
  for (int16_t k = 1; k <= n; ++k) {
    std::optional<Wind> wind = EnterLegWind(state, k);
    // Only leg 1 gives no value, and by then the winds are calm, so there is nothing left to ask
    // or store.
    if (!wind) return;
    route.points[static_cast<size_t>(k)].wind = *wind;
  }
  // A route filled to its last point has no alternate to carry the wind to.
  if (n < state.flightPlan.routeCapacity)
    route.points[static_cast<size_t>(n) + 1].wind = route.points[static_cast<size_t>(n)].wind;
}

std::optional<Wind> EnterLegWind(ProgramState& state, int16_t k) {
  Console& console = state.console();
  Route& route = state.flightPlan.route;
  const RoutePoint& from = route.points[static_cast<size_t>(k) - 1];
  const RoutePoint& to = route.points[static_cast<size_t>(k)];
  for (;;) {
    ClearScreen(console.screen);
    Locate(console.screen, 4, 15);
    Print(console, "WIND BETWEEN " + from.name + " AND " + to.name);
    // No leg ends at the departure, so its wind is set calm. This comes before the speed is read
    // from it: on leg 1, `from` is this point, and ENTER at the speed question then takes the calm
    // speed.
    route.points[0].wind = Wind{};
    const std::string beforeSpeed = WindSpeedText(from.wind);  // of the leg before this one
    Locate(console.screen, 8, 15);
    if (k > 1) {
      Print(console,
            "PRESS <ENTER> IF THE SAME AS " + WindDirectionText(from.wind) + "/" + beforeSpeed);
    } else {
      Print(console, "PRESS <ENTER> FOR A NO WIND FLIGHT PLAN");
    }
    Locate(console.screen, 12, 20);
    Print(console, "ENTER WIND DIRECTION    ");
    const std::string direction = InputField(console, 12, 45, 3, kDigits);
    if (direction.empty()) {
      if (k == 1) {
        ClearWinds(route);
        return std::nullopt;
      }
      return from.wind;
    }
    // Leading zeros must be typed: "090" passes and "90" asks again, as does "361", while "360" is
    // taken.
    if (ValueOf(direction) > kHighestDirection || direction.size() < kWindPartWidth) continue;
    Locate(console.screen, 14, 15);
    Print(console, "ENTER WIND SPEED IN KNOTS ");
    std::string speed = InputField(console, 14, 45, 3, kDigits);
    // ENTER here keeps the speed of the leg before under the new direction. A short speed is
    // filled with zeros, so 270 and 8 are read as "270008".
    if (speed.empty()) {
      speed = beforeSpeed;
    } else if (speed.size() < kWindPartWidth) {
      speed.insert(0, kWindPartWidth - speed.size(), '0');
    }
    return WindOfText(direction + speed);
  }
}

}  // namespace skyplot
