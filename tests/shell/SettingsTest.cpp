// INIT.DAT: the 103-line layout, the round trip, damaged files, and the data drive.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "files/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
  return lines;
}

// Numbers as a sign position, the digits and one trailing space; strings unchanged; the
// colours in two print zones (the background from column 15).
TEST(SettingsTest, WrittenAsTheirExactLines) {
  Settings numbers = SampleSettings();
  numbers.maxRecords = 1000;
  numbers.dataDrive = "B:";
  numbers.colors = {15, 1};
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::string> firstLines;  // lines 1 to 7: the limit, the drive, aircraft 1
    std::string lastLine;                 // line 103: the colours
  };
  const Case cases[] = {
      // An entry never filled in: empty line, 0, empty line, 0, empty line.
      {"defaults", Settings{}, {" 0 ", "", "", " 0 ", "", " 0 ", ""}, " 0             7 "},
      {"numbers and texts",
       numbers,
       {" 1000 ", "B:", "CESSNA 172", " 120 ", "mph", " 8.5 ", "gph"},
       " 15            1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = Lines(SettingsText(c.settings));
    ASSERT_EQ(lines.size(), 103u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), c.firstLines);
    EXPECT_EQ(lines[102], c.lastLine);
  }
}

TEST(SettingsTest, RoundTripKeepsNamesWithCommasAndLeadingSpaces) {
  Settings s = SampleSettings();
  s.dataDrive = "C:";
  s.aircraft[4] = {"  CESSNA 182, N123", 140, "mph", 12.5f, "gph"};
  s.aircraft[20] = {",LEADING COMMA", 999, "knots", 0.1f, "pph"};
  s.colors = {14, 9};
  TextReader reader(SettingsText(s));
  Settings back;
  ReadSettings(reader, back);
  EXPECT_EQ(back, s);
  EXPECT_TRUE(reader.Eof());
}

