// The magnetic variation off the screen: `skyplot variation` prints, for each position, the
// program's chart value beside the World Magnetic Model's for a date; and the planner's
// --variation choice of where the flight log takes each leg's variation from.
#pragma once

#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyplot {

// Variations further apart than this [deg] are flagged.
constexpr double kVariationWarning = 2.0;

struct VariationRequest {
  // LAT LON pairs as typed: a latitude as the forms take it (5 digits DDMMT, "47269" for
  // 47-26.9 N) or decimal degrees north ("47.45"); a longitude as 6 digits DDDMMT ("122187")
  // or decimal degrees west ("122.31").
  std::vector<std::string> positions;
  std::optional<std::string> date;  // YYYY-MM-DD; `today` when not given
};

// Prints a heading and one line per position on `out`: the position as the log prints it,
// the chart's and the model's variation [deg, west positive] at the whole degrees the flight
// log looks them up at, their difference (model less chart), and a flag when it passes 2
// degrees. Every position and the date are checked first: what is wrong goes to `err` and
// nothing to `out`. Returns an ExitStatus: a day the model does not cover is refused (1),
// an odd number of words is a usage error (2).
int PrintVariations(const VariationRequest& request, const std::tm& today, std::ostream& out,
                    std::ostream& err);

struct RouteRequest;

// The same for every leg's starting point of a route looked up as `export` looks it up
// (LookUpRoute): the departure, each en-route waypoint, and the destination when an
// alternate follows it; each line names the point's identifier. What the lookup refuses is
// its message on `err` and kExitRefused; a bad date as above. Built with the exchange floor.
int PrintRouteVariations(const RouteRequest& route, const std::optional<std::string>& date,
                         const std::tm& today, std::ostream& out, std::ostream& err);

// The planner's source of variation, "table" (the chart) or "wmm": for "wmm" the decimal
// year of `today` for the flight log's table, or a refusal on `err` when the model does not
// cover that day. `refused` tells which.
struct VariationChoice {
  bool refused = false;
  std::optional<double> modelYear;  // [decimal year] set: the model; empty: the chart
};
VariationChoice ChooseVariation(std::string_view source, const std::tm& today, std::ostream& err);

}  // namespace skyplot
