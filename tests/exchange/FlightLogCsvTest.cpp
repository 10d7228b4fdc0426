#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/FlightLogCsv.h"
#include "tests/exchange/ExchangeTestSupport.h"

namespace skyplot {
namespace {

const std::vector<std::string> kHeader = {
    "Point",          "Latitude", "Longitude",   "Magnetic course", "True course", "Leg distance",
    "Total distance", "Leg time", "Total time",  "Leg fuel",        "Total fuel",  "Wind",
    "Ground speed",   "Drift",    "Leg minutes", "Total minutes",   "Drift side"};

TEST(FlightLogCsvTest, ASpreadsheetReadsEveryTextBack) {
  // The first leg of the printed log's example, then a point whose name holds the csv's own
  // characters, a code-page-437 letter (0x82, e-acute) and a byte the screen shows as a
  // glyph (13, a note), which must not break the line; and cells that only look like numbers.
  const std::vector<FlightLogCsvRow> rows = {
      {"TROUTDALE TTD", "45-35.3", "122-36.0", "165", "186", "1139", "1139", "0:57", "18:59", "9.1",
       "9.1", "270/015", "118", "7", "57", "1139", "L"},
      {"A,B \"C\"\rD \x82", "45-45.0", "122-35.5", "-5", "1.", ".5", "1,139", "1e5", "", "-",
       "0.25", "", "", "", "", "", ""},
  };
  const std::string csv = WriteFlightLogCsv(rows);
  const auto parsed = testing::ParseCsv(csv);
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0], kHeader);
  EXPECT_EQ(parsed[1], (std::vector<std::string>{"TROUTDALE TTD", "45-35.3", "122-36.0", "165",
                                                 "186", "1139", "1139", "0:57", "18:59", "9.1",
                                                 "9.1", "270/015", "118", "7", "57", "1139", "L"}));
  ASSERT_EQ(parsed[2].size(), 17u);
  EXPECT_EQ(parsed[2][0],
            "A,B \"C\"\xE2\x99\xAA"
            "D \xC3\xA9");
  EXPECT_EQ(parsed[2][6], "1,139");

  // Numbers bare, so that a spreadsheet takes them as numbers; every other cell quoted.
  const std::string second = csv.substr(csv.find("\r\n") + 2);
  EXPECT_EQ(second.substr(0, second.find("\r\n")),
            R"("TROUTDALE TTD","45-35.3","122-36.0",165,186,1139,1139,"0:57","18:59",9.1,9.1,)"
            R"("270/015",118,7,57,1139,"L")");
  EXPECT_NE(csv.find(R"(,-5,"1.",".5","1,139","1e5","","-",0.25,)"), std::string::npos) << csv;

  // Three lines, each ended CR LF.
  size_t ends = 0;
  for (size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++ends;
  EXPECT_EQ(ends, 3u);
  EXPECT_EQ(csv.find('\r'), csv.find("\r\n"));
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

  EXPECT_EQ(testing::ParseCsv(WriteFlightLogCsv({})).size(), 1u) << "the header alone";
}

}  // namespace
}  // namespace skyplot
