// The World Magnetic Model 2025: the earth's main magnetic field and so today's magnetic
// declination at any place, from NOAA's spherical-harmonic coefficients (degree 12) and
// their yearly rates. The model holds from 2025.0 up to, not including, 2030.0.
//
// Signs as the model gives them: latitude north positive, longitude EAST positive, and the
// declination EAST positive (magnetic north east of true north). The program's variation
// chart counts the other way round (west longitude, westerly variation positive): a
// declination of 15.2 (east) is a chart variation of -15.2.
#pragma once

namespace skyplot {

constexpr double kMagneticModelFirstYear = 2025.0;  // [decimal year] first day covered
constexpr double kMagneticModelEndYear = 2030.0;    // [decimal year] first day NOT covered

// The field at one place and time, in the local frame of the ellipsoid.
struct MagneticField {
  double north = 0;  // [nT] X, toward true north
  double east = 0;   // [nT] Y, toward the east
  double down = 0;   // [nT] Z, toward the earth's centre side of the ellipsoid normal

  double Horizontal() const;   // [nT] H
  double Total() const;        // [nT] F
  double Declination() const;  // [deg, east positive] D, -180 to 180
  double Inclination() const;  // [deg, down positive] I, -90 to 90
};

// True when 2025.0 <= `decimalYear` < 2030.0 (NaN is not covered).
bool MagneticModelCovers(double decimalYear);

// The decimal year of a calendar day at 0 h UT, as NOAA counts it: year + (day of the year
// - 1) / (365 or 366). `month` 1 to 12, `day` 1 to the month's last day; anything else
// throws std::invalid_argument.
double DecimalYear(int year, int month, int day);

// The main field at geodetic `latitude` [deg, -90 to 90, north positive] and `longitude`
// [deg, east positive, any value: 240 and -120 are the same meridian], `heightKm` [km
// above the WGS84 ellipsoid, the model is made for -1 to 850] at `decimalYear`. Throws
// std::out_of_range, naming the value, when the year is not covered, the latitude is
// outside -90 to 90 or any input is not a finite number. At a geographic pole north and
// east are those of the given longitude's meridian as it reaches the pole.
MagneticField MagneticFieldAt(double latitude, double longitude, double decimalYear,
                              double heightKm = 0);

// The declination [deg, east positive, -180 to 180] there: MagneticFieldAt(...).Declination().
double MagneticDeclination(double latitude, double longitude, double decimalYear,
                           double heightKm = 0);

// The model's declination as the program's chart counts variation: at `latitude` [deg N] and
// `westLongitude` [deg W], the variation [deg, WEST positive] = -declination, stored single
// like the chart's. Never throws: a latitude outside -90 to 90, a year the model does not
// cover or an input that is not a number gives 0, as the chart does outside its grid.
float MagneticVariation(double latitude, double westLongitude, double decimalYear);

}  // namespace skyplot
