// `skyplot export` on small installations: the route looked up (saved routing, --via, the
// alternate, ID@RECORD), written through the writers and read back by gpsbabel, and every
// kind of bad input refused with one line, exit 1 and nothing written anywhere.
#include "commands/ExportCommand.h"

// The command is there when the exchange floor is.
#if SKYPLOT_EXCHANGE

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "shell/Settings.h"
#include "stores/FacilityKey.h"
#include "stores/RoutingFile.h"
#include "tests/exchange/ExchangeTestSupport.h"
#include "tests/support/FacilityFixtures.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

// An installation whose facility files lie on drive C: (its sub-folder C).
struct Installation {
  TempDir dir;
  // Built from `dir`, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path data = dir / "C";

  Installation() {
    fs::create_directories(data);
    Settings settings;
    // The index test gives INDEX2A.IDX this same number of slots, 50, and cuts it to 10 to make it
    // unfit. Change the two together.
    settings.maxRecords = 50;
    settings.dataDrive = "C:";
    WriteBytes(dir / "INIT.DAT", SettingsText(settings));
    // The numbers at the line ends are record numbers, counted from 1 by position, and the tests
    // rely on them: BFI@3, BFI@5, the free record 4, "records 1 to 6". Reordering or inserting
    // records breaks those. BFI stands there twice to be ambiguous, and 89-99.9 comes to more than
    // 90 degrees of latitude, so record 6 is off the globe.
    WriteBytes(data / "AIRPORT.DAT",
               AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0", "31", "", "",
                            "118.7") +                                                   // 1
                   AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-26.9", "122-18.5") +  // 2
                   AirportBytes("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1") +    // 3
                   FreeRecordBytes(67) +                                                 // 4
                   AirportBytes("BONNERS FERRY", "ID", "BFI", "48-43.3", "116-17.7") +   // 5
                   AirportBytes("NOWHERE", "XX", "NOW", "89-99.9", "100-00.0"));         // 6
    // Numbered by position as well: saved routings name waypoints by these numbers, and record 4
    // is free so that a routing can name a deleted one.
    WriteBytes(data / "SKYPLOT.DAT",
               WaypointBytes("BATTLE GROUND", "WA", "BTG", "45-45.0", "122-35.5", "116.6") +  // 1
                   WaypointBytes("R&D <LAB>", "WA", "RD", "46-09.4", "122-54.1", "350") +     // 2
                   WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.2", "122-54.2", "VRP") +      // 3
                   FreeRecordBytes(43));                                                      // 4
    // Records 1 and 3 are BTG and OLM, so PDX to SEA runs PDX, BTG, OLM, SEA. Nothing is saved for
    // SEA to PDX, which one of the cases below needs.
    const std::vector<int16_t> saved{1, 3};
    WriteBytes(data / RoutingFileName("PDX", "SEA"), SavedRoutingText(saved));
  }

  // Every file under the installation with its bytes.
  std::map<std::string, std::string> Files() const { return FolderFiles(dir.path()); }

  // Sets the folder and the two ends only. The other members keep their defaults, with which the
  // tests here get the saved routing, as GPX, on standard output.
  ExportRequest Request(const std::string& from, const std::string& to) const {
    ExportRequest request;
    request.installation = dir.path();
    request.from = from;
    request.to = to;
    return request;
  }
};

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command in this process with string streams in place of the standard ones, so a test
// can compare both texts exactly.
Outcome Export(const ExportRequest& request) {
  std::ostringstream out, err;
  const int status = RunExport(request, out, err);
  return {status, out.str(), err.str()};
}

