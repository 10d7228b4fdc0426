/*
 * Tests reading text by lines and by items, reading a whole file, and replacing a file in one
 * step. A TextReader takes its text from a string or an opened file and moves through it front to
 * back, so a read starts where the one before stopped. Reading past the end, numbers out of range
 * and file system failures are expected as SkyError. The writing tests also look at the old
 * contents or the folder's names, since a write must leave nothing extra behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Error.h"
#include "files/TextFile.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using namespace std::string_literals;

// A CR ends a line and takes an LF right after it along, but a CR directly behind an LF is text.
// So "A\n\rB\r\nC" splits only at the second CR, into "A\n\rB" and "C".
TEST(TextFileTest, LineReadSplitsAtCarriageReturns) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;  // every line up to the end of the file
  } cases[] = {
      {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
      {"CR alone ends a line", "A\rB\r", {"A", "B"}},
      {"LF alone is part of the line", "A\nB\r\n", {"A\nB"}},
      {"LF then CR stay in the line", "A\n\rB\r\nC", {"A\n\rB", "C"}},
      {"the LF after CR is the line end, not the next line", "A\r\n\r\n", {"A", ""}},
      {"last line without CR LF", "ONE\r\nTWO", {"ONE", "TWO"}},
      {"number text read as a line keeps its blanks", " 100 \r\n", {" 100 "}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"any byte is a character", "\0\xFF\xB3\x1A\r\n"s, {"\0\xFF\xB3\x1A"s}},
      {"a very long line", std::string(200000, 'X'), {std::string(200000, 'X')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.contents);
    for (const std::string& line : c.lines) {
      // Eof must be false even before an empty last line, and true right after it: "\r\n\r\n" is
      // two lines, not three.
      ASSERT_FALSE(reader.Eof());
      EXPECT_EQ(reader.ReadLine(), line);
    }
    EXPECT_TRUE(reader.Eof());
    ExpectSkyError(ErrorCode::InputPastEnd, [&] { reader.ReadLine(); });
  }
}

// One item read and what it must give.
struct Step {
  enum Kind { Number, Text, Line } kind;
  // Used for Number steps only; Text and Line steps compare text.
  double number = 0;
  std::string text;
};
Step Num(double v) {
  return {Step::Number, v, ""};
}
Step Txt(std::string t) {
  return {Step::Text, 0, std::move(t)};
}
Step Lin(std::string t) {
  return {Step::Line, 0, std::move(t)};
}

// A number's field ends at a blank, comma or CR, and what follows its leading digits is dropped
// with it: "12ABC 3" gives 12, then 3. An LF does not end the field, so "4\n5" is one item worth
// 4. An unquoted text runs to a comma or line end and loses its outer blanks; a quoted one keeps
// them. One comma behind an item goes with it, so in "1,,2" the second comma ends an empty item.
TEST(TextFileTest, ItemReadsTakeNumbersAndTextsAsStored) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<Step> steps;  // the file is at its end after the last step
  } cases[] = {
      {"plain number line", " 100 \r\n", {Num(100)}},
      {"numbers, text and commas", "12,ABC  ,  7", {Num(12), Txt("ABC"), Num(7)}},
      // " 7 ", eleven spaces, " 0 ": two numbers written with the zone separator.
      {"print zone between numbers", " 7 " + std::string(11, ' ') + " 0 \r\n", {Num(7), Num(0)}},
      {"negative and single", "-5  1234.5 \r\n", {Num(-5), Num(1234.5)}},
      {"number ends at a space, rest is left", "12ABC 3\r\n", {Num(12), Num(3)}},
      {"no leading number gives 0", "ABC,X\r\n", {Num(0), Txt("X")}},
      {"exponent with D", "1D2\r\n", {Num(100)}},
      {"number field runs over an LF", "4\n5\r\n", {Num(4)}},
      {"empty line as a text item", "\r\n", {Txt("")}},
      {"empty line as a number item", "\r\nZ", {Num(0), Txt("Z")}},
      {"text with a colon", "A:\r\n", {Txt("A:")}},
      {"text keeps inner blanks, loses trailing ones", "  NEW YORK   \r\n", {Txt("NEW YORK")}},
      {"quoted text keeps commas and blanks", "\" A, B \" , C\r\n", {Txt(" A, B "), Txt("C")}},
      {"unclosed quote runs to the end", "\"AB,CD", {Txt("AB,CD")}},
      {"text after a closing quote is the next item", "\"AB\"CD\r\n", {Txt("AB"), Txt("CD")}},
      {"one comma consumed, the next is an empty item", "1,,2\r\n", {Num(1), Txt(""), Num(2)}},
      {"line read after items", "12,AB\r\nNEXT LINE\r\n", {Num(12), Txt("AB"), Lin("NEXT LINE")}},
      {"high bytes in a text item", "\xB3\xCD\xBA\r\n", {Txt("\xB3\xCD\xBA")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.contents);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i + 1));
      const Step& s = c.steps[i];
      ASSERT_FALSE(reader.Eof());
      switch (s.kind) {
        case Step::Number:
          EXPECT_DOUBLE_EQ(reader.ReadNumberItem(), s.number);
          break;
        case Step::Text:
          EXPECT_EQ(reader.ReadStringItem(), s.text);
          break;
        case Step::Line:
          EXPECT_EQ(reader.ReadLine(), s.text);
          break;
      }
    }
    // An item also takes the blanks and the CR LF behind it: after the 100 of " 100 \r\n" nothing
    // is left.
    EXPECT_TRUE(reader.Eof());
  }
}

TEST(TextFileTest, ItemReadWithNothingLeftIsInputPastEnd) {
  TextReader empty("");
  ExpectSkyError(ErrorCode::InputPastEnd, [&] { empty.ReadNumberItem(); });
  ExpectSkyError(ErrorCode::InputPastEnd, [&] { empty.ReadStringItem(); });
  ExpectSkyError(ErrorCode::InputPastEnd, [&] { empty.ReadInt16Item(); });
  TextReader one("5\r\n");
  EXPECT_EQ(one.ReadInt16Item(), 5);
  // The CR LF went with the 5, so no empty text item remains to be read.
  ExpectSkyError(ErrorCode::InputPastEnd, [&] { one.ReadStringItem(); });
}

// The value is rounded first and then checked against the range. 2.5 goes to the even 2 and 3.5 to
// the even 4, while 32767.5 rounds to 32768 and -32768.6 to -32769, both too large for 16 bits.
TEST(TextFileTest, Int16ItemsRoundHalfToEvenAndOverflow) {
  struct Case {
    const char* text;
    int expected;  // -1000 marks an overflow
  } cases[] = {
      {"2.5", 2},     {"3.5", 4},          {"-2.5", -2},       {"2.51", 3},
      {"ABC", 0},     {"32767", 32767},    {"-32768", -32768}, {"32767.5", -1000},
      {"1E9", -1000}, {"-32768.6", -1000}, {"1E400", -1000},  // past double range too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextReader reader(std::string(c.text) + "\r\n");
    // -1000 is itself a valid 16-bit value, so a row cannot use it as an ordinary result.
    if (c.expected == -1000) {
      ExpectSkyError(ErrorCode::Overflow, [&] { reader.ReadInt16Item(); });
    } else {
      EXPECT_EQ(reader.ReadInt16Item(), c.expected);
    }
  }
}

TEST(TextFileTest, SingleItemsAreStoredInSinglePrecision) {
  // 0.1 differs between single and double precision, so an unrounded value would not equal 0.1f.
  // 1E39 fits a double but is past the single limit of about 3.4E38.
  TextReader reader("1234.5,0.1,1E39\r\n");
  EXPECT_EQ(reader.ReadSingleItem(), 1234.5f);
  EXPECT_EQ(reader.ReadSingleItem(), 0.1f);
  ExpectSkyError(ErrorCode::Overflow, [&] { reader.ReadSingleItem(); });
}

// The whole-file read takes its size from the file but reads on past it: a file larger than
// the buffer (one that grew, or one that reports no length at all) is read to its end.
TEST(TextFileTest, WholeFileReadTakesEveryByte) {
  TempDir dir;
  std::string big(200000, 'x');
  // Every 997th byte is made to differ from the filler, such as 244 at offset 997, so a block
  // lost, repeated or out of place would show. The first byte becomes zero, which must not end the
  // text.
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>(i % 251);
  WriteBytes(dir / "BIG.DAT", big);
  EXPECT_EQ(ReadWholeFile(dir / "BIG.DAT"), big);
  // The kernel reports a length of 0 for its status files, which still have lines to read.
  const std::string status = ReadWholeFile("/proc/self/status");
  EXPECT_NE(status.find("Name:"), std::string::npos);
  EXPECT_EQ(status.back(), '\n');
}

TEST(TextFileTest, OpeningFilesMapsFailuresOntoErrorCodes) {
  TempDir dir;
  WriteBytes(dir / "PLANE.DAT", " 3 \r\n");
  EXPECT_EQ(TextReader::Open(dir / "PLANE.DAT").ReadInt16Item(), 3);
  EXPECT_EQ(ReadWholeFile(dir / "PLANE.DAT"), " 3 \r\n");
  WriteBytes(dir / "EMPTY.DAT", "");
  EXPECT_TRUE(TextReader::Open(dir / "EMPTY.DAT").Eof());

  std::filesystem::create_directory(dir / "INIT.DAT");
  // The part of the path that fails picks the code: a missing last name is FileNotFound, a missing
  // folder before it PathNotFound.
  struct Case {
    const char* name;
    std::filesystem::path path;
    ErrorCode code;
  } cases[] = {
      {"missing file", dir / "PHONE.DAT", ErrorCode::FileNotFound},
      {"missing data drive folder", dir / "A" / "AIRPORT.DAT", ErrorCode::PathNotFound},
      {"a file where a folder should be", dir / "PLANE.DAT" / "X.DAT", ErrorCode::PathNotFound},
      {"a folder in the way", dir / "INIT.DAT", ErrorCode::PathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSkyError(c.code, [&] { TextReader::Open(c.path); });
  }
}

TEST(TextFileTest, UnreadableFileIsPermissionDenied) {
  if (testing::RunningAsRoot()) GTEST_SKIP() << "root reads files whatever their mode";
  TempDir dir;
  WriteBytes(dir / "INIT.DAT", "x\r\n");
  ::chmod((dir / "INIT.DAT").c_str(), 0);
  ExpectSkyError(ErrorCode::PermissionDenied, [&] { TextReader::Open(dir / "INIT.DAT"); });
}

TEST(TextFileTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
  TempDir dir;
  WriteFileAtomically(dir / "INIT.DAT", "first\r\n");
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT"), "first\r\n");
  WriteFileAtomically(dir / "INIT.DAT", "\0second\r\n"s);
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT"), "\0second\r\n"s);
  // Empty contents still replace the old ones, leaving a file of length 0.
  WriteFileAtomically(dir / "INIT.DAT", "");
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT"), "");
  // The folder's full list of names is compared, so a temporary file left by any of the three
  // writes would show.
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"INIT.DAT"});
}

TEST(TextFileTest, AtomicWriteThroughALinkReplacesTheLinkedFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real" / "PLANE.DAT", " 1 \r\n");
  std::filesystem::create_symlink(dir / "real" / "PLANE.DAT", dir / "PLANE.DAT");
  // Renaming a new file onto the link's own name would put a plain file in place of the link and
  // leave the real one at " 1 ". The link has to be followed first.
  WriteFileAtomically(dir / "PLANE.DAT", " 2 \r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "PLANE.DAT"));
  EXPECT_EQ(ReadBytes(dir / "real" / "PLANE.DAT"), " 2 \r\n");
}

TEST(TextFileTest, FailedAtomicWriteLeavesTheFolderAsItWas) {
  TempDir dir;
  ExpectSkyError(ErrorCode::PathNotFound,
                 [&] { WriteFileAtomically(dir / "B" / "ROUTE.FIL", "x"); });
  EXPECT_FALSE(std::filesystem::exists(dir / "B"));

  // A folder where the file should go: the folder stays, and no temporary is left beside it.
  std::filesystem::create_directory(dir / "INIT.DAT");
  // With a file inside, losing or replacing the folder would be noticed.
  WriteBytes(dir / "INIT.DAT" / "inside", "keep");
  // Any SkyError will do here, so the code is not compared as ExpectSkyError would.
  try {
    WriteFileAtomically(dir / "INIT.DAT", "new");
    ADD_FAILURE() << "writing over a folder succeeded";
  } catch (const SkyError&) {
  }
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT" / "inside"), "keep");
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"INIT.DAT"});
}

TEST(TextFileTest, AtomicWriteRespectsReadOnlyFilesAndFolders) {
  if (testing::RunningAsRoot()) GTEST_SKIP() << "root writes whatever the modes";
  TempDir dir;
  WriteBytes(dir / "INIT.DAT", "old\r\n");
  ::chmod((dir / "INIT.DAT").c_str(), 0444);
  // Replacing a file by rename needs write permission on the folder only, so the file's own 0444
  // mode has to be respected separately.
  ExpectSkyError(ErrorCode::PermissionDenied,
                 [&] { WriteFileAtomically(dir / "INIT.DAT", "new\r\n"); });
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT"), "old\r\n");

  std::filesystem::create_directory(dir / "ro");
  ::chmod((dir / "ro").c_str(), 0555);
  // Mode 0555 lets no new name into the folder, neither PLANE.DAT nor a temporary.
  ExpectSkyError(ErrorCode::PermissionDenied,
                 [&] { WriteFileAtomically(dir / "ro" / "PLANE.DAT", "x"); });
  ::chmod((dir / "ro").c_str(), 0755);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "ro"));
}

}  // namespace
}  // namespace skyplot
