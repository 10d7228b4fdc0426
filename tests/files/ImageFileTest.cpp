/*
 * Pins down the byte layout of image files: a marker byte FD, two words, a little-endian byte
 * count, then the data, which so begins at offset 7. Files go into a TempDir, well-formed ones
 * through WriteImage and damaged ones through WriteBytes, and results are compared with byte
 * literals. The tests follow an image from building and reading, through the limits and errors of
 * a read, to changing one word in place and measuring the length.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Error.h"
#include "files/ImageFile.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using namespace std::string_literals;

// A file holding the image of `data`.
void WriteImage(const std::filesystem::path& path, std::string_view data) {
  WriteBytes(path, ImageFileBytes(data));
}

TEST(ImageFileTest, ImageIsHeaderThenData) {
  TempDir dir;
  // Slots 1 and 2 of an index: -26495 (0x9881) and 32767 (0x7FFF), little-endian.
  std::string data = "\x81\x98\xFF\x7F"s;
  // The count 4 is stored as 04 00. The s suffix is needed: without it the literal would be cut at
  // its first zero byte.
  EXPECT_EQ(ImageFileBytes(data), "\xFD\0\0\0\0\x04\0"s + data);
  WriteImage(dir / "INDEX1.IDX", data);
  EXPECT_EQ(ReadImageFile(dir / "INDEX1.IDX", 100), data);

  // 32000 slots: a count of 64000 (0xFA00) and a file of 7 + 64000 bytes.
  std::string big(64000, '\x01');
  std::string bytes = ImageFileBytes(big);
  ASSERT_EQ(bytes.size(), 64007u);
  // 0xFA00 is stored as 00 FA. The count is above 32767, so taking it for a signed word would give
  // -1536.
  EXPECT_EQ(bytes.substr(5, 2), "\x00\xFA"s);
  WriteImage(dir / "INDEX1.IDX", big);
  EXPECT_EQ(ReadImageFile(dir / "INDEX1.IDX", 64000), big);

  // Two bytes count up to 65535; 65536 would wrap to 0, so it is refused.
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { ImageFileBytes(std::string(65536, 'x')); });
}

// A read gives the smallest of three lengths: the count, the bytes behind the header and maxBytes.
// A count of 8 with 3 bytes held and 10 asked for gives 3.
TEST(ImageFileTest, ReadGivesNoMoreThanCountedHeldOrAsked) {
  struct Case {
    const char* name;
    std::string file;
    size_t maxBytes;
    std::string data;
  } cases[] = {
      {"all counted bytes",
       "\xFD\0\0\0\0\x04\0"
       "ABCD"s,
       10, "ABCD"},
      {"the caller has room for less",
       "\xFD\0\0\0\0\x04\0"
       "ABCD"s,
       2, "AB"},
      {"file shorter than its count",
       "\xFD\0\0\0\0\x08\0"
       "ABC"s,
       10, "ABC"},
      {"bytes beyond the count are not data",
       "\xFD\0\0\0\0\x02\0"
       "ABCD"s,
       10, "AB"},
      {"the two words are not read back",
       "\xFD\x12\x34\x56\x78\x01\0"
       "Z"s,
       10, "Z"},
      {"an empty image", "\xFD\0\0\0\0\0\0"s, 10, ""},
      {"count as unsigned",
       "\xFD\0\0\0\0\xFF\xFF"
       "QR"s,
       10, "QR"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / "INDEX2.IDX", c.file);
    EXPECT_EQ(ReadImageFile(dir / "INDEX2.IDX", c.maxBytes), c.data);
  }
}

// A file of 6 bytes, one short of the header, is an error and not an empty image.
TEST(ImageFileTest, GarbageOrMissingFilesAreErrors) {
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty file", ""},
      {"shorter than the header", "\xFD\0\0\0\0\x02"s},
      {"wrong marker",
       "\xFE\0\0\0\0\x02\0"
       "AB"s},
      {"a text file", "HELLO, WORLD\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / "INDEX1A.IDX", c.file);
    ExpectSkyError(ErrorCode::BadFileMode, [&] { ReadImageFile(dir / "INDEX1A.IDX", 100); });
  }
  ExpectSkyError(ErrorCode::FileNotFound, [&] { ReadImageFile(dir / "INDEX2A.IDX", 100); });
  std::filesystem::create_directory(dir / "INDEX1.IDX");
  ExpectSkyError(ErrorCode::PathFileAccessError, [&] { ReadImageFile(dir / "INDEX1.IDX", 100); });
}

TEST(ImageFileTest, WriteWordAtChangesOnlyThatSlot) {
  TempDir dir;
  WriteImage(dir / "INDEX1.IDX", std::string(6, '\0'));  // three slots
  // Slot 2 sits at 7 + 2 * (2 - 1) = 9.
  WriteWordAt(dir / "INDEX1.IDX", 9, -26495);
  // The whole file is compared, so a changed header or neighbouring slot would show.
  EXPECT_EQ(ReadBytes(dir / "INDEX1.IDX"),
            "\xFD\0\0\0\0\x06\0"
            "\0\0\x81\x98\0\0"s);
  WriteWordAt(dir / "INDEX1.IDX", 11, 32767);
  EXPECT_EQ(ReadImageFile(dir / "INDEX1.IDX", 6), "\0\0\x81\x98\xFF\x7F"s);

  // No file to update: an error, and no headerless file is made.
  ExpectSkyError(ErrorCode::FileNotFound, [&] { WriteWordAt(dir / "INDEX2.IDX", 7, 1); });
  EXPECT_FALSE(std::filesystem::exists(dir / "INDEX2.IDX"));
  ExpectSkyError(ErrorCode::BadRecordNumber, [&] { WriteWordAt(dir / "INDEX1.IDX", -1, 1); });
}

TEST(ImageFileTest, OpenAndMeasureCreatesAMissingFile) {
  TempDir dir;
  // Unlike WriteWordAt, this creates a missing file, but not a missing folder: D below gives
  // PathNotFound.
  EXPECT_EQ(OpenAndMeasure(dir / "INDEX1.IDX"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "INDEX1.IDX"));
  WriteImage(dir / "INDEX1A.IDX", std::string(2 * 250, '\0'));
  EXPECT_EQ(OpenAndMeasure(dir / "INDEX1A.IDX"), 7 + 2 * 250);
  ExpectSkyError(ErrorCode::PathNotFound, [&] { OpenAndMeasure(dir / "D" / "INDEX1.IDX"); });
  std::filesystem::create_directory(dir / "INDEX2.IDX");
  ExpectSkyError(ErrorCode::PathFileAccessError, [&] { OpenAndMeasure(dir / "INDEX2.IDX"); });
}

}  // namespace
}  // namespace skyplot
