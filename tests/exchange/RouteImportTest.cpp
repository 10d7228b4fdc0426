// The GPX and flight-plan readers: what the writers write reads back as it was, files written
// the way other programs write them are read, and bad files are refused with the point named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/RouteExport.h"
#include "exchange/RouteImport.h"
#include "tests/exchange/ExchangeTestSupport.h"
#include "tests/exchange/RouteFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::PortlandSeattleRoute;

// The writers' six decimals keep a position to well within a tenth of a minute.
void ExpectSamePosition(const ExportPoint& read, const ExportPoint& written) {
  EXPECT_NEAR(read.latitude, written.latitude, 1e-6);
  EXPECT_NEAR(read.longitude, written.longitude, 1e-6);
}

TEST(RouteImportTest, WhatTheWritersWriteReadsBack) {
  const ExportRoute route = PortlandSeattleRoute();
  const RouteReading gpx = ReadRouteFile(WriteGpx(route));
  EXPECT_EQ(gpx.format, RouteFileFormat::Gpx);
  EXPECT_EQ(gpx.name, "PDX-SEA");
  ASSERT_EQ(gpx.points.size(), route.points.size()) << "the route only, not the alternate";
  for (size_t i = 0; i < route.points.size(); ++i) {
    SCOPED_TRACE(i);
    const ExportPoint& w = route.points[i];
    EXPECT_EQ(gpx.points[i].ident, w.ident);
    EXPECT_EQ(gpx.points[i].name, w.name);
    EXPECT_EQ(gpx.points[i].kind, w.kind);
    // "VRP" and "INT" are descriptions, not frequencies: a GPX cmt keeps only a number.
    EXPECT_EQ(gpx.points[i].frequency, i == 3 || i == 4 ? "" : w.frequency);
    ExpectSamePosition(gpx.points[i], w);
  }

  // The flight plan names points by the device identifiers; the renamed reporting point is a
  // user waypoint; the comment gives the name back and its last number the frequency.
  const RouteReading fpl = ReadRouteFile(WriteFpl(route));
  EXPECT_EQ(fpl.format, RouteFileFormat::Fpl);
  EXPECT_EQ(fpl.name, "PDX SEA");
  const std::vector<DeviceIdent> idents = DeviceIdents(route);
  ASSERT_EQ(fpl.points.size(), route.points.size());
  const PointKind kinds[] = {PointKind::Airport,      PointKind::Vor,          PointKind::Ndb,
                             PointKind::Intersection, PointKind::UserWaypoint, PointKind::Airport};
  const char* names[] = {"PORTLAND INTL", "BATTLE GROUND",   "R&D <LAB> \"K\"",
                         "ELLMR INT",     "SEATTLE VRP VRP", "SEATTLE TACOMA"};
  const char* frequencies[] = {"118.7", "116.6", "350", "", "", "119.9"};
  for (size_t i = 0; i < route.points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fpl.points[i].ident, idents[i].ident);
    EXPECT_EQ(fpl.points[i].kind, kinds[i]);
    EXPECT_EQ(fpl.points[i].name, names[i]);
    EXPECT_EQ(fpl.points[i].frequency, frequencies[i]);
    ExpectSamePosition(fpl.points[i], route.points[i]);
  }
}

