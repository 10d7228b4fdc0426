// The demo installation shipped in demo/: the configuration, the selected aircraft, the
// welcome text and the two facility files imported from public airport data. The bytes are
// read here directly, so a broken conversion or a file damaged by a line-end conversion is
// caught without relying on the program's own readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ImportCommand.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

constexpr std::size_t kWaypointLength = 43;
constexpr std::size_t kAirportLength = 67;
// Records the pilot can still add before the demo record limit is reached.
constexpr long kRoomForThePilot = 500;

std::string DemoFile(const std::string& name) {
  const std::string path = std::string(SKYPLOT_SOURCE_DIR) + "/demo/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits a text file into its lines; every line must end in CR LF and hold no other CR or LF.
std::vector<std::string> CrLfLines(const std::string& bytes, const std::string& what) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t cr = bytes.find('\r', start);
    if (cr == std::string::npos || cr + 1 >= bytes.size() || bytes[cr + 1] != '\n') {
      ADD_FAILURE() << what << ": line " << lines.size() + 1 << " does not end in CR LF";
      break;
    }
    std::string line = bytes.substr(start, cr - start);
    EXPECT_EQ(line.find('\n'), std::string::npos)
        << what << ": bare LF in line " << lines.size() + 1;
    lines.push_back(line);
    start = cr + 2;
  }
  return lines;
}

bool IsPrintableAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// A number as the program writes it into a text file: sign position, digits (an optional
// point), one trailing space. Returns false for anything else.
bool PlainNumber(const std::string& line, double& value) {
  if (line.size() < 3 || (line[0] != ' ' && line[0] != '-') || line.back() != ' ') return false;
  const std::string digits = line.substr(1, line.size() - 2);
  if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string::npos) return false;
  if (std::count(digits.begin(), digits.end(), '.') > 1 || digits.back() == '.') return false;
  value = std::atof(digits.c_str()) * (line[0] == '-' ? -1 : 1);
  return true;
}

std::string Trimmed(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// DD-MM.T (2 degree digits) or DDD-MM.T (3), minutes below 60. Gives the position in minutes.
bool LatLonMinutes(const std::string& field, std::size_t degreeDigits, double& minutes) {
  if (field.size() != degreeDigits + 5 || field[degreeDigits] != '-' ||
      field[degreeDigits + 3] != '.')
    return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (i == degreeDigits || i == degreeDigits + 3) continue;
    if (!std::isdigit(static_cast<unsigned char>(field[i]))) return false;
  }
  const int degrees = std::atoi(field.substr(0, degreeDigits).c_str());
  const double mm = std::atof(field.substr(degreeDigits + 1).c_str());
  if (mm >= 60.0) return false;
  minutes = degrees * 60.0 + mm;
  return true;
}

struct Facility {
  std::string name, state, ident, lat, lon, rest;
};

// Cuts a record file into records; every record must be whole.
std::vector<Facility> Records(const std::string& bytes, std::size_t length,
                              const std::string& what) {
  EXPECT_EQ(bytes.size() % length, 0u) << what << " is not a whole number of records";
  std::vector<Facility> out;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    const std::string r = bytes.substr(at, length);
    out.push_back({r.substr(0, 16), r.substr(16, 2), r.substr(18, 4), r.substr(22, 7),
                   r.substr(29, 8), r.substr(37)});
  }
  return out;
}

long MaxRecordsOfDemo() {
  const std::vector<std::string> lines = CrLfLines(DemoFile("INIT.DAT"), "INIT.DAT");
  double value = 0;
  if (lines.empty() || !PlainNumber(lines[0], value)) return 0;
  return static_cast<long>(value);
}

