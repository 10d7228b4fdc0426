#include "core/Position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Numbers.h"

namespace skyplot {

namespace {

using Extended = long double;

constexpr Extended kMinutesPerDegree = 60;
constexpr size_t kMinutesWidth = 4;  // "MM.T"

// Characters [from, from + count) of a text, as far as the text reaches.
std::string_view Part(std::string_view text, size_t from, size_t count) {
  // substr throws when the start lies past the end, so a short text gives an empty part, which
  // reads as 0.
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

// The last `count` characters of a text (all of it when shorter).
std::string_view Last(std::string_view text, size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> TextFromDigits(std::string_view digits, size_t degreeDigits) {
  // Two digits of minutes and one of tenths follow the degrees. The length test also keeps out the
  // empty text, which AllDigits would accept.
  if (digits.size() != degreeDigits + 3 || !AllDigits(digits)) return std::nullopt;
  std::string text(digits.substr(0, degreeDigits));
  text.append("-").append(digits.substr(degreeDigits, 2)).append(".");
  text.append(digits.substr(degreeDigits + 2, 1));
  return text;
}

// An angle as its text is written: whole degrees and tenths of a minute.
struct TenthsOfMinute {
  double degrees = 0;  // [deg] whole
  long tenths = 0;     // [0.1 min] 0 to 600: minutes that round to 60.0 are not carried
};

TenthsOfMinute Rounded(double value) {
  // Larger values than this come only from steps over a pole; they still make a text.
  constexpr double kLargest = 999999;
  double v = std::fabs(value);
  if (!std::isfinite(v)) v = 0;
  if (v > kLargest) v = kLargest;
  const double degrees = std::floor(static_cast<double>(static_cast<float>(v)));
  const Extended minutes = (Extended{v} - std::floor(v)) * kMinutesPerDegree;
  return {degrees, static_cast<long>(std::floor(minutes * 10 + 0.5L))};
}

std::string PositionText(double value, int degreeDigits) {
  const TenthsOfMinute r = Rounded(value);
  char text[32];
  std::snprintf(text, sizeof text, "%0*.0f-%02ld.%ld", degreeDigits, r.degrees, r.tenths / 10,
                r.tenths % 10);
  return text;
}

// What the text of `value` reads as, without writing it while its degrees fit their places.
Coordinate StoredCoordinate(double value, size_t degreeDigits) {
  const TenthsOfMinute r = Rounded(value);
  const double places = degreeDigits == kLatDegreeDigits ? 100 : 1000;
  if (r.degrees >= places)
    return CoordinateOfText(PositionText(value, static_cast<int>(degreeDigits)), degreeDigits);
  // "MM.T" reads as the tenths over ten, the one rounding ValueOf makes of it.
  return {r.degrees, static_cast<double>(r.tenths) / 10, static_cast<double>(r.tenths / 10)};
}

// Tenths of a minute in a value of 0 to `most` degrees, rounded to the nearest.
std::optional<long long> TenthsOfMinuteIn(double degrees, double most) {
  if (!std::isfinite(degrees) || degrees < 0 || degrees > most) return std::nullopt;
  return std::llround(degrees * 600.0);
}

}  // namespace

Coordinate CoordinateOfText(std::string_view text, size_t degreeDigits) {
  Coordinate c;
  c.degrees = ValueOf(Part(text, 0, degreeDigits));
  // Counted from the end of the text, while the whole minutes below are counted from the front;
  // "47-35.9" gives 35.9 and 35.
  c.minutes = ValueOf(Last(text, kMinutesWidth));
  // The whole minutes follow the degrees and the hyphen.
  c.wholeMinutes = ValueOf(Part(text, degreeDigits + 1, 2));
  return c;
}

Position PositionOfTexts(std::string_view latitude, std::string_view westLongitude) {
  return {CoordinateOfText(latitude, kLatDegreeDigits),
          CoordinateOfText(westLongitude, kLonDegreeDigits)};
}

double DecimalDegrees(const Coordinate& c) {
  // wholeMinutes is left out because minutes already contains it: 47-35.9 is 47 + 35.9/60, about
  // 47.5983.
  return static_cast<double>(Extended{c.degrees} + Extended{c.minutes} / kMinutesPerDegree);
}

GeoPosition DecimalPosition(const Position& p) {
  return {DecimalDegrees(p.latitude), DecimalDegrees(p.westLongitude)};
}

double SignedLatitude(const Position& p) {
  return DecimalDegrees(p.latitude);
}

double SignedLongitude(const Position& p) {
  return -DecimalDegrees(p.westLongitude);
}

Position PositionAtTenthOfMinute(const GeoPosition& p) {
  return {StoredCoordinate(p.latitude, kLatDegreeDigits),
          StoredCoordinate(p.westLongitude, kLonDegreeDigits)};
}

std::string LatitudeText(double latitude) {
  return PositionText(latitude, static_cast<int>(kLatDegreeDigits));
}

std::string LongitudeText(double westLongitude) {
  return PositionText(westLongitude, static_cast<int>(kLonDegreeDigits));
}

std::optional<std::string> LatTextFromDigits(std::string_view digits) {
  return TextFromDigits(digits, kLatDegreeDigits);
}

std::optional<std::string> LonTextFromDigits(std::string_view digits) {
  return TextFromDigits(digits, kLonDegreeDigits);
}

std::optional<std::string> NearestTenthLatitudeText(double degreesNorth) {
  const auto tenths = TenthsOfMinuteIn(degreesNorth, 90);
  if (!tenths) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld-%02lld.%lld", *tenths / 600, *tenths % 600 / 10,
                *tenths % 10);
  return std::string(text);
}

std::optional<std::string> NearestTenthLongitudeText(double degreesWest) {
  const auto tenths = TenthsOfMinuteIn(degreesWest, 180);
  if (!tenths) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%03lld-%02lld.%lld", *tenths / 600, *tenths % 600 / 10,
                *tenths % 10);
  return std::string(text);
}

}  // namespace skyplot