// Whatever a hand-edited INIT.DAT holds on the lines of aircraft 1 (line 3 name, 4 airspeed,
// 5 speed unit, 6 fuel flow, 7 fuel unit) or on the colour line, the settings read from it
// save to a file that loads back to the same settings, and every other line stays in place.
TEST(SettingsTest, HandEditedValuesSaveToAFileThatLoadsTheSame) {
  struct Case {
    const char* name;
    int line;  // 1-based line of INIT.DAT
    std::string text;
    Aircraft expected;  // aircraft 1 as read
  };
  const Aircraft cessna = SampleSettings().aircraft[1];
  auto with = [&](auto change) {
    Aircraft a = cessna;
    change(a);
    return a;
  };
  const std::vector<Case> cases = {
      {"name with a comma and leading blanks", 3, "  N123, CESSNA",
       with([](Aircraft& a) { a.name = "  N123, CESSNA"; })},
      {"name beginning with a quote", 3, "\"QUOTED\" NAME",
       with([](Aircraft& a) { a.name = "\"QUOTED\" NAME"; })},
      {"20-character name", 3, "ABCDEFGHIJKLMNOPQRST",
       with([](Aircraft& a) { a.name = "ABCDEFGHIJKLMNOPQRST"; })},
      {"name with a line feed is cut there", 3, "SKYHAWK\nSECOND",
       with([](Aircraft& a) { a.name = "SKYHAWK"; })},
      {"name with a line feed and CR inside", 3, "ONE\n\rTWO",
       with([](Aircraft& a) { a.name = "ONE"; })},
      {"unit in quotes", 5, "\"knots\"", with([](Aircraft& a) { a.speedUnit = "knots"; })},
      {"unit with an unclosed quote stays on its line", 5, "\"mph",
       with([](Aircraft& a) { a.speedUnit = "mph"; })},
      {"quoted unit with a comma and blanks", 5, "\" knots, fast \"",
       with([](Aircraft& a) { a.speedUnit = "knots"; })},
      {"unit with a comma and more", 5, "mph,9", with([](Aircraft& a) { a.speedUnit = "mph"; })},
      // Found by fuzzing: written as it stood, the line feed before the saved CR joined the
      // next line to it, and the saved file fell one line short.
      {"quoted unit ending in a line feed is cut there", 5, "\"mph\n\"",
       with([](Aircraft& a) { a.speedUnit = "mph"; })},
      {"unit with leading blanks", 7, "   pph", with([](Aircraft& a) { a.fuelUnit = "pph"; })},
      {"quoted unit of blanks", 7, "\"   \"", with([](Aircraft& a) { a.fuelUnit = ""; })},
      {"unit with a quote inside", 7, "g\"ph", with([](Aircraft& a) { a.fuelUnit = "g\"ph"; })},
      {"airspeed with a second number", 4, " 135 , 7",
       with([](Aircraft& a) { a.trueAirspeed = 135; })},
      {"empty airspeed line", 4, "", with([](Aircraft& a) { a.trueAirspeed = 0; })},
      // 8.0000105 reads as the single 8 + 11 x 2^-20, whose seven digits 8.000010 read back
      // as the single nearest 8.00001 (8 + 10 x 2^-20): that one is kept.
      {"fuel flow finer than seven digits", 6, "8.0000105",
       with([](Aircraft& a) { a.fuelFlow = 8.00001f; })},
      {"fuel flow in exponent form", 6, "1.5E+2", with([](Aircraft& a) { a.fuelFlow = 150; })},
  };
  const std::string good = SettingsText(SampleSettings());
  const std::vector<std::string> goodLines = Lines(good);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = goodLines;
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    TextReader reader(text);
    Settings loaded;
    ReadSettings(reader, loaded);
    EXPECT_EQ(loaded.aircraft[1], c.expected);
    // The lines after the edited one are where they were.
    EXPECT_EQ(loaded.aircraft[2], SampleSettings().aircraft[2]);
    EXPECT_EQ(loaded.colors, SampleSettings().colors);
    const std::string saved = SettingsText(loaded);
    TextReader again(saved);
    Settings reloaded;
    ReadSettings(again, reloaded);
    EXPECT_EQ(reloaded, loaded);
    EXPECT_EQ(SettingsText(reloaded), saved);
  }
}

TEST(SettingsTest, ColoursOutsideThePaletteLoadAsTheDefaults) {
  const std::vector<std::string> goodLines = Lines(SettingsText(SampleSettings()));
  struct Case {
    std::string line;
    ScreenColors expected;
  } cases[] = {
      {" 15            0 ", {15, 0}},  // both ends of the range stay
      {" 16            7 ", {0, 7}},   // 16 is no colour: the default foreground
      {"-1             99 ", {0, 7}},  // negative and too large
      {" 3             16 ", {3, 7}},  // the default background
      {" 2 , 5", {2, 5}},              // a comma instead of the zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = goodLines;
    lines[102] = c.line;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    TextReader reader(text);
    Settings s;
    ReadSettings(reader, s);
    EXPECT_EQ(s.colors, c.expected);
  }
}

// A single read from a text and written again in seven digits reads back as itself.
TEST(SettingsTest, FuelFlowsReadBackAsThemselves) {
  const std::vector<std::string> goodLines = Lines(SettingsText(SampleSettings()));
  for (const char* flow : {"8.5", "0.1", "99999", "12345.67", "8.0000005", "8.0000105", "9.999999",
                           "9999999.5", "8.5899999E+9", "1.2345678E-20", "3.4E+38"}) {
    SCOPED_TRACE(flow);
    std::vector<std::string> lines = goodLines;
    lines[5] = flow;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    TextReader reader(text);
    Settings s;
    ReadSettings(reader, s);
    TextReader again(SettingsText(s));
    Settings back;
    ReadSettings(again, back);
    EXPECT_EQ(back.aircraft[1].fuelFlow, s.aircraft[1].fuelFlow);
  }
}

