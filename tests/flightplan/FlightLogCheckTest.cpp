// Every printed line of the flight log, over many random routes, against a check of our own:
// the leg arithmetic worked again here (the distance and course on the sphere by the law of
// cosines, the variation from the chart, the wind angle found by arithmetic instead of the
// program's stepping scans), the numbers laid out by a small field
// formatter of its own, the lines put together from the log's texts. Any character that
// differs is a fault of one side or the other.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Vartn.h"
#include "flightplan/FlightPlanMenu.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot {
namespace {

using testing::Day;
using testing::FacilityFixture;
using testing::ReadBytes;
using Ext = long double;

// ---- the check's own arithmetic -------------------------------------------------------

// A number at the start of a text of digits, a point and blanks (all that a position or
// wind text of these routes holds).
Ext Num(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

Ext NearestEven(Ext x) {
  return std::nearbyint(x);  // the default rounding mode rounds half to even
}

constexpr float kRight = 1.5708f, kDegPerRad = 57.2958f, kDegPerMin = 0.01667f, kTurn = 6.28318f,
                kNmPerRad = 3437.75f;

double Radians(const std::string& text, size_t degreeDigits) {
  return static_cast<double>(
      (Num(text.substr(0, degreeDigits)) + Num(text.substr(text.size() - 4)) * kDegPerMin) /
      kDegPerRad);
}

double Acos(double x) {
  if (x >= 1) return static_cast<double>(kRight - std::acos(-1.0L) / 2);
  if (x <= -1) return static_cast<double>(kRight + std::acos(-1.0L) / 2);
  Ext v = x;
  return static_cast<double>(kRight - std::atan(v / std::sqrt(1 - v * v)));
}

// The chart's scratch-grid steps, each value single.
float Variation(const MagVarTable& t, Ext lat, Ext lon) {
  const int l = static_cast<int>(NearestEven(lat)), w = static_cast<int>(NearestEven(lon));
  if (l < 0 || w < 0 || l >= 90 || w >= 180) return 0;
  const int a = l % 5, b = w % 5, i0 = l / 5, j0 = w / 5;
  auto tv = [&](int i, int j) {
    return static_cast<float>(t.values[static_cast<size_t>(i)][static_cast<size_t>(j)]);
  };
  auto edge = [](float top, float bottom, int r) {  // G(5) = top, G(0) = bottom
    const auto step = static_cast<float>((Ext{top} - bottom) / 5);
    return r == 5 ? top : static_cast<float>(Ext{step} * r + bottom);
  };
  const int m = 5 - a;
  const float east = edge(tv(i0, j0), tv(i0 + 1, j0), m);
  const float west = edge(tv(i0, j0 + 1), tv(i0 + 1, j0 + 1), m);
  const auto step = static_cast<float>((Ext{east} - west) / 5);
  return static_cast<float>(Ext{step} * (5 - b) + west);
}

struct WindScan {
  int count;
  char side;
};

// How far the scans step from the course to the wind, and which side they find it on,
// worked out from the angles: to the left (the course decreasing) a wind under 180 degrees
// away drifts the aircraft right; one exactly opposite, or a direction outside 1..360, is
// reached as the reciprocal at 180.
WindScan WindAngle(int tc, int wd) {
  if (wd == tc) return {0, ' '};
  if (wd < 1 || wd > 360) return {180, ' '};
  // Steps to the left from tc to wd: the course 0 first steps to 360.
  const int left = tc == 0 ? 361 - wd : ((tc - wd) % 360 + 360) % 360;
  const int reciprocalLeft = tc == 0 ? 181 : 180;
  if (left < reciprocalLeft) return {left, 'R'};
  const int right = tc == 0 ? wd : ((wd - tc) % 360 + 360) % 360;
  if (right < 180) return {right, 'L'};
  return {180, ' '};
}

struct Leg {
  float nm, sm, dist, tc, mc, gs, drift, time, fuel, total;
  char side;
  int hours, minutes;
};

struct Plane {
  std::string name;
  int16_t tas;
  std::string speedUnit, distUnit, fuelUnit, qtyUnit;
  float flow;
};

Leg Work(const MagVarTable& table, const RoutePoint& p1, const RoutePoint& p2, const Plane& a,
         bool direct, float& tTime, float& tNm, float& tSm, float& tFuel) {
  Leg g{};
  const bool mph = a.speedUnit == "mph";
  Ext vLat = Num(p1.latText.substr(0, 2)) + (Num(p1.latText.substr(3, 2)) > 30 ? 1 : 0);
  Ext vLon = Num(p1.lonText.substr(0, 3)) + (Num(p1.lonText.substr(4, 2)) > 30 ? 1 : 0);
  const float var = Variation(table, static_cast<float>(vLat), static_cast<float>(vLon));
  const Ext la1 = Radians(p1.latText, 2), lo1 = Radians(p1.lonText, 3);
  const Ext la2 = Radians(p2.latText, 2), lo2 = Radians(p2.lonText, 3);
  const auto d = static_cast<float>(Acos(static_cast<double>(
      std::sin(la1) * std::sin(la2) + std::cos(la1) * std::cos(la2) * std::cos(lo2 - lo1))));
  g.nm = static_cast<float>(Ext{d} * kNmPerRad);
  g.sm = static_cast<float>(Ext{g.nm} / 66 * 76);
  g.dist = mph ? g.sm : g.nm;
  auto c = static_cast<float>(Acos(static_cast<double>(
      (std::sin(la2) - std::sin(la1) * std::cos(Ext{d})) / (std::sin(Ext{d}) * std::cos(la1)))));
  if (lo2 > lo1) c = static_cast<float>(kTurn - Ext{c});
  if (!((lo1 > 0 && lo2 > 0) || (lo1 < 0 && lo2 < 0))) c = static_cast<float>(kTurn - Ext{c});
  g.tc = static_cast<float>(NearestEven(Ext{c} * kDegPerRad));

  const int wd = p2.wind.direction;
  int ws = p2.wind.speed;
  g.gs = a.tas;
  g.side = ' ';
  if (ws != 0) {
    if (mph) ws = static_cast<int>(NearestEven(static_cast<Ext>(ws) / 66 * 76));
    const WindScan w = WindAngle(static_cast<int>(g.tc), wd);
    const int angle = w.count > 90 ? 180 - w.count : w.count;
    g.drift = static_cast<float>(ws * std::sin(static_cast<Ext>(angle) / 60) * 60 / a.tas);
    g.side = g.drift == 0 ? ' ' : w.side;
    g.gs = static_cast<float>(a.tas - ws * std::cos((w.count - Ext{g.drift}) / 54));
  }
  Ext mc = std::floor(Ext{g.tc} + var);
  if (mc > 360) {
    mc -= 360;
  } else if (mc < 1) {
    mc += 360;
  }
  g.mc = static_cast<float>(mc);

  if (direct) tNm = tSm = 0;
  if (mph) {
    tSm = static_cast<float>(Ext{tSm} + g.sm);
    g.total = tSm;
  } else {
    tNm = static_cast<float>(Ext{tNm} + g.nm);
    g.total = tNm;
  }
  g.time = g.gs > 0 ? static_cast<float>(60 * Ext{g.dist} / g.gs) : 0;
  tTime = static_cast<float>(Ext{tTime} + g.time);
  const auto t = static_cast<long long>(NearestEven(tTime));
  g.hours = static_cast<int>(t / 60);
  g.minutes = static_cast<int>(t % 60);
  g.fuel = static_cast<float>(Ext{a.flow} / 60 * g.time);
  tFuel = static_cast<float>(Ext{tFuel} + g.fuel);
  return g;
}

// ---- the check's own layout -----------------------------------------------------------

// A numeric field of `places` integer positions (commas every three digits when
// `grouping`) and `decimals` decimals, rounded half away from zero.
std::string Field(float value, int places, int decimals, bool grouping) {
  const bool negative = value < 0;
  const Ext scale = std::pow(10.0L, decimals);
  const Ext units = std::floor(std::fabs(Ext{value}) * scale + 0.5L);
  const auto whole = static_cast<long long>(std::floor(units / scale));
  const auto fraction = static_cast<long long>(units - static_cast<Ext>(whole) * scale);
  std::string digits = whole == 0 ? "" : std::to_string(whole);
  if (grouping)
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
      digits.insert(static_cast<size_t>(at), ",");
  std::string out;
  const int needed = static_cast<int>(digits.size()) + (negative ? 1 : 0);
  if (needed <= places) {
    const bool zero = digits.empty() && needed < places;
    out.append(static_cast<size_t>(places - needed - (zero ? 1 : 0)), ' ');
    if (negative) out += "-";
    out += zero ? "0" : digits;
  } else {
    out = "%" + std::string(negative ? "-" : "") + digits;
  }
  if (decimals > 0) {
    std::string f = std::to_string(fraction);
    out += "." + std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
  }
  return out;
}

std::string Pad(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string Three(int v) {
  std::string s = std::to_string(v);
  return std::string(3 - s.size(), '0') + s;
}

// A plain number item: sign position, digits, one blank (the values used are whole or have
// one decimal, at least 1).
std::string Plain(double v) {
  std::ostringstream s;
  s.precision(7);
  s << v;
  return " " + s.str() + " ";
}

const std::string kSep = "     " + std::string(72, '_');

std::vector<std::string> ExpectedLog(const MagVarTable& table, const Route& route, const Plane& a) {
  const int n = route.destinationIndex;
  const bool alternate = route.alternateRecord > 0;
  auto pt = [&](int k) -> const RoutePoint& { return route.points[static_cast<size_t>(k)]; };
  std::vector<std::string> L;
  L.push_back("     Departure Airport " + pt(0).name + "                 DATE 11-30-1999");
  L.push_back("     Destination Airport " + pt(n).name);
  if (alternate) L.push_back("     Alternate Airport " + pt(n + 1).name);
  L.push_back("     Airplane " + a.name + ". TAS" + Plain(a.tas) + a.speedUnit +
              ". Fuel consumption " + Plain(a.flow) + a.fuelUnit);
  L.push_back(kSep);
  L.push_back("     TO WAYPOINT   COURSE   DIST       TIME       FUEL        WIND ");
  L.push_back("     Latitude       MAG      Leg        Leg        Leg       Dir/Spd");
  L.push_back("     Longitude      TRUE    Total      Total      Total     GS /DRIFT");
  L.push_back(kSep);
  L.push_back(std::string(19, ' ') + "***** DEPARTURE AIRPORT *****");
  const RoutePoint& d = pt(0);
  L.push_back("     " + Pad(d.ident, 4) + " " + Pad(d.name, 16) + " ELEV " +
              Pad(d.freqOrElevation, 4) + " RUNWAYS " + Pad(d.runways, 17) + " ");
  L.push_back("     N " + Pad(d.latText, 7) + "     TOWER " + Pad(d.tower, 6) + " UNICOM " +
              Pad(d.unicom, 6) + " ATIS " + Pad(d.atis, 6) + "   ");
  L.push_back("     W" + Pad(d.lonText, 8));
  L.push_back(kSep);

  float tTime = 0, tNm = 0, tSm = 0, tFuel = 0;
  const int legs = alternate ? n + 1 : n;
  for (int k = 0; k < legs; ++k) {
    const RoutePoint& p = pt(k + 1);
    const Leg g = Work(table, pt(k), p, a, n < 2, tTime, tNm, tSm, tFuel);
    const bool airport = k >= n - 1;
    if (airport) {
      L.push_back(std::string(19, ' ') +
                  (k == n - 1 ? "**** DESTINATION AIRPORT ****" : "**** ALTERNATE AIRPORT ****"));
      // The paper form of the airport line.
      std::string line = "     " + p.freqOrElevation + " MSL ";
      if (Num(p.atis) > 0) line += "  ATIS " + p.atis;
      if (Num(p.tower) > 0) line += "  TOWER " + p.tower;
      if (Num(p.unicom) > 0) line += "  UNICOM " + p.unicom;
      if (Num(p.runways) > 0) line += "  RUNWAYS " + p.runways;
      L.push_back(line);
    }
    L.push_back("     " + Pad(p.name, 16) + " " + Pad(p.ident, 4) + " " +
                (airport ? "" : p.freqOrElevation));
    L.push_back("     N " + Pad(p.latText, 9) + "   " + Three(static_cast<int>(g.mc)) + "mag  " +
                Field(g.dist, 6, 0, true) + a.distUnit + "  " + Field(g.time, 3, 0, false) +
                "mins " + Field(g.fuel, 6, 1, true) + Pad(a.qtyUnit, 4) + "     " +
                Three(p.wind.direction) + "t/" + Three(p.wind.speed) + "kts");
    const std::string hours = g.hours % 100 < 10 && g.hours < 10 ? " " + std::to_string(g.hours)
                                                                 : Three(g.hours % 100).substr(1);
    L.push_back("     W" + Pad(p.lonText, 10) + "   " + Three(static_cast<int>(g.tc)) + "true " +
                Field(g.total, 6, 0, true) + a.distUnit + "   " + hours + ":" +
                Three(g.minutes).substr(1) + "  " + Field(tFuel, 6, 1, true) + Pad(a.qtyUnit, 4) +
                "  " + Field(g.gs, 3, 0, false) + Pad(a.speedUnit, 5) + "/" +
                Field(g.drift, 2, 0, false) + "deg" + std::string(1, g.side) + " ");
    L.push_back(kSep);
    if (airport) L.push_back(kSep);
  }
  return L;
}

// ---- random routes --------------------------------------------------------------------

struct Random {
  std::mt19937 gen{20240307};
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
  std::string Letters(int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>('A' + Int(0, 25));
    return s;
  }
  std::string Text(const char* format, int a, int b, int c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
  }
  // Mostly North America, now and then the edges of the chart and beyond it.
  std::string Lat() {
    const int deg = Int(0, 9) == 0 ? Int(0, 89) : Int(20, 65);
    const int tenths = Int(0, 599);
    return Text("%02d-%02d.%d", deg, tenths / 10, tenths % 10);
  }
  std::string Lon() {
    const int deg = Int(0, 9) == 0 ? Int(0, 199) : Int(65, 165);
    const int tenths = Int(0, 599);
    return Text("%03d-%02d.%d", deg, tenths / 10, tenths % 10);
  }
  std::string Wind() {
    switch (Int(0, 4)) {
      case 0:
        return "000000";
      case 1:  // strong enough for no ground speed, or a drift too wide for its field
        return Text("%03d%03d", Int(0, 360), Int(100, 400), 0);
      default:
        return Text("%03d%03d", Int(0, 360), Int(0, 60), 0);
    }
  }
  std::string Freq() {
    switch (Int(0, 3)) {
      case 0:
        return "      ";
      case 1:
        return "UNK   ";
      default:
        return Text("%03d.%d ", Int(108, 135), Int(0, 9), 0).substr(0, 6);
    }
  }
};

RoutePoint RandomPoint(Random& r, bool airport) {
  RoutePoint p;
  p.name = Pad(r.Letters(r.Int(3, 16)), 16);
  p.state = "XX";
  p.ident = Pad(r.Letters(r.Int(2, 4)), 4);
  SetPointPosition(p, r.Lat(), r.Lon());
  p.freqOrElevation = airport ? Pad(std::to_string(r.Int(0, 9999)), 4) : r.Freq();
  if (airport) {
    p.runways = Pad(r.Int(0, 2) ? r.Text("%02d/%02d", r.Int(1, 18), r.Int(19, 36), 0) : "", 8);
    p.unicom = r.Freq();
    p.tower = r.Freq();
    p.atis = r.Freq();
  }
  return p;
}

TEST(FlightLogCheckTest, EveryPrintedLineOfRandomRoutes) {
  Random r;
  for (int run = 0; run < 300; ++run) {
    FacilityFixture f;
    ProgramState& state = f.state;
    f.platform.today = [] { return Day(1999, 11, 30); };
    LoadMagVarTable(state.flightPlan.magVarTable);
    state.flightPlan.routeCapacity = kRouteCapacity;
    testing::WriteBytes(f.dir / "PHONE.DAT", "");  // the phone lists after it do not wait
    Plane a;
    a.tas = static_cast<int16_t>(r.Int(60, 300));
    const bool mph = r.Int(0, 1) == 1;
    a.speedUnit = mph ? "mph" : "knots";
    a.distUnit = mph ? "sm" : "nm";
    const bool pounds = r.Int(0, 1) == 1;
    a.fuelUnit = pounds ? "pph" : "gph";
    a.qtyUnit = pounds ? "lbs" : "gals";
    a.flow = static_cast<float>(r.Int(10, 900)) / (r.Int(0, 1) ? 1.0f : 10.0f);
    a.name = r.Letters(r.Int(3, 15));
    state.aircraft.active = {a.name, a.tas, mph ? SpeedUnit::Mph : SpeedUnit::Knots, a.flow,
                             pounds ? FuelUnit::Pph : FuelUnit::Gph};

    Route& route = state.flightPlan.route;
    const int n = r.Int(1, 9);
    const bool alternate = r.Int(0, 1) == 1;
    for (int k = 0; k <= n + (alternate ? 1 : 0); ++k) {
      RoutePoint& p = route.points[static_cast<size_t>(k)];
      p = RandomPoint(r, k == 0 || k >= n);
      if (k > 0) p.wind = WindOfText(r.Wind());
      // Now and then a point on top of the one before it.
      if (k > 0 && r.Int(0, 15) == 0) {
        const RoutePoint& before = route.points[static_cast<size_t>(k) - 1];
        SetPointPosition(p, before.latText, before.lonText);
      }
    }
    route.destinationIndex = static_cast<int16_t>(n);
    route.alternateRecord = alternate ? 7 : 0;

    f.terminal.Type("P");
    CalculateFlightPlan(state);
    ASSERT_EQ(f.terminal.KeysLeft(), 0u);
    const std::vector<std::string> expected = ExpectedLog(state.flightPlan.magVarTable, route, a);
    // The log alone: the Loran list, the form and the phone lists follow it on paper.
    const std::vector<std::string> printed =
        testing::UpToTheLoranList(testing::PrinterLinesOf(ReadBytes(f.dir / "PRINTER.TXT")));
    SCOPED_TRACE("route " + std::to_string(run));
    ASSERT_EQ(printed.size(), expected.size());
    for (size_t i = 0; i < printed.size(); ++i) ASSERT_EQ(printed[i], expected[i]) << "line " << i;
  }
}

}  // namespace
}  // namespace skyplot
