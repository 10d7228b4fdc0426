// The variation off the chart and off the model: `skyplot variation`'s lines and refusals,
// the planner's choice at start, and a flight log that takes the model's variation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "commands/VariationCommand.h"
#if SKYPLOT_EXCHANGE
#include "commands/RouteLookup.h"
#endif
#include "core/MagneticModel.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::Day;
using testing::PickFacility;
using testing::ProgramRun;
using testing::WaypointBytes;

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun Variation(std::vector<std::string> words,
                     std::optional<std::string> date = "2026-06-01") {
  VariationRequest request{std::move(words), std::move(date)};
  std::ostringstream out, err;
  const int status = PrintVariations(request, Day(2027, 2, 3), out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string OneDecimal(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.1f", value);
  return text;
}

TEST(VariationCommandTest, ChartModelAndDifferenceForEachPosition) {
  const double year = DecimalYear(2026, 6, 1);
  MagVarTable chart;
  LoadMagVarTable(chart);
  struct Case {
    const char* lat;
    const char* lon;
    const char* shown;         // the position as the log prints it
    float wholeLat, wholeLon;  // where the log looks the chart's variation up
    const char* chart;         // the chart's value at those whole degrees
  } cases[] = {
      // The forms' digits; 47 N 122 W interpolates to -20.2 between -19, -20, -21 and -22.
      {"47269", "122187", "N 47-26.9  W122-18.7", 47, 122, " -20.2"},
      // Decimal degrees, to the nearest tenth of a minute; 45 N 120 W is a grid point.
      {"45", "120.0", "N 45-00.0  W120-00.0", 45, 120, " -19.0"},
      {"47.45", "122.31", "N 47-27.0  W122-18.6", 47, 122, " -20.2"},
      // 40 N 75 W: the chart's 12, within 2 degrees of today's field.
      {"40.0", "75", "N 40-00.0  W075-00.0", 40, 75, "  12.0"},
      // 31 minutes take the lookup a degree on: 42 N 87 W gives 2.04.
      {"41310", "086310", "N 41-31.0  W086-31.0", 42, 87, "   2.0"},
      // Fairbanks: nothing on the chart.
      {"64.8", "147.86", "N 64-48.0  W147-51.6", 65, 148, "   0.0"},
  };
  std::vector<std::string> words;
  for (const Case& c : cases) words.insert(words.end(), {c.lat, c.lon});
  const CommandRun run = Variation(words);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2 + std::size(cases)) << run.out;
  EXPECT_NE(lines[0].find("west positive"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("World Magnetic Model 2025 on 2026-06-01"), std::string::npos);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.shown);
    // The model at the position shown, its degrees and minutes over 60.
    const std::string shown = c.shown;
    const double lat = std::stod(shown.substr(2, 2)) + std::stod(shown.substr(5, 4)) / 60;
    const double lon = std::stod(shown.substr(12, 3)) + std::stod(shown.substr(16, 4)) / 60;
    const float model = MagneticVariation(lat, lon, year);
    const double difference =
        static_cast<double>(model) - LookupMagVar(chart, c.wholeLat, c.wholeLon);
    std::string expected = std::string(c.shown) + "   chart " + c.chart + "   model " +
                           OneDecimal(model) + "   difference " + OneDecimal(difference);
    if (std::fabs(difference) > 2) expected += "   more than 2 degrees apart";
    EXPECT_EQ(lines[2 + k], expected);
  }
  // Both sides of the flag are met: Seattle is 5 degrees off, the 40 N 75 W point is not.
  EXPECT_NE(lines[2].find("more than 2"), std::string::npos);
  EXPECT_EQ(lines[5].find("more than 2"), std::string::npos);
}

// A position as the program prints it (the log, the great-circle waypoints' names, this
// command's own lines) reads as the same position as the form's digits, the side letter
// before or after the digits, joined or apart, or left out.
TEST(VariationCommandTest, PositionsAsThePlannerPrintsThem) {
  const std::string expected = Variation({"47269", "122187"}).out;
  ASSERT_NE(expected.find("N 47-26.9  W122-18.7"), std::string::npos) << expected;
  const std::vector<std::vector<std::string>> ways = {
      {"47-26.9", "122-18.7"},   {"N47-26.9", "W122-18.7"},       {"47-26.9N", "122-18.7W"},
      {"n47-26.9", "w122-18.7"}, {"N", "47-26.9", "W122-18.7"},   {"N 47-26.9", "W 122-18.7"},
      {"47.4483333", "122187"},  {"N47.4483333", "122.3116667W"},
  };
  for (const std::vector<std::string>& words : ways) {
    SCOPED_TRACE(::testing::Message() << words[0] << " " << words[1]);
    const CommandRun run = Variation(words);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(run.out, expected);
  }
  // A tenth left out is a whole minute; degrees of one digit are a chart position too.
  const CommandRun whole = Variation({"5-03", "W80-00"});
  ASSERT_EQ(whole.status, kExitDone) << whole.err;
  EXPECT_NE(whole.out.find("N 05-03.0  W080-00.0"), std::string::npos) << whole.out;
}

