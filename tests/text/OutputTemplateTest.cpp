#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Error.h"
#include "tests/support/FileTestSupport.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;

PrintValue I(int16_t v) {
  return PrintValue::Integer(v);
}
PrintValue L(int32_t v) {
  return PrintValue::Long(v);
}
PrintValue S(float v) {
  return PrintValue::Single(v);
}
PrintValue D(double v) {
  return PrintValue::Double(v);
}
PrintValue T(std::string v) {
  return PrintValue::Text(std::move(v));
}

// One number in one numeric field. The expected texts were worked out by hand from the
// 16-digit decimal of the stored value, rounded half away from zero at the last decimal.
TEST(OutputTemplateTest, NumericFieldRoundingAndOverflow) {
  struct Case {
    const char* tmpl;
    PrintValue value;
    const char* expected;
  } cases[] = {
      {"####", I(120), " 120"},
      {"####", I(0), "   0"},
      {"##,###.#", S(12.5f), "    12.5"},
      {"##,###.#", S(1234.56f), " 1,234.6"},  // stored 1234.56005859375
      {"##,###.#", S(0.04f), "     0.0"},
      {"##,###.#", S(0.05f), "     0.1"},   // stored 0.0500000007..., first cut digit 5
      {"##,###.#", S(-3.25f), "    -3.3"},  // a half goes away from zero
      {"##,###.#", S(123456.7f), "%123,456.7"},
      {"##,###", I(-1234), "-1,234"},  // the sign takes the last position
      {"##,###", I(12345), "12,345"},
      {"###,###,###", D(0.5), "          1"},
      {"###,###,###", D(1234567.4), "  1,234,567"},
      {"#,###,###", L(1234567), "1,234,567"},
      {"###,###", I(123), "    123"},  // no leading comma
      {"##", I(123), "%123"},
      {"##", I(-10), "%-10"},
      {"###", I(-999), "%-999"},
      {"##,###", L(123456), "%123,456"},
      {"#.#", S(12.34f), "%12.3"},
      {"##.#", S(-0.06f), "-0.1"},
      {"##.#", S(-0.04f), "-0.0"},             // the sign of the value before rounding
      {"#####.#", S(99999.96f), "%100000.0"},  // the carry makes it one digit too wide
      {"###", S(2.5f), "  3"},
      {"###", S(-2.5f), " -3"},
      {"###", S(-0.4f), " -0"},
      {"#.##", D(0.125), "0.13"},
      {"#.##", S(2.675f), "2.67"},  // Single: stored 2.6749999523...
      {"#.##", D(2.675), "2.68"},   // Double: 16 digits give 2.675000000000000
      {"##.##", S(0.5f), " 0.50"},
      {"##.##", S(-0.5f), "-0.50"},
      {"#.##", S(-0.5f), "-.50"},  // no room for the zero before the point
      {".##", S(0.5f), ".50"},
      {".##", S(-0.5f), "%-.50"},
      {"##.", S(3.6f), " 4."},        // a point with no decimals belongs to the field
      {"##", L(1234567), "% 1E+06"},  // too wide by more than four: exponent form
      {"##", D(-1234567.0), "%-1D+06"},
      // The widest fields: 24 places; past the 16th digit only zeros.
      {"########################", D(1e22), " 10000000000000000000000"},
      {"#.######################", D(1.0 / 3), "0.3333333333333333000000"},
      // A Single built from a double is rounded to single first: 0.99999994039...
      {"#.#######", PrintValue{0.99999997, NumberKind::Single}, "0.9999999"},
      {"#.#######", D(0.99999997), "1.0000000"},
      // The largest and smallest doubles: no fault, only the exponent form or zeros.
      {"##", D(std::numeric_limits<double>::max()), "% 2D+308"},
      {".######################", D(std::numeric_limits<double>::denorm_min()),
       ".0000000000000000000000"},
      {"###,###,###.##", L(-2147483647 - 1), "%-2,147,483,648.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.tmpl + "\"");
    EXPECT_EQ(OutputTemplate(c.tmpl).Format({c.value}), c.expected);
  }
}

