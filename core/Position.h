// A position as the facility records carry it: a north latitude "DD-MM.T" and a west
// longitude "DDD-MM.T", whole degrees and minutes of arc with their tenths. A stored text is
// read here and nowhere else, and a computed position is written back by the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyplot {

// The whole-degree digits at the front of a position text: 2 of a latitude, 3 of a longitude.
constexpr size_t kLatDegreeDigits = 2;
constexpr size_t kLonDegreeDigits = 3;

// One angle of a stored position as its text reads. Each part is the number its characters
// begin with (ValueOf: leading blanks skipped, 0 when they begin with none), so a blank or
// garbled field reads 0 rather than failing.
struct Coordinate {
  double degrees = 0;       // [deg] the whole-degree digits
  double minutes = 0;       // [min] minutes with tenths, the text's last 4 characters (MM.T)
  double wholeMinutes = 0;  // [min] the two whole-minute digits after the hyphen
};

// A north latitude and a west longitude, read from their texts.
struct Position {
  Coordinate latitude;       // [deg north] 0 to 90
  Coordinate westLongitude;  // [deg west] 0 to 180
};

// The same position in decimal degrees [deg], north and west positive as the program counts.
struct GeoPosition {
  double latitude = 0;       // [deg north]
  double westLongitude = 0;  // [deg west]
};

// The one reader of a position text: `degreeDigits` (2 or 3) characters of degrees, then
// "-", "MM.T". A text shorter than its layout reads what it has.
Coordinate CoordinateOfText(std::string_view text, size_t degreeDigits);
Position PositionOfTexts(std::string_view latitude, std::string_view westLongitude);

// Degrees plus minutes over 60 [deg], computed extended and stored double.
double DecimalDegrees(const Coordinate& c);
GeoPosition DecimalPosition(const Position& p);
// For data written out: latitude north positive [deg, -90 to 90], longitude east positive
// [deg, -180 to 180], so a west longitude comes out negative.
double SignedLatitude(const Position& p);
double SignedLongitude(const Position& p);

// The text of a value [deg], its sign dropped (the program knows only north latitudes and
// west longitudes): whole degrees of the value taken to single precision, in 2 or 3 digits
// with leading zeros, "-", then the minutes (value less the whole degrees of the double,
// times 60) rounded half up to tenths as "MM.T". Minutes that round to 60.0 stay "60.0":
// the degrees are not carried. A value that is not a finite number reads as 0.
std::string LatitudeText(double latitude);
std::string LongitudeText(double westLongitude);

// A computed position as it is stored: each angle rounded to a tenth of a minute as
// LatitudeText and LongitudeText write it, and read back as CoordinateOfText reads that
// text. (Past 99 degrees of latitude, a step over the pole, the text no longer holds the
// degrees in its two places, and the position is what the text reads as.)
Position PositionAtTenthOfMinute(const GeoPosition& p);

// The stored text of a surveyed position [deg], for data brought in from outside: DD-MM.T of
// a latitude north, 0 to 90, rounded to the nearest tenth of a minute (47.449162 is 47-26.9;
// 47.99999 rolls over to 48-00.0); none outside 0 to 90. DDD-MM.T of a longitude west, 0 to
// 180, rounded alike (122.311134 is 122-18.7).
std::optional<std::string> NearestTenthLatitudeText(double degreesNorth);
std::optional<std::string> NearestTenthLongitudeText(double degreesWest);

// What the pilot types as the stored text: exactly 5 digits of latitude ("47359" is
// "47-35.9"), 6 of longitude ("122199" is "122-19.9"); nothing for any other input. No
// range check: minutes above 59 are stored as typed.
std::optional<std::string> LatTextFromDigits(std::string_view digits);
std::optional<std::string> LonTextFromDigits(std::string_view digits);

}  // namespace skyplot
