// The FPL and NMEA exports name an imported airport by the ICAO code the facility database
// holds for it (panel GPS and EFB databases know KSEA, not SEA), and by the record's own
// identifier where there is none: an airport the pilot typed, or a database that cannot be
// read. The FPL is read back with pugixml.
#include "commands/ExportCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ExitStatus.h"
#include "commands/ImportCommand.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "tests/commands/ImportFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

struct ExportedFpl {
  int status;
  std::vector<std::string> route;  // the route-points' identifiers
  std::string err;
};

ExportedFpl FplOf(const fs::path& installation, const std::string& from, const std::string& to,
                  const std::string& alternate = "") {
  ExportRequest request;
  request.installation = installation;
  request.from = from;
  request.to = to;
  request.viaGiven = true;  // direct
  request.alternate = alternate;
  request.format = ExportFormat::Fpl;
  std::ostringstream out, err;
  ExportedFpl e{RunExport(request, out, err), {}, err.str()};
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(out.str().c_str())) << out.str();
  for (pugi::xml_node p : doc.child("flight-plan").child("route").children("route-point"))
    e.route.push_back(p.child_value("waypoint-identifier"));
  if (!alternate.empty())
    for (pugi::xml_node w : doc.child("flight-plan").child("waypoint-table").children("waypoint"))
      e.route.push_back(std::string("table ") + w.child_value("identifier"));
  return e;
}

TEST(DeviceIdentTest, AnFplNamesImportedAirportsByTheirIcaoCodes) {
  ExcerptInstallation at;
  // airports.csv: "KSEA" ... "gps_code" KSEA, local SEA; "KPDX" ... local PDX.
  const ExportedFpl run = FplOf(at.dir.path(), "PDX", "SEA");
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.route, (std::vector<std::string>{"KPDX", "KSEA"}));

  // The alternate too, in the waypoint table.
  const ExportedFpl alternate = FplOf(at.dir.path(), "PDX", "SEA", "BFI");
  EXPECT_EQ(alternate.route,
            (std::vector<std::string>{"KPDX", "KSEA", "table KPDX", "table KSEA", "table KBFI"}));

  // An airport the pilot typed has no code in the database: its record's identifier.
  {
    KeyTables keys(500);
    FacilityStore store;
    store.Open(FacilityKind::Airport, at.dir.path(), keys);
    FacilityRecord home(FacilityKind::Airport);
    home.SetField(AirportRecord::Name, "HOME STRIP");
    home.SetField(AirportRecord::Ident, "1WA");
    home.SetField(AirportRecord::Lat, "47-00.0");
    home.SetField(AirportRecord::Lon, "122-00.0");
    store.Store(static_cast<int16_t>(store.RecordCount() + 1), home);
  }
  EXPECT_EQ(FplOf(at.dir.path(), "1WA", "SEA").route, (std::vector<std::string>{"1WA", "KSEA"}));

  // A damaged database: one line, and the records' identifiers.
  WriteBytes(at.dir / "DETAILS.DB", std::string(3000, 'x'));
  const ExportedFpl damaged = FplOf(at.dir.path(), "PDX", "SEA");
  EXPECT_EQ(damaged.status, kExitDone);
  EXPECT_EQ(damaged.route, (std::vector<std::string>{"PDX", "SEA"}));
  EXPECT_NE(damaged.err.find("DETAILS.DB"), std::string::npos) << damaged.err;
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
