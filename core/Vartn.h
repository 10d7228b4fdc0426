// VARTN: the program's own coarse magnetic variation chart and its interpolation. The chart
// holds whole degrees on a 5-degree grid of north latitude (rows 0 to 18: 0 to 90 N) and
// west longitude (columns 0 to 36: 0 to 180 W). Variation is positive when westerly and
// negative when easterly: magnetic course = true course + variation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/Position.h"

namespace skyplot {

constexpr int kMagVarGridStep = 5;  // [deg] between rows and between columns

// T(i, j) in whole degrees, west positive, at 5 i degrees north (rows 0 to 18) and 5 j
// degrees west (columns 0 to 36).
constexpr int kMagVarRows = 19;
constexpr int kMagVarColumns = 37;
struct MagVarTable {
  std::array<std::array<int16_t, kMagVarColumns>, kMagVarRows> values{};
  // [decimal year] when set, VariationAt answers from the World Magnetic Model on that day
  // (core/MagneticModel.h) instead of the chart; the pilot's choice at start.
  std::optional<double> modelYear;
};

// The chart as the program carries it: columns 0 to 9 (0 to 45 W) hold 0, columns 10 to 36
// (50 to 180 W) the built-in rows.
void LoadMagVarTable(MagVarTable& table);

// The variation [deg, west positive] at `latitude` [deg N] and `westLongitude` [deg W],
// both taken to the nearest whole degree (a half to the even neighbour) and interpolated
// between the four grid corners around them, every step stored in single precision.
// Positions whose cell lies outside the chart (90 N or more, 180 W or more, or south or
// east of it) give 0.
float LookupMagVar(const MagVarTable& table, float latitude, float westLongitude);

// The whole degree [deg] a position's variation is looked up at: the degrees of its text,
// plus one when its whole minutes are above 30 (30 minutes leave them as they are).
float VariationDegrees(const Coordinate& c);

// The variation [deg, west positive] the leg arithmetic applies at a position: the chart's
// at the position's whole degrees (VariationDegrees), or, when the table carries a model
// year, the model's at the position itself (degrees and minutes of its texts). The one place
// the leg asks for a variation.
float VariationAt(const MagVarTable& table, const Position& at);

}  // namespace skyplot
