/*
 * Turns single CSV fields of the OurAirports data into the short ASCII texts and rounded numbers
 * that fixed-width records can hold. Display texts first pass through AsciiCapitals, so the later
 * steps can compare plain capitals and count one byte as one character. Names then run through
 * DirectoryName, which splits, abbreviates and rejoins them, and are cut to 16 characters last, so
 * that shortening gets its chance before anything is lost. Elevations and runway texts that do not
 * fit come back empty instead of cut. The functions share only constant tables and can be called
 * in any order.
 */
#include "exchange/OurAirportsFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace skyplot {
namespace {

// Code points and the ASCII that stands for them, in capitals.
struct Plain {
  // Both ends belong to the range.
  char32_t first, last;
  // An empty text drops the character.
  const char* ascii;
};
// The ranges do not overlap, so their order does not matter. Combining marks (0x0300 to 0x036F)
// map to nothing, which leaves the base letter alone: an E followed by a combining acute is just
// "E".
constexpr Plain kPlain[] = {
    {0x00A0, 0x00A0, " "},  {0x00B4, 0x00B4, "'"},  {0x00C0, 0x00C5, "A"},  {0x00C6, 0x00C6, "AE"},
    {0x00C7, 0x00C7, "C"},  {0x00C8, 0x00CB, "E"},  {0x00CC, 0x00CF, "I"},  {0x00D0, 0x00D0, "D"},
    {0x00D1, 0x00D1, "N"},  {0x00D2, 0x00D6, "O"},  {0x00D7, 0x00D7, "X"},  {0x00D8, 0x00D8, "O"},
    {0x00D9, 0x00DC, "U"},  {0x00DD, 0x00DD, "Y"},  {0x00DE, 0x00DE, "TH"}, {0x00DF, 0x00DF, "SS"},
    {0x00E0, 0x00E5, "A"},  {0x00E6, 0x00E6, "AE"}, {0x00E7, 0x00E7, "C"},  {0x00E8, 0x00EB, "E"},
    {0x00EC, 0x00EF, "I"},  {0x00F0, 0x00F0, "D"},  {0x00F1, 0x00F1, "N"},  {0x00F2, 0x00F6, "O"},
    {0x00F7, 0x00F7, "/"},  {0x00F8, 0x00F8, "O"},  {0x00F9, 0x00FC, "U"},  {0x00FD, 0x00FD, "Y"},
    {0x00FE, 0x00FE, "TH"}, {0x00FF, 0x00FF, "Y"},  {0x0100, 0x0105, "A"},  {0x0106, 0x010D, "C"},
    {0x010E, 0x0111, "D"},  {0x0112, 0x011B, "E"},  {0x011C, 0x0123, "G"},  {0x0124, 0x0127, "H"},
    {0x0128, 0x0131, "I"},  {0x0132, 0x0133, "IJ"}, {0x0134, 0x0135, "J"},  {0x0136, 0x0138, "K"},
    {0x0139, 0x0142, "L"},  {0x0143, 0x014B, "N"},  {0x014C, 0x0151, "O"},  {0x0152, 0x0153, "OE"},
    {0x0154, 0x0159, "R"},  {0x015A, 0x0161, "S"},  {0x0162, 0x0167, "T"},  {0x0168, 0x0173, "U"},
    {0x0174, 0x0175, "W"},  {0x0176, 0x0178, "Y"},  {0x0179, 0x017E, "Z"},  {0x017F, 0x017F, "S"},
    {0x0218, 0x0219, "S"},  {0x021A, 0x021B, "T"},  {0x02BB, 0x02BC, "'"},  {0x0300, 0x036F, ""},
    {0x2010, 0x2015, "-"},  {0x2018, 0x201B, "'"},  {0x201C, 0x201F, "\""}, {0x2026, 0x2026, "..."},
    {0x2032, 0x2032, "'"},  {0x2033, 0x2033, "\""}, {0x2212, 0x2212, "-"},
};

const char* PlainOf(char32_t code) {
  for (const Plain& p : kPlain)
    if (code >= p.first && code <= p.last) return p.ascii;
  // A character without an entry vanishes, so a name written wholly in another script comes out
  // empty.
  return "";
}

// The code point at `pos` and its length in bytes; length 0 for a byte that starts no
// well-formed sequence.
std::pair<char32_t, size_t> DecodeUtf8(std::string_view text, size_t pos) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
  // match none of the lead ranges.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  size_t length = 0;
  char32_t code = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms. Example: C3 A9 gives
  // 3, then 3 * 64 + 0x29 = 0xE9, which the table turns into "E".
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return {0, 0};
  }
  // Must come before the loop, which would otherwise read past the end of a text cut off within a
  // character.
  if (pos + length > text.size()) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0u) != 0x80u) return {0, 0};
    code = (code << 6) | (byte(pos + i) & 0x3Fu);
  }
  // The smallest code that needs this many bytes. Anything below it is an overlong form (E0 80 80
  // would be 0) and is refused, as are surrogates and codes past 0x10FFFF.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

