// The rules that turn the values of the public airport data into the text fields of the
// facility records: names as pilots' directories print them, the state, positions in the
// DD-MM.T / DDD-MM.T form the entry forms store, elevation, runways and frequencies. Every
// result is plain printable ASCII and at most its field's width (stores/FacilityLayout.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skyplot {

// UTF-8 text in capitals of plain ASCII: accented Latin letters lose their accents (Ö is O,
// ß is SS, Æ is AE), dashes become "-", curly quotes and the okina straight ones, a no-break
// space a space; control characters become spaces; any other character, and bytes that are
// no UTF-8, are left out.
std::string AsciiCapitals(std::string_view utf8);

// A facility name for the 16-character field: AsciiCapitals, the words of pilots'
// directories shortened (INTERNATIONAL INTL, REGIONAL RGNL, MUNICIPAL MUNI, COUNTY CO, FIELD
// FLD, MEMORIAL MEML, EXECUTIVE EXEC, NATIONAL NATL, AIR FORCE BASE AFB, NAVAL AIR STATION
// NAS), a closing AIRPORT dropped, spaces run together, then cut to 16.
// "Seattle–Tacoma International Airport" is "SEATTLE-TACOMA INTL".
std::string FacilityName(std::string_view utf8);

// The two-letter state: the part after "US-" or "CA-" of the region (`US-WA` is WA, `CA-BC`
// is BC); elsewhere, or for a region without a two-letter part, the country code.
std::string StateOf(std::string_view country, std::string_view region);

// Elevation [ft] rounded to whole feet for the 4-character field; blank for one that would
// need more (10000 ft and up, -1000 and below) rather than a cut number.
std::string ElevationText(double feet);

// The runway field from the two ends of a runway: "16L/34R"; one end alone when the pair
// passes 8 characters or the other end is blank; blank when even one end does not fit.
std::string RunwayText(std::string_view lowEnd, std::string_view highEnd);

// A frequency for a 6-character field, from thousandths of its unit (122950 for 122.95 MHz,
// 373000 for 373 kHz): the whole units, then the decimals it has (none for a whole kHz, at
// least one for MHz: 118.0). The one rule for a frequency that does not fit: its last
// decimals are cut (118.275 is 118.27, still one 25 kHz channel); one whose whole units and
// a first decimal do not fit is left blank, as is one of zero or below.
std::string FrequencyText(int64_t thousandths, bool megahertz);

// The navaid's name with its type where both fit the 16 characters ("SEATTLE VORTAC"),
// otherwise the name alone, both through FacilityName.
std::string NavaidName(std::string_view utf8Name, std::string_view type);

// A number read from a whole CSV field (blanks around it allowed); none for an empty field
// or one that is no number.
std::optional<double> NumberField(std::string_view field);

// A latitude or longitude [degrees] read as NumberField reads it, for the records' tenth of
// a minute: a plain decimal text ("47.449001", "-122.3093") is rounded to its nearest tenth
// of a minute in decimal, a tie away from zero as written (5.8725 degrees, 5-52.35, is
// 5-52.4), whatever its binary double holds; the value returned lies on that tenth, so
// that NearestTenthLatitudeText and NearestTenthLongitudeText give it. Other number texts
// (an exponent) and positions that round to 0 are the value read.
std::optional<double> DegreesField(std::string_view field);

}  // namespace skyplot