// The numeric field rule worked out independently of the template code: the 16 significant
// digits come from printf's correctly rounded "%.15e" of the stored value; they are cut after
// the field's decimals, rounded half up on the first digit cut off, and laid out in the
// field (right-aligned, a "0" before the point where there is room, "%" and the whole value
// when it is up to four characters too wide; nothing for a value wider still).
std::string FieldByTheRule(int positions, int decimals, bool grouping, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(value));
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 15);
  const int exponent = std::atoi(buffer + 18);
  // value = 0.d1...d16 x 10^point
  const int point = digits[0] == '0' ? 1 : exponent + 1;
  const int kept = point + decimals;  // digits kept, counted from d1
  std::string units;                  // the rounded magnitude in units of the last decimal
  if (kept > 0) {
    units = digits.substr(0, static_cast<size_t>(std::min(kept, 16)));
    units.append(static_cast<size_t>(std::max(0, kept - 16)), '0');
    if (kept < 16 && digits[static_cast<size_t>(kept)] >= '5') {
      size_t i = units.size();
      while (i > 0 && units[i - 1] == '9') units[--i] = '0';
      if (i == 0)
        units.insert(units.begin(), '1');
      else
        ++units[i - 1];
    }
  } else if (kept == 0 && digits[0] >= '5') {
    units = "1";
  }
  units.insert(0, static_cast<size_t>(std::max(0, decimals + 1 - static_cast<int>(units.size()))),
               '0');
  std::string whole = units.substr(0, units.size() - static_cast<size_t>(decimals));
  const std::string fraction = units.substr(whole.size());
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (grouping)
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
      whole.insert(static_cast<size_t>(i), ",");
  const bool negative = value < 0;
  const std::string afterPoint = decimals > 0 ? "." + fraction : "";
  const int needed = static_cast<int>(whole.size()) + (negative ? 1 : 0);
  if (needed - positions > 4) return {};  // the exponent form, not modelled here
  if (needed > positions) return "%" + std::string(negative ? "-" : "") + whole + afterPoint;
  const bool zero = whole.empty() && needed < positions;
  return std::string(static_cast<size_t>(positions - needed - (zero ? 1 : 0)), ' ') +
         (negative ? "-" : "") + (zero ? "0" : "") + whole + afterPoint;
}

TEST(OutputTemplateTest, NumericFieldsAgreeWithTheRuleOverManyValues) {
  struct Field {
    const char* tmpl;
    int positions, decimals;
    bool grouping;
  } fields[] = {{"###", 3, 0, false},          {"##,###", 6, 0, true},    {"##,###.#", 6, 1, true},
                {"#.##", 1, 2, false},         {"####.###", 4, 3, false}, {"###.####", 3, 4, false},
                {"##,###,###.##", 10, 2, true}};
  std::mt19937 random(20240307);
  std::uniform_real_distribution<double> magnitude(-3, 6);  // 10^-3 to 10^6
  std::vector<double> values;
  for (int i = 0; i < 4000; ++i) {
    const double v = std::pow(10.0, magnitude(random)) * (i % 3 == 0 ? -1 : 1);
    values.push_back(v);
    // Values on and beside a half of a last decimal, where the roundings could part.
    const double half = (std::floor(v * 100) + 0.5) / 100;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e9));
  }
  for (const Field& field : fields) {
    const OutputTemplate tmpl(field.tmpl);
    for (double v : values) {
      for (bool single : {true, false}) {
        const double stored = single ? static_cast<double>(static_cast<float>(v)) : v;
        const std::string expected =
            FieldByTheRule(field.positions, field.decimals, field.grouping, stored);
        if (expected.empty()) continue;
        const std::string shown =
            tmpl.FieldText(0, stored, single ? NumberKind::Single : NumberKind::Double);
        ASSERT_EQ(shown, expected) << field.tmpl << " with " << std::setprecision(17) << stored
                                   << (single ? " (Single)" : " (Double)");
      }
    }
  }
}

// A line filled with its fields one at a time is the line one template print makes of the
// same values, overflowing fields included.
TEST(OutputTemplateTest, FillOfFieldTextsIsTheTemplatePrint) {
  const OutputTemplate tmpl(
      R"(     W\        \   \ \true ##,###\\   \\:\\  ##,###.#\  \  ###\   \/##deg\\)");
  const std::vector<PrintValue> values = {T("122-36.0"), T("186"),   S(112.36f), T("nm"),
                                          T(" 0"),       T("57"),    S(9.07f),   T("gals"),
                                          S(-80.2f),     T("knots"), S(124.7f),  T("L")};
  std::vector<std::string> texts;
  for (size_t i = 0; i < values.size(); ++i) {
    const PrintValue& v = values[i];
    texts.push_back(v.IsText() ? tmpl.FieldText(i, std::get<std::string>(v.value))
                               : tmpl.FieldText(i, std::get<double>(v.value), v.kind));
  }
  const std::string filled =
      tmpl.Fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                 texts[8], texts[9], texts[10], texts[11]});
  EXPECT_EQ(filled,
            "     W122-36.0     186true    112nm    0:57       9.1gals  -80knots/%125degL ");
  EXPECT_EQ(filled, tmpl.Format(values));
  // Fewer texts stop after the literal text that follows the last one (the longitude field
  // is 10 wide).
  EXPECT_EQ(tmpl.Fill({texts[0]}), "     W122-36.0     ");
  ExpectSkyError(ErrorCode::TypeMismatch, [&] { (void)tmpl.FieldText(2, "112"); });
  ExpectSkyError(ErrorCode::TypeMismatch,
                 [&] { (void)tmpl.FieldText(0, 1.0, NumberKind::Single); });
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { (void)tmpl.FieldText(12, "x"); });
}