TEST(SettingsTest, DamagedFilesFailWithTheirCode) {
  const std::string good = SettingsText(SampleSettings());
  struct Case {
    const char* name;
    std::string text;
    ErrorCode code;
  };
  const std::vector<Case> cases = {
      {"empty file", "", ErrorCode::InputPastEnd},
      {"ends after line 50",
       good.substr(0,
                   [&] {
                     size_t cut = 0;
                     for (int i = 0; i < 50; ++i) cut = good.find("\r\n", cut) + 2;
                     return cut;
                   }()),
       ErrorCode::InputPastEnd},
      {"record limit too large for 16 bits", " 40000 \r\n" + good.substr(good.find("\r\n") + 2),
       ErrorCode::Overflow},
      {"record limit zero", " 0 \r\n" + good.substr(good.find("\r\n") + 2),
       ErrorCode::IllegalFunctionCall},
      {"record limit above the menu's largest", " 32001 \r\n" + good.substr(good.find("\r\n") + 2),
       ErrorCode::IllegalFunctionCall},
      {"negative record limit", "-5 \r\n" + good.substr(good.find("\r\n") + 2),
       ErrorCode::IllegalFunctionCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.text);
    Settings s;
    try {
      ReadSettings(reader, s);
      ADD_FAILURE() << "no failure";
    } catch (const SkyError& e) {
      EXPECT_EQ(e.code, c.code);
    }
  }
}

// Fields read before a failure keep their new values. A record limit the program refuses (0,
// or above 32000) is judged after the whole file is read, so the initialization menu the
// trap opens still shows the pilot's aircraft.
TEST(SettingsTest, ValuesReadBeforeAFailureStay) {
  const std::string good = SettingsText(SampleSettings());
  size_t cut = 0;
  for (int i = 0; i < 50; ++i) cut = good.find("\r\n", cut) + 2;
  struct Case {
    const char* name;
    std::string text;
    int16_t maxRecords;
  };
  const Case cases[] = {
      {"ends after line 50, in aircraft 10", good.substr(0, cut), 100},
      {"record limit zero", " 0 \r\n" + good.substr(good.find("\r\n") + 2), 0},
      {"record limit above 32000", " 32001 \r\n" + good.substr(good.find("\r\n") + 2), 32001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.text);
    Settings s;
    EXPECT_THROW(ReadSettings(reader, s), SkyError);
    EXPECT_EQ(s.maxRecords, c.maxRecords);
    EXPECT_EQ(s.aircraft[1], SampleSettings().aircraft[1]);
    EXPECT_EQ(s.aircraft[3], SampleSettings().aircraft[3]);
  }
}

// The colour line read partway: the foreground that was read stays, the background keeps the
// value it had before the load.
TEST(SettingsTest, ColourLineEndingAfterTheForegroundKeepsIt) {
  std::string text = SettingsText(SampleSettings());
  text.replace(text.rfind(" 0 "), std::string::npos, " 14 \r\n");  // no background
  TextReader reader(text);
  Settings s;
  s.colors = {3, 5};
  EXPECT_THROW(ReadSettings(reader, s), SkyError);
  EXPECT_EQ(s.colors, (ScreenColors{14, 5}));
}

TEST(SettingsTest, GarbageBytesAreReadAsCharacters) {
  std::string text = SettingsText(SampleSettings());
  // A name of NUL and high bytes, and letters where the airspeed stands.
  const size_t nameAt = text.find("CESSNA 172");
  text.replace(nameAt, 10, std::string("\0\xFF\xB0 X", 5));
  const size_t tasAt = text.find(" 120 ");
  text.replace(tasAt, 5, "ABC");
  TextReader reader(text);
  Settings s;
  ReadSettings(reader, s);
  EXPECT_EQ(s.aircraft[1].name, std::string("\0\xFF\xB0 X", 5));
  EXPECT_EQ(s.aircraft[1].trueAirspeed, 0);
}

