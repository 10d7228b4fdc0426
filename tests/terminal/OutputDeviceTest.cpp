#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Error.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "terminal/Platform.h"
#include "terminal/Screen.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::Cells;
using testing::ExpectSkyError;
using testing::ReadBytes;
using testing::TempDir;
using testing::Trimmed;
using testing::WriteBytes;

class ScreenDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearScreen(console.screen); }
  Console console;
  OutputDevice screen = ScreenOutput(console);
};

TEST_F(ScreenDeviceTest, ItemsThatDoNotFitStartTheNextRow) {
  struct Case {
    const char* name;
    int column;          // where the item starts
    bool number;         // WriteNumber(12345) is " 12345 ", 7 wide; else WriteText("ABCDEFG")
    int expectedRow;     // the row the item lands on
    int expectedColumn;  // and its first column
  } cases[] = {
      {"number ending at column 80 fits", 74, true, 1, 74},
      {"number whose trailing space passes 80 moves down", 75, true, 2, 1},
      {"text ending at column 80 fits", 74, false, 1, 74},
      {"text one column too long moves down", 75, false, 2, 1},
      {"after a full row the item goes on the next row", 81, false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen(console.screen);
    if (c.column == 81) {
      WriteRaw(screen, std::string(80, '.'));
    } else {
      Locate(console.screen, 1, c.column);
    }
    if (c.number) {
      WriteNumber(screen, 12345, NumberKind::Integer);
    } else {
      WriteText(screen, "ABCDEFG");
    }
    const std::string expected = c.number ? " 12345 " : "ABCDEFG";
    EXPECT_EQ(Cells(console.screen, c.expectedRow, c.expectedColumn, 7), expected);
    EXPECT_EQ(console.screen.row, c.expectedRow);
    EXPECT_EQ(CurrentColumn(screen), c.expectedColumn + 7);
  }
}

TEST_F(ScreenDeviceTest, AnItemAtColumnOneIsWrittenEvenWhenTooLong) {
  WriteText(screen, std::string(85, 'X'));
  EXPECT_EQ(Trimmed(console.screen, 1), std::string(80, 'X'));
  EXPECT_EQ(Trimmed(console.screen, 2), "XXXXX");
}

TEST_F(ScreenDeviceTest, PrintZonesAndSeparators) {
  // Zones begin at 1, 15, 29, 43 and 57; the sixth item of a row starts the next row.
  for (int i = 1; i <= 6; ++i) {
    WriteNumber(screen, i, NumberKind::Integer);
    NextZone(screen);
  }
  EXPECT_EQ(Trimmed(console.screen, 1),
            " 1            "
            " 2            "
            " 3            "
            " 4            "
            " 5");
  EXPECT_EQ(Trimmed(console.screen, 2), " 6");
  EXPECT_EQ(console.screen.row, 2);
  EXPECT_EQ(CurrentColumn(screen), 15);

  // An item that ends on a zone border is followed by a whole zone.
  ClearScreen(console.screen);
  WriteText(screen, std::string(14, 'A'));
  NextZone(screen);
  EXPECT_EQ(CurrentColumn(screen), 29);
}

TEST_F(ScreenDeviceTest, TabToAndSpaces) {
  WriteText(screen, "ABC");
  TabTo(screen, 10);
  WriteText(screen, "X");
  TabTo(screen, 11);  // already there: nothing written
  WriteText(screen, "Y");
  TabTo(screen, 5);  // behind the cursor: next row first
  WriteText(screen, "Z");
  EXPECT_EQ(Trimmed(console.screen, 1), "ABC      XY");
  EXPECT_EQ(Trimmed(console.screen, 2), "    Z");

  struct Case {
    const char* name;
    int n;
    int column;  // the column after TabTo(n) from column 3 of a fresh row
    int row;
  } tabs[] = {
      {"column 0 counts as 1: a new row", 0, 1, 2},
      {"column 81 wraps to 1", 81, 1, 2},
      {"column 84 wraps to 4", 84, 4, 1},
  };
  for (const Case& c : tabs) {
    SCOPED_TRACE(c.name);
    ClearScreen(console.screen);
    WriteText(screen, "AB");
    TabTo(screen, c.n);
    EXPECT_EQ(CurrentColumn(screen), c.column);
    EXPECT_EQ(console.screen.row, c.row);
  }
}

TEST_F(ScreenDeviceTest, LineEndOnRow24ScrollsAndTemplatesSkipTheFitTest) {
  Locate(console.screen, 23, 1);
  WriteText(screen, "FIRST");
  EndLine(screen);
  WriteText(screen, "SECOND");
  EndLine(screen);
  EXPECT_EQ(Trimmed(console.screen, 22), "FIRST");
  EXPECT_EQ(Trimmed(console.screen, 23), "SECOND");
  EXPECT_EQ(Trimmed(console.screen, 24), "");
  EXPECT_EQ(console.screen.row, 24);
  EXPECT_EQ(CurrentColumn(screen), 1);

  // A template print at column 75 is written in place, wrapping like any screen text.
  ClearScreen(console.screen);
  Locate(console.screen, 1, 75);
  TemplatePrint(screen, OutputTemplate("##,###.#"), {PrintValue::Single(1234.56f)}, true);
  EXPECT_EQ(Cells(console.screen, 1, 75, 6), " 1,234");
  EXPECT_EQ(Trimmed(console.screen, 2), ".6");
  EXPECT_EQ(console.screen.row, 3);
}

TEST(FileDeviceTest, NoLineWidthAndCrLfLineEnds) {
  std::string bytes;
  OutputDevice file = FileOutput(bytes);
  WriteNumber(file, 5, NumberKind::Integer);
  WriteText(file, "AB");
  EndLine(file);
  WriteText(file, "A");
  NextZone(file);  // the next item at column 15
  WriteNumber(file, -1.5f, NumberKind::Single);
  EndLine(file);
  EXPECT_EQ(bytes, " 5 AB\r\nA             -1.5 \r\n");

  // Past column 80 nothing breaks: items, zones and tabs go on along the line.
  bytes.clear();
  WriteText(file, std::string(100, 'X'));
  WriteNumber(file, 7, NumberKind::Integer);
  EXPECT_EQ(CurrentColumn(file), 104);
  NextZone(file);  // column 104 is 5 into its zone: 9 spaces to 113
  EXPECT_EQ(CurrentColumn(file), 113);
  TabTo(file, 120);
  EXPECT_EQ(CurrentColumn(file), 120);
  EXPECT_EQ(bytes, std::string(100, 'X') + " 7 " + std::string(9 + 7, ' '));
  TabTo(file, 3);  // behind the column: the line ends first, as on the screen
  WriteText(file, "T");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "\r\n  T");

  bytes.clear();
  OutputDevice again = FileOutput(bytes);
  TemplatePrint(again, OutputTemplate("\\  \\ ##.#"),
                {PrintValue::Text("KDEN"), PrintValue::Single(12.25f)}, true);
  EXPECT_EQ(bytes, "KDEN 12.3\r\n");
}

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { platform.workDir = dir.path(); }
  std::filesystem::path PrinterFile() const { return dir / "PRINTER.TXT"; }
  TempDir dir;
  Platform platform;
};