TEST(OutputTemplateTest, GrammarAndValueLists) {
  struct Case {
    const char* name;
    const char* tmpl;
    std::vector<PrintValue> values;
    const char* expected;
  } cases[] = {
      {"trailing space of the last field is part of it",
       "## \\               \\ \\  \\",
       {I(3), T("DENVER"), T("DEN")},
       " 3 DENVER            DEN "},
      {"underscores make the next character literal", "\\  \\______", {T("ABCDEFG")}, "ABCD___"},
      {"a 16-wide field keeps the first 16 characters",
       "LAST WAYPOINT WAS \\              \\",
       {T("ABCDEFGHIJKLMNOPQRST")},
       "LAST WAYPOINT WAS ABCDEFGHIJKLMNOP"},
      {"\\\\ is a two-wide field", "<\\\\>", {T("XYZ")}, "<XY>"},
      {"\\ \\ is three wide and pads", "<\\ \\>", {T("A")}, "<A  >"},
      {"an unclosed backslash is literal", "A\\B #", {I(5)}, "A\\B 5"},
      {"spaces after a backslash up to the end are literal", "#\\  ", {I(5)}, "5\\  "},
      {"a backslash after a closed field is a new start", "\\\\\\ #", {T("AB"), I(5)}, "AB\\ 5"},
      {"a backslash closed only after a letter is literal", "\\ X\\ #", {I(5)}, "\\ X\\ 5"},
      {"_# is a literal #", "_## ", {I(7)}, "#7 "},
      {"a final underscore is written", "# _", {I(1)}, "1 _"},
      {"a point without # is literal", "A.B #", {I(5)}, "A.B 5"},
      {"a point followed by # starts a field", "X.#", {S(0.25f)}, "X.3"},
      {"a comma after the point ends the field", "#.#,", {S(1.25f)}, "1.3,"},
      {"a comma before any # is literal", ",#", {I(5)}, ",5"},
      {"two fields, one value: stop before the second", "A# B# C", {I(1)}, "A1 B"},
      {"one field, three values: the literals repeat", "(#)", {I(1), I(2), I(3)}, "(1)(2)(3)"},
      {"two fields, three values: start over for the third",
       "[#:#]",
       {I(1), I(2), I(3)},
       "[1:2][3:"},
      {"no values: the text before the first field", "ABC ##", {}, "ABC "},
      {"a status-line progress text",
       "Checking Record ##,###",
       {I(1234)},
       "Checking Record  1,234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutputTemplate(c.tmpl).Format(c.values), c.expected);
  }
}

TEST(OutputTemplateTest, ProgrammingErrorsRaiseTheirCodes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::string tmpl;
    PrintValue value;
    ErrorCode code;
  } cases[] = {
      {"template without a field", "NO FIELD", I(1), ErrorCode::IllegalFunctionCall},
      {"empty template", "", T("A"), ErrorCode::IllegalFunctionCall},
      {"numeric field 25 wide", std::string(25, '#'), I(1), ErrorCode::IllegalFunctionCall},
      {"25 wide with a point", std::string(12, '#') + "." + std::string(12, '#'), I(1),
       ErrorCode::IllegalFunctionCall},
      {"text for a numeric field", "###", T("12"), ErrorCode::TypeMismatch},
      {"number for a string field", "\\  \\", I(12), ErrorCode::TypeMismatch},
      {"a number that is not finite", "###", D(nan), ErrorCode::Overflow},
      {"an infinite number", "###", D(HUGE_VAL), ErrorCode::Overflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputTemplate tmpl(c.tmpl);  // building a faulty template does not throw
    ExpectSkyError(c.code, [&] { tmpl.Format({c.value}); });
  }
}

TEST(OutputTemplateTest, ParsedFields) {
  OutputTemplate tmpl("##,###.## \\   \\ .#");
  ASSERT_EQ(tmpl.Fields().size(), 3u);
  const TemplateField& n = tmpl.Fields()[0];
  EXPECT_TRUE(n.numeric);
  EXPECT_EQ(n.integerPositions, 6);
  EXPECT_TRUE(n.hasPoint);
  EXPECT_EQ(n.decimals, 2);
  EXPECT_TRUE(n.grouping);
  EXPECT_EQ(n.NominalWidth(), 9);
  EXPECT_FALSE(tmpl.Fields()[1].numeric);
  EXPECT_EQ(tmpl.Fields()[1].width, 5);
  EXPECT_EQ(tmpl.Fields()[2].integerPositions, 0);
  EXPECT_EQ(tmpl.Fields()[2].decimals, 1);
  EXPECT_FALSE(tmpl.Fields()[2].grouping);
}

// Worked by hand: sign position, 7 or 16 significant digits rounded half up, trailing zeros
// dropped, positional form while the last digit's power e has |e| <= m and k + e <= m.
TEST(NumberTextTest, PlainNumbers) {
  struct Case {
    double value;
    NumberKind kind;
    const char* expected;
  } cases[] = {
      {5, NumberKind::Integer, " 5"},
      {-3, NumberKind::Integer, "-3"},
      {0, NumberKind::Integer, " 0"},
      {-0.0, NumberKind::Double, " 0"},  // no negative zero
      {-32768, NumberKind::Integer, "-32768"},
      {0.5f, NumberKind::Single, " .5"},
      {1234.5f, NumberKind::Single, " 1234.5"},
      {0.001234f, NumberKind::Single, " .001234"},
      {0.00001234f, NumberKind::Single, " 1.234E-05"},
      {1e-7f, NumberKind::Single, " .0000001"},  // e = -7, still positional
      {1e-8f, NumberKind::Single, " 1E-08"},
      {10000000.0f, NumberKind::Single, " 1E+07"},
      {1234567.0f, NumberKind::Single, " 1234567"},
      {12345678.0f, NumberKind::Single, " 1.234568E+07"},
      {9999999.5f, NumberKind::Single, " 1E+07"},  // a tie: the float itself is 10000000
      {0.01f, NumberKind::Single, " .01"},    // stored .009999999776...: the carry adds a digit
      {1e11f, NumberKind::Single, " 1E+11"},  // stored 99999997952
      {0.1f, NumberKind::Single, " .1"},      // stored 0.100000001...
      {1.0f / 3, NumberKind::Single, " .3333333"},
      {1.0 / 3, NumberKind::Double, " .3333333333333333"},
      {-1.5e-10f, NumberKind::Single, "-1.5E-10"},
      {12345678, NumberKind::Long, " 12345678"},
      {-2147483647.0 - 1, NumberKind::Long, "-2147483648"},
      {1e15, NumberKind::Double, " 1000000000000000"},
      {1e16, NumberKind::Double, " 1D+16"},
      {1e20, NumberKind::Double, " 1D+20"},
      // The stored 1e-20 is 9.99999999999999945...e-21: its 16 digits, not "1D-20".
      {1e-20, NumberKind::Double, " 9.999999999999999D-21"},
      {1e100, NumberKind::Double, " 1D+100"},
      {2.675, NumberKind::Double, " 2.675"},
      // A Single handed over as a double shows the digits of the single it is stored as:
      // 0.99999997 is held as 0.99999994039..., not rounded up to 1.
      {0.99999997, NumberKind::Single, " .9999999"},
      {0.99999997, NumberKind::Double, " .99999997"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(NumberText(c.value, c.kind), c.expected);
  }
  ExpectSkyError(ErrorCode::Overflow, [] { NumberText(HUGE_VAL, NumberKind::Single); });
  ExpectSkyError(ErrorCode::Overflow, [] { NumberText(1e39, NumberKind::Single); });
  ExpectSkyError(ErrorCode::Overflow,
                 [] { NumberText(std::numeric_limits<double>::quiet_NaN(), NumberKind::Double); });
  // As a Double it is fine: stored 9.99999999999999939709...e38, 16 digits.
  EXPECT_EQ(NumberText(1e39, NumberKind::Double), " 9.999999999999999D+38");
}

// A pilot's environment may name a locale whose decimal point is a comma or a character of
// several bytes; the digits and the point of the output stay as they are.
TEST(NumberTextTest, TheLocaleDoesNotChangeTheDigits) {
  struct RestoreLocale {
    std::string name = std::setlocale(LC_NUMERIC, nullptr);
    ~RestoreLocale() { std::setlocale(LC_NUMERIC, name.c_str()); }
  } restore;
  bool found = false;
  for (const char* name : {"ps_AF.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
    found = true;
    SCOPED_TRACE(name);
    EXPECT_EQ(NumberText(1234.5f, NumberKind::Single), " 1234.5");
    EXPECT_EQ(NumberText(0.00001234f, NumberKind::Single), " 1.234E-05");
    // 16 digits of the stored -1234.565: 1234.565000000000, the half goes away from zero.
    EXPECT_EQ(OutputTemplate("##,###.##").Format({D(-1234.565)}), "-1,234.57");
  }
  if (!found) GTEST_SKIP() << "no locale with another decimal point installed";
}

}  // namespace
}  // namespace skyplot
