// The saved-routing file of a pair: its name from the two identifiers, and its count and
// record numbers as plain numbers, read back with the rules that make a file not usable.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Error.h"
#include "files/TextFile.h"
#include "stores/RoutingFile.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using namespace std::string_literals;

TEST(RoutingFileTest, NameFromTheTwoIdentifiers) {
  struct Case {
    std::string departure, destination, name;
  } cases[] = {
      // The stored 4-character fields, blanks removed, then ".FIL".
      {"SEA ", "PDX ", "SEAPDX.FIL"},
      {"PDX ", "SEA ", "PDXSEA.FIL"},  // the other direction is another file
      {"KSEA", "KPDX", "KSEAKPDX.FIL"},
      {"A B ", "C   ", "ABC.FIL"},  // every blank of the name goes, inner ones too
      {"    ", "    ", ".FIL"},
      {"S3  ", "12  ", "S312.FIL"},
      // Other characters as "%" and their hex code: one file in the data folder whatever
      // the identifier holds.
      {"A/B ", "PDX ", "A%2FBPDX.FIL"},
      {"..  ", "\\   ", "%2E%2E%5C.FIL"},
      {"%2F ", "SEA ", "%252FSEA.FIL"},  // "%" itself is encoded, so this is not "/"
      {"a-b ", "\0\xFF  "s, "a%2Db%00%FF.FIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.departure + "|" + c.destination);
    EXPECT_EQ(RoutingFileName(c.departure, c.destination), c.name);
  }
}

TEST(RoutingFileTest, EveryByteMakesItsOwnSafeName) {
  // Each identifier of one byte (the blank aside, which is removed) gives a different name,
  // made of letters, digits and "%" only before ".FIL".
  std::set<std::string> names;
  for (int b = 0; b < 256; ++b) {
    if (b == ' ') continue;
    const std::string name = RoutingFileName(std::string(1, static_cast<char>(b)), "SEA");
    SCOPED_TRACE(b);
    ASSERT_TRUE(name.ends_with("SEA.FIL"));
    for (const char ch : name.substr(0, name.size() - 4))
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '%') << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 255u);
}

TEST(RoutingFileTest, CountAndRecordNumbersAsPlainNumbers) {
  EXPECT_EQ(SavedRoutingText({}), " 0 \r\n");
  const std::vector<int16_t> records = {5, 12};
  EXPECT_EQ(SavedRoutingText(records), " 2 \r\n 5 \r\n 12 \r\n");

  // The most a route holds comes back as it was written.
  std::vector<int16_t> many;
  for (int16_t r = 1; r <= 99; ++r) many.push_back(static_cast<int16_t>(r * 300));
  TextReader reader(SavedRoutingText(many));
  EXPECT_EQ(ReadSavedRouting(reader, 99, 32000), many);
}

TEST(RoutingFileTest, UsableAndNotUsableFiles) {
  struct Case {
    const char* name;
    std::string contents;
    int16_t capacity, records;
    std::optional<std::vector<int16_t>> expected;
  } cases[] = {
      {"two waypoints", " 2 \r\n 5 \r\n 12 \r\n", 99, 20, std::vector<int16_t>{5, 12}},
      {"a direct route", " 0 \r\n", 99, 20, std::vector<int16_t>{}},
      {"items on one line, no line end", "2,7 9", 99, 20, std::vector<int16_t>{7, 9}},
      {"the last record of SKYPLOT.DAT", " 1 \r\n 10 \r\n", 98, 10, std::vector<int16_t>{10}},
      {"as many waypoints as the route holds", " 1 \r\n 3 \r\n", 1, 10, std::vector<int16_t>{3}},
      {"more waypoints than the route holds", " 99 \r\n", 98, 10, std::nullopt},
      {"a record beyond SKYPLOT.DAT", " 1 \r\n 999 \r\n", 99, 10, std::nullopt},
      {"record 0", " 1 \r\n 0 \r\n", 99, 10, std::nullopt},
      {"a negative record", " 1 \r\n-4 \r\n", 99, 10, std::nullopt},
      {"a negative count", "-1 \r\n", 99, 10, std::nullopt},
      {"text where the count belongs reads 0", "SEA\r\n", 99, 10, std::vector<int16_t>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.contents);
    EXPECT_EQ(ReadSavedRouting(reader, c.capacity, c.records), c.expected);
  }
}

TEST(RoutingFileTest, FilesCutShortOrOutOfRangeAreReadErrors) {
  struct Case {
    const char* name;
    std::string contents;
    ErrorCode code;
  } cases[] = {
      {"empty file", "", ErrorCode::InputPastEnd},
      {"fewer numbers than the count", " 3 \r\n 5 \r\n 6 \r\n", ErrorCode::InputPastEnd},
      {"a count beyond 16 bits", " 99999 \r\n", ErrorCode::Overflow},
      {"a record beyond 16 bits", " 1 \r\n 40000 \r\n", ErrorCode::Overflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectSkyError(c.code, [&] {
      TextReader reader(c.contents);
      ReadSavedRouting(reader, 99, 32000);
    });
  }
}

// The file of a pair read from the data folder, as a command without a screen reads it: a
// pair never saved has no routing, and a damaged file says what is wrong with it.
TEST(RoutingFileTest, TheFileOfAPairInTheDataFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // SEAPDX.FIL, none when missing
    std::optional<std::vector<int16_t>> records;
    ErrorCode code;  // when the reading fails
    const char* says;
  } cases[] = {
      {"never saved", std::nullopt, std::nullopt, ErrorCode{}, ""},
      {"a direct route", " 0 \r\n"s, std::vector<int16_t>{}, ErrorCode{}, ""},
      {"two waypoints", " 2 \r\n 7 \r\n 3 \r\n"s, std::vector<int16_t>{7, 3}, ErrorCode{}, ""},
      {"more waypoints than a route holds", " 99 \r\n"s, std::nullopt, ErrorCode::BadRecordNumber,
       "99 waypoints"},
      {"a record beyond SKYPLOT.DAT", " 2 \r\n 7 \r\n 11 \r\n"s, std::nullopt,
       ErrorCode::BadRecordNumber, "record 11"},
      {"cut short", " 2 \r\n 7 \r\n"s, std::nullopt, ErrorCode::InputPastEnd, "cut short"},
      {"a number past a record number", " 1 \r\n 99999 \r\n"s, std::nullopt, ErrorCode::Overflow,
       "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    if (c.bytes) testing::WriteBytes(dir / "SEAPDX.FIL", *c.bytes);
    if (c.code == ErrorCode{}) {
      EXPECT_EQ(ReadRoutingFile(dir.path(), "SEA ", "PDX ", 98, 10), c.records);
      continue;
    }
    try {
      ReadRoutingFile(dir.path(), "SEA ", "PDX ", 98, 10);
      ADD_FAILURE() << "read a damaged file";
    } catch (const SkyError& e) {
      EXPECT_EQ(e.code, c.code);
      const std::string text = e.what();
      EXPECT_NE(text.find("SEAPDX.FIL"), std::string::npos) << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace skyplot