struct Short {
  std::string_view word, abbreviation;
};
constexpr Short kWords[] = {
    {"INTERNATIONAL", "INTL"}, {"REGIONAL", "RGNL"}, {"MUNICIPAL", "MUNI"}, {"COUNTY", "CO"},
    {"FIELD", "FLD"},          {"MEMORIAL", "MEML"}, {"EXECUTIVE", "EXEC"}, {"NATIONAL", "NATL"},
};
struct Phrase {
  std::vector<std::string_view> words;
  std::string_view abbreviation;
};
// The words are compared with parts already split at blanks and hyphens and not yet shortened, so
// an entry here needs full words in capitals with neither character inside.
const Phrase kPhrases[] = {
    {{"AIR", "FORCE", "BASE"}, "AFB"},
    {{"NAVAL", "AIR", "STATION"}, "NAS"},
};

// Knows capitals only, so callers pass text that has been through AsciiCapitals.
bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// One word with every run of letters that is a directory word shortened ("(MUNICIPAL)" is
// "(MUNI)", "MEMORIAL-FIELD" is "MEML-FLD").
std::string ShortenWord(std::string_view word) {
  std::string out;
  size_t i = 0;
  while (i < word.size()) {
    if (!IsLetter(word[i])) {
      out += word[i++];
      continue;
    }
    size_t end = i;
    while (end < word.size() && IsLetter(word[end])) ++end;
    std::string_view letters = word.substr(i, end - i);
    // Only a whole run of letters matches: "FIELD" becomes "FLD" while "FIELDS" stays.
    for (const Short& s : kWords)
      if (letters == s.word) {
        letters = s.abbreviation;
        break;
      }
    out += letters;
    i = end;
  }
  return out;
}

// The directory form of a name, not yet cut to its field. The words are matched part by
// part between hyphens too, so that "STATION-HALSEY" still ends NAVAL AIR STATION; the
// hyphens stay where they were, blanks are run together.
std::string DirectoryName(std::string_view utf8) {
  const std::string text = AsciiCapitals(utf8);
  struct Part {
    std::string text;
    char after;  // '-' within a word, ' ' after its last part
  };
  std::vector<Part> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    for (size_t from = i; from < end;) {
      size_t hyphen = text.find('-', from);
      // A hyphen beyond `end` belongs to a later word, so this part runs to the end of its own.
      if (hyphen == std::string::npos || hyphen > end) hyphen = end;
      parts.push_back({text.substr(from, hyphen - from), hyphen < end ? '-' : ' '});
      from = hyphen + 1;
      // A word that ends in a hyphen gets an empty last part carrying the blank; without it "FOO-
      // BAR" would be rejoined as "FOO-BAR".
      if (hyphen + 1 == end && text[hyphen] == '-') parts.push_back({"", ' '});
    }
    i = end;
  }
  std::vector<Part> shortened;
  for (size_t w = 0; w < parts.size();) {
    const Phrase* found = nullptr;
    for (const Phrase& phrase : kPhrases) {
      if (w + phrase.words.size() > parts.size()) continue;
      bool same = true;
      for (size_t k = 0; k < phrase.words.size(); ++k)
        same = same && parts[w + k].text == phrase.words[k];
      if (same) {
        found = &phrase;
        break;
      }
    }
    if (found) {
      // The abbreviation takes over the separator of the phrase's last word, so "NAVAL AIR
      // STATION-HALSEY" becomes "NAS-HALSEY".
      shortened.push_back(
          {std::string(found->abbreviation), parts[w + found->words.size() - 1].after});
      w += found->words.size();
    } else {
      shortened.push_back({ShortenWord(parts[w].text), parts[w].after});
      ++w;
    }
  }
  // A closing AIRPORT is dropped only after a blank and only when something precedes it: "AIRPORT"
  // alone keeps its one word, and a hyphenated "X-AIRPORT" stays whole.
  if (shortened.size() > 1 && shortened.back().text == "AIRPORT" &&
      shortened[shortened.size() - 2].after == ' ')
    shortened.pop_back();
  std::string name;
  for (const Part& part : shortened) name += part.text + part.after;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// A cut at a word keeps at least this much of the field: "PORTLAND HILLSBORO" stays
