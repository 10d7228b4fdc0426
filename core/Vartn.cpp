#include "core/Vartn.h"

#include "core/MagneticModel.h"
#include "core/Numbers.h"

namespace skyplot {

namespace {

constexpr int kFirstChartColumn = 10;  // 50 W; the columns east of it hold 0
constexpr int kChartColumns = kMagVarColumns - kFirstChartColumn;

// The built-in rows, 0 N first, each for 50, 55, ... 180 W.
constexpr int16_t kChart[kMagVarRows][kChartColumns] = {
    // 0 N
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 5 N
    {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 10 N
    {17, 16, 13, 10, 6, 3, 0, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 15 N
    {18, 15, 12, 10, 6, 3, 1, -2, -4, -6, -7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 20 N
    {19, 16, 14, 11, 8, 5,   2,   -1,  -4,  -6,  -7, -9, 0, 0,
     0,  0,  0,  0,  0, -11, -11, -11, -11, -11, 0,  0,  0},
    // 25 N
    {18,  17,  15,  13,  10,  6,   3,   0,   -3,  -5,  -7, -9, -10, -11,
     -11, -12, -13, -12, -13, -12, -12, -12, -12, -11, 0,  0,  0},
    // 30 N
    {19,  18,  16,  14,  11,  8,   4,   0,   -3,  -6,  -8, -10, -12, -12,
     -13, -14, -14, -14, -14, -14, -14, -13, -13, -12, 0,  0,   0},
    // 35 N
    {19,  19,  18,  17,  13,  9,   6,   2,   -2,  -6,  -9,  -11, -13, -14,
     -15, -16, -16, -16, -16, -16, -15, -14, -13, -13, -11, -10, -8},
    // 40 N
    {21,  21,  20,  18,  15,  12,  7,   3,   -1,  -5,  -9,  -12, -14, -16,
     -17, -17, -18, -18, -18, -17, -17, -16, -15, -13, -12, -10, -8},
    // 45 N
    {23,  23,  22,  20,  18,  14,  10,  5,   0,   -5,  -10, -13, -16, -18,
     -19, -20, -20, -20, -20, -19, -18, -17, -16, -14, -12, -10, -7},
    // 50 N
    {26,  26,  25,  24,  22,  18,  12,  8,   1,   -4,  -10, -14, -18, -20,
     -21, -22, -23, -23, -22, -21, -20, -19, -17, -14, -12, -10, -7},
    // 55 N
    {29,  30,  30,  28,  26,  23,  17,  11,  4,   -4,  0,   0,   -20, -23,
     -24, -26, -26, -26, -25, -24, -22, -20, -18, -15, -13, -10, -6},
    // 60 N
    {35,  36,  36,  36,  33,  30,  24,  17,  8,   0,   0,   0,   0, 0,
     -29, -30, -30, -29, -28, -26, -24, -22, -19, -16, -14, -10, -7},
    // 65 N
    {40, 41, 43, 44, 43, 41, 36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 70 N
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 75 N
    {52,  56,  60,  63, 67, 70, 72, 73, 70, 60, 0, -40, -52, -55,
     -52, -48, -40, 0,  0,  0,  0,  0,  0,  0,  0, 0,   0},
    // 80 N
    {58,   65,  68,  72, 79, 87, 92, 98, 102, 116, 130, 160, -140, -130,
     -100, -80, -70, 0,  0,  0,  0,  0,  0,   0,   0,   0,   0},
    // 85 N
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 90 N
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The point on the line from `from` (grid index 0) to `to` (index 5) at index `r`, as the
// chart's scratch grid computes it: the fifth of the difference stored single, then
// d * r + from stored single.
float Between(float to, float from, int r) {
  const float d = static_cast<float>((static_cast<long double>(to) - from) / kMagVarGridStep);
  return static_cast<float>(static_cast<long double>(d) * r + from);
}

}  // namespace

void LoadMagVarTable(MagVarTable& table) {
  for (int i = 0; i < kMagVarRows; ++i) {
    auto& row = table.values[static_cast<size_t>(i)];
    for (int j = 0; j < kFirstChartColumn; ++j) row[static_cast<size_t>(j)] = 0;
    for (int j = 0; j < kChartColumns; ++j)
      row[static_cast<size_t>(kFirstChartColumn + j)] = kChart[i][j];
  }
}

float LookupMagVar(const MagVarTable& table, float latitude, float westLongitude) {
  const long double lat = RoundHalfEven(latitude);
  const long double lon = RoundHalfEven(westLongitude);
  // The cell needs the row above and the column west of the point inside the chart; NaN
  // fails these tests too.
  const long double lastCellLat = (kMagVarRows - 1) * kMagVarGridStep;
  const long double lastCellLon = (kMagVarColumns - 1) * kMagVarGridStep;
  if (!(lat >= 0 && lat < lastCellLat && lon >= 0 && lon < lastCellLon)) return 0;
  const int wholeLat = WholeToInt(lat);
  const int wholeLon = WholeToInt(lon);
  const int a = wholeLat % kMagVarGridStep;
  const int b = wholeLon % kMagVarGridStep;
  const auto i0 = static_cast<size_t>((wholeLat - a) / kMagVarGridStep);
  const auto j0 = static_cast<size_t>((wholeLon - b) / kMagVarGridStep);
  const size_t i1 = i0 + 1;
  const size_t j1 = j0 + 1;
  const auto& t = table.values;

  // Scratch grid G(r, c): r = 5 is latitude i0, r = 0 latitude i1; c = 5 is longitude j0,
  // c = 0 longitude j1. Only the cells the result depends on are computed.
  const int m = kMagVarGridStep - a;
  const float g05 = t[i1][j0];
  const float g00 = t[i1][j1];
  // Edges along latitude: G(5, c) is the table value itself, the other rows interpolate.
  const float gm5 = m == kMagVarGridStep ? t[i0][j0] : Between(t[i0][j0], g05, m);
  const float gm0 = m == kMagVarGridStep ? t[i0][j1] : Between(t[i0][j1], g00, m);
  // Along the row of the point, from longitude j1 toward j0; G(m, 5) itself is computed
  // anew when the point lies on longitude j0.
  return Between(gm5, gm0, kMagVarGridStep - b);
}

float VariationDegrees(const Coordinate& c) {
  long double degrees = c.degrees;
  if (c.wholeMinutes > 30) degrees += 1;
  return static_cast<float>(degrees);
}

float VariationAt(const MagVarTable& table, const Position& at) {
  // The model is a field, not a grid: it is asked at the leg's start itself.
  if (table.modelYear)
    return MagneticVariation(DecimalDegrees(at.latitude), DecimalDegrees(at.westLongitude),
                             *table.modelYear);
  return LookupMagVar(table, VariationDegrees(at.latitude), VariationDegrees(at.westLongitude));
}

}  // namespace skyplot
