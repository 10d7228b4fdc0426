// DETAILS.DB written from plain structs and read back through the read API, and every kind
// of file that is not one of ours told in one line. The foreign files are made with SQLite's
// own API here, not with the writer under test.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "stores/FacilityDatabase.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// An airport with nearly every field filled, so that a column dropped or swapped on the way
// through the file can show. Its navaid is left unset, and the read-back must leave it unset too.
FacilityDetails BoeingField() {
  FacilityDetails f;
  f.kind = FacilityKind::Airport;
  f.record = 7;
  f.sourceId = "3422";
  f.ident = "BFI";
  f.icao = "KBFI";
  f.iata = "BFI";
  f.localCode = "BFI";
  f.gpsCode = "KBFI";
  f.sourceIdent = "KBFI";
  f.name = "Boeing Field King County International Airport";
  f.type = "medium_airport";
  f.lat = 47.529999;
  f.lon = -122.302002;
  f.elevationFeet = 21;
  f.municipality = "Seattle";
  f.region = "US-WA";
  f.country = "US";
  // 67 bytes is the length of an airport record. The bytes are compared as one string, so their
  // content need not be a real record.
  f.recordBytes = std::string(67, 'x');
  // The second runway leaves both headings and the width without a value, so that absent numbers
  // make the round trip beside present ones.
  f.runways = {{"14R", "32L", 135.0, 315.0, 10007.0, 200.0, "ASP", true, false},
               {"14L", "32R", std::nullopt, std::nullopt, 3709.0, std::nullopt, "", false, true}};
  // Two entries share the type TWR, so only description and frequency tell them apart. The test
  // reads them by position, which holds only if the stored order is kept.
  f.frequencies = {{"TWR", "TWR", 118.3}, {"TWR", "TWR 2", 120.6}, {"GND", "GND", 121.9}};
  return f;
}

FacilityDetails Ellensburg() {
  FacilityDetails f;
  f.kind = FacilityKind::Waypoint;
  f.record = 7;  // the same number as the airport: the kinds keep their own numbers
  f.sourceId = "87724";
  f.ident = "ELN";
  f.sourceIdent = "ELN";
  f.name = "Ellensburg";
  f.type = "VORTAC";
  f.lat = 47.0243;
  f.lon = -120.458;
  f.withdrawn = true;
  // The navaid frequency is in kHz, 117900.0 being 117.9 MHz, whereas the airport frequencies
  // above are in MHz.
  f.navaid = NavaidDetails{"VORTAC", 117900.0, "126X", 21.001, 17.046, "HIGH", ""};
  return f;
}

// The airport stands first and the waypoint second; the check of ReadAllDetails relies on that
// order.
DetailsContent Example() {
  DetailsContent content;
  content.facilities = {BoeingField(), Ellensburg()};
  content.provenance = {"2027-01-03T10:00:00Z",
                        "/data/ourairports",
                        {{"airports.csv", 1084436, "6c1f", "2026-08-22T04:00:00Z"},
                         {"navaids.csv", 12, "57fb", "2026-08-22T04:00:01Z"}}};
  return content;
}