TEST(SettingsTest, SaveReplacesTheFileWhole) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.settings = SampleSettings();
  run.install.Write("INIT.DAT", "old");
  SaveSettings(state);
  // The 103 lines of the sample: limit, drive, the three aircraft, seventeen empty entries,
  // the default colours.
  std::string expected =
      " 100 \r\n\r\n"
      "CESSNA 172\r\n 120 \r\nmph\r\n 8.5 \r\ngph\r\n"
      "BONANZA A36\r\n 165 \r\nknots\r\n 90 \r\npph\r\n"
      "PIPER ARCHER\r\n 125 \r\nknots\r\n 9.5 \r\ngph\r\n";
  for (int entry = 4; entry <= 20; ++entry) expected += "\r\n 0 \r\n\r\n 0 \r\n\r\n";
  expected += " 0             7 \r\n";
  EXPECT_EQ(run.install.Read("INIT.DAT"), expected);
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(run.install.Dir())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  Settings loaded;
  state.settings = loaded;
  LoadSettings(state);
  EXPECT_EQ(state.settings, SampleSettings());
}

TEST(SettingsTest, DataDriveIsAFolderOfTheInstallation) {
  ProgramRun run;
  ProgramState state(run.platform);
  struct Case {
    const char* drive;
    std::filesystem::path expected;
  };
  for (const Case& c : {Case{"", run.install.Dir() / "AIRPORT.DAT"},
                        Case{"A:", run.install.Dir() / "A" / "AIRPORT.DAT"},
                        Case{"c:", run.install.Dir() / "C" / "AIRPORT.DAT"}}) {
    SCOPED_TRACE(c.drive);
    state.settings.dataDrive = c.drive;
    EXPECT_EQ(DataPath(state, "AIRPORT.DAT"), c.expected);
  }
  for (const char* bad : {"..", "/etc", "A:/..", "1:", "AB", "A"}) {
    SCOPED_TRACE(bad);
    state.settings.dataDrive = bad;
    EXPECT_THROW(DataPath(state, "AIRPORT.DAT"), SkyError);
  }
}

// The probe: the stored drive, then A:, B:, C: from an empty one, else the question.
TEST(SettingsTest, ProbeTriesTheDrivesInOrderThenAsks) {
  struct Case {
    const char* name;
    const char* stored;
    const char* airportsIn;  // folder holding AIRPORT.DAT, "" for the installation
    const char* keys;        // answers to the question
    const char* settled;
    bool asked;
  };
  const Case cases[] = {
      {"found where stored", "", "", "", "", false},
      {"empty drive finds A:", "", "A", "", "A:", false},
      {"empty drive finds C: after A: and B:", "", "C", "", "C:", false},
      {"empty drive, nothing on A: to C:, asks", "", "E", "E", "E:", true},
      {"D: asks at once", "D:", "B", "B", "B:", true},
      {"a drive that is no drive asks", "../x", "A", "A", "A:", true},
      {"wrong answers ask again", "D:", "F", "EF", "F:", true},
      // Enter: the installation folder itself, which no letter names.
      {"Enter answers the installation folder", "B:", "", "\r", "", true},
      {"Enter, then nothing on A: to C:, asks again", "D:", "E", "\rE", "E:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.install.Write(std::string(c.airportsIn).empty()
                          ? "AIRPORT.DAT"
                          : std::string(c.airportsIn) + "/AIRPORT.DAT",
                      "");
    run.terminal.Type(c.keys);
    ProgramState state(run.platform);
    state.settings.dataDrive = c.stored;
    ProbeDataDrive(state);
    EXPECT_EQ(state.settings.dataDrive, c.settled);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
    if (c.asked) {
      const Screen& question = FrameShowing(run.terminal, "Which drive");
      EXPECT_TRUE(Shows(question, 1, 1, "Which drive are your data files on? <ABCD> etc"));
      EXPECT_TRUE(Shows(question, 2, 1, "<ENTER> for the installation folder itself"));
    } else {
      EXPECT_TRUE(run.terminal.Frames().empty());
    }
  }
}

}  // namespace
}  // namespace skyplot::testing