// "PORTLAND HILLSBO" rather than a "PORTLAND" that Troutdale is too.
constexpr size_t kShortestWordCut = 10;

// `text` cut to `width` at the last blank or hyphen that lies within it ("NORTH ISLAND
// NAS-HALSEY FLD" is "NORTH ISLAND NAS"), or at the width where none lies close enough.
std::string CutAtWord(std::string text, size_t width) {
  if (text.size() > width) {
    // The search starts at the character just past the field, so a word that fills the width
    // exactly is kept whole. That index is valid because the text is longer than `width`.
    size_t cut = width;
    while (cut > 0 && text[cut] != ' ' && text[cut] != '-') --cut;
    text.resize(cut >= std::min(kShortestWordCut, width) ? cut : width);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '-')) text.pop_back();
  return text;
}

std::string CutTo(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string AsciiCapitals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      // Control characters become blanks, so a tab or line break still separates two words.
      if (c < 0x20 || c == 0x7F)
        out += ' ';
      else
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
      ++i;
      continue;
    }
    const auto [code, length] = DecodeUtf8(utf8, i);
    // Only the one bad byte is skipped and decoding resumes at the next, so a broken sequence does
    // not swallow the ASCII letters after it.
    if (length == 0) {
      ++i;
      continue;
    }
    out += PlainOf(code);
    i += length;
  }
  return out;
}

// "Seattle-Tacoma International Airport" becomes "SEATTLE-TACOMA INTL", 19 characters, and is cut
// at the blank to "SEATTLE-TACOMA".
std::string FacilityName(std::string_view utf8) {
  return CutAtWord(DirectoryName(utf8), 16);
}

std::string NavaidName(std::string_view utf8Name, std::string_view type) {
  std::string name = DirectoryName(utf8Name);
  const std::string kind = AsciiCapitals(Trimmed(type));
  // The type is added whole or not at all: "PORTLAND" and "VORTAC" make 8 + 1 + 6 = 15 characters
  // and fit. Otherwise the name has all 16 to itself.
  if (!kind.empty() && name.size() + 1 + kind.size() <= 16) return name + " " + kind;
  return CutAtWord(std::move(name), 16);
}

// "US" with "US-WA" gives "WA". A region of another shape, or of another country, falls back to
// the first two characters of the country code.
std::string StateOf(std::string_view country, std::string_view region) {
  const bool regionsAreStates = country == "US" || country == "CA";
  if (regionsAreStates && region.size() == 5 && region.substr(0, 2) == country &&
      region[2] == '-') {
    const std::string part = AsciiCapitals(region.substr(3));
    if (part.size() == 2 && IsLetter(part[0]) && IsLetter(part[1])) return part;
  }
  return CutTo(AsciiCapitals(Trimmed(country)), 2);
}