TEST_F(PrinterDeviceTest, EachEndedLineIsAppendedWithCrLf) {
  WriteBytes(PrinterFile(), "EARLIER\r\n");
  OutputDevice printer = PrinterOutput(platform);
  WriteText(printer, "FLIGHT LOG");
  WriteNumber(printer, 3, NumberKind::Integer);
  EXPECT_EQ(ReadBytes(PrinterFile()), "EARLIER\r\n");  // the line is not ended yet
  EndLine(printer);
  EXPECT_EQ(ReadBytes(PrinterFile()), "EARLIER\r\nFLIGHT LOG 3 \r\n");

  // The printer is 80 columns wide: a number that does not fit starts a new printed line.
  WriteText(printer, std::string(75, '-'));
  WriteNumber(printer, 12345, NumberKind::Integer);
  EndLine(printer);
  TemplatePrint(printer, OutputTemplate("TOTAL ###.#"), {PrintValue::Single(99.96f)}, true);
  EXPECT_EQ(ReadBytes(PrinterFile()), "EARLIER\r\nFLIGHT LOG 3 \r\n" + std::string(75, '-') +
                                          "\r\n 12345 \r\nTOTAL 100.0\r\n");
}

TEST_F(PrinterDeviceTest, AFileThatCannotBeWrittenIsAPrinterFault) {
  std::filesystem::create_directory(PrinterFile());
  OutputDevice printer = PrinterOutput(platform);
  WriteText(printer, "REFUSED");
  ExpectSkyError(ErrorCode::DeviceFault, [&] { EndLine(printer); });
  EXPECT_EQ(CurrentColumn(printer), 1);

  // Once the printer is back, the refused line does not come out in front of the next one.
  std::filesystem::remove(PrinterFile());
  WriteText(printer, "NEXT");
  EndLine(printer);
  EXPECT_EQ(ReadBytes(PrinterFile()), "NEXT\r\n");

  Platform missing;
  missing.workDir = dir / "no-such-folder";
  OutputDevice lost = PrinterOutput(missing);
  ExpectSkyError(ErrorCode::DeviceFault, [&] { EndLine(lost); });

  if (!testing::RunningAsRoot()) {
    std::filesystem::permissions(PrinterFile(), std::filesystem::perms::owner_read);
    ExpectSkyError(ErrorCode::DeviceFault, [&] { EndLine(printer); });
    EXPECT_EQ(ReadBytes(PrinterFile()), "NEXT\r\n");
  }
}

}  // namespace
}  // namespace skyplot
