#include <gtest/gtest.h>

#include <string>

#include "stores/FacilityKey.h"

namespace skyplot {
namespace {

// Letters count 1..26 and digits 1..10 at weights 26^3..26^0; the sum / 7.3 less 32767,
// rounded. The sums are worked out by hand in the comments.
TEST(FacilityKeyTest, SampleTextsGiveTheirKeys) {
  struct Case {
    std::string text;
    int16_t key;
  } cases[] = {
      {"BOS", -26495},     // 2*17576 + 15*676 + 19*26 = 45786; /7.3 = 6272.05
      {"BOST", -26492},    // 45786 + 20 = 45806; /7.3 = 6274.79
      {"BOSTON", -26492},  // only the first four letters count
      {"ABC", -30163},     // 17576 + 1352 + 78 = 19006; /7.3 = 2603.56
      {"ABCD", -30163},    // 19010; /7.3 = 2604.11: the fourth letter moves it less than 1
      {"A", -30359},       // 17576; /7.3 = 2407.67
      {"0", -30359},       // the digit 0 counts 1, as the letter A
      {"----", -32767},    // no letter or digit: 0 - 32767
      {"", -32767},        // nothing at all keys like no letter
      {"   ", -32767},     // three spaces are not the four of a free record
      {"ZZZZ", 32336},     // 26 * 18279 = 475254; /7.3 = 65103.29
      {"    X", 32767},    // four leading spaces: the blank key, whatever follows
      {"    ", 32767},     // a deleted record's field
      {" BOS", -26495},    // fewer than four leading spaces: keyed on the letters
      {"B-O S", -26495},   // punctuation and spaces are skipped
      {"AB1", -30167},     // 17576 + 1352 + 2*26 = 18980; /7.3 = 2600, also in single
      {"A-B-1", -30167},
      {"AB 1", -30167},
      {"9999", -7727},  // 10 * 18279 = 182790; /7.3 = 25039.72
      // The three steps in their order: p (112) less 64 is 48, which the digit step makes 1,
      // so p counts as A; a, b, c (97..99) less 64 are 33..35 and are skipped.
      {"p", -30359},
      {"abc", -32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(FacilityKey(c.text), c.key);
  }
}

}  // namespace
}  // namespace skyplot
