/*
 * Evaluates a spherical-harmonic model of the earth's magnetic field at a place and time.
 * MagneticFieldAt checks its input, converts the geodetic position to geocentric, sums the
 * coefficient terms with the Legendre values and turns the result back to the ellipsoid's
 * vertical. The declination functions build on it, MagneticVariation with the chart's signs and
 * without exceptions. The only state kept between calls is a constant table of recursion factors,
 * built on first use.
 */
#include "core/MagneticModel.h"

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/Wmm2025Coefficients.h"

namespace skyplot {

namespace {

constexpr int kN = wmm::kMaxDegree;
constexpr double kReferenceRadius = 6371.2;             // [km] of the model's harmonics
constexpr double kWgs84SemiMajorAxis = 6378.137;        // [km]
constexpr double kWgs84Flattening = 1 / 298.257223563;  // of the ellipsoid
constexpr double kWgs84EccentricitySquared = kWgs84Flattening * (2 - kWgs84Flattening);
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// At a pole the east component divides by zero; the field is taken a tenth of a millimetre
// short of it on the given meridian, whose north is the limit of its neighbours'.
constexpr double kPoleLatitude = 90 - 1e-9;  // [deg]

using Table = std::array<std::array<double, kN + 1>, kN + 1>;  // [n][m]

// Ten significant digits keep a refused value distinct from the limit it missed: the stream's
// default of six would print 2029.9986 as 2030.
std::string Text(double value) {
  std::ostringstream out;
  out.precision(10);
  out << value;
  return out.str();
}

[[noreturn]] void Refuse(const std::string& what) {
  throw std::out_of_range(what);
}

// The factors of the Legendre recursions, worked out once: diagonal[m] = sqrt((2m - 1) / 2m),
// and for n > m: a[n][m] = (2n - 1) / sqrt(n^2 - m^2), b[n][m] = sqrt((n - 1)^2 - m^2) /
// sqrt(n^2 - m^2).
struct Recursion {
  // Entries 0 and 1 stay 0 and are not read, since Legendre sets P[0][0] and P[1][1] directly.
  std::array<double, kN + 1> diagonal{};
  Table a{}, b{};
  Recursion() {
    for (int m = 2; m <= kN; ++m)
      diagonal[static_cast<size_t>(m)] = std::sqrt((2.0 * m - 1) / (2.0 * m));
    for (int m = 0; m <= kN; ++m) {
      for (int n = m + 1; n <= kN; ++n) {
        const double k = std::sqrt(static_cast<double>(n * n - m * m));
        a[static_cast<size_t>(n)][static_cast<size_t>(m)] = (2.0 * n - 1) / k;
        // For n = m + 1 the root is of 0, so b is 0 and the recursion starts from the diagonal
        // term alone.
        b[static_cast<size_t>(n)][static_cast<size_t>(m)] =
            std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / k;
      }
    }
  }
};

// The Schmidt semi-normalised associated Legendre functions P[n][m] of the geocentric
// colatitude (x its cosine, s its sine) and their derivatives by the colatitude.
void Legendre(double x, double s, Table& p, Table& dp) {
  static const Recursion r;
  p[0][0] = 1;
  dp[0][0] = 0;
  // Each order m starts from the diagonal of order m - 1, then climbs in degree, so the orders
  // must run upward.
  for (size_t m = 0; m <= kN; ++m) {
    // The Schmidt normalisation makes P[1][1] plain s; the general factor would give sqrt(1/2)
    // here.
    if (m == 1) {
      p[1][1] = s;
      dp[1][1] = x;
    } else if (m > 1) {
      p[m][m] = r.diagonal[m] * s * p[m - 1][m - 1];
      dp[m][m] = r.diagonal[m] * (x * p[m - 1][m - 1] + s * dp[m - 1][m - 1]);
    }
    for (size_t n = m + 1; n <= kN; ++n) {
      // For n = m + 1 there is no term two degrees down, and at n = 1 the unsigned index n - 2
      // would wrap, so 0 stands in.
      const double back = n >= m + 2 ? p[n - 2][m] : 0;
      const double dBack = n >= m + 2 ? dp[n - 2][m] : 0;
      // For n = 2, m = 0 the factors are 3/2 and 1/2, which gives 1.5 x^2 - 0.5.
      p[n][m] = r.a[n][m] * x * p[n - 1][m] - r.b[n][m] * back;
      // The product rule applied to the line above; the minus before s comes from the derivative
      // of the cosine x by the colatitude.
      dp[n][m] = r.a[n][m] * (x * dp[n - 1][m] - s * p[n - 1][m]) - r.b[n][m] * dBack;
    }
  }
}

}  // namespace

double MagneticField::Horizontal() const {
  return std::hypot(north, east);
}

double MagneticField::Total() const {
  return std::hypot(north, east, down);
}

double MagneticField::Declination() const {
  // atan2 keeps the quadrant, so a field pointing south of east gives more than 90 degrees.
  return std::atan2(east, north) / kRadiansPerDegree;
}

double MagneticField::Inclination() const {
  return std::atan2(down, Horizontal()) / kRadiansPerDegree;
}

bool MagneticModelCovers(double decimalYear) {
  return decimalYear >= kMagneticModelFirstYear && decimalYear < kMagneticModelEndYear;
}

double DecimalYear(int year, int month, int day) {
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the month is used as an index into kDays.
  if (month < 1 || month > 12)
    throw std::invalid_argument("month " + std::to_string(month) + " is not 1 to 12");
  const int monthDays = kDays[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > monthDays)
    throw std::invalid_argument("day " + std::to_string(day) + " is not 1 to " +
                                std::to_string(monthDays));
  int dayOfYear = day;
  for (int k = 1; k < month; ++k) dayOfYear += kDays[static_cast<size_t>(k - 1)];
  // The table holds 28 days for February, so the leap day is added only once February is past: 1
  // March 2028 is day 61, giving 2028 + 60/366.
  if (month > 2 && leap) ++dayOfYear;
  return year + (dayOfYear - 1) / (leap ? 366.0 : 365.0);
}

MagneticField MagneticFieldAt(double latitude, double longitude, double decimalYear,
                              double heightKm) {
  // NaN passes both range comparisons, so the finite test is needed as well.
  if (!std::isfinite(latitude) || latitude < -90 || latitude > 90)
    Refuse("latitude " + Text(latitude) + " is not -90 to 90 degrees");
  if (!std::isfinite(longitude)) Refuse("longitude " + Text(longitude) + " is not a number");
  if (!std::isfinite(heightKm)) Refuse("height " + Text(heightKm) + " is not a number");
  if (!MagneticModelCovers(decimalYear))
    Refuse("the magnetic model covers " + Text(kMagneticModelFirstYear) + " up to " +
           Text(kMagneticModelEndYear) + ", not " + Text(decimalYear));

  // Geodetic to geocentric spherical coordinates on the WGS84 ellipsoid.
  const double lat = std::fmax(-kPoleLatitude, std::fmin(kPoleLatitude, latitude));
  const double phi = lat * kRadiansPerDegree;
  // Brings the longitude into -180 to 180, so 240 and -120 give the same angle.
  const double lambda = std::remainder(longitude, 360.0) * kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  // The ellipsoid's radius of curvature in the prime vertical, from which p, the distance from the
  // axis, and z, the distance from the equatorial plane, follow.
  const double rc =
      kWgs84SemiMajorAxis / std::sqrt(1 - kWgs84EccentricitySquared * sinPhi * sinPhi);
  const double p = (rc + heightKm) * cosPhi;
  const double z = (rc * (1 - kWgs84EccentricitySquared) + heightKm) * sinPhi;
  const double r = std::hypot(p, z);
  const double x = z / r;  // sine of the geocentric latitude, cosine of the colatitude
  const double s = p / r;  // its cosine

  Table leg{}, dLeg{};
  Legendre(x, s, leg, dLeg);

  std::array<double, kN + 1> cosM{}, sinM{};
  cosM[0] = 1;
  sinM[0] = 0;
  const double cosL = std::cos(lambda);
  const double sinL = std::sin(lambda);
  for (size_t m = 1; m <= kN; ++m) {
    // Cosine and sine of m times the longitude by the angle-addition formulas, each pair from the
    // pair before it.
    cosM[m] = cosM[m - 1] * cosL - sinM[m - 1] * sinL;
    sinM[m] = sinM[m - 1] * cosL + cosM[m - 1] * sinL;
  }

  const double dt = decimalYear - wmm::kEpoch;
  const double ratio = kReferenceRadius / r;
  double north = 0, east = 0, down = 0;  // geocentric frame
  double power = ratio * ratio;          // (a/r)^(n+2), n = 0
  // The power is only ever multiplied up, so the terms must come in ascending degree; orders
  // within one degree may come in any sequence. The first term of degree 1 brings it to ratio
  // cubed.
  int lastN = 0;
  for (const wmm::Term& t : wmm::kTerms) {
    while (lastN < t.n) power *= ratio, ++lastN;
    const auto n = static_cast<size_t>(t.n);
    const auto m = static_cast<size_t>(t.m);
    // The coefficients are moved in a straight line from the epoch by their yearly rates.
    const double g = t.g + dt * t.gDot;
    const double h = t.h + dt * t.hDot;
    const double cosTerm = g * cosM[m] + h * sinM[m];
    north += power * cosTerm * dLeg[n][m];
    east += power * t.m * (g * sinM[m] - h * cosM[m]) * leg[n][m];
    down -= power * (t.n + 1) * cosTerm * leg[n][m];
  }
  // The division by the sine of the colatitude is common to all east terms; the clamp on the
  // latitude keeps it from being zero at a pole.
  east /= s;

  // Turn from the geocentric to the geodetic vertical.
  const double psi = std::asin(x) - phi;
  const double cosPsi = std::cos(psi);
  const double sinPsi = std::sin(psi);
  // psi is the geocentric less the geodetic latitude, about -0.19 degrees at 45 north. The
  // rotation mixes north and down only; east is the same in both frames.
  return {north * cosPsi - down * sinPsi, east, north * sinPsi + down * cosPsi};
}

double MagneticDeclination(double latitude, double longitude, double decimalYear, double heightKm) {
  return MagneticFieldAt(latitude, longitude, decimalYear, heightKm).Declination();
}

float MagneticVariation(double latitude, double westLongitude, double decimalYear) {
  // Screens out what MagneticFieldAt would throw for; the height is its default of 0. A result of
  // 0 can therefore mean no variation or no answer.
  if (!(latitude >= -90 && latitude <= 90) || !std::isfinite(westLongitude) ||
      !MagneticModelCovers(decimalYear))
    return 0;
  // Both signs turn: the west longitude goes in as an east one, and the east declination comes out
  // as a west variation.
  return static_cast<float>(-MagneticDeclination(latitude, -westLongitude, decimalYear));
}

}  // namespace skyplot
