#include <gtest/gtest.h>

#include <set>

#include "text/Cp437.h"

namespace skyplot {
namespace {

TEST(Cp437Test, BytesShowAsTheirPcCharacters) {
  struct Case {
    int byte;
    char32_t unicode;
  } cases[] = {
      {201, U'╔'},      {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {205, U'═'}, {186, U'║'},  // frames
      {196, U'─'},      {179, U'│'}, {218, U'┌'}, {217, U'┘'}, {206, U'╬'}, {199, U'╟'},  // lines
      {24, U'↑'},       {25, U'↓'},  {30, U'▲'},  {31, U'▼'},  {16, U'►'},  {17, U'◄'},   // arrows
      {176, U'░'},      {219, U'█'}, {223, U'▀'}, {254, U'■'},                            // blocks
      {130, U'é'},      {154, U'Ü'}, {158, U'₧'}, {225, U'ß'}, {227, U'π'}, {248, U'°'},  // letters
      {241, U'±'},      {253, U'²'}, {127, U'⌂'}, {1, U'☺'},   {'A', U'A'}, {'~', U'~'},
      {' ', U' '},      {0, U' '},  // the PC shows a null byte as a blank
      {255, U'\u00A0'},             // and 255 as a no-break space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.byte)), c.unicode);
  }
}

// A row shifted or copied twice in the table shows up as two bytes with one character.
TEST(Cp437Test, EveryByteFromOneUpHasItsOwnCharacter) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<uint8_t>(byte))).second);
  }
}

TEST(Cp437Test, AsciiStandInsArePrintableAndKeepTheFrameReadable) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char ascii = Cp437ToAscii(static_cast<uint8_t>(byte));
    EXPECT_GE(ascii, 32);
    EXPECT_LE(ascii, 126);
    if (byte >= 32 && byte < 127) {
      EXPECT_EQ(ascii, static_cast<char>(byte));
    }
  }
  struct Case {
    int byte;
    char ascii;
  } cases[] = {{201, '+'}, {187, '+'}, {200, '+'}, {188, '+'}, {205, '='}, {186, '|'},
               {196, '-'}, {179, '|'}, {24, '^'},  {25, 'v'},  {30, '^'},  {31, 'v'},
               {219, '#'}, {130, 'e'}, {0, ' '},   {255, ' '}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Cp437ToAscii(static_cast<uint8_t>(c.byte)), c.ascii);
  }
}

TEST(Cp437Test, TypedCharactersFindTheirByte) {
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;  // the house glyph is not typed
    SCOPED_TRACE(byte);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);  // not in the PC set
  EXPECT_EQ(UnicodeToCp437(U'\t'), std::nullopt);
}

}  // namespace
}  // namespace skyplot
