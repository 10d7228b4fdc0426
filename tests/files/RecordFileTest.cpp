#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "core/Error.h"
#include "files/RecordFile.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr int kWaypointLength = 43;

TEST(RecordFileTest, OpeningCreatesAMissingFileEmpty) {
  TempDir dir;
  RecordFile file;
  file.Open(dir / "SKYPLOT.DAT", kWaypointLength);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(dir / "SKYPLOT.DAT"));
  EXPECT_EQ(file.LengthBytes(), 0);
  EXPECT_EQ(file.WholeRecords(), 0);
  // A record never written reads as zero bytes.
  EXPECT_EQ(file.Read(1), std::string(kWaypointLength, '\0'));
}

TEST(RecordFileTest, RecordsAreAddressedFromOneAndAppendOnePastTheEnd) {
  TempDir dir;
  RecordFile file;
  file.Open(dir / "SKYPLOT.DAT", kWaypointLength);
  std::string first = PadField("DENVER", kWaypointLength);
  std::string second = PadField("BOSTON", kWaypointLength);
  file.Write(1, first);
  file.Write(2, second);
  EXPECT_EQ(file.WholeRecords(), 2);
  std::string third = PadField("OMAHA", kWaypointLength);
  file.Write(3, third);  // one past the last record extends the file by exactly one record
  EXPECT_EQ(file.LengthBytes(), 3 * kWaypointLength);
  file.Write(2, PadField("AUSTIN", kWaypointLength));  // rewriting in place keeps the length
  EXPECT_EQ(file.LengthBytes(), 3 * kWaypointLength);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadBytes(dir / "SKYPLOT.DAT"), first + PadField("AUSTIN", kWaypointLength) + third);

  file.Open(dir / "SKYPLOT.DAT", kWaypointLength);  // reopening keeps the records
  EXPECT_EQ(file.Read(3), third);
  EXPECT_EQ(file.Read(4), std::string(kWaypointLength, '\0'));
}

// A run of records in one read; records past the end read as zero bytes, and a buffer that
// does not fit the count is refused.
TEST(RecordFileTest, ReadRangeTakesRecordsInOneGo) {
  TempDir dir;
  WriteBytes(dir / "F.DAT", "AAAAABBBBBCCC");  // two records of 5 and a partial one
  RecordFile file;
  file.Open(dir / "F.DAT", 5);
  std::string out(15, '?');
  file.ReadRange(1, 3, out);
  EXPECT_EQ(out, std::string("AAAAABBBBBCCC\0\0", 15));
  std::string two(10, '?');
  file.ReadRange(2, 2, two);
  EXPECT_EQ(two, std::string("BBBBBCCC\0\0", 10));
  file.ReadRange(9, 2, two);
  EXPECT_EQ(two, std::string(10, '\0'));
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { file.ReadRange(1, 3, two); });
  ExpectSkyError(ErrorCode::BadRecordNumber, [&] { file.ReadRange(0, 2, two); });
}

TEST(RecordFileTest, WriteFillsShortRecordsWithZeroBytesAndCutsLongOnes) {
  TempDir dir;
  RecordFile file;
  file.Open(dir / "F.DAT", 5);
  file.Write(1, "AB");
  file.Write(2, "1234567");
  EXPECT_EQ(ReadBytes(dir / "F.DAT"), std::string("AB\0\0\0"
                                                  "12345",
                                                  10));
}

TEST(RecordFileTest, APartialTrailingRecordIsNotCounted) {
  TempDir dir;
  std::string bytes = std::string(2 * kWaypointLength, 'W') + "SHORT";
  WriteBytes(dir / "SKYPLOT.DAT", bytes);
  RecordFile file;
  file.Open(dir / "SKYPLOT.DAT", kWaypointLength);
  EXPECT_EQ(file.WholeRecords(), 2);
  // What the file holds of the partial record is read, the rest as zero bytes.
  EXPECT_EQ(file.Read(3), "SHORT" + std::string(kWaypointLength - 5, '\0'));
}

TEST(RecordFileTest, BadUseIsReportedWithItsCode) {
  TempDir dir;
  RecordFile closed;
  ExpectSkyError(ErrorCode::BadFileNumber, [&] { closed.Read(1); });
  ExpectSkyError(ErrorCode::BadFileNumber, [&] { closed.Write(1, "x"); });
  ExpectSkyError(ErrorCode::BadFileNumber, [&] { closed.WholeRecords(); });
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { closed.Open(dir / "F.DAT", 0); });

  RecordFile file;
  file.Open(dir / "F.DAT", kWaypointLength);
  ExpectSkyError(ErrorCode::BadRecordNumber, [&] { file.Read(0); });
  ExpectSkyError(ErrorCode::BadRecordNumber, [&] { file.Write(-1, "x"); });
  // A record number whose byte offset no file can have.
  ExpectSkyError(ErrorCode::BadRecordNumber, [&] { file.Read(INT64_MAX / 2); });
  EXPECT_EQ(file.LengthBytes(), 0);
}