TEST(DemoDataTest, InitDatHasTheLayoutTheProgramReadsAndWrites) {
  const std::vector<std::string> lines = CrLfLines(DemoFile("INIT.DAT"), "INIT.DAT");
  ASSERT_EQ(lines.size(), 103u);
  double maxRecords = 0;
  ASSERT_TRUE(PlainNumber(lines[0], maxRecords)) << "line 1: [" << lines[0] << "]";
  EXPECT_GE(maxRecords, 1);
  EXPECT_LE(maxRecords, 32000);  // the initialization menu's cap
  EXPECT_EQ(lines[1], "") << "the data drive is the installation folder";

  std::set<std::string> speedUnits, fuelUnits;
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("aircraft " + std::to_string(n));
    const std::size_t first = 2 + 5 * static_cast<std::size_t>(n - 1);
    const std::string& name = lines[first];
    double tas = -1, flow = -1;
    ASSERT_TRUE(PlainNumber(lines[first + 1], tas)) << "[" << lines[first + 1] << "]";
    ASSERT_TRUE(PlainNumber(lines[first + 3], flow)) << "[" << lines[first + 3] << "]";
    const std::string& speedUnit = lines[first + 2];
    const std::string& fuelUnit = lines[first + 4];
    if (name.empty()) {
      // An entry never filled in: empty line, 0, empty line, 0, empty line.
      EXPECT_EQ(lines[first + 1], " 0 ");
      EXPECT_EQ(speedUnit, "");
      EXPECT_EQ(lines[first + 3], " 0 ");
      EXPECT_EQ(fuelUnit, "");
      continue;
    }
    EXPECT_LE(name.size(), 15u) << "the initialization menu takes 15 characters";
    EXPECT_TRUE(IsPrintableAscii(name));
    EXPECT_TRUE(speedUnit == "mph" || speedUnit == "knots") << speedUnit;
    EXPECT_TRUE(fuelUnit == "gph" || fuelUnit == "pph") << fuelUnit;
    EXPECT_EQ(tas, std::floor(tas)) << "the airspeed is an integer";
    // Light aircraft: between a trainer's 90 and a light twin's 230 (in either unit), and a
    // fuel flow from 5 gallons to 200 pounds an hour.
    EXPECT_GE(tas, 80);
    EXPECT_LE(tas, 260);
    EXPECT_GE(flow, 5);
    EXPECT_LE(flow, fuelUnit == "gph" ? 40 : 200);
    speedUnits.insert(speedUnit);
    fuelUnits.insert(fuelUnit);
  }
  EXPECT_EQ(speedUnits, (std::set<std::string>{"knots", "mph"})) << "both speed units shipped";
  EXPECT_EQ(fuelUnits, (std::set<std::string>{"gph", "pph"})) << "both fuel units shipped";
  EXPECT_FALSE(lines[2].empty()) << "aircraft 1, the one PLANE.DAT selects, is filled in";
  // Foreground 0 at column 1, background 7 in the next 14-column print zone (column 15).
  EXPECT_EQ(lines[102], " 0 " + std::string(11, ' ') + " 7 ");
  EXPECT_EQ(lines[102].substr(14), " 7 ") << "background from column 15";
}

TEST(DemoDataTest, PlaneDatSelectsAircraftOne) {
  EXPECT_EQ(DemoFile("PLANE.DAT"), " 1 \r\n");
}

TEST(DemoDataTest, DisclaimerFitsBetweenTheWelcomeLinesAndThePrompt) {
  const std::vector<std::string> lines = CrLfLines(DemoFile("DISCLAIM.ASC"), "DISCLAIM.ASC");
  // The welcome screen writes it from row 3 on; row 25 holds "Press <ENTER> to continue", and
  // a line ended on row 25 would scroll the screen.
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 22u);
  std::string all;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 79u) << "[" << line << "] would wrap";
    EXPECT_TRUE(IsPrintableAscii(line)) << "[" << line << "]";
    all += line + " ";
  }
  EXPECT_NE(all.find("charts"), std::string::npos);
  EXPECT_NE(all.find("judgement"), std::string::npos);
}

// The fields every facility record shares, checked for both files.
void ExpectSoundRecords(const std::vector<Facility>& records, const std::string& what) {
  std::set<std::string> places;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Facility& f = records[i];
    SCOPED_TRACE(what + " record " + std::to_string(i + 1) + " [" + f.name + f.state + f.ident +
                 f.lat + f.lon + f.rest + "]");
    const std::string all = f.name + f.state + f.ident + f.lat + f.lon + f.rest;
    ASSERT_TRUE(IsPrintableAscii(all)) << "no zero bytes, no line ends, nothing above 126";
    EXPECT_NE(f.name.substr(0, 4), "    ") << "a name of four blanks marks a free record";
    EXPECT_EQ(f.name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
        << "names in capitals";
    EXPECT_TRUE(f.state == "WA" || f.state == "OR" || f.state == "ID") << f.state;
    const std::string ident = Trimmed(f.ident);
    EXPECT_GE(ident.size(), 1u);
    EXPECT_EQ(ident.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_TRUE(places.insert(ident + f.lat + f.lon).second) << "the same facility twice";
    double lat = 0, lon = 0;
    ASSERT_TRUE(LatLonMinutes(f.lat, 2, lat));
    ASSERT_TRUE(LatLonMinutes(f.lon, 3, lon));
    // Washington, Oregon and Idaho, and the navaids near their borders.
    EXPECT_GE(lat, 41.0 * 60.0);
    EXPECT_LE(lat, 49.5 * 60.0);
    EXPECT_GE(lon, 110.5 * 60.0);
    EXPECT_LE(lon, 125.5 * 60.0);
  }
}

// A frequency field: digits, at most one point, left-aligned in its 6 characters.
bool FrequencyField(const std::string& field, double& value) {
  const std::string text = Trimmed(field);
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text.front() == '.' || text.back() == '.' ||
      field.find(' ') < text.size())
    return false;
  value = std::atof(text.c_str());
  return true;
}