TEST(RouteImportTest, FilesOtherProgramsWriteAreRead) {
  struct Case {
    const char* name;
    std::string file;
    std::string routeName;
    std::vector<std::string> idents;
    double firstLat, firstLon;
  } cases[] = {
      // A prefixed namespace, a second route, names without descriptions, a user waypoint.
      {"GPX with a prefix and two routes",
       R"(<?xml version="1.0"?>
<g:gpx xmlns:g="http://www.topografix.com/GPX/1/1" version="1.1" creator="x">
 <g:rte><g:name>EMPTY</g:name></g:rte>
 <g:rte><g:name>KBFI-KGEG</g:name>
  <g:rtept lat="47.53" lon="-122.301944"><g:name>KBFI</g:name></g:rtept>
  <g:rtept lat="+47.416667" lon="-121.416667"><g:name> Snoqualmie Pass </g:name>
   <g:sym>Waypoint</g:sym></g:rtept>
  <g:rtept lat="47.619861" lon="-117.533833"><g:name>KGEG</g:name><g:type>Airport</g:type></g:rtept>
 </g:rte></g:gpx>)",
       "",
       {"KBFI", "Snoqualmie Pass", "KGEG"},
       47.53,
       -122.301944},
      {"GPX, the route --name names",
       R"(<gpx version="1.1"><rte><name>A</name>
  <rtept lat="1" lon="-1"><name>X</name></rtept></rte><rte><name>B</name>
  <rtept lat="2" lon="-2"><name>Y</name></rtept><rtept lat="3" lon="-3"/></rte></gpx>)",
       "B",
       {"Y", ""},
       2,
       -2},
      // The summary prints names in capitals: the name is matched in any case.
      {"GPX, --name in another case",
       R"(<gpx version="1.1"><rte><name>First leg</name>
  <rtept lat="1" lon="-1"><name>X</name></rtept></rte><rte><name> Second Leg </name>
  <rtept lat="2" lon="-2"><name>Y</name></rtept></rte></gpx>)",
       "SECOND LEG",
       {"Y"},
       2,
       -2},
      {"FPL, --name in another case",
       R"(<flight-plan><waypoint-table>
  <waypoint><identifier>A</identifier><lat>4</lat><lon>-4</lon></waypoint></waypoint-table>
 <route><route-name>Kbfi Kgeg</route-name>
  <route-point><waypoint-identifier>A</waypoint-identifier></route-point></route></flight-plan>)",
       "kbfi KGEG",
       {"A"},
       4,
       -4},
      {"GPX of waypoints alone",
       R"(<gpx version="1.1">
  <wpt lat="45.5" lon="-122.6"><name>PDX</name></wpt>
  <wpt lat="47.45" lon="-122.3"><name>SEA</name></wpt></gpx>)",
       "",
       {"PDX", "SEA"},
       45.5,
       -122.6},
      // A table in another order than the route, entries told apart by type.
      {"FPL with a user waypoint",
       R"(<?xml version="1.0" encoding="utf-8"?>
<flight-plan xmlns="http://www8.garmin.com/xmlschemas/FlightPlan/v1">
 <waypoint-table>
  <waypoint><identifier>KGEG</identifier><type>AIRPORT</type><lat>47.619861</lat><lon>-117.533833</lon></waypoint>
  <waypoint><identifier>ELN</identifier><type>VOR</type><lat>47.024833</lat><lon>-120.458</lon></waypoint>
  <waypoint><identifier>ELN</identifier><type>AIRPORT</type><lat>47.03</lat><lon>-120.53</lon></waypoint>
  <waypoint><identifier>KBFI</identifier><type>AIRPORT</type><lat>47.53</lat><lon>-122.301944</lon></waypoint>
 </waypoint-table>
 <route><route-name>KBFI KGEG</route-name>
  <route-point><waypoint-identifier>KBFI</waypoint-identifier><waypoint-type>AIRPORT</waypoint-type></route-point>
  <route-point><waypoint-identifier>ELN</waypoint-identifier><waypoint-type>VOR</waypoint-type></route-point>
  <route-point><waypoint-identifier>KGEG</waypoint-identifier></route-point>
 </route></flight-plan>)",
       "",
       {"KBFI", "ELN", "KGEG"},
       47.53,
       -122.301944},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RouteReading r = ReadRouteFile(c.file, c.routeName);
    ASSERT_EQ(r.points.size(), c.idents.size());
    for (size_t i = 0; i < c.idents.size(); ++i) EXPECT_EQ(r.points[i].ident, c.idents[i]);
    EXPECT_DOUBLE_EQ(r.points[0].latitude, c.firstLat);
    EXPECT_DOUBLE_EQ(r.points[0].longitude, c.firstLon);
  }
  // The FPL's ELN is the VOR's entry, not the airport's of the same identifier.
  const RouteReading fpl = ReadRouteFile(cases[5].file);
  EXPECT_EQ(fpl.points[1].kind, PointKind::Vor);
  EXPECT_DOUBLE_EQ(fpl.points[1].longitude, -120.458);
}

