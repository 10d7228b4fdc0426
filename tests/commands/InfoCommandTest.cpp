// `skyplot info` on an installation the committed excerpt was imported into: the json read
// with nlohmann's parser and held against the excerpt's CSV rows (quoted beside each check),
// the text within 80 columns, a record the pilot typed, unknown identifiers and a damaged
// database.
#include "commands/InfoCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commands/ExitStatus.h"
#include "commands/ImportCommand.h"
#include "stores/Installation.h"
#include "tests/commands/ImportFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

struct InfoPrinted {
  int status;
  std::string out, err;
};

InfoPrinted InfoOf(const fs::path& installation, std::vector<std::string> idents, bool json) {
  InfoRequest request;
  request.installation = installation;
  request.idents = std::move(idents);
  request.json = json;
  std::ostringstream out, err;
  const int status = RunInfo(request, out, err);
  return {status, out.str(), err.str()};
}

TEST(InfoCommandTest, JsonHoldsWhatTheCsvRowsSay) {
  ExcerptInstallation at;
  // KBFI by its ICAO code and BFI by the record's identifier name the same airport.
  const InfoPrinted icao = InfoOf(at.dir.path(), {"kbfi"}, true);
  ASSERT_EQ(icao.status, kExitDone) << icao.err;
  const InfoPrinted ident = InfoOf(at.dir.path(), {"BFI"}, true);
  EXPECT_EQ(icao.out, ident.out);
  const auto all = nlohmann::json::parse(icao.out);
  ASSERT_TRUE(all.is_array());
  ASSERT_EQ(all.size(), 1u);
  const auto& bfi = all[0];
  // 3401,"KBFI","medium_airport","Boeing Field King County International Airport",47.529999,
  // -122.302002,21,"NA","US","US-WA","Seattle","yes","KBFI","BFI","BFI",...
  EXPECT_EQ(bfi["kind"], "airport");
  EXPECT_EQ(bfi["fields"]["ident"], "BFI");
  EXPECT_EQ(bfi["source_id"], "3401");
  EXPECT_EQ(bfi["name"], "Boeing Field King County International Airport");
  EXPECT_EQ(bfi["codes"]["icao"], "KBFI");
  EXPECT_EQ(bfi["codes"]["iata"], "BFI");
  EXPECT_DOUBLE_EQ(bfi["latitude"].get<double>(), 47.529999);
  EXPECT_DOUBLE_EQ(bfi["longitude"].get<double>(), -122.302002);
  EXPECT_EQ(bfi["elevation_ft"], 21);
  // 244141,3401,"KBFI",3709,100,"ASP",1,0,"14L",...,140,250,"32R",...,320,375
  // 244140,3401,"KBFI",10007,200,"ASP",1,0,"14R",...,140,,"32L",...,320,887
  ASSERT_EQ(bfi["runways"].size(), 2u);
  const auto& first = bfi["runways"][0];
  EXPECT_EQ(first["le_ident"], "14L");
  EXPECT_EQ(first["he_ident"], "32R");
  EXPECT_TRUE(first["length_ft"].is_number());
  EXPECT_EQ(first["length_ft"], 3709);
  EXPECT_EQ(first["width_ft"], 100);
  EXPECT_EQ(first["le_heading"], 140);
  EXPECT_EQ(first["he_heading"], 320);
  EXPECT_EQ(first["surface"], "ASP");
  EXPECT_EQ(first["lighted"], true);
  EXPECT_EQ(bfi["runways"][1]["length_ft"], 10007);
  // Eight frequency rows, the second tower among them:
  // 298624,3401,"KBFI","TWR","BOEING TOWER (Rwy 14R/32L  & All IFR)",120.6
  ASSERT_EQ(bfi["frequencies"].size(), 8u);
  int towers = 0;
  for (const auto& f : bfi["frequencies"]) {
    EXPECT_TRUE(f["mhz"].is_number());
    if (f["type"] == "TWR") ++towers;
  }
  EXPECT_EQ(towers, 2);
  ASSERT_TRUE(bfi["source"]["files"].is_array());
  EXPECT_EQ(bfi["source"]["files"][0]["name"], "airports.csv");
  EXPECT_EQ(bfi["withdrawn"], false);

  // 87724,"Ellensburg_VORTAC_US","ELN","Ellensburg","VORTAC",117900,...,"126X",,,,21.001,
  // 17.046,"BOTH","HIGH",
  const auto eln = nlohmann::json::parse(InfoOf(at.dir.path(), {"eln"}, true).out);
  ASSERT_EQ(eln.size(), 1u);
  EXPECT_EQ(eln[0]["kind"], "waypoint");
  EXPECT_EQ(eln[0]["navaid"]["frequency_khz"], 117900);
  EXPECT_EQ(eln[0]["navaid"]["dme_channel"], "126X");
  EXPECT_DOUBLE_EQ(eln[0]["navaid"]["slaved_variation_deg"].get<double>(), 21.001);
  EXPECT_DOUBLE_EQ(eln[0]["navaid"]["magnetic_variation_deg"].get<double>(), 17.046);

  // SEA names the airport and the VORTAC: one object each, the airport first.
  const auto sea = nlohmann::json::parse(InfoOf(at.dir.path(), {"SEA"}, true).out);
  ASSERT_EQ(sea.size(), 2u);
  EXPECT_EQ(sea[0]["kind"], "airport");
  EXPECT_EQ(sea[1]["kind"], "waypoint");
}