TEST(DemoDataTest, FacilityFilesAreWholeSoundRecordsWithinTheRecordLimit) {
  const long maxRecords = MaxRecordsOfDemo();
  const std::vector<Facility> airports =
      Records(DemoFile("AIRPORT.DAT"), kAirportLength, "AIRPORT.DAT");
  const std::vector<Facility> waypoints =
      Records(DemoFile("SKYPLOT.DAT"), kWaypointLength, "SKYPLOT.DAT");
  ASSERT_GE(airports.size(), 40u) << "the Northwest's larger airports";
  ASSERT_GE(waypoints.size(), 80u) << "and its VORs and NDBs";
  EXPECT_LE(static_cast<long>(airports.size()) + kRoomForThePilot, maxRecords);
  EXPECT_LE(static_cast<long>(waypoints.size()) + kRoomForThePilot, maxRecords);
  ExpectSoundRecords(airports, "AIRPORT.DAT");
  ExpectSoundRecords(waypoints, "SKYPLOT.DAT");

  for (const Facility& a : airports) {
    SCOPED_TRACE(a.ident);
    const std::string elevation = Trimmed(a.rest.substr(0, 4));
    EXPECT_EQ(elevation.find_first_not_of("-0123456789"), std::string::npos) << elevation;
    // Every airport here has a runway: "16L/34R", or one end alone.
    const std::string runway = Trimmed(a.rest.substr(4, 8));
    EXPECT_FALSE(runway.empty());
    EXPECT_EQ(runway.find_first_not_of("0123456789LRCW/"), std::string::npos) << runway;
    // UNICOM, tower and ATIS: blank, or a frequency in MHz.
    for (std::size_t at = 12; at < 30; at += 6) {
      const std::string field = a.rest.substr(at, 6);
      double mhz = 0;
      if (Trimmed(field).empty()) continue;
      EXPECT_TRUE(FrequencyField(field, mhz)) << "[" << field << "]";
      EXPECT_GT(mhz, 0) << field;
    }
  }
  // A VOR in the VHF band of 108 to 118 MHz, an NDB on 190 to 1750 kHz.
  for (const Facility& w : waypoints) {
    SCOPED_TRACE(w.ident);
    double frequency = 0;
    ASSERT_TRUE(FrequencyField(w.rest, frequency)) << "[" << w.rest << "]";
    const bool ndb = w.rest.find('.') == std::string::npos;
    EXPECT_GE(frequency, ndb ? 190 : 108);
    EXPECT_LE(frequency, ndb ? 1750 : 118);
  }
}

