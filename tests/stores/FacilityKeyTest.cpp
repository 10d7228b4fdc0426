#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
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

// The key worked out the long way, as the stored index files were first made: each
// character folded by the three steps, the weighted sum kept in a single-precision
// accumulator, divided, the offset taken off and the result rounded by the maths library.
int16_t KeyTheLongWay(const std::string& text) {
  if (text.size() >= 4 && text.compare(0, 4, "    ") == 0) return 32767;
  const float weights[4] = {17576.0f, 676.0f, 26.0f, 1.0f};
  float sum = 0.0f;
  int taken = 0;
  for (size_t i = 0; i < text.size() && taken < 4; ++i) {
    int v = static_cast<unsigned char>(text[i]);
    if (v > 64) v -= 64;
    if (v >= 97 && v <= 122) v -= 96;
    if (v >= 48 && v <= 57) v -= 47;
    if (v < 1 || v > 26) continue;
    sum += static_cast<float>(v) * weights[taken++];
  }
  return static_cast<int16_t>(std::lrint(sum / 7.3f - 32767.0f));
}

// Every sum that letters can make, and texts of any bytes: the quick key agrees with the
// long way on each, ties to even included.
TEST(FacilityKeyTest, AgreesWithTheLongWayOnEveryLetterTextAndRandomBytes) {
  std::string text(4, ' ');
  int mismatches = 0;
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) {
      for (char c = 'A'; c <= 'Z'; ++c) {
        for (char d = 'A'; d <= 'Z'; ++d) {
          text[0] = a;
          text[1] = b;
          text[2] = c;
          text[3] = d;
          if (FacilityKey(text) != KeyTheLongWay(text) && ++mismatches <= 5)
            ADD_FAILURE() << "text \"" << text << "\"";
        }
      }
    }
  }
  // Shorter texts and digits reach the sums between.
  for (const std::string& t : {std::string("9"), std::string("99"), std::string("999"),
                               std::string("Z9"), std::string("0Z0"), std::string("9Z9Z")}) {
    EXPECT_EQ(FacilityKey(t), KeyTheLongWay(t)) << "text \"" << t << "\"";
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 200000; ++n) {
    std::string bytes(static_cast<size_t>(length(random)), '\0');
    for (char& ch : bytes) ch = static_cast<char>(byte(random));
    if (FacilityKey(bytes) != KeyTheLongWay(bytes) && ++mismatches <= 10)
      ADD_FAILURE() << "a text of " << bytes.size() << " random bytes";
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace skyplot