TEST(InfoCommandTest, TextFitsTheScreenAndNamesTheSlavedVariation) {
  ExcerptInstallation at;
  const InfoPrinted run = InfoOf(at.dir.path(), {"KSEA", "ELN"}, false);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    size_t characters = 0;
    for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
  }
  EXPECT_NE(run.out.find("AIRPORT SEA  record"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Seattle–Tacoma International Airport"), std::string::npos);
  EXPECT_NE(run.out.find("slaved 21.0 E"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("CLOSED"), std::string::npos) << "KSEA's closed runway row";
}

TEST(InfoCommandTest, TypedRecordsUnknownIdentifiersAndADamagedDatabase) {
  ExcerptInstallation at;
  // A record the pilot typed: its fields alone.
  {
    KeyTables keys(500);
    FacilityStore store;
    store.Open(FacilityKind::Waypoint, at.dir.path(), keys);
    FacilityRecord home(FacilityKind::Waypoint);
    home.SetField(WaypointRecord::Name, "HOME");
    home.SetField(WaypointRecord::Ident, "HOME");
    home.SetField(WaypointRecord::Lat, "47-00.0");
    home.SetField(WaypointRecord::Lon, "122-00.0");
    store.Store(static_cast<int16_t>(store.RecordCount() + 1), home);
  }
  const auto home = nlohmann::json::parse(InfoOf(at.dir.path(), {"home"}, true).out);
  ASSERT_EQ(home.size(), 1u);
  EXPECT_EQ(home[0]["imported"], false);
  EXPECT_EQ(home[0]["fields"]["lat"], "47-00.0");
  EXPECT_FALSE(home[0].contains("runways"));

  const InfoPrinted unknown = InfoOf(at.dir.path(), {"ZZZZ", "BFI"}, false);
  EXPECT_EQ(unknown.status, kExitRefused);
  EXPECT_NE(unknown.err.find("no airport or waypoint \"ZZZZ\""), std::string::npos);
  EXPECT_NE(unknown.out.find("AIRPORT BFI"), std::string::npos) << "the others still printed";

  // A damaged database: one line, and the records still answer (not by ICAO code).
  WriteBytes(at.dir / "DETAILS.DB", "garbage, no database");
  const InfoPrinted damaged = InfoOf(at.dir.path(), {"BFI"}, false);
  EXPECT_EQ(damaged.status, kExitDone);
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << damaged.err;
  EXPECT_NE(damaged.err.find("DETAILS.DB"), std::string::npos);
  EXPECT_NE(damaged.out.find("AIRPORT BFI"), std::string::npos);
  EXPECT_EQ(InfoOf(at.dir.path(), {"KBFI"}, false).status, kExitRefused);
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