// The fields from `from` on of every `sentence` of the NMEA text, one after the other.
std::vector<std::string> Fields(const std::string& nmea, const std::string& sentence, size_t from) {
  std::vector<std::string> names;
  std::istringstream lines(nmea);
  for (std::string line; std::getline(lines, line);) {
    // Searching back from position 0 can match only at the start of the line, which makes this a
    // prefix test. The comma is part of the prefix, so the whole sentence name has to match.
    if (line.rfind("$" + sentence + ",", 0) != 0) continue;
    std::vector<std::string> fields;
    // Takes what lies between the `$` and the `*` of the checksum. In a line
    // `$GPWPL,a,b,c,d,PDX*hh` field 0 is GPWPL and field 5 is PDX.
    std::istringstream body(line.substr(1, line.find('*') - 1));
    for (std::string f; std::getline(body, f, ',');) fields.push_back(f);
    // A matching sentence must have at least `from` fields, since the start iterator is not
    // checked against the end. Results are appended, so a route spread over several sentences
    // comes out as one list.
    names.insert(names.end(), fields.begin() + static_cast<long>(from), fields.end());
  }
  return names;
}

TEST(ExportCommandTest, SavedRoutingReadsBackThroughGpsbabel) {
  Installation install;
  // Taken before the export and compared before out.gpx is written into the same folder below;
  // otherwise the test's own file would count as a change.
  const auto before = install.Files();
  // The destination is in lower case on purpose: the rows read back must still name SEA.
  const Outcome run = Export(install.Request("PDX", "sea"));
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(install.Files(), before) << "an export writes nothing into the installation";

  const fs::path file = install.dir / "out.gpx";
  WriteBytes(file, run.out);
  const auto rows = ParseCsv(RunGpsbabel("-r -i gpx -f '" + file.string() + "' -o unicsv -F -"));
  // The records' own texts: name, latitude, longitude.
  const std::vector<std::vector<std::string>> expected = {
      {"PDX", "45-35.3", "122-36.0"},
      {"BTG", "45-45.0", "122-35.5"},
      {"OLM", "46-58.2", "122-54.2"},
      {"SEA", "47-26.9", "122-18.5"},
  };
  // One row more than the points, because row 0 holds the column headings. Point i is therefore in
  // row i + 1.
  ASSERT_EQ(rows.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i][0]);
    // The name is in column 3, so a shorter row has to stop the test before it is indexed.
    ASSERT_GE(rows[i + 1].size(), 4u);
    EXPECT_EQ(rows[i + 1][3], expected[i][0]);
    // A degree has 600 tenths of a minute, the unit the records' texts are written to: 45-35.3 is
    // 45 * 600 + 353 = 27353, and 45.588333 * 600 rounds to the same. Rounding absorbs the
    // decimals lost in the conversion.
    EXPECT_EQ(std::lround(std::stod(rows[i + 1][1]) * 600), TenthsOfText(expected[i][1]));
    // West is negative in gpsbabel's output but unsigned in the record's text, hence the minus:
    // -122.6 becomes 73560, as does 122-36.0.
    EXPECT_EQ(std::lround(-std::stod(rows[i + 1][2]) * 600), TenthsOfText(expected[i][2]));
  }
}

