#include "flightplan/Winds.h"

#include <string_view>

#include "core/Numbers.h"
#include "core/Wind.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"

namespace skyplot {

namespace {

constexpr std::string_view kDigits = "1234567890";
constexpr double kHighestDirection = 360;

}  // namespace

void EnterWinds(ProgramState& state) {
  Route& route = state.flightPlan.route;
  const int16_t n = route.destinationIndex;
  for (int16_t k = 1; k <= n; ++k) {
    std::optional<Wind> wind = EnterLegWind(state, k);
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
    if (ValueOf(direction) > kHighestDirection || direction.size() < kWindPartWidth) continue;
    Locate(console.screen, 14, 15);
    Print(console, "ENTER WIND SPEED IN KNOTS ");
    std::string speed = InputField(console, 14, 45, 3, kDigits);
    if (speed.empty()) {
      speed = beforeSpeed;
    } else if (speed.size() < kWindPartWidth) {
      speed.insert(0, kWindPartWidth - speed.size(), '0');
    }
    return WindOfText(direction + speed);
  }
}

}  // namespace skyplot
