// The monkey: the whole program on seeded random keys, 10,000 per seed, over a small
// installation. It fails on an escaping exception, a general error 5 (something drawn off
// the 25 x 80 screen), a file left short or unreadable, and a state from which the fixed
// keys of WayHome do not lead back to the main menu; a crash or a leak fails it through the
// sanitizers. A failing seed leaves its keys in monkey-seed-N.keys of the build folder (the
// one that holds skyplot_tests, wherever the tests are started from) for replay:
//   SKYPLOT_MONKEY_SCRIPT=build-check/monkey-seed-N.keys
//     build-check/skyplot_tests --gtest_filter='MonkeyReplay*'
// SKYPLOT_MONKEY_SEEDS (such as "11,12,13") and SKYPLOT_MONKEY_KEYS choose other runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/WholeProgram.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::WaypointBytes;

constexpr size_t kKeysPerSeed = 10000;

std::vector<Key> RandomKeys(uint32_t seed, size_t count) {
  const std::vector<Key> alphabet = testing::MonkeyAlphabet();
  std::mt19937 random(seed);  // its sequence is the same on every library
  std::vector<Key> keys;
  keys.reserve(count);
  for (size_t i = 0; i < count; ++i) keys.push_back(alphabet[random() % alphabet.size()]);
  return keys;
}

size_t KeysPerSeed() {
  const char* text = std::getenv("SKYPLOT_MONKEY_KEYS");
  return text != nullptr && std::atol(text) > 0 ? static_cast<size_t>(std::atol(text))
                                                : kKeysPerSeed;
}

// An installation with a few facilities of each kind, so that searches find and forms edit.
void WriteInstallation(testing::ProgramRun& run) {
  run.WriteStandardInstallation();
  run.install.Write("AIRPORT.DAT",
                    AirportBytes("DENVER", "CO", "DEN", "39-51.5", "104-40.0", "5431", "8/26",
                                 "122.95", "118.3", "125.6") +
                        AirportBytes("KANSAS CITY", "MO", "MCI", "39-17.9", "094-42.8", "1026") +
                        AirportBytes("SEATTLE", "WA", "SEA", "47-27.0", "122-18.6", "433"));
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("HAYES CENTER", "NE", "HCT", "40-27.3", "100-55.4", "115.9") +
                        WaypointBytes("SALINA", "KS", "SLN", "38-55.5", "097-37.3", "117.1") +
                        std::string(43, ' '));
  // Drive A holds the airports too: the way home answers the drive question with it.
  run.install.Write("A/AIRPORT.DAT", run.install.Read("AIRPORT.DAT"));
  run.install.Write("PHONE.DAT", "CODENVER FSS 1-800-555-0100\r\nMOKANSAS CITY FSS\r\n");
}

// The second line of an INIT.DAT, where the data drive stands.
std::string DriveLine(const std::string& text) {
  const size_t first = text.find("\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first + 2, text.find("\r\n", first + 2) - first - 2);
}

void RunMonkey(const std::vector<Key>& keys, const std::string& label) {
  testing::ProgramRun run;
  WriteInstallation(run);
  testing::WatchingTerminal terminal;
  terminal.Add(keys);
  terminal.AddWayHome(testing::WayHome());
  const int ended = testing::RunUntilKeysRunOut(run.platform, terminal);
  std::vector<std::string> faults = terminal.Faults();
  if (!terminal.AtMainMenu())
    faults.push_back("the way home did not reach the main menu; it ended on\n" +
                     ScreenDump(terminal.LastScreen()));
  for (const std::string& fault : testing::FileFaults(run.install.Dir(), 100))
    faults.push_back(fault);
  if (!faults.empty()) {
    const std::string file =
        (std::filesystem::path(SKYPLOT_BUILD_DIR) / ("monkey-" + label + ".keys")).string();
    std::ofstream(file) << testing::ScriptFromKeys(keys) << "\n";
    std::ostringstream report;
    report << "files:";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.install.Dir()))
      report << " " << std::filesystem::relative(entry.path(), run.install.Dir()).string() << "("
             << (entry.is_regular_file() ? entry.file_size() : 0) << ")";
    report << "\nINIT.DAT line 2: \"" << DriveLine(run.install.Read("INIT.DAT")) << "\"\n";
    for (const std::string& fault : faults) report << fault << "\n";
    ADD_FAILURE() << label << ": " << faults.size() << " fault(s); the keys are in " << file
                  << " (replay: SKYPLOT_MONKEY_SCRIPT=" << file
                  << " skyplot_tests --gtest_filter='Monkey*Replay*')\n"
                  << report.str() << "keys: " << testing::ScriptFromKeys(keys);
  }
  ::testing::Test::RecordProperty("keys", static_cast<int>(terminal.KeysUsed()));
  ::testing::Test::RecordProperty("ended", ended);
}

class MonkeyTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeyTest, RandomKeysNeverBreakTheProgramOrItsFiles) {
  const uint32_t seed = GetParam();
  RunMonkey(RandomKeys(seed, KeysPerSeed()), "seed-" + std::to_string(seed));
}

std::vector<uint32_t> Seeds() {
  std::vector<uint32_t> seeds;
  if (const char* text = std::getenv("SKYPLOT_MONKEY_SEEDS")) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
      if (!item.empty()) seeds.push_back(static_cast<uint32_t>(std::stoul(item)));
    }
  }
  if (seeds.empty()) seeds = {1, 2, 3, 4};
  return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(Seeds()));

// The way home from the flight plan tools, whose questions take only their own keys: the
// route edit's number questions end on X alone, its list on C, and the screen-or-printer
// question on S or P.
TEST(MonkeyWayHomeTest, LeavesEveryQuestionOfTheFlightPlanTools) {
  // Denver to Seattle through Salina, no alternate, no wind: the flight plan menu.
  const std::string toPlanMenu =
      "<Enter> 1 D E N <Enter> Y S E A <Enter> Y <F10> S L N <Enter> Y <F10> <Enter>";
  const struct {
    const char* keys;
    const char* where;
  } cases[] = {
      {"E", "the route edit's list"},
      {"E D", "the route edit's delete question"},
      {"E D 1 2", "the delete question with a number typed"},
      {"E A", "the route edit's insert question"},
      {"C", "the calculation's screen-or-printer question"},
      {"F", "the filing information's screen-or-printer question"},
      {"C S", "the flight log on the screen"},
  };
  for (const auto& c : cases) {
    testing::ProgramRun run;
    WriteInstallation(run);
    testing::WatchingTerminal terminal;
    terminal.Add(testing::KeysFromScript(toPlanMenu + " " + c.keys));
    terminal.AddWayHome(testing::WayHome());
    testing::RunUntilKeysRunOut(run.platform, terminal);
    EXPECT_TRUE(terminal.Faults().empty()) << c.where;
    EXPECT_TRUE(terminal.AtMainMenu()) << "from " << c.where << " the way home ended on\n"
                                       << ScreenDump(terminal.LastScreen());
  }
}

// A great-circle route of 99 generated points whose log stands on the screen: it pauses
// after each of its 100 legs, far more often than the way home has Enters; the way home
// answers every pause and still ends on the main menu.
TEST(MonkeyWayHomeTest, AnswersEveryPauseOfALongLogOnTheScreen) {
  testing::ProgramRun run;
  WriteInstallation(run);
  testing::WatchingTerminal terminal;
  // Denver to Seattle in legs of 1 nm (cut to the route's room), no wind, the log on the
  // screen: its first pause is the last of these keys' screens.
  terminal.Add(
      testing::KeysFromScript("<Enter> 2 D E N <Enter> Y S E A <Enter> Y 1 <Enter> <Enter> C S"));
  terminal.AddWayHome(testing::WayHome());
  testing::RunUntilKeysRunOut(run.platform, terminal);
  EXPECT_TRUE(terminal.Faults().empty());
  EXPECT_GE(terminal.PausesAnswered(), 99u);
  EXPECT_TRUE(terminal.AtMainMenu()) << ScreenDump(terminal.LastScreen());
}

// A key script kept from a failing seed, run again.
TEST(MonkeyReplayTest, AKeptScriptRunsAgain) {
  const char* file = std::getenv("SKYPLOT_MONKEY_SCRIPT");
  if (file == nullptr) GTEST_SKIP() << "SKYPLOT_MONKEY_SCRIPT names no key script";
  std::ifstream in(file);
  std::stringstream script;
  script << in.rdbuf();
  RunMonkey(testing::KeysFromScript(script.str()), "replay");
}

// The script words stand for the keys they name, both ways.
TEST(MonkeyReplayTest, KeyScriptsReadBackAsTheSameKeys) {
  const std::vector<Key> alphabet = testing::MonkeyAlphabet();
  EXPECT_EQ(testing::KeysFromScript(testing::ScriptFromKeys(alphabet)), alphabet);
  EXPECT_EQ(testing::KeysFromScript("1 <Enter> <F10> <scan71> <27> x"),
            (std::vector<Key>{CharKey('1'), EnterKey(), FunctionKey(10), ExtendedKey(71),
                              Key{27, 0}, CharKey('x')}));
}

}  // namespace
}  // namespace skyplot