TEST(ExportCommandTest, GivenRoutesAlternatesAndChosenRecords) {
  struct Case {
    const char* what;
    std::string from, to;
    // Tells an empty `via` that means direct from one that means "use the saved routing". The last
    // case relies on this: true with an empty list flies direct.
    bool viaGiven;
    std::vector<std::string> via;
    std::string alternate;
    std::vector<std::string> route;      // $GPRTE identifiers
    std::vector<std::string> waypoints;  // $GPWPL identifiers
  };
  const std::vector<Case> cases = {
      {"--via replaces the saved routing",
       "PDX",
       "SEA",
       true,
       {"rd", "BTG"},
       "",
       {"PDX", "RD", "BTG", "SEA"},
       {"PDX", "RD", "BTG", "SEA"}},
      {"--via '' flies direct", "PDX", "SEA", true, {""}, "", {"PDX", "SEA"}, {"PDX", "SEA"}},
      {"a pair without a saved routing is direct",
       "SEA",
       "PDX",
       false,
       {},
       "",
       {"SEA", "PDX"},
       {"SEA", "PDX"}},
      {"the alternate is a waypoint, not part of the route",
       "PDX",
       "SEA",
       false,
       {},
       "BFI@3",
       {"PDX", "BTG", "OLM", "SEA"},
       {"PDX", "BTG", "OLM", "SEA", "BFI"}},
      {"ID@RECORD picks one of an identifier's records",
       "PDX",
       "BFI@5",
       true,
       {},
       "",
       {"PDX", "BFI"},
       {"PDX", "BFI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new installation for each case, so no case sees files left by another.
    Installation install;
    ExportRequest request = install.Request(c.from, c.to);
    request.viaGiven = c.viaGiven;
    request.via = c.via;
    request.alternate = c.alternate;
    request.format = ExportFormat::Nmea;
    const Outcome run = Export(request);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    // Field 5 is the first identifier in a GPRTE sentence and the only one in a GPWPL sentence, so
    // the same start serves both checks.
    EXPECT_EQ(Fields(run.out, "GPRTE", 5), c.route);
    EXPECT_EQ(Fields(run.out, "GPWPL", 5), c.waypoints);
  }

  // BFI@5 is Bonners Ferry, not Boeing Field.
  Installation install;
  // The NMEA identifiers checked above read BFI for either record. The default format also carries
  // the facility's name, which shows which record was taken.
  const Outcome run = Export(install.Request("PDX", "BFI@5"));
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_NE(run.out.find("BONNERS FERRY"), std::string::npos);
  EXPECT_EQ(run.out.find("BOEING"), std::string::npos);
}

TEST(ExportCommandTest, LookupsGoThroughTheInstallationsIdentifierIndex) {
  // The airports' identifier keys as the planner stores them, record 2 (SEA) left out as
  // an index that missed it would: the planner's search would not find SEA, nor does export.
  std::vector<int16_t> slots(50, 0);
  // Slot r - 1 holds the key of record r. Identifiers are filled with blanks to four characters
  // before the key is made, and the free record 4 gets the key of four blanks.
  for (const auto& [r, ident] : std::vector<std::pair<size_t, std::string>>{
           {1, "PDX "}, {2, "SEA "}, {3, "BFI "}, {4, "    "}, {5, "BFI "}, {6, "NOW "}})
    slots[r - 1] = FacilityKey(ident);
  {
    Installation install;
    WriteBytes(install.data / "INDEX2A.IDX", IndexFileBytes(slots));
    // With the full index the same request succeeds, so the refusal below can come only from the
    // slot changed in between.
    ASSERT_EQ(Export(install.Request("PDX", "SEA")).status, kExitDone);
    // Slot 1 belongs to record 2, SEA. The record itself stays in AIRPORT.DAT, so only a search
    // through the index can miss it.
    slots[1] = kBlankKey;
    WriteBytes(install.data / "INDEX2A.IDX", IndexFileBytes(slots));
    const Outcome run = Export(install.Request("PDX", "SEA"));
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find("no airport SEA"), std::string::npos) << run.err;
  }
  // An index the planner's start-up would rebuild (not sized for the record limit) is
  // rebuilt in memory, and the file is left as it was.
  Installation install;
  // Ten slots do not fit the limit of 50 records. The blank slot for SEA survives the cut, so the
  // export below succeeds only if the keys are made anew from the records instead of read from
  // this file.
  slots.resize(10);
  WriteBytes(install.data / "INDEX2A.IDX", IndexFileBytes(slots));
  const auto before = install.Files();
  EXPECT_EQ(Export(install.Request("PDX", "SEA")).status, kExitDone);
  EXPECT_EQ(install.Files(), before);
}

TEST(ExportCommandTest, AnAmbiguousIdentifierListsItsCandidates) {
  Installation install;
  const Outcome run = Export(install.Request("PDX", "BFI"));
  EXPECT_EQ(run.status, kExitRefused);
  // The list of candidates goes to standard error alone; a program reading the route from standard
  // output gets nothing.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("BFI names 2 airports"), std::string::npos) << run.err;
  // Each candidate is shown in the ID@RECORD form that a request accepts, so it can be typed back
  // as it stands.
  EXPECT_NE(run.err.find("BFI@3  BOEING FIELD"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("BFI@5  BONNERS FERRY"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("N 48-43.3  W 116-17.7"), std::string::npos) << run.err;
}

TEST(ExportCommandTest, BadInputIsOneLineExitOneAndNothingWritten) {
  struct Case {
    const char* what;
    // Called once the request is complete, so a case may damage the installation, change the
    // request, or do both, and may override the output path.
    std::function<void(Installation&, ExportRequest&)> set;
    const char* message;  // a part of the one line on standard error
  };
  // Makes a `set` function that overwrites the saved routing of PDX to SEA, the pair each case
  // starts from. `bytes` is captured by value because the inner function is kept in the table
  // after this call has returned.
  auto fil = [](const std::string& bytes) {
    return [bytes](Installation& i, ExportRequest&) {
      WriteBytes(i.data / RoutingFileName("PDX", "SEA"), bytes);
    };
  };
  // The routing texts are a count line followed by one record number a line. " 2 \r\n 1 \r\n"
  // promises two records and gives one; in " 2 \r\n 1 \r\n 9 \r\n" the count is right, but
  // SKYPLOT.DAT has only 4 records.
  const std::vector<Case> cases = {
      {"unknown departure", [](Installation&, ExportRequest& r) { r.from = "XXX"; },
       "no airport XXX in AIRPORT.DAT"},
      {"unknown waypoint",
       [](Installation&, ExportRequest& r) {
         // BTG exists, so the message has to name the second waypoint, not just the first of the
         // list.
         r.viaGiven = true;
         r.via = {"BTG", "NOPE"};
       },
       "no waypoint NOPE in SKYPLOT.DAT"},
      {"a waypoint looked for among the airports",
       [](Installation&, ExportRequest& r) { r.alternate = "BTG"; }, "no airport BTG"},
      {"a routing count beyond the route", fil(" 300 \r\n"), "PDXSEA.FIL"},
      {"a negative routing count", fil(" -1 \r\n"), "PDXSEA.FIL"},
      {"a routing record outside SKYPLOT.DAT", fil(" 2 \r\n 1 \r\n 9 \r\n"), "PDXSEA.FIL"},
      {"a routing cut short", fil(" 2 \r\n 1 \r\n"), "PDXSEA.FIL"},
      // The planner's item read takes each of these counts for 0 (or 2) and flies direct.
      {"a routing count that is no number", fil("garbage\r\n"),
       "PDXSEA.FIL: the first line \"garbage\" is no count of waypoints"},
      {"a routing count that is no whole number", fil(" 2.5 \r\n 1 \r\n 2 \r\n"),
       "PDXSEA.FIL: the first line \" 2.5 \" is no count"},
      {"a routing whose count line is empty", fil("\r\n"), "PDXSEA.FIL: the first line \"\""},
      {"a routing count with words after it", fil(" 2 waypoints\r\n 1 \r\n 2 \r\n"),
       "is no count of waypoints, a whole number 0 to"},
      {"a routing record number too large for one", fil(" 1 \r\n 99999 \r\n"), "PDXSEA.FIL"},
      {"a routing naming a deleted waypoint", fil(" 1 \r\n 4 \r\n"),
       "PDXSEA.FIL names record 4 of SKYPLOT.DAT, which is free"},
      {"a record off the globe", [](Installation&, ExportRequest& r) { r.to = "NOW"; },
       "NOW (record 6)"},
      {"a record number beyond the file", [](Installation&, ExportRequest& r) { r.to = "SEA@99"; },
       "AIRPORT.DAT has records 1 to 6"},
      {"a record number of another identifier",
       [](Installation&, ExportRequest& r) { r.to = "SEA@1"; },
       "record 1 of AIRPORT.DAT is \"PDX\", not SEA"},
      {"a free record", [](Installation&, ExportRequest& r) { r.to = "BFI@4"; }, "free"},
      {"a record number that is no number",
       [](Installation&, ExportRequest& r) { r.to = "SEA@2x"; }, "SEA@2x"},
      {"no installation",
       [](Installation& i, ExportRequest& r) { r.installation = i.dir / "none"; },
       "is not a folder: no installation there"},
      {"no INIT.DAT", [](Installation& i, ExportRequest&) { fs::remove(i.dir / "INIT.DAT"); },
       "INIT.DAT"},
      {"no AIRPORT.DAT",
       [](Installation& i, ExportRequest&) { fs::remove(i.data / "AIRPORT.DAT"); },
       "no AIRPORT.DAT"},
      {"no SKYPLOT.DAT for --via",
       [](Installation& i, ExportRequest& r) {
         fs::remove(i.data / "SKYPLOT.DAT");
         r.viaGiven = true;
         r.via = {"BTG"};
       },
       "no SKYPLOT.DAT"},
      {"an output that is a folder", [](Installation& i, ExportRequest& r) { r.output = i.data; },
       "a folder, not a file"},
      {"an output folder that is not there",
       [](Installation& i, ExportRequest& r) { r.output = i.dir / "no" / "route.gpx"; },
       "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation install;
    ExportRequest request = install.Request("PDX", "SEA");
    // Lies inside the installation, so a file created in spite of the refusal would show up in the
    // comparison of `Files()` below.
    request.output = install.dir / "route.gpx";
    c.set(install, request);
    // Has to come after `set`, whose own changes to the files would otherwise be taken for the
    // export's.
    const auto before = install.Files();
    const Outcome run = Export(request);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("skyplot: ", 0), 0u) << run.err;
    // Exactly one newline: neither a second message nor an unfinished line passes.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(install.Files(), before) << "nothing written, no output file";
  }
}

TEST(ExportCommandTest, AnOutputFileIsReplacedWhole) {
  Installation install;
  ExportRequest request = install.Request("PDX", "SEA");
  request.format = ExportFormat::Fpl;
  // The same request sent to standard output first gives the exact bytes the file must hold.
  const Outcome toStdout = Export(request);
  ASSERT_EQ(toStdout.status, kExitDone) << toStdout.err;

  // A folder of its own, so that the listing at the end can show nothing but what the export put
  // or left there.
  TempDir outDir;
  request.output = outDir / "plan.fpl";
  // Old content of 100000 bytes: if the plan were written over its start without cutting the rest,
  // the tail of x's would make the comparison fail.
  WriteBytes(request.output, std::string(100000, 'x'));
  const Outcome toFile = Export(request);
  ASSERT_EQ(toFile.status, kExitDone) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadBytes(request.output), toStdout.out);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(outDir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"plan.fpl"}) << "no temporary file left";
}

// The way to feed a GPS: -o names its serial port, or a pipe a program reads. The bytes go
// into it; it is not replaced by a file.
TEST(ExportCommandTest, AnOutputPipeIsWrittenInPlace) {
  Installation install;
  ExportRequest request = install.Request("PDX", "SEA");
  request.format = ExportFormat::Nmea;
  const Outcome toStdout = Export(request);
  ASSERT_EQ(toStdout.status, kExitDone) << toStdout.err;

  request.output = install.dir / "gps";
  ASSERT_EQ(::mkfifo(request.output.c_str(), 0600), 0);
  // The reading end open first, so that the export finds its reader at once.
  const int reader = ::open(request.output.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // Nothing reads while the export runs, as both ends are in this one thread. The whole text must
  // therefore fit into the pipe's buffer, so keep the route short.
  const Outcome toPipe = Export(request);
  // One byte more than expected, so that surplus output makes the texts differ instead of going
  // unnoticed.
  std::string got(toStdout.out.size() + 1, '\0');
  const ssize_t n = ::read(reader, got.data(), got.size());
  ::close(reader);
  // A failed read returns -1, which would turn into a huge size; it counts as empty text, and the
  // comparison below then fails.
  got.resize(n < 0 ? 0 : static_cast<size_t>(n));
  EXPECT_EQ(toPipe.status, kExitDone) << toPipe.err;
  EXPECT_EQ(got, toStdout.out);
  // Equal bytes alone would not show this: an export that renamed a finished file over the path
  // would leave a regular file here.
  EXPECT_TRUE(fs::is_fifo(request.output));
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
