// What the tests of the core start from: the built-in variation chart, route points as route
// entry stores them, and a loading small enough to work by hand.
#pragma once

#include <string>
#include <utility>

#include "core/LoadSheet.h"
#include "core/Route.h"
#include "core/Vartn.h"

namespace skyplot {

// A route point as the route entry stores it: name and identifier blank-padded to their
// widths, the position texts and the wind of the leg that ends there as given.
inline RoutePoint Point(std::string name, std::string ident, std::string lat, std::string lon,
                        std::string wind = kCalmWind) {
  name.resize(RoutePoint::kNameWidth, ' ');
  ident.resize(RoutePoint::kIdentWidth, ' ');
  RoutePoint p;
  p.name = name;
  p.ident = ident;
  SetPointPosition(p, std::move(lat), std::move(lon));
  p.wind = WindOfText(wind);
  return p;
}

// A stored wind as the wind questions show it typed, "DDDSSS".
inline std::string TypedWind(const Wind& wind) {
  return WindDirectionText(wind) + WindSpeedText(wind);
}

inline MagVarTable Chart() {
  MagVarTable table;
  LoadMagVarTable(table);
  return table;
}

// A loading small enough to work by hand: empty weight 1500 lbs at 85 in, pilot 340 lbs at
// 80 in, 40 gallons of fuel at 95 in (the sums are worked in the tests that use it).
inline LoadSheet ExampleSheet() {
  LoadSheet sheet = NewLoadSheet();
  sheet.items[0].weight = EnteredWeight(0, "1500");
  sheet.items[0].arm = 85;
  Recompute(sheet, 0);
  sheet.items[2].weight = EnteredWeight(2, "340");
  sheet.items[2].arm = 80;
  Recompute(sheet, 2);
  sheet.items[6].weight = EnteredWeight(6, "40");
  sheet.items[6].arm = 95;
  Recompute(sheet, 6);
  return sheet;
}

}  // namespace skyplot