TEST(DemoDataTest, KnownFacilitiesSitWhereTheChartsPutThem) {
  struct Case {
    const char* file;
    const char* ident;
    const char* state;
    int latDeg;
    double latMin;
    int lonDeg;
    double lonMin;
    const char* rest;  // the fields after the position, as far as given
  } cases[] = {
      // Published reference points (degrees, minutes), field elevations and frequencies.
      {"AIRPORT.DAT", "SEA", "WA", 47, 26.9, 122, 18.6, "433 16L/34R 122.95119.9 "},
      {"AIRPORT.DAT", "PDX", "OR", 45, 35.3, 122, 35.9, "31  10R/28L 122.95118.7 "},
      {"AIRPORT.DAT", "BOI", "ID", 43, 33.9, 116, 13.4, "2871"},
      {"AIRPORT.DAT", "GEG", "WA", 47, 37.2, 117, 32.0, "2376"},
      {"SKYPLOT.DAT", "SEA", "WA", 47, 26.1, 122, 18.6, "116.8 "},     // the Seattle VORTAC
      {"SKYPLOT.DAT", "OLM", "WA", 46, 58.3, 122, 54.1, "113.4 "},     // Olympia VORTAC
      {"SKYPLOT.DAT", "BTG", nullptr, 45, 44.9, 122, 35.5, "116.6 "},  // Battle Ground VORTAC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.ident);
    const bool airport = std::string(c.file) == "AIRPORT.DAT";
    const std::vector<Facility> records =
        Records(DemoFile(c.file), airport ? kAirportLength : kWaypointLength, c.file);
    const Facility* f = nullptr;
    for (const Facility& r : records)
      if (Trimmed(r.ident) == c.ident) f = &r;
    ASSERT_NE(f, nullptr);
    // Battle Ground lies in Washington, but takes the state of the nearest airport the
    // excerpt knows, Portland's.
    if (c.state != nullptr) {
      EXPECT_EQ(f->state, c.state);
    }
    double lat = 0, lon = 0;
    ASSERT_TRUE(LatLonMinutes(f->lat, 2, lat)) << f->lat;
    ASSERT_TRUE(LatLonMinutes(f->lon, 3, lon)) << f->lon;
    // Within a fifth of a minute of the published point.
    EXPECT_NEAR(lat, c.latDeg * 60 + c.latMin, 0.2) << f->lat;
    EXPECT_NEAR(lon, c.lonDeg * 60 + c.lonMin, 0.2) << f->lon;
    EXPECT_EQ(f->rest.substr(0, std::string(c.rest).size()), c.rest);
  }
}

TEST(DemoDataTest, PhoneNumbersForEveryStateOfTheAirports) {
  // Every state of AIRPORT.DAT has at least one PHONE.DAT line: its two letters, then text.
  const std::vector<std::string> lines = CrLfLines(DemoFile("PHONE.DAT"), "PHONE.DAT");
  std::map<std::string, int> perState;
  for (const std::string& line : lines) {
    ASSERT_GT(line.size(), 2u) << line;
    EXPECT_TRUE(IsPrintableAscii(line)) << line;
    ++perState[line.substr(0, 2)];
  }
  for (const Facility& a : Records(DemoFile("AIRPORT.DAT"), kAirportLength, "AIRPORT.DAT"))
    EXPECT_GE(perState[a.state], 1) << "no phone line for " << a.state;
}

TEST(DemoDataTest, TheSavedReturnTripNamesItsVors) {
  // PDXSEA.FIL: the count, then the SKYPLOT.DAT records of Battle Ground and Olympia, as
  // plain numbers.
  const std::vector<std::string> lines = CrLfLines(DemoFile("PDXSEA.FIL"), "PDXSEA.FIL");
  const std::vector<Facility> waypoints =
      Records(DemoFile("SKYPLOT.DAT"), kWaypointLength, "SKYPLOT.DAT");
  ASSERT_EQ(lines.size(), 3u);
  double value = 0;
  ASSERT_TRUE(PlainNumber(lines[0], value));
  EXPECT_EQ(value, 2);
  const char* idents[] = {"BTG ", "OLM "};
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(PlainNumber(lines[i + 1], value)) << lines[i + 1];
    const auto record = static_cast<size_t>(value);
    ASSERT_GE(record, 1u);
    ASSERT_LE(record, waypoints.size());
    EXPECT_EQ(waypoints[record - 1].ident, idents[i]);
  }
}

#if SKYPLOT_EXCHANGE
// The demo's facility files are what tools/make_demo.sh makes: the import of the committed
// excerpt into an installation with the demo's INIT.DAT.
TEST(DemoDataTest, TheDemoIsAFreshImportOfItsExcerpt) {
  testing::TempDir folder;
  testing::WriteBytes(folder / "INIT.DAT", DemoFile("INIT.DAT"));
  ImportRequest request;
  request.installation = folder.path();
  request.folder = std::string(SKYPLOT_SOURCE_DIR) + "/data/ourairports";
  request.options.states = {"WA", "OR", "ID"};
  std::ostringstream out, err;
  ASSERT_EQ(RunImport(request, out, err), 0) << err.str();
  for (const char* name :
       {"AIRPORT.DAT", "SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(testing::ReadBytes(folder / name) == DemoFile(name))
        << "run tools/make_demo.sh and commit what it makes";
  }
}
#endif

}  // namespace
}  // namespace skyplot