TEST(FacilityDatabaseTest, WhatIsWrittenReadsBackByRecordAndByAnyCode) {
  TempDir dir;
  WriteBytes(DetailsPath(dir.path()), DetailsDatabaseBytes(Example()));
  OpenedDetails opened = OpenDetails(DetailsPath(dir.path()));
  // Fatal on failure, because everything below dereferences the database.
  ASSERT_TRUE(opened.db) << opened.error;
  EXPECT_FALSE(opened.missing);

  const auto bfi = LookUpDetails(*opened.db, FacilityKind::Airport, 7);
  ASSERT_TRUE(bfi.has_value());
  const FacilityDetails expected = BoeingField();
  EXPECT_EQ(bfi->icao, "KBFI");
  EXPECT_EQ(bfi->name, expected.name);
  EXPECT_EQ(bfi->elevationFeet, 21.0);
  EXPECT_DOUBLE_EQ(bfi->lon, -122.302002);
  ASSERT_EQ(bfi->runways.size(), 2u);
  EXPECT_EQ(bfi->runways[0].lowIdent, "14R");
  EXPECT_EQ(bfi->runways[0].highHeading, 315.0);
  EXPECT_TRUE(bfi->runways[0].lighted);
  // A heading that was never given must come back as no value, not as 0, which would read as a
  // runway pointing north.
  EXPECT_EQ(bfi->runways[1].lowHeading, std::nullopt);
  EXPECT_TRUE(bfi->runways[1].closed);
  ASSERT_EQ(bfi->frequencies.size(), 3u);
  EXPECT_EQ(bfi->frequencies[1].description, "TWR 2");
  EXPECT_DOUBLE_EQ(bfi->frequencies[1].mhz, 120.6);
  EXPECT_FALSE(bfi->navaid.has_value());
  EXPECT_EQ(bfi->recordBytes, expected.recordBytes);

  // Record 7 again, now as a waypoint: the lookup must go by kind and number together, or it would
  // return the airport.
  const auto eln = LookUpDetails(*opened.db, FacilityKind::Waypoint, 7);
  ASSERT_TRUE(eln.has_value());
  ASSERT_TRUE(eln->navaid.has_value());
  EXPECT_EQ(eln->navaid->slavedVariation, 21.001);
  EXPECT_EQ(eln->navaid->dmeChannel, "126X");
  EXPECT_TRUE(eln->withdrawn);
  EXPECT_FALSE(LookUpDetails(*opened.db, FacilityKind::Airport, 8).has_value());

  // Every code in any case, blanks around it ignored; airports before waypoints.
  struct Case {
    const char* code;
    std::vector<std::pair<FacilityKind, int16_t>> found;
  };
  // One facility can hold the same code in several fields: BFI is its ident, IATA and local code,
  // yet " bfi " must give a single match, not three.
  const Case cases[] = {
      {"KBFI", {{FacilityKind::Airport, 7}}},
      {"kbfi", {{FacilityKind::Airport, 7}}},
      {" bfi ", {{FacilityKind::Airport, 7}}},
      {"eln", {{FacilityKind::Waypoint, 7}}},
      {"KSEA", {}},
      {"", {}},
      {"KBF", {}},  // whole codes only
  };
  for (const Case& c : cases) {
    std::vector<std::pair<FacilityKind, int16_t>> found;
    // Matches are reduced to kind and number pairs so that whole lists compare, order and
    // duplicates included.
    for (const CodeMatch& m : FindByCode(*opened.db, c.code)) found.emplace_back(m.kind, m.record);
    EXPECT_EQ(found, c.found) << c.code;
  }

  const Provenance p = ReadProvenance(*opened.db);
  EXPECT_EQ(p.importedAt, "2027-01-03T10:00:00Z");
  ASSERT_EQ(p.files.size(), 2u);
  EXPECT_EQ(p.files[0].name, "airports.csv");
  EXPECT_EQ(p.files[0].size, 1084436);
  EXPECT_EQ(p.files[1].newest, "2026-08-22T04:00:01Z");

  const DetailsContent all = ReadAllDetails(*opened.db);
  ASSERT_EQ(all.facilities.size(), 2u);
  EXPECT_EQ(all.facilities[0].runways.size(), 2u);
  EXPECT_EQ(all.facilities[1].navaid->frequencyKhz, 117900.0);
}

// An SQLite file made here with `sql`, as another program would leave one.
void MakeDatabase(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  // The handle is closed even when a step above failed, since those checks do not stop the
  // function. The file is then released before OpenDetails reads it.
  sqlite3_close(db);
}

TEST(FacilityDatabaseTest, AFileNotOursIsToldInOneLine) {
  TempDir dir;
  const auto path = DetailsPath(dir.path());

  // Nothing has been written yet. An absent file is reported by the flag alone with an empty
  // error, which keeps it apart from a file that is present but refused.
  OpenedDetails none = OpenDetails(path);
  EXPECT_TRUE(none.missing);
  EXPECT_FALSE(none.db);
  EXPECT_EQ(none.error, "");

  struct Case {
    const char* what;
    // Puts the file under test at the shared path. The lambdas capture by reference, so path, ours
    // and ourId must outlive the table.
    std::function<void()> make;
    const char* said;
  };
  const std::string ours = DetailsDatabaseBytes(Example());
  const std::string ourId =
      "PRAGMA application_id = " + std::to_string(kDetailsApplicationId) + ";";
  // SQLite takes a zero-length file for an empty database, so that case is refused for lacking our
  // id, not as damage. The last two databases carry the id and so get further: version 9 is
  // refused as newer, while version 1 is accepted and fails on its tables.
  const Case cases[] = {
      {"garbage", [&] { WriteBytes(path, std::string(5000, 'G')); }, "damaged or not"},
      {"cut short", [&] { WriteBytes(path, ours.substr(0, 2000)); }, "DETAILS.DB: "},
      {"empty", [&] { WriteBytes(path, ""); }, "not a facility database of this program"},
      {"another program's", [&] { MakeDatabase(path, "CREATE TABLE t(x);"); },
       "not a facility database of this program"},
      {"a newer layout", [&] { MakeDatabase(path, ourId + " PRAGMA user_version = 9;"); },
       "written by a newer version"},
      {"ours without its tables",
       [&] { MakeDatabase(path, ourId + " PRAGMA user_version = 1; CREATE TABLE facility(x);"); },
       "damaged or not a facility database"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "not a file"},
  };
  for (const Case& c : cases) {
    // Each case needs a clear path: SQLite would otherwise open the previous case's leftovers.
    // remove_all also copes with a folder or with nothing there.
    std::filesystem::remove_all(path);
    c.make();
    OpenedDetails opened = OpenDetails(path);
    EXPECT_FALSE(opened.db) << c.what;
    EXPECT_FALSE(opened.missing) << c.what;
    EXPECT_NE(opened.error.find(c.said), std::string::npos) << c.what << ": " << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << c.what;
    // Searching backwards from position 0 can match only at the start, so this demands the file
    // name as a prefix.
    EXPECT_EQ(opened.error.rfind("DETAILS.DB: ", 0), 0u) << c.what << ": " << opened.error;
  }
}

}  // namespace
}  // namespace skyplot
