/*
 * Turns a winds request into printed lines and an exit status. The flight time is checked first,
 * then the bulletin is loaded, and either failure ends the run before anything reaches `out`.
 * Without a route the loaded stations are listed; with one, the route is looked up, its legs are
 * matched to stations and each leg is printed or reported.
 */
#include "commands/WindsCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <cstdio>
#include <ostream>

#include "commands/ExitStatus.h"
#include "commands/ForecastWinds.h"
#include "core/Error.h"

namespace skyplot {

namespace {

// Text already wider than the column is kept whole, never cut.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "  +05", or nothing without a temperature.
std::string TemperatureText(const std::optional<int>& t) {
  if (!t) return "";
  char text[16];
  // The sign counts towards the width of three: 5 gives "+05", -12 gives "-12" and 0 gives "+00".
  std::snprintf(text, sizeof text, "  %+03d", *t);
  return text;
}

std::string ValueText(const AloftValue& value) {
  return WindText(value.wind) + TemperatureText(value.temperature);
}

}  // namespace

std::string WindText(const Wind& wind) {
  char text[24];
  std::snprintf(text, sizeof text, "%03d/%02d", wind.direction, wind.speed);
  return text;
}

int RunWinds(const WindsRequest& request, std::time_t now, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<FlightTime> flight = FlightTimeOf(request.date, request.time, now, problem);
  if (!flight) {
    err << "skyplot: " << problem << '\n';
    return kExitRefused;
  }
  const std::optional<LoadedForecast> loaded =
      LoadForecast(request.installation, request.bulletin, request.altitude, err);
  if (!loaded) return kExitRefused;
  // The note is only a warning: the run goes on and the exit status does not change.
  const std::string note = ForUseNote(loaded->bulletin, *flight);
  if (!note.empty()) err << "skyplot: " << note << '\n';
  const RouteForecast& forecast = loaded->forecast;

  if (!request.route) {
    for (const PlacedStation& placed : forecast.stations) {
      // Unlike a leg below, a station without a forecast gets its line on `out` and leaves the
      // status at kExitDone.
      const std::optional<AloftValue> value = ForecastAt(placed.station, forecast.altitudeFt);
      out << Padded(placed.station.ident, 6)
          << (value ? ValueText(*value)
                    : "no forecast at " + std::to_string(request.altitude) + " ft")
          << '\n';
    }
    out << std::flush;
    return kExitDone;
  }

  Route route;
  bool alternate = false;
  try {
    RouteRequest lookup = *request.route;
    // The copy takes the request's own installation, so route and forecast are read from the same
    // one.
    lookup.installation = request.installation;
    const FoundRoute found = LookUpRoute(lookup, err);
    route = PlannerRoute(found);
    alternate = found.alternateRecord.has_value();
  } catch (const RouteRefused&) {
    return kExitRefused;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  // The alternate's leg follows the destination's: with destinationIndex 3, `last` is 4 with an
  // alternate and 3 without.
  const auto last = static_cast<int16_t>(route.destinationIndex + (alternate ? 1 : 0));
  const std::vector<std::optional<LegForecast>> legs = RouteLegForecasts(route, last, forecast);
  int status = kExitDone;
  for (size_t i = 0; i < legs.size(); ++i) {
    // Legs are numbered from 1 but stored from 0, so legs[0] is leg 1.
    const std::string name = LegName(route, static_cast<int16_t>(i + 1));
    if (!legs[i]) {
      err << "skyplot: leg " << name << ": no station of " << forecast.source
          << " has a forecast at " << request.altitude << " ft\n";
      // One missing leg settles the status, yet the loop continues so that the remaining legs are
      // still printed.
      status = kExitRefused;
      continue;
    }
    out << Padded(name, 10) << Padded(forecast.stations[legs[i]->station].station.ident, 6)
        << ValueText(legs[i]->value) << '\n';
  }
  out << std::flush;
  return status;
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