TEST(RecordFileTest, OpenFailuresMapOntoErrorCodes) {
  TempDir dir;
  std::filesystem::create_directory(dir / "AIRPORT.DAT");
  WriteBytes(dir / "PLAIN", "");
  struct Case {
    const char* name;
    std::filesystem::path path;
    ErrorCode code;
  } cases[] = {
      {"missing data drive folder", dir / "C" / "AIRPORT.DAT", ErrorCode::PathNotFound},
      {"a file where the folder should be", dir / "PLAIN" / "AIRPORT.DAT", ErrorCode::PathNotFound},
      {"a folder in the way", dir / "AIRPORT.DAT", ErrorCode::PathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFile file;
    ExpectSkyError(c.code, [&] { file.Open(c.path, 67); });
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "C"));
}

// A full disk that stops a record half-way (here 13 bytes of it written): a record that was
// to lengthen the file is cut off again, so the file ends on its whole records; a record
// torn inside the file leaves the length alone. The error is the full disk's either way.
TEST(RecordFileTest, ARecordTornByAFullDiskIsCutOff) {
  const std::string a(kWaypointLength, 'A');
  const std::string b(kWaypointLength, 'B');
  const std::string c(kWaypointLength, 'C');
  struct Case {
    const char* name;
    std::string before;
    int64_t record;
    std::string after;
  } cases[] = {
      {"appended", a + b, 3, a + b},
      // The partial record the new one was to cover goes too: it was never a record.
      {"over a partial record", a + b + "PART", 3, a + b},
      {"inside the file", a + b, 2, a + c.substr(0, 13) + b.substr(13)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    WriteBytes(dir / "SKYPLOT.DAT", k.before);
    RecordFile file;
    file.Open(dir / "SKYPLOT.DAT", kWaypointLength);
    {
      const testing::DiskFullAt full(static_cast<rlim_t>((k.record - 1) * kWaypointLength + 13));
      ExpectSkyError(ErrorCode::DiskFull, [&] { file.Write(k.record, c); });
    }
    EXPECT_EQ(ReadBytes(dir / "SKYPLOT.DAT"), k.after);
  }
}

// A file the user may not write is opened for reading: its records read as they stand, and
// only a write is refused, as permission denied (70). Nothing of it changes.
TEST(RecordFileTest, AFileThatMayNotBeWrittenIsOpenedForReading) {
  TempDir dir;
  const std::string record = std::string(16, 'S') + std::string(27, 'X');
  WriteBytes(dir / "SKYPLOT.DAT", record);
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "SKYPLOT.DAT").c_str(), 0444);
  const int status = testing::ExitStatusAsAnotherUser([&] {
    RecordFile file;
    try {
      file.Open(dir / "SKYPLOT.DAT", kWaypointLength);
    } catch (const SkyError&) {
      return 1;
    }
    if (!file.IsReadOnly() || file.WholeRecords() != 1) return 2;
    if (file.Read(1) != record) return 3;
    try {
      file.Write(2, record);
      return 4;
    } catch (const SkyError& e) {
      if (e.code != ErrorCode::PermissionDenied) return 5;
    }
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(dir / "SKYPLOT.DAT"), record);
}

TEST(RecordFileTest, OneFileSlotMovesAndReopens) {
  TempDir dir;
  RecordFile a;
  a.Open(dir / "SKYPLOT.DAT", kWaypointLength);
  a.Write(1, "W");
  RecordFile b = std::move(a);
  EXPECT_FALSE(a.IsOpen());
  EXPECT_EQ(b.Read(1)[0], 'W');
  // Switching kinds reopens the slot with the other file and length.
  b.Open(dir / "AIRPORT.DAT", 67);
  EXPECT_EQ(b.RecordLength(), 67);
  b.Write(1, "A");
  EXPECT_EQ(std::filesystem::file_size(dir / "AIRPORT.DAT"), 67u);
  EXPECT_EQ(std::filesystem::file_size(dir / "SKYPLOT.DAT"), 43u);
}

TEST(RecordFileTest, PadFieldFillsWithSpacesOrCuts) {
  struct Case {
    const char* text;
    size_t width;
    const char* field;
  } cases[] = {
      {"DENVER", 16, "DENVER          "},                // ten spaces follow
      {"ABCDEFGHIJKLMNOPQRST", 16, "ABCDEFGHIJKLMNOP"},  // a 20-character name keeps 16
      {"EXACT", 5, "EXACT"},
      {"", 3, "   "},
      {"X", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PadField(c.text, c.width), c.field);
  }
}

}  // namespace
}  // namespace skyplot