std::string ElevationText(double feet) {
  if (!std::isfinite(feet)) return "";
  // Rounding comes before the range check, since 9999.5 rounds to 10000 and would need a fifth
  // character. What passes is -999 to 9999, four characters at most.
  const double whole = std::round(feet);
  if (whole >= 10000 || whole <= -1000) return "";
  return std::to_string(static_cast<int>(whole));
}

// "16R" and "34L" give "16R/34L". When the pair exceeds 8 characters the low end stands alone, and
// when the low end is empty the high end does.
std::string RunwayText(std::string_view lowEnd, std::string_view highEnd) {
  const std::string low = AsciiCapitals(Trimmed(lowEnd));
  const std::string high = AsciiCapitals(Trimmed(highEnd));
  if (low.empty()) return high.size() <= 8 ? high : "";
  if (!high.empty() && low.size() + 1 + high.size() <= 8) return low + "/" + high;
  return low.size() <= 8 ? low : "";
}

std::string FrequencyText(int64_t thousandths, bool megahertz) {
  if (thousandths <= 0) return "";
  std::string text = std::to_string(thousandths / 1000);
  if (text.size() > 6) return "";
  char decimals[4];
  // The padding keeps the decimals in place: 118050 has the remainder 50, written "050" and
  // trimmed to "05", giving "118.05".
  std::snprintf(decimals, sizeof decimals, "%03d", static_cast<int>(thousandths % 1000));
  std::string fraction = decimals;
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // A whole number of megahertz keeps one decimal, "122.0"; other units print just "350".
  if (fraction.empty() && megahertz) fraction = "0";
  if (!fraction.empty()) {
    // There must be room for the point and at least one decimal, so a whole part of five digits
    // with a fraction gives nothing.
    if (text.size() + 2 > 6) return "";
    text += "." + fraction;
  }
  // Surplus decimals are cut, not rounded: 123975 gives "123.97".
  return text.substr(0, 6);
}

std::optional<double> NumberField(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return std::nullopt;
  // std::from_chars accepts a minus sign but no plus sign.
  if (field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up, so "12 ft" is no number; "inf" and "nan" do parse and are
  // turned away here.
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Rounds a coordinate to the nearest tenth of a minute, working on the decimal digits so that
// binary fractions cannot tip a half the wrong way. "45.5225" is 455225 * 6 = 2731350; five digits
// are whole, 27313, and the next is 5, so 27314 / 600 = 45.52333.
std::optional<double> DegreesField(std::string_view field) {
  const std::optional<double> value = NumberField(field);
  if (!value) return value;
  std::string_view text = Trimmed(field);
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Other notations, such as an exponent, are returned as parsed, without rounding. The limit of
  // three whole digits also keeps `tenths` small however long the fraction is.
  if (whole.size() > 3 || !digits(whole) || !digits(fraction)) return value;
  // Tenths of a minute are the degrees times 600: the digits times 6, in decimal, with the
  // point two places further right.
  std::string product = std::string(whole) + std::string(fraction);
  size_t decimals = fraction.size();
  int carry = 0;
  for (auto digit = product.rbegin(); digit != product.rend(); ++digit) {
    const int times = (*digit - '0') * 6 + carry;
    *digit = static_cast<char>('0' + times % 10);
    carry = times / 10;
  }
  product.insert(product.begin(), static_cast<char>('0' + carry));
  // With fewer than two decimals, zeros move the point: "45.5" gives 2730 and one zero more, 27300
  // tenths.
  if (decimals < 2) {
    product.append(2 - decimals, '0');
    decimals = 2;
  }
  const size_t wholeDigits = product.size() - (decimals - 2);
  long long tenths = 0;
  for (size_t k = 0; k < wholeDigits; ++k) tenths = tenths * 10 + (product[k] - '0');
  if (wholeDigits < product.size() && product[wholeDigits] >= '5') ++tenths;
  // A value that would round to zero is kept as parsed, so its sign and size survive.
  if (tenths == 0) return value;
  const double degrees = static_cast<double>(tenths) / 600.0;
  // The sign was stripped from the digits, so it is taken from the parsed value; halves therefore
  // round away from zero on both sides.
  return *value < 0 ? -degrees : degrees;
}

}  // namespace skyplot
