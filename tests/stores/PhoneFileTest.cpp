// PHONE.DAT lines matched to a state: the first two characters exactly, the text from the
// third on, every matching line in file order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/TextFile.h"
#include "stores/PhoneFile.h"

namespace skyplot {
namespace {

using Lines = std::vector<std::string>;

TEST(PhoneFileTest, LinesOfTheState) {
  const std::string file =
      "CODENVER FSS 303-555-0100\r\n"
      "WYCASPER FSS 307-555-0101\r\n"
      "CO DENVER 2  303-555-0102\r\n"
      "co lower case\r\n"
      "C\r\n"
      "CO\r\n"
      "  NO STATE 555-0103\r\n"
      "WYRIVERTON 307-555-0104";  // the last line without its line end
  struct Case {
    const char* state;
    Lines entries;
  } cases[] = {
      // In file order, the text from its third character (a blank there stays).
      {"CO", {"DENVER FSS 303-555-0100", " DENVER 2  303-555-0102", ""}},
      {"WY", {"CASPER FSS 307-555-0101", "RIVERTON 307-555-0104"}},
      {"co", {" lower case"}},  // case counts
      {"  ", {"NO STATE 555-0103"}},
      {"C ", {}},  // a line of one character is not "C "
      {"TX", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TextReader reader(file);
    EXPECT_EQ(PhoneEntries(reader, c.state), c.entries);
  }
}

TEST(PhoneFileTest, AnEmptyFileHoldsNoEntries) {
  TextReader reader("");
  EXPECT_EQ(PhoneEntries(reader, "CO"), Lines{});
}

}  // namespace
}  // namespace skyplot
