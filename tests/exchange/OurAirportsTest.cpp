/*
 * Runs the OurAirports import on folders of CSV files and checks what comes out: fixed-width
 * airport and waypoint records, the details kept beside them, the tallies and the reported
 * problems. One test reads a checked-in excerpt of the published data. Most others write small CSV
 * files into a temporary folder, call ReadOurAirports on it and cut single fields out of the
 * resulting records to compare them. The text builders here must stay in step with the header
 * strings, because rows are joined to column names by position. Rows of the different files are
 * tied together by airport id or ident, so the ids a test gives its airports have to match the
 * references in its runway and frequency rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "exchange/OurAirports.h"
#include "stores/FacilityLayout.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// A field of a record as stored, trailing blanks dropped.
template <class Record>
std::string FieldOf(const std::string& record, typename Record::Field field) {
  // The enumerator doubles as the index into kFields, so the order of the enum and that of the
  // table must agree for each record type.
  const RecordField& f = Record::kFields[static_cast<size_t>(field)];
  // substr throws if the offset lies beyond the end of the record, so a record that is far too
  // short fails the test instead of reading as blank.
  std::string value = record.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

// Returns the first match as a pointer into the caller's vector, or nullptr, so the ImportResult
// has to outlive the pointer. It reads the ident through WaypointRecord even for airport records,
// which works as long as both layouts hold the ident at the same offset and width.
const std::string* FindRecord(const std::vector<std::string>& records, const std::string& ident) {
  for (const std::string& r : records)
    if (FieldOf<WaypointRecord>(r, WaypointRecord::Ident) == ident) return &r;
  return nullptr;
}

// Keeps the order of the records, so comparisons with this list also check that the import
// preserves the order of the file.
std::vector<std::string> Idents(const std::vector<std::string>& records) {
  std::vector<std::string> idents;
  for (const std::string& r : records)
    idents.push_back(FieldOf<WaypointRecord>(r, WaypointRecord::Ident));
  return idents;
}

int64_t Skipped(const FileTally& t, SkipReason reason) {
  return t.skipped[static_cast<size_t>(reason)];
}

// Each line read must end up either taken or counted under one skip reason. A line counted twice,
// or dropped without a reason, breaks the sum.
void ExpectTallyAddsUp(const FileTally& t) {
  // The int64_t{0} start value makes accumulate add in 64 bits; a plain 0 would make the running
  // sum an int.
  EXPECT_EQ(t.read, t.taken + std::accumulate(t.skipped.begin(), t.skipped.end(), int64_t{0}));
}

// Built from a macro that the build must define, so the test finds its data whatever the working
// directory is.
const std::filesystem::path kNorthwest =
    std::filesystem::path(SKYPLOT_SOURCE_DIR) / "tests/exchange/data/northwest";

// Lines cut from the published files: the expected fields are worked from the CSV values
// quoted beside them.
TEST(OurAirportsTest, WellKnownRecordsFieldByField) {
  const ImportResult result = ReadOurAirports(kNorthwest, ImportOptions{});
  ASSERT_EQ(result.error, "");
  // The width is the sum of the fields: name 16, state 2, ident 4, latitude 7, longitude 8,
  // elevation 4, runways 8 and three frequencies of 6 make 67.
  for (const std::string& r : result.airports) EXPECT_EQ(r.size(), 67u);
  // A waypoint has one frequency of 6 after the longitude and no elevation or runways: 16 + 2 + 4
  // + 7 + 8 + 6 = 43.
  for (const std::string& r : result.waypoints) EXPECT_EQ(r.size(), 43u);

  using A = AirportRecord;
  // Airports in the United States are stored under their local code, so the lookup is for SEA and
  // not KSEA. The ASSERT after it stops the test before a null pointer is dereferenced.
  const std::string* sea = FindRecord(result.airports, "SEA");
  ASSERT_NE(sea, nullptr);
  // "Seattle–Tacoma International Airport", local_code "SEA", US-WA
  EXPECT_EQ(FieldOf<A>(*sea, A::Name), "SEATTLE-TACOMA");
  EXPECT_EQ(FieldOf<A>(*sea, A::State), "WA");
  // 47.449162: 26.94972 minutes; -122.311134: 18.66804 minutes
  EXPECT_EQ(FieldOf<A>(*sea, A::Lat), "47-26.9");
  // The minus sign of the west longitude is not stored: the field holds the magnitude, which is
  // why positions south or east have to be refused.
  EXPECT_EQ(FieldOf<A>(*sea, A::Lon), "122-18.7");
  EXPECT_EQ(FieldOf<A>(*sea, A::Elevation), "433");
  // 16L/34R is 11901 ft, 16C/34C 9426, 16R/34L 8500; "lower"/"high" is closed
  EXPECT_EQ(FieldOf<A>(*sea, A::Runways), "16L/34R");
  // UNIC 122.95 though a CTAF 118.5 is listed first
  EXPECT_EQ(FieldOf<A>(*sea, A::Unicom), "122.95");
  EXPECT_EQ(FieldOf<A>(*sea, A::Tower), "119.9");
  // no ATIS row: the D-ATIS, 118
  EXPECT_EQ(FieldOf<A>(*sea, A::Atis), "118.0");

  const std::string* yvr = FindRecord(result.airports, "CYVR");
  ASSERT_NE(yvr, nullptr);
  // Canada: the ICAO code, the province from CA-BC
  EXPECT_EQ(FieldOf<A>(*yvr, A::Name), "VANCOUVER INTL");
  EXPECT_EQ(FieldOf<A>(*yvr, A::State), "BC");
  // 49.193901062: 11.63406 minutes; -123.183998108: 11.03989 minutes
  EXPECT_EQ(FieldOf<A>(*yvr, A::Lat), "49-11.6");
  // 11.03989 minutes round down to 11.0, and the trailing zero is kept so that the field has its
  // full width.
  EXPECT_EQ(FieldOf<A>(*yvr, A::Lon), "123-11.0");
  EXPECT_EQ(FieldOf<A>(*yvr, A::Runways), "08R/26L");  // 11500 ft
  EXPECT_EQ(FieldOf<A>(*yvr, A::Tower), "118.7");      // the TWR of 23.66 listed first is no VHF
  EXPECT_EQ(FieldOf<A>(*yvr, A::Atis), "124.6");
  EXPECT_EQ(FieldOf<A>(*yvr, A::Unicom), "");

  const std::string* lhr = FindRecord(result.airports, "EGLL");
  ASSERT_NE(lhr, nullptr);
  // west of Greenwich by 0.461941 degrees: 27.71646 minutes
  EXPECT_EQ(FieldOf<A>(*lhr, A::Name), "LONDON HEATHROW");
  EXPECT_EQ(FieldOf<A>(*lhr, A::State), "GB");
  // Less than one degree still takes three digits for the degrees, so the text starts with 000.
  EXPECT_EQ(FieldOf<A>(*lhr, A::Lon), "000-27.7");
  EXPECT_EQ(FieldOf<A>(*lhr, A::Tower), "118.5");
  // This ATIS lies below 118.000 and is kept, while a UNICOM at 117.95 is refused in the band test
  // further down. The lower limit therefore depends on the kind of frequency.
  EXPECT_EQ(FieldOf<A>(*lhr, A::Atis), "113.75");

  using W = WaypointRecord;
  // The same ident SEA stands for an airport and a navaid. They live in separate lists, so neither
  // hides the other.
  const std::string* vortac = FindRecord(result.waypoints, "SEA");
  ASSERT_NE(vortac, nullptr);
  EXPECT_EQ(FieldOf<W>(*vortac, W::Name), "SEATTLE VORTAC");
  EXPECT_EQ(FieldOf<W>(*vortac, W::State), "WA");  // associated_airport KSEA
  // 47.43539810180664: 26.12389 minutes; -122.30999755859375: 18.59985 minutes
  EXPECT_EQ(FieldOf<W>(*vortac, W::Lat), "47-26.1");
  EXPECT_EQ(FieldOf<W>(*vortac, W::Lon), "122-18.6");
  // The file gives navaid frequencies in kHz. For a VORTAC the record holds MHz, so 116800 becomes
  // 116.8, while an NDB such as BF below stays in kHz.
  EXPECT_EQ(FieldOf<W>(*vortac, W::Freq), "116.8");  // frequency_khz 116800

  const std::string* nolla = FindRecord(result.waypoints, "BF");
  ASSERT_NE(nolla, nullptr);
  EXPECT_EQ(FieldOf<W>(*nolla, W::Name), "NOLLA NDB");
  EXPECT_EQ(FieldOf<W>(*nolla, W::State), "WA");  // associated_airport KBFI
  EXPECT_EQ(FieldOf<W>(*nolla, W::Freq), "362");  // kHz

  const std::string* pdx = FindRecord(result.waypoints, "PDX");
  ASSERT_NE(pdx, nullptr);
  EXPECT_EQ(FieldOf<W>(*pdx, W::Name), "PORTLAND VOR-DME");
  EXPECT_EQ(FieldOf<W>(*pdx, W::State), "OR");
  EXPECT_EQ(FieldOf<W>(*pdx, W::Freq), "111.8");

  // Honiara lies south and east; the Beale TACAN is of no default type.
  const ImportSummary& s = result.summary;
  // 7 read = 6 taken + 1 skipped; the navaids below add up the same way, 9 = 8 + 1.
  EXPECT_EQ(s.airports.read, 7);
  EXPECT_EQ(s.airports.taken, 6);
  EXPECT_EQ(Skipped(s.airports, SkipReason::SouthOrEast), 1);
  EXPECT_EQ(s.navaids.read, 9);
  EXPECT_EQ(s.navaids.taken, 8);
  EXPECT_EQ(Skipped(s.navaids, SkipReason::Type), 1);
  EXPECT_EQ(s.runways.read, 18);
  EXPECT_EQ(s.frequencies.read, 57);
  // A row left out by type or by hemisphere is counted in the tally but is not a problem; problems
  // are for lines that could not be read properly.
  EXPECT_TRUE(s.problems.empty());
}

// The 18 columns stand in the order in which CsvLine writes its values. Change one and the other
// must follow, or values land under the wrong names.
const char* kAirportHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n";

// The defaults describe an airport in Washington that passes the default type and hemisphere
// checks, so a test names just what matters to it. Numbers are strings so that a test can supply
// "abc" or nothing at all. Designated initializers must follow the order of declaration here.
struct Airport {
  std::string id = "", ident, type = "small_airport", name = "Some Field", lat = "47.5",
              lon = "-122.5", elevation = "100", country = "US", region = "US-WA", gps = "",
              local = "";
};

// Rows of runways.csv and airport-frequencies.csv name their airport by `id`: Airports()
// numbers them 1, 2, 3 in order where a row gives none.
std::string CsvLine(const Airport& a) {
  // Numbers go in unquoted and text is quoted without escaping, so a value containing a double
  // quote would give a damaged row. An empty id becomes 1 when this is called directly, which is
  // why tests that join by id set it themselves.
  return (a.id.empty() ? "1" : a.id) + ",\"" + a.ident + "\",\"" + a.type + "\",\"" + a.name +
         "\"," + a.lat + "," + a.lon + "," + a.elevation + ",\"NA\",\"" + a.country + "\",\"" +
         a.region + "\",\"Town\",\"no\",\"" + a.gps + "\",,\"" + a.local + "\",,,\n";
}

std::string Airports(const std::vector<Airport>& airports) {
  std::string text = kAirportHeader;
  int id = 0;
  for (Airport a : airports) {
    // The counter advances for rows with their own id too, so a row without one gets its position
    // in the list: the second airport is 2 even if the first is 324440.
    ++id;
    if (a.id.empty()) a.id = std::to_string(id);
    text += CsvLine(a);
  }
  return text;
}

// A subset of the published columns. The rows in the tests are written by hand in this order, with
// the airport's id second and its ident third.
const char* kRunwayHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\",\"lighted\","
    "\"closed\",\"le_ident\",\"he_ident\"\n";
const char* kFrequencyHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n";
// Navaids carry no airport id; associated_airport names the airport by ident and may be empty.
const char* kNavaidHeader =
    "\"id\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\","
    "\"iso_country\",\"associated_airport\"\n";

TEST(OurAirportsTest, AMissingFileOrColumnIsNamedAndNothingIsRead) {
  TempDir dir;
  {
    // The folder is empty here. Of the four files, airports.csv is the one that must exist: other
    // tests write it alone and expect no error. A file that is present must still have the columns
    // it needs.
    const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
    EXPECT_NE(result.error.find("airports.csv"), std::string::npos) << result.error;
    EXPECT_TRUE(result.airports.empty());
  }
  const std::string airports = Airports({{.ident = "KAAA", .local = "AAA"}});
  // `column` is the text the error has to contain. For the empty file there is no column to name,
  // so the file name stands there again.
  struct Case {
    const char *file, *content, *column;
  } cases[] = {
      {"airports.csv",
       "\"id\",\"ident\",\"type\",\"name\",\"longitude_deg\"\n1,\"X\",\"a\",\"b\",1\n",
       "latitude_deg"},
      {"runways.csv", "\"airport_ident\",\"length_ft\",\"closed\",\"he_ident\"\n", "le_ident"},
      {"airport-frequencies.csv", "\"airport_ident\",\"type\"\n\"KAAA\",\"TWR\"\n",
       "frequency_mhz"},
      {"navaids.csv",
       "\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\","
       "\"iso_country\"\n",
       "associated_airport"},
      {"runways.csv", "", "runways.csv"},  // an empty file has no column names at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " lacking " + c.column);
    TempDir folder;
    WriteBytes(folder / "airports.csv", airports);
    // Written after the good airports.csv on purpose: in the first case it replaces that file, in
    // the others it adds a faulty one beside it.
    WriteBytes(folder / c.file, c.content);
    const ImportResult result = ReadOurAirports(folder.path(), ImportOptions{});
    EXPECT_NE(result.error.find(c.column), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.file), std::string::npos) << result.error;
    // Even when airports.csv itself is sound and the fault is in a later file, no airports are
    // returned, so a caller never gets half an import.
    EXPECT_TRUE(result.airports.empty());
    EXPECT_TRUE(result.waypoints.empty());
  }
}

TEST(OurAirportsTest, ColumnsAreReadInAnyOrder) {
  TempDir plain, shuffled;
  // The other three files are absent from both folders, which is not an error.
  WriteBytes(plain / "airports.csv",
             Airports({{.ident = "KAAA", .name = "Alpha", .elevation = "12", .local = "AAA"}}));
  // The same airport with its columns in another order, and the newer icao_code column.
  WriteBytes(shuffled / "airports.csv",
             "\"local_code\",\"elevation_ft\",\"iso_region\",\"longitude_deg\",\"icao_code\","
             "\"name\",\"iso_country\",\"latitude_deg\",\"type\",\"ident\"\n"
             "\"AAA\",12,\"US-WA\",-122.5,,\"Alpha\",\"US\",47.5,\"small_airport\",\"KAAA\"\n");
  const ImportResult a = ReadOurAirports(plain.path(), ImportOptions{});
  const ImportResult b = ReadOurAirports(shuffled.path(), ImportOptions{});
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(b.error, "");
  ASSERT_EQ(a.airports.size(), 1u);
  // Compares whole records, so a value taken from the wrong column shows up in whichever field it
  // lands. The second file also has no id or gps_code column, so these may be missing.
  EXPECT_EQ(a.airports, b.airports);
  // name, state, ident, latitude, longitude, elevation, and four blank fields
  EXPECT_EQ(a.airports[0], "ALPHA" + std::string(11, ' ') + "WA" + "AAA " + "47-30.0" + "122-30.0" +
                               "12  " + std::string(26, ' '));
}

// The same lines ended by LF, by CR LF and by a bare CR give the same line numbers.
TEST(OurAirportsTest, DamagedLinesAreReportedWithFileAndLineAndSkipped) {
  // Each pass writes the same text with another line ending into a fresh folder. A reader that
  // counted CR LF as two lines, or a bare CR as none, would fail on the numbers below.
  for (const std::string ending : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(ending == "\r" ? "CR" : ending == "\n" ? "LF" : "CR LF");
    TempDir dir;
    // Replaces each newline by the ending under test; all other characters pass through unchanged.
    const auto ended = [&ending](std::string text) {
      std::string out;
      for (const char c : text) out += c == '\n' ? ending : std::string(1, c);
      return out;
    };
    std::string airports = kAirportHeader;                                        // line 1
    airports += CsvLine({.ident = "KAAA", .local = "AAA"});                       // line 2
    // The quote before Broken is never closed. The damage must end with the line: if the quoted
    // field ran on, KBBB on the next line would be swallowed and the later numbers would shift.
    airports += "1,\"KBAD\",\"small_airport\",\"Broken,47.5,-122.5,1\n";          // line 3
    // The ids 4 and 7 are set because the runway rows below refer to them; KAAA keeps the default
    // 1.
    airports += CsvLine({.id = "4", .ident = "KBBB", .local = "BBB"});            // line 4
    airports += CsvLine({.ident = "KCCC", .lat = "abc", .local = "CCC"});         // line 5
    // An empty longitude is as unusable as the unreadable latitude above it: there is no position
    // to store, so the line counts as malformed.
    airports += CsvLine({.ident = "KDDD", .lon = "", .local = "DDD"});            // line 6
    airports += CsvLine({.id = "7", .ident = "KEEE", .local = "EEE"});            // line 7
    airports += CsvLine({.ident = "KFFF", .elevation = "high", .local = "FFF"});  // line 8
    airports += "2,\"KGGG\"\n";                                                   // line 9
    WriteBytes(dir / "airports.csv", ended(airports));
    // The first runway row has an unclosed quote and the third a length that is no number. The one
    // between them is good and must still reach KBBB.
    WriteBytes(dir / "runways.csv", ended(std::string(kRunwayHeader) +
                                          "1,1,\"KAAA\",5000,75,\"ASP\",1,0,\"16,\"34\"\n"
                                          "2,4,\"KBBB\",4000,75,\"ASP\",1,0,\"09\",\"27\"\n"
                                          "3,7,\"KEEE\",long,75,\"ASP\",1,0,\"01\",\"19\"\n"));
    const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(Idents(result.airports), (std::vector<std::string>{"AAA", "BBB", "EEE"}));
    std::vector<std::string> where;
    for (const ImportProblem& p : result.summary.problems)
      where.push_back(p.file + ":" + std::to_string(p.line));
    EXPECT_EQ(where, (std::vector<std::string>{"airports.csv:3", "airports.csv:5", "airports.csv:6",
                                               "airports.csv:8", "airports.csv:9", "runways.csv:2",
                                               "runways.csv:4"}));
    // Index 1 is airports.csv:5, whose message must quote the offending latitude so that a user
    // can find it.
    EXPECT_NE(result.summary.problems[1].what.find("\"abc\""), std::string::npos);
    // The runway line after the damaged one still counts.
    EXPECT_EQ(FieldOf<AirportRecord>(result.airports[1], AirportRecord::Runways), "09/27");
    // The one runway row of KAAA was damaged, so the airport is imported with a blank field
    // instead of being dropped.
    EXPECT_EQ(FieldOf<AirportRecord>(result.airports[0], AirportRecord::Runways), "");
    EXPECT_EQ(result.summary.airports.read, 8);
    EXPECT_EQ(Skipped(result.summary.airports, SkipReason::Malformed), 5);
    ExpectTallyAddsUp(result.summary.airports);
    ExpectTallyAddsUp(result.summary.runways);
    const std::vector<std::string> lines = SummaryLines(result.summary);
    // rfind with position 0 can match at the start alone, so this asks whether a summary line
    // begins with the file and line.
    EXPECT_NE(
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.rfind("airports.csv:5: ", 0) == 0; }),
        lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "airports.csv: 8 read, 3 imported, 5 skipped (5 malformed line)"),
              lines.end());
  }
}

// A position on an exact tie of a tenth of a minute is stored as written: 47.0425 N is
// 47-02.55 and 122.5025 W is 122-30.15, each rounded up (47.0425's double times 600 lies
// just below the tie, 28225.4999...).
TEST(OurAirportsTest, PositionsAreRoundedFromThePublishedDigits) {
  TempDir dir;
  WriteBytes(dir / "airports.csv",
             Airports({{.ident = "KTIE", .lat = "47.0425", .lon = "-122.5025", .local = "TIE"}}));
  const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(result.airports.size(), 1u) << result.error;
  // Going through the double would give 28225 tenths, which is 47 * 600 + 25 and so 47-02.5.
  // Getting 02.6 shows that the published digits were used.
  EXPECT_EQ(FieldOf<AirportRecord>(result.airports[0], AirportRecord::Lat), "47-02.6");
  // 122.5025 * 600 is 73501.5 tenths, which rounds away from zero to 73502 = 122 * 600 + 302, or
  // 30.2 minutes.
  EXPECT_EQ(FieldOf<AirportRecord>(result.airports[0], AirportRecord::Lon), "122-30.2");
}

TEST(OurAirportsTest, OnlyWhatTheRecordsCanHoldAndTheFiltersChoose) {
  // Nine airports, each there to pass or fail a particular check. EGXX has a local code of XX as
  // well, but outside the United States that code is not used as the ident.
  const std::vector<Airport> airports = {
      {.ident = "KWA1", .local = "WA1"},
      {.ident = "KOR1", .lat = "44.0", .region = "US-OR", .local = "OR1"},
      {.ident = "KHEL", .type = "heliport", .local = "HEL"},
      {.ident = "KSTH", .lat = "-10.0", .local = "STH"},
      {.ident = "KEST", .lon = "10.0", .local = "EST"},
      {.ident = "US-1234", .local = "WA-1234"},  // no code of at most four characters
      {.ident = "US-5678", .gps = "W56"},        // no FAA code: the GPS code
      {.ident = "EGXX",
       .lat = "51.47",
       .lon = "-0.46",
       .country = "GB",
       .region = "GB-ENG",
       .gps = "EGXX",
       .local = "XX"},
      {.ident = "KBOX", .lat = "48.9", .lon = "-123.9", .local = "BOX"},
  };
  // The counts fix the order of the checks, since a row is counted under the first reason that
  // applies. With heliports only, KSTH and KEST count as Type and not SouthOrEast. With states
  // chosen, US-1234 counts as State and not NoIdentifier: KWA1, US-1234, US-5678 and KBOX make the
  // 4. The edges of the box belong to it, as KOR1 lies exactly on 44.0; EGXX and KBOX at 48.9 fall
  // outside.
  struct Case {
    const char* name;
    ImportOptions options;
    std::vector<std::string> idents;
    std::vector<std::pair<SkipReason, int64_t>> skipped;
  } cases[] = {
      {"defaults",
       {},
       {"WA1", "OR1", "W56", "EGXX", "BOX"},
       {{SkipReason::Type, 1}, {SkipReason::SouthOrEast, 2}, {SkipReason::NoIdentifier, 1}}},
      {"states",
       {.states = {"OR", "GB"}},
       {"OR1", "EGXX"},
       {{SkipReason::Type, 1}, {SkipReason::SouthOrEast, 2}, {SkipReason::State, 4}}},
      {"a box of 48 to 44 north, 123 to 122 west",
       {.box = GeoBox{48, 44, 123, 122}},
       {"WA1", "OR1", "W56"},
       {{SkipReason::Type, 1},
        {SkipReason::SouthOrEast, 2},
        {SkipReason::Box, 2},
        {SkipReason::NoIdentifier, 1}}},
      {"heliports only", {.airportTypes = {"heliport"}}, {"HEL"}, {{SkipReason::Type, 8}}},
  };
  TempDir dir;
  WriteBytes(dir / "airports.csv", Airports(airports));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult result = ReadOurAirports(dir.path(), c.options);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(Idents(result.airports), c.idents);
    // Reasons a case does not list stay at zero, so the comparison also fails if a row is skipped
    // for an unexpected reason.
    FileTally expected;
    for (const auto& [reason, n] : c.skipped) expected.skipped[static_cast<size_t>(reason)] = n;
    EXPECT_EQ(result.summary.airports.skipped, expected.skipped);
    EXPECT_EQ(result.summary.airports.read, 9);
    ExpectTallyAddsUp(result.summary.airports);
  }
}

TEST(OurAirportsTest, TheLongestOpenRunwayAndThePreferredFrequencies) {
  TempDir dir;
  WriteBytes(dir / "airports.csv",
             Airports({{.ident = "KAAA", .local = "AAA"}, {.ident = "KBBB", .local = "BBB"}}));
  // KAAA's 9000 ft runway is closed and drops out, the two of 4000 ft tie and the first listed
  // wins, and H1 without a length loses to both. KBBB has nothing but a strip without a length,
  // which is then still taken.
  WriteBytes(dir / "runways.csv", std::string(kRunwayHeader) +
                                      "1,1,\"KAAA\",9000,75,\"ASP\",1,1,\"16\",\"34\"\n"  // closed
                                      "2,1,\"KAAA\",4000,75,\"ASP\",1,0,\"09\",\"27\"\n"
                                      "3,1,\"KAAA\",4000,75,\"ASP\",1,0,\"13\",\"31\"\n"  // a tie
                                      "4,1,\"KAAA\",,75,\"ASP\",1,0,\"H1\",\n"
                                      "5,2,\"KBBB\",,75,\"TURF\",0,0,\"N\",\"S\"\n");
  // UNIC wins over CTAF and ATIS over D-ATIS whatever the order of the rows. Within one type the
  // first usable row wins: the tower at 23.66 is passed over, and 118.3 comes before 120.6.
  WriteBytes(dir / "airport-frequencies.csv",
             std::string(kFrequencyHeader) +
                 "1,1,\"KAAA\",\"CTAF\",\"CTAF\",122.8\n"
                 "2,1,\"KAAA\",\"UNIC\",\"UNICOM\",122.95\n"
                 "3,1,\"KAAA\",\"CTAF\",\"CTAF\",122.7\n"
                 "4,1,\"KAAA\",\"D-ATIS\",\"D-ATIS\",135.0\n"
                 "5,1,\"KAAA\",\"ATIS\",\"ATIS\",118.275\n"
                 "6,1,\"KAAA\",\"TWR\",\"TWR\",23.66\n"
                 "7,1,\"KAAA\",\"TWR\",\"TWR\",118.3\n"
                 "8,1,\"KAAA\",\"TWR\",\"TWR\",120.6\n"
                 "9,2,\"KBBB\",\"CTAF\",\"CTAF\",abc\n"
                 "10,2,\"KBBB\",\"CTAF\",\"CTAF\",122.9\n"
                 "11,9,\"KZZZ\",\"TWR\",\"TWR\",118.1\n");  // no such airport
  const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.airports.size(), 2u);
  using A = AirportRecord;
  const std::string& a = result.airports[0];
  EXPECT_EQ(FieldOf<A>(a, A::Runways), "09/27");
  EXPECT_EQ(FieldOf<A>(a, A::Unicom), "122.95");
  // 118.275 has seven characters and the field six, so the last decimal is cut, not rounded.
  EXPECT_EQ(FieldOf<A>(a, A::Atis), "118.27");
  EXPECT_EQ(FieldOf<A>(a, A::Tower), "118.3");
  const std::string& b = result.airports[1];
  EXPECT_EQ(FieldOf<A>(b, A::Runways), "N/S");
  // KBBB has no UNICOM, so its CTAF fills the field. The unreadable row before it does not stop
  // the next one from being used.
  EXPECT_EQ(FieldOf<A>(b, A::Unicom), "122.9");
  EXPECT_EQ(FieldOf<A>(b, A::Tower), "");
  // The abc frequency is the one problem. Neither an empty runway length nor a row for an airport
  // that is not in the file is reported.
  ASSERT_EQ(result.summary.problems.size(), 1u);
  EXPECT_EQ(result.summary.problems[0].file, "airport-frequencies.csv");
  EXPECT_EQ(result.summary.problems[0].line, 10);
}

// Rows cut from the published files (ids, references and idents as there, fewer columns):
// Williston Basin's ident in airports.csv is "US-0571", which a turf strip missing from the
// file also carries; Brunswick Executive's rows name it "KBXM", its ident "KNHZ".
TEST(OurAirportsTest, RunwaysAndFrequenciesFindTheirAirportByItsId) {
  TempDir dir;
  WriteBytes(dir / "airports.csv",
             Airports({{.id = "324440", .ident = "US-0571", .local = "XWA"},
                       {.id = "3729", .ident = "KNHZ", .gps = "KBXM", .local = "BXM"},
                       {.id = "3376", .ident = "KALW", .local = "ALW"}}));
  // The reference decides, not the ident. The first row names KXWA but refers to 324440 and
  // belongs to XWA. The second names US-0571, XWA's own ident, but refers to 8623, which no
  // airport here has, so it must be dropped and not matched by ident.
  WriteBytes(dir / "runways.csv",
             std::string(kRunwayHeader) +
                 "332440,324440,\"KXWA\",7503,150,\"CON\",1,0,\"14\",\"32\"\n"
                 "256292,8623,\"US-0571\",1200,100,\"TURF-F\",0,0,\"15\",\"33\"\n"
                 "245893,3729,\"KBXM\",8000,200,\"ASP\",1,0,\"01R\",\"19L\"\n"
                 // Without a reference (a file cut by hand): by airport_ident.
                 "241115,,\"KALW\",6527,150,\"ASP\",1,0,\"02\",\"20\"\n");
  // 3729 finds BXM although the row says KBXM and the airport's ident is KNHZ.
  WriteBytes(dir / "airport-frequencies.csv", std::string(kFrequencyHeader) +
                                                  "71300,3729,\"KBXM\",\"TWR\",\"TWR\",119.6\n" +
                                                  "9,8623,\"US-0571\",\"CTAF\",\"CTAF\",122.9\n");
  const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(result.error, "");
  using A = AirportRecord;
  ASSERT_EQ(Idents(result.airports), (std::vector<std::string>{"XWA", "BXM", "ALW"}));
  EXPECT_EQ(FieldOf<A>(result.airports[0], A::Runways), "14/32");
  EXPECT_EQ(FieldOf<A>(result.airports[0], A::Unicom), "") << "the strip's CTAF";
  // airportDetails runs parallel to airports: the same index means the same airport. The single
  // runway shows that the strip was kept out of the details too, not just out of the record.
  ASSERT_EQ(result.airportDetails[0].runways.size(), 1u);
  EXPECT_EQ(result.airportDetails[0].runways[0].surface, "CON");
  EXPECT_TRUE(result.airportDetails[0].frequencies.empty());
  EXPECT_EQ(FieldOf<A>(result.airports[1], A::Runways), "01R/19L");
  EXPECT_EQ(FieldOf<A>(result.airports[1], A::Tower), "119.6");
  EXPECT_EQ(FieldOf<A>(result.airports[2], A::Runways), "02/20");

  // A file without ids joins by ident alone.
  std::string noIds =
      "\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\","
      "\"elevation_ft\",\"iso_country\",\"iso_region\",\"local_code\"\n"
      "\"KALW\",\"small_airport\",\"Walla Walla\",46.09,-118.28,1194,\"US\","
      "\"US-WA\",\"ALW\"\n";
  WriteBytes(dir / "airports.csv", noIds);
  // This row does carry a reference, 3376, but with no id column in airports.csv there is nothing
  // to match it with, so the ident has to serve.
  WriteBytes(dir / "runways.csv", std::string(kRunwayHeader) +
                                      "241115,3376,\"KALW\",6527,150,\"ASP\",1,0,\"02\",\"20\"\n");
  const ImportResult plain = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(plain.airports.size(), 1u);
  EXPECT_EQ(FieldOf<A>(plain.airports[0], A::Runways), "02/20");
}

TEST(OurAirportsTest, WaterLanesFrequencyBandsAndTypeSpellings) {
  TempDir dir;
  WriteBytes(dir / "airports.csv",
             Airports({{.ident = "KSFF", .local = "SFF"},
                       {.ident = "KSEA", .name = "Lake Union", .local = "W55"},
                       {.ident = "KEDW", .local = "EDW"},
                       {.ident = "KABQ", .local = "ABQ"}}));
  // For KSFF the 6000 ft row is a water lane by the W of its ends and the 5000 ft row by its
  // surface, whatever the letter case. Both give way to the longest land runway, 04L/22R at 4500
  // ft.
  WriteBytes(dir / "runways.csv",
             std::string(kRunwayHeader) +
                 // A water lane longer than the land runway, by its ends and by its surface.
                 "1,1,\"KSFF\",6000,200,\"ASP\",0,0,\"3W\",\"21W\"\n"
                 "2,1,\"KSFF\",5000,200,\"Water\",0,0,\"05\",\"23\"\n"
                 "3,1,\"KSFF\",4500,150,\"ASP\",1,0,\"04L\",\"22R\"\n"
                 "4,1,\"KSFF\",2650,150,\"TURF\",0,0,\"NW\",\"SE\"\n"  // a compass end is no W
                 // A seaplane base with water lanes only: the longest of them.
                 "5,2,\"KSEA\",5000,200,\"WATER\",0,0,\"16W\",\"34W\"\n"
                 "6,2,\"KSEA\",3000,200,\"WATER\",0,0,\"07W\",\"25W\"\n");
  // KEDW tries the limits of the band: three rows fall outside it and 136.975 is still inside.
  // KABQ spells its types UNICOM and TOWER, which must count the same as UNIC and TWR.
  WriteBytes(dir / "airport-frequencies.csv",
             std::string(kFrequencyHeader) +
                 "1,3,\"KEDW\",\"ATIS\",\"ATIS\",26.99\n"     // a slip: no band
                 "2,3,\"KEDW\",\"TWR\",\"TWR\",236.6\n"       // military UHF
                 "3,3,\"KEDW\",\"UNIC\",\"UNICOM\",117.95\n"  // below 118.000
                 "4,3,\"KEDW\",\"CTAF\",\"CTAF\",136.975\n"   // the band's top edge
                 "5,4,\"KABQ\",\"UNICOM\",\"UNICOM\",122.95\n"
                 "6,4,\"KABQ\",\"TOWER\",\"TOWER\",118.0\n"
                 "7,4,\"KABQ\",\"ATIS\",\"ATIS\",118.1\n");
  // Two values on each side of the limits: 107.95 MHz is out and 117.95 in for the VOR types, 189
  // kHz is out and 1750 in for an NDB.
  WriteBytes(dir / "navaids.csv",
             std::string(kNavaidHeader) +
                 "1,\"AAA\",\"A\",\"VOR\",107950,47.1,-122.1,\"US\",\n"  // below 108.00
                 "2,\"BBB\",\"B\",\"VORTAC\",117950,47.2,-122.2,\"US\",\n"
                 "3,\"CC\",\"C\",\"NDB\",189,47.3,-122.3,\"US\",\n"
                 "4,\"DD\",\"D\",\"NDB\",1750,47.4,-122.4,\"US\",\n");
  const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(result.error, "");
  using A = AirportRecord;
  ASSERT_EQ(result.airports.size(), 4u);
  EXPECT_EQ(FieldOf<A>(result.airports[0], A::Runways), "04L/22R");
  // With no land runway at all, the longest water lane is used, 5000 ft over 3000.
  EXPECT_EQ(FieldOf<A>(result.airports[1], A::Runways), "16W/34W");
  const std::string& edw = result.airports[2];
  EXPECT_EQ(FieldOf<A>(edw, A::Atis), "");
  EXPECT_EQ(FieldOf<A>(edw, A::Tower), "");
  EXPECT_EQ(FieldOf<A>(edw, A::Unicom), "136.97");  // CTAF in the band, cut to 6
  const std::string& abq = result.airports[3];
  EXPECT_EQ(FieldOf<A>(abq, A::Unicom), "122.95");
  EXPECT_EQ(FieldOf<A>(abq, A::Tower), "118.0");
  // The database keeps every row, in the band or not.
  ASSERT_EQ(result.airportDetails[2].frequencies.size(), 4u);
  // Details keep the order of the file, so index 1 is the military tower row, whose frequency the
  // record leaves blank.
  EXPECT_DOUBLE_EQ(result.airportDetails[2].frequencies[1].mhz, 236.6);
  EXPECT_EQ(result.airportDetails[0].runways.size(), 4u);

  using W = WaypointRecord;
  // A navaid whose frequency is out of band is still imported; just its frequency field stays
  // blank.
  ASSERT_EQ(result.waypoints.size(), 4u);
  EXPECT_EQ(FieldOf<W>(result.waypoints[0], W::Freq), "");
  EXPECT_EQ(FieldOf<W>(result.waypoints[1], W::Freq), "117.95");
  EXPECT_EQ(FieldOf<W>(result.waypoints[2], W::Freq), "");
  EXPECT_EQ(FieldOf<W>(result.waypoints[3], W::Freq), "1750");
  // The details hold the frequency as published, including the 189 kHz that the record leaves out.
  EXPECT_EQ(result.waypointDetails[2].navaid->frequencyKhz, 189.0);
}

TEST(OurAirportsTest, ANavaidTakesTheStateOfItsAirportOrTheNearestOne) {
  TempDir dir;
  WriteBytes(
      dir / "airports.csv",
      Airports(
          {{.ident = "KPDX", .lat = "45.59", .lon = "-122.60", .region = "US-OR", .local = "PDX"},
           {.ident = "KVUO", .lat = "45.62", .lon = "-122.66", .local = "VUO"},
           // a heliport is not imported, but still names its state
           {.ident = "KHEL",
            .type = "heliport",
            .lat = "40",
            .lon = "-100",
            .region = "US-NE",
            .local = "HEL"},
           {.ident = "CYVR",
            .lat = "49.19",
            .lon = "-123.18",
            .country = "CA",
            .region = "CA-BC",
            .gps = "CYVR"}}));
  // BTG lies about 0.14 degrees from KVUO and 0.16 from KPDX, so it becomes WA; LAB is nearer to
  // KPDX and becomes OR. HHH takes the state of the airport it names. BLI skips the nearer CYVR
  // for KVUO, over three degrees away. MX1 has no airport of its own country and falls back to the
  // country code.
  WriteBytes(dir / "navaids.csv",
             std::string(kNavaidHeader) +
                 "1,\"BTG\",\"Battle Ground\",\"VORTAC\",116600,45.7478,-122.592,\"US\",\n"
                 "2,\"LAB\",\"Laddie\",\"NDB\",332,45.56,-122.55,\"US\",\n"
                 "3,\"HHH\",\"Heli\",\"VOR\",110000,40.1,-100.1,\"US\",\"KHEL\"\n"
                 // the nearest airport is Canadian: only one of its own country counts
                 "4,\"BLI\",\"Bellingham\",\"VORTAC\",113000,48.9,-122.5,\"US\",\n"
                 "5,\"YVR\",\"Vancouver\",\"VORTAC\",115900,49.08,-123.15,\"CA\",\n"
                 "6,\"MX1\",\"Tijuana\",\"VOR\",116500,32.5,-116.9,\"MX\",\n"
                 "7,\"ZZZ\",\"Nowhere\",\"VOR\",116500,10.0,-150.0,\"US\",\n");
  const ImportResult result = ReadOurAirports(dir.path(), ImportOptions{});
  ASSERT_EQ(result.error, "");
  std::vector<std::string> states;
  for (const std::string& r : result.waypoints)
    states.push_back(FieldOf<WaypointRecord>(r, WaypointRecord::Ident) + " " +
                     FieldOf<WaypointRecord>(r, WaypointRecord::State));
  // ZZZ is a US navaid more than 35 degrees of latitude from any airport listed, and gets US
  // instead of a state. The search for the nearest airport therefore has a limit to its distance.
  EXPECT_EQ(states, (std::vector<std::string>{"BTG WA", "LAB OR", "HHH NE", "BLI WA", "YVR BC",
                                              "MX1 MX", "ZZZ US"}));
}

TEST(OurAirportsTest, BoxesAndListsFromTheCommandLine) {
  std::string error;
  // The order is north, south, west, east. West longitudes are kept as positive numbers, and a
  // minus sign is accepted for them: -125 and 125 mean the same.
  const auto box = ParseBox("49, 45,-125,116", error);
  ASSERT_TRUE(box.has_value()) << error;
  EXPECT_EQ(box->north, 49);
  EXPECT_EQ(box->south, 45);
  EXPECT_EQ(box->west, 125);
  EXPECT_EQ(box->east, 116);
  // The rejects are, in turn: nothing, too few and too many numbers, a field that is no number,
  // north below south, west below east, a latitude over 90, a longitude over 180, a negative
  // south, and an empty field.
  for (const char* bad :
       {"", "49,45,125", "49,45,125,116,1", "49,45,x,116", "45,49,125,116", "49,45,116,125",
        "91,45,125,116", "49,45,181,116", "49,-1,125,116", "49,,45,125,116"}) {
    SCOPED_TRACE(bad);
    // The string is shared by all passes; without clearing it, a message left from the pass before
    // would satisfy the check below.
    error.clear();
    EXPECT_FALSE(ParseBox(bad, error).has_value());
    EXPECT_FALSE(error.empty());
  }
  // Blanks around an entry are trimmed and empty entries dropped, unlike in ParseBox, where an
  // empty field is an error. The flag turns on upper case, which state codes need; type names keep
  // their case.
  EXPECT_EQ(SplitList(" wa, or ,,id", true), (std::vector<std::string>{"WA", "OR", "ID"}));
  EXPECT_EQ(SplitList("small_airport", false), (std::vector<std::string>{"small_airport"}));
}

}  // namespace
}  // namespace skyplot