// gpsbabel writes a GPX route of its own from a csv; the reader takes its points as given.
TEST(RouteImportTest, AGpxGpsbabelWritesIsRead) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "in.csv",
                      "Latitude,Longitude,Name\n47.53,-122.301944,KBFI\n"
                      "47.416667,-121.416667,SNOQUALMIE\n47.619861,-117.533833,KGEG\n");
  testing::RunGpsbabel("-i unicsv -f '" + (dir / "in.csv").string() +
                       "' -x transform,rte=wpt -o gpx,gpxver=1.1 -F '" +
                       (dir / "out.gpx").string() + "'");
  const RouteReading r = ReadRouteFile(testing::ReadBytes(dir / "out.gpx"));
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[1].ident, "SNOQUALMIE");
  EXPECT_NEAR(r.points[1].latitude, 47.416667, 1e-9);
  EXPECT_NEAR(r.points[1].longitude, -121.416667, 1e-9);
  EXPECT_EQ(r.points[2].ident, "KGEG");
}

TEST(RouteImportTest, BadFilesAreRefusedNamingThePoint) {
  struct Case {
    const char* name;
    std::string file;
    std::string message;  // what the one line says
  } cases[] = {
      {"not XML", "Latitude,Longitude\n47,-122\n", "XML that does not parse"},
      {"XML cut short", "<gpx><rte><rtept lat=\"1\" lon=\"1\">", "XML that does not parse"},
      {"another XML", "<kml><Placemark/></kml>", "neither a GPX route nor a flight plan"},
      {"GPX without points", "<gpx><rte/><metadata/></gpx>", "neither a route nor waypoints"},
      {"a route point naming no table entry",
       "<flight-plan><waypoint-table/><route><route-point><waypoint-identifier>OLM"
       "</waypoint-identifier></route-point></route></flight-plan>",
       "route point 1 (OLM): no entry of the waypoint table"},
      {"latitude out of range",
       R"(<gpx><rte><rtept lat="47" lon="-122"/><rtept lat="91.5" lon="-122"><name>X</name></rtept></rte></gpx>)",
       "route point 2 (X): the latitude 91.5 is not one of -90 to 90 degrees"},
      {"longitude no number", R"(<gpx><wpt lat="47" lon="122W"><name>Y</name></wpt></gpx>)",
       "route point 1 (Y): the longitude \"122W\" is no number"},
      // Line ends inside a number (a file the fuzzer cut up; XML reads CR CR LF as two line
      // ends) stay out of the one line.
      {"a longitude broken by line ends",
       "<flight-plan><waypoint-table><waypoint><identifier>Y</identifier><lat>47</lat>"
       "<lon>-122.6\r\r\n0</lon></waypoint></waypoint-table><route><route-point>"
       "<waypoint-identifier>Y</waypoint-identifier></route-point></route></flight-plan>",
       "the longitude \"-122.6??0\" is no number"},
      {"no longitude", R"(<gpx><wpt lat="47"><name>Y</name></wpt></gpx>)",
       "route point 1 (Y): the longitude \"\" is no number"},
      {"a name of control characters",
       R"(<gpx><wpt lat="47" lon="-122"><name>&#1;&#2;</name></wpt></gpx>)",
       "route point 1: its name holds control characters"},
      {"a description with a C1 control",
       "<gpx><wpt lat=\"47\" lon=\"-122\"><name>Z</name><desc>A\xC2\x85</desc></wpt></gpx>",
       "route point 1 (Z): its description holds control characters"},
      {"no route of that name", "<gpx><rte><name>A</name><rtept lat=\"1\" lon=\"1\"/></rte></gpx>",
       "no route named \"B\""},
      {"no route of that name",
       "<flight-plan><route><route-name>A C</route-name></route></flight-plan>",
       "no route named \"B\" (the plan's is \"A C\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadRouteFile(c.file, std::string(c.name) == "no route of that name" ? "B" : "");
      ADD_FAILURE() << "read";
    } catch (const RouteFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
}  // namespace skyplot
