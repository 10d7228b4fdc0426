#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/FlightLogCsv.h"
#include "tests/exchange/ExchangeTestSupport.h"

namespace skyplot {
namespace {

TEST(FlightLogCsvTest, ASpreadsheetReadsEveryTextBack) {
  // The first leg of the printed log's example, then a point whose name holds the csv's own
  // characters, a code-page-437 letter (0x82, e-acute) and a byte the screen shows as a
  // glyph (13, a note), which must not break the line.
  const std::vector<FlightLogCsvRow> rows = {
      {"TROUTDALE       TTD ", "45-35.3", "122-36.0", "165", "186", "112", "112", "57", "0:57",
       "9.1", "9.1", "270/015", "118", " 7L"},
      {"A,B \"C\"\rD \x82", "45-45.0", "122-35.5", "%100", "", "", "", "", "", "", "", "", "", ""},
  };
  const std::string csv = WriteFlightLogCsv(rows);
  const auto parsed = testing::ParseCsv(csv);
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0], (std::vector<std::string>{
                           "Point", "Latitude", "Longitude", "Magnetic course", "True course",
                           "Leg distance", "Total distance", "Leg time", "Total time", "Leg fuel",
                           "Total fuel", "Wind", "Ground speed", "Drift"}));
  EXPECT_EQ(parsed[1], (std::vector<std::string>{"TROUTDALE       TTD ", "45-35.3", "122-36.0",
                                                 "165", "186", "112", "112", "57", "0:57", "9.1",
                                                 "9.1", "270/015", "118", " 7L"}));
  ASSERT_EQ(parsed[2].size(), 14u);
  EXPECT_EQ(parsed[2][0],
            "A,B \"C\"\xE2\x99\xAA"
            "D \xC3\xA9");
  EXPECT_EQ(parsed[2][3], "%100");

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