TEST(VariationCommandTest, TheDateIsTodayUnlessGiven) {
  const CommandRun today = Variation({"47269", "122187"}, std::nullopt);
  ASSERT_EQ(today.status, kExitDone) << today.err;
  EXPECT_NE(today.out.find("on 2027-02-03"), std::string::npos) << today.out;
  const CommandRun given = Variation({"47269", "122187"}, "2029-12-31");
  ASSERT_EQ(given.status, kExitDone) << given.err;
  EXPECT_NE(given.out.find("on 2029-12-31"), std::string::npos) << given.out;
}

TEST(VariationCommandTest, RefusesWhatItCannotReadAndPrintsNothing) {
  struct Case {
    std::vector<std::string> words;
    const char* date;
    int status;
    const char* says;
  } cases[] = {
      {{"47269"}, "2026-06-01", kExitUsage, "pairs LAT LON"},
      {{"47269", "122187", "45000"}, "2026-06-01", kExitUsage, "pairs LAT LON"},
      {{"47269", "122187"}, "2030-01-01", kExitRefused, "covers 2025-01-01 to 2029-12-31"},
      {{"47269", "122187"}, "2024-12-31", kExitRefused, "not 2024-12-31"},
      {{"47269", "122187"}, "2026-02-29", kExitRefused, "day 29"},
      {{"47269", "122187"}, "2026-13-01", kExitRefused, "month 13"},
      {{"47269", "122187"}, "1.6.2026", kExitRefused, "not a date YYYY-MM-DD"},
      {{"47269", "122187"}, "2026-6-01", kExitRefused, "not a date YYYY-MM-DD"},
      {{"47269", "122187"}, "2026-06-01 ", kExitRefused, "not a date YYYY-MM-DD"},
      {{".", "122"}, "2026-06-01", kExitRefused, "latitude .: expected 5 digits"},
      {{"47.4.5", "122"}, "2026-06-01", kExitRefused, "latitude 47.4.5: expected"},
      {{"95000", "122187"}, "2026-06-01", kExitRefused, "latitude 95000 lies outside 0 to 90"},
      {{"90.5", "122"}, "2026-06-01", kExitRefused, "latitude 90.5 lies outside"},
      {{"47699", "122187"}, "2026-06-01", kExitRefused, "minutes 0 to 59.9"},
      {{"-33.5", "122"}, "2026-06-01", kExitRefused, "latitude -33.5: expected 5 digits"},
      {{"47S", "122"}, "2026-06-01", kExitRefused, "latitude 47S: only north latitudes"},
      {{"W47-26.9", "122"}, "2026-06-01", kExitRefused, "latitude W47-26.9: expected"},
      {{"47-269", "122"}, "2026-06-01", kExitRefused, "latitude 47-269: expected"},
      {{"47-26.95", "122"}, "2026-06-01", kExitRefused, "latitude 47-26.95: expected"},
      {{"47-6.9", "122"}, "2026-06-01", kExitRefused, "latitude 47-6.9: expected"},
      {{"NN47", "122"}, "2026-06-01", kExitRefused, "latitude NN47: expected"},
      {{"147-26.9", "122"}, "2026-06-01", kExitRefused, "latitude 147-26.9 lies outside"},
      {{"47-60.0", "122"}, "2026-06-01", kExitRefused, "latitude 47-60.0 lies outside"},
      {{"47", "181-00.0"}, "2026-06-01", kExitRefused, "longitude 181-00.0 lies outside"},
      {{"47269", "1221870"}, "2026-06-01", kExitRefused, "longitude 1221870 lies outside"},
      {{"47269", "181"}, "2026-06-01", kExitRefused, "longitude 181 lies outside 0 to 180 W"},
      {{"47269", "122E"}, "2026-06-01", kExitRefused, "longitude 122E: only north latitudes"},
      // A good pair before a bad one: still nothing printed.
      {{"47269", "122187", "47269", "x"}, "2026-06-01", kExitRefused, "longitude x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.words[0] << " ... " << c.date);
    const CommandRun run = Variation(c.words, c.date);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(VariationCommandTest, ThePlannerTakesTheModelOnlyOnDaysItCovers) {
  struct Case {
    const char* source;
    std::tm today;
    bool refused;
    std::optional<double> year;
  } cases[] = {
      {"table", Day(2026, 3, 7), false, std::nullopt},
      {"table", Day(2031, 1, 1), false, std::nullopt},  // the chart knows no dates
      {"wmm", Day(2025, 1, 1), false, 2025.0},
      {"wmm", Day(2026, 3, 7), false, 2026 + 65 / 365.0},
      {"wmm", Day(2029, 12, 31), false, 2029 + 364 / 365.0},
      {"wmm", Day(2030, 1, 1), true, std::nullopt},
      {"wmm", Day(2024, 12, 31), true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " " << c.today.tm_year + 1900 << "-"
                                      << c.today.tm_mon + 1 << "-" << c.today.tm_mday);
    std::ostringstream err;
    const VariationChoice choice = ChooseVariation(c.source, c.today, err);
    EXPECT_EQ(choice.refused, c.refused);
    ASSERT_EQ(choice.modelYear.has_value(), c.year.has_value());
    if (c.year) {
      EXPECT_DOUBLE_EQ(*choice.modelYear, *c.year);
    }
    if (c.refused) {
      EXPECT_NE(err.str().find("covers 2025-01-01 to 2029-12-31"), std::string::npos);
      EXPECT_NE(err.str().find("--variation table"), std::string::npos) << err.str();
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
}

// Seattle to Portland through Olympia, printed; the model's variation with a model year.
std::vector<std::string> PrintedLog(std::optional<double> modelYear) {
  ProgramRun run;
  Settings settings = testing::SampleSettings();
  settings.aircraft[1] = {"TEST PLANE", 120, "knots", 9.5f, "gph"};
  run.WriteStandardInstallation(settings);
  run.install.Write("AIRPORT.DAT",
                    AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5", "433",
                                 "16L/34R", "122.95", "119.9", "118.0") +
                        AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0", "31",
                                     "10R/28L", "", "118.7", ""));
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4"));
  run.install.Write("PHONE.DAT", "");
  run.platform.today = [] { return Day(2026, 3, 7); };
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("1");
  PickFacility(run.terminal, "SEA");
  PickFacility(run.terminal, "PDX");
  run.terminal.Press(FunctionKey(10));  // no alternate
  PickFacility(run.terminal, "OLM");
  run.terminal.Press(FunctionKey(10));
  run.terminal.Type("270", true);
  run.terminal.Type("15", true);
  run.terminal.Press(EnterKey());  // leg 2 as leg 1
  run.terminal.Type("CP");
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform, modelYear), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  return testing::PrinterLinesOf(run.install.Read("PRINTER.TXT"));
}

// Each leg's magnetic course is the log's own rule (the largest whole degree not above true
// course plus variation, in 1 to 360) with the model's variation at the leg's start; every
// other byte of the log is the chart's log's.
TEST(VariationCommandTest, TheFlightLogTakesTheModelsVariationPerLeg) {
  const double year = DecimalYear(2026, 3, 7);
  auto magneticCourse = [](int trueCourse, float variation) {
    int magnetic = static_cast<int>(std::floor(static_cast<double>(trueCourse) + variation));
    if (magnetic > 360) magnetic -= 360;
    if (magnetic < 1) magnetic += 360;
    return magnetic;
  };
  MagVarTable chart;
  LoadMagVarTable(chart);
  const std::vector<std::string> withChart = PrintedLog(std::nullopt);
  const std::vector<std::string> withModel = PrintedLog(year);
  ASSERT_EQ(withModel.size(), withChart.size());
  // The legs' starts, SEA 47-27.0 122-18.5 and OLM 46-58.3 122-54.1 [deg], and the whole
  // degrees the chart is read at (minutes above 30 add one).
  const double starts[][2] = {{47 + 27.0 / 60, 122 + 18.5 / 60}, {46 + 58.3 / 60, 122 + 54.1 / 60}};
  const float chartStarts[][2] = {{47, 122}, {47, 123}};
  size_t leg = 0;
  for (size_t k = 0; k < withModel.size(); ++k) {
    SCOPED_TRACE(withChart[k]);
    const bool northLine = withChart[k].starts_with("     N ") &&
                           withChart[k].substr(22, 4) == "mag " && k + 1 < withChart.size();
    if (!northLine) {
      EXPECT_EQ(withModel[k], withChart[k]);
      continue;
    }
    ASSERT_LT(leg, std::size(starts));
    // The true course stands in the next line: "     W122-36.0     186true".
    const int trueCourse = std::stoi(withChart[k + 1].substr(19, 3));
    const auto [lat, lon] = starts[leg];
    const auto [chartLat, chartLon] = chartStarts[leg++];
    const int magnetic = magneticCourse(trueCourse, MagneticVariation(lat, lon, year));
    EXPECT_EQ(std::stoi(withChart[k].substr(19, 3)),
              magneticCourse(trueCourse, LookupMagVar(chart, chartLat, chartLon)));
    char text[16];
    std::snprintf(text, sizeof text, "%03d", magnetic);
    std::string expected = withChart[k];
    expected.replace(19, 3, text);
    EXPECT_EQ(withModel[k], expected);
    EXPECT_NE(withModel[k], withChart[k]) << "the chart and the model give the same course";
  }
  EXPECT_EQ(leg, std::size(starts));
}

#if SKYPLOT_EXCHANGE
// Every leg's start of a route: the departure, the waypoints, and the destination only when
// the alternate's leg starts there; the lookup's refusals print nothing.
TEST(VariationCommandTest, ARoutesLegStartsWithTheirIdentifiers) {
  testing::TempInstallation install;
  Settings settings = testing::SampleSettings();
  install.Write("INIT.DAT", SettingsText(settings));
  install.Write("AIRPORT.DAT",
                AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5") +
                    AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0") +
                    AirportBytes("TROUTDALE", "OR", "TTD", "45-33.0", "122-24.1"));
  install.Write("SKYPLOT.DAT",
                WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4") +
                    WaypointBytes("FAIRBANKS", "AK", "FAI", "64-48.0", "147-51.6", "VRP"));
  const double year = DecimalYear(2026, 6, 1);
  MagVarTable chart;
  LoadMagVarTable(chart);
  struct Start {
    const char* line;          // the line's start: identifier and position as stored
    double lat, lon;           // [deg] of those texts
    float wholeLat, wholeLon;  // where the chart is read (minutes above 30 add a degree)
  };
  const Start sea{"SEA   N 47-27.0  W122-18.5", 47 + 27.0 / 60, 122 + 18.5 / 60, 47, 122};
  const Start olm{"OLM   N 46-58.3  W122-54.1", 46 + 58.3 / 60, 122 + 54.1 / 60, 47, 123};
  const Start fai{"FAI   N 64-48.0  W147-51.6", 64 + 48.0 / 60, 147 + 51.6 / 60, 65, 148};
  const Start pdx{"PDX   N 45-35.3  W122-36.0", 45 + 35.3 / 60, 122 + 36.0 / 60, 46, 123};
  struct Case {
    const char* via;  // nullptr: no --via (no routing saved: direct)
    const char* alternate;
    std::vector<Start> starts;
  } cases[] = {
      {nullptr, "", {sea}},
      {"OLM,FAI", "", {sea, olm, fai}},
      {"OLM", "TTD", {sea, olm, pdx}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.via ? c.via : "direct");
    RouteRequest route;
    route.installation = install.Dir();
    route.from = "SEA";
    route.to = "pdx";
    route.viaGiven = c.via != nullptr;
    if (c.via) {
      const std::string via = c.via;
      for (size_t from = 0;;) {
        const size_t comma = via.find(',', from);
        route.via.push_back(via.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    }
    route.alternate = c.alternate;
    std::ostringstream out, err;
    ASSERT_EQ(PrintRouteVariations(route, "2026-06-01", Day(2027, 2, 3), out, err), kExitDone)
        << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2 + c.starts.size()) << out.str();
    EXPECT_NE(lines[1].find("on 2026-06-01"), std::string::npos);
    for (size_t k = 0; k < c.starts.size(); ++k) {
      const Start& s = c.starts[k];
      const float model = MagneticVariation(s.lat, s.lon, year);
      const double difference =
          static_cast<double>(model) - LookupMagVar(chart, s.wholeLat, s.wholeLon);
      std::string expected = std::string(s.line) + "   chart " +
                             OneDecimal(LookupMagVar(chart, s.wholeLat, s.wholeLon)) + "   model " +
                             OneDecimal(model) + "   difference " + OneDecimal(difference);
      if (std::fabs(difference) > 2) expected += "   more than 2 degrees apart";
      EXPECT_EQ(lines[2 + k], expected);
    }
  }

  struct Refusal {
    const char* to;
    const char* date;
    const char* says;
  } refusals[] = {
      {"XXX", "2026-06-01", "no airport XXX in AIRPORT.DAT"},
      {"PDX", "2030-01-01", "covers 2025-01-01 to 2029-12-31, not 2030-01-01"},
      {"PDX", "June", "not a date YYYY-MM-DD"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    RouteRequest route;
    route.installation = install.Dir();
    route.from = "SEA";
    route.to = r.to;
    std::ostringstream out, err;
    EXPECT_EQ(PrintRouteVariations(route, r.date, Day(2027, 2, 3), out, err), kExitRefused);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(r.says), std::string::npos) << err.str();
  }
}
#endif

}  // namespace
}  // namespace skyplot
