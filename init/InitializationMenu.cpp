#include "init/InitializationMenu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Numbers.h"
#include "init/SettingsValues.h"
#include "shell/Menu.h"
#include "shell/Printer.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"
#include "terminal/OutputDevice.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// What the menu works on besides the settings.
struct InitContext {
  ProgramState& state;
  int16_t recordsInUse;
  int16_t& restartFlag;
  RebuildBothIndexes rebuildIndexes;
};

// Where a choice leaves the menu.
enum class After { MenuScreen, Leave };

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kAirplaneHeader = "NUM      AIRPLANE      TAS   TYPE    FUEL  TYPE ";
const OutputTemplate kAirplaneRowTemplate(
    " ## \\                \\ ###   \\  \\   #####.#  \\  \\ ");
const OutputTemplate kRecordLimitTemplate("##,###");
constexpr int kMaximumRow = 17;
constexpr int kMaximumColumn = 25;
constexpr char kUpArrowChoice = 30;    // what SelectKey makes of Up arrow
constexpr char kDownArrowChoice = 31;  // ... and of Down arrow
constexpr char kUpArrowGlyph = 24;
constexpr char kDownArrowGlyph = 25;

constexpr std::array<std::string_view, 5> kDiskTexts = {
    "A 375K DISKETTE WITH THE SKYPLOT PROGRAM CAN CONTAIN 1500 WAYPOINTS AND AIRPORTS",
    "A MINI DISK CAN HOLD SKYPLOT PLUS DOS PLUS 3000 AIRPORTS AND WAYPOINTS",
    "A HARD DISK CAN CONTAIN UP TO 32,000 WAYPOINTS AND 32,000 AIRPORTS",
    "EACH WAYPOINT USES ABOUT 50 BYTES OF DISK SPACE",
    "EACH AIRPORT USES ABOUT 70 BYTES OF DISK SPACE",
};

constexpr std::string_view kLowerLimitQuestion =
    "You have selected a number smaller than the previous maximum. If correct the    Indexes "
    "will be rebuilt for you. Enter <C>orrect or <X> for incorrect";

void WriteAt(Console& console, int row, int column, std::string_view text) {
  Locate(console.screen, row, column);
  Print(console, text);
}

// A plain number as this program writes one: sign position, digits, one trailing space.
std::string PlainNumber(int16_t value) {
  return NumberText(value, NumberKind::Integer) + " ";
}

std::string AirplaneRow(int16_t n, const Aircraft& entry) {
  return kAirplaneRowTemplate.Format(
      {PrintValue::Integer(n), PrintValue::Text(entry.name),
       PrintValue::Integer(entry.trueAirspeed), PrintValue::Text(entry.speedUnit),
       PrintValue::Single(entry.fuelFlow), PrintValue::Text(entry.fuelUnit)});
}

// ---- Choice 4, and the end of choice 1: the colours, saved on Q.

After ChangeScreenColors(InitContext& menu) {
  ProgramState& state = menu.state;
  Console& console = state.console();
  ScreenColors& colors = state.settings.colors;
  for (;;) {
    SetColors(console.screen, colors.foreground, colors.background);
    ClearScreen(console.screen);
    WriteAt(console, 10, 20,
            std::string("Press <") + kUpArrowGlyph + "> to change the background color.");
    WriteAt(console, 12, 20,
            std::string("Press <") + kDownArrowGlyph + "> to change the foreground color");
    WriteAt(console, 14, 26, "Press <Q> to Quit and save");
    const char key =
        SelectKey(console, std::string{kUpArrowChoice} + std::string{kDownArrowChoice} + "Q");
    if (key == kDownArrowChoice) colors.foreground = NextColor(colors.foreground);
    if (key == kUpArrowChoice) colors.background = NextColor(colors.background);
    if (key == 'Q') {
      SaveSettings(state);
      return After::Leave;
    }
  }
}

// ---- Choice 1: the drive, the record limit, then the colours.

void AskDataDrive(ProgramState& state) {
  Console& console = state.console();
  ClearScreen(console.screen);
  WriteAt(console, 2, 1, "DRIVE CONTAINING AIRPORT & WAYPOINT FILES.");
  WriteAt(console, 3, 1, "<ABCD>etc. OR <ENTER> FOR CURRENT DRIVE " + state.settings.dataDrive);
  const std::string letter = InputField(console, 3, 50, 1, kLetters);
  state.settings.dataDrive = letter.empty() ? std::string() : letter + ":";
  WriteAt(console, 3, 50, std::string(6, ' '));
  WriteAt(console, 3, 50, state.settings.dataDrive);
}

// The record limit, asked until it stands: not below the records in use, and lowered only
// when the pilot confirms it, after which both indexes are rebuilt for it. False when that
// rebuild failed: the menu is abandoned.
bool AskRecordLimit(InitContext& menu) {
  ProgramState& state = menu.state;
  Console& console = state.console();
  int16_t& maxRecords = state.settings.maxRecords;
  for (;;) {
    const int16_t previous = maxRecords;
    WriteAt(console, 5, 1, "MAXIMUM FILE SIZE. (Keep as small as possible.)");
    for (size_t i = 0; i < kDiskTexts.size(); ++i)
      WriteAt(console, 7 + 2 * static_cast<int>(i), 1, kDiskTexts[i]);
    WriteAt(console, kMaximumRow, 1, "MAX FILE SIZE " + PlainNumber(maxRecords));
    const std::optional<int16_t> answer =
        RecordLimitAnswer(InputField(console, kMaximumRow, kMaximumColumn, 5, kDigits), maxRecords);
    if (!answer) continue;  // no file can hold fewer than one record: ask again
    maxRecords = *answer;
    if (menu.recordsInUse > 0 && maxRecords < menu.recordsInUse) {
      ClearScreen(console.screen);
      Locate(console.screen, 12, 1);
      LineInput(console, "Unable to reduce below present file size of " +
                             PlainNumber(menu.recordsInUse) + ". Press <ENTER> to return");
      ClearScreen(console.screen);
      maxRecords = previous;
      continue;
    }
    if (maxRecords < previous) {
      ClearScreen(console.screen);
      WriteAt(console, 10, 1, kLowerLimitQuestion);
      if (SelectKey(console, "CX") == 'X') {
        maxRecords = previous;
        continue;
      }
      if (!menu.rebuildIndexes(state)) return false;
    }
    WriteAt(console, kMaximumRow, kMaximumColumn, std::string(7, ' '));
    Print(console, kRecordLimitTemplate.Format({PrintValue::Integer(maxRecords)}));
    return true;
  }
}

After ChangeExistingData(InitContext& menu) {
  menu.restartFlag = 1;
  AskDataDrive(menu.state);
  // A failed rebuild leaves the menu like any failure inside it: nothing is saved, and the
  // caller restarts on the configuration as it was.
  if (!AskRecordLimit(menu)) return After::Leave;
  return ChangeScreenColors(menu);
}

// ---- Choice 2: the aircraft table, saved when it is left.

void DrawAirplaneTable(ProgramState& state) {
  Console& console = state.console();
  ClearScreen(console.screen);
  WriteAt(console, 1, 1, kAirplaneHeader);
  for (int16_t n = 1; n <= kAircraftCount; ++n)
    WriteAt(console, n + 1, 1, AirplaneRow(n, state.settings.aircraft[static_cast<size_t>(n)]));
}

// A one-key unit choice on row r: 1 or 2 picks a word, Enter keeps the one there.
void AskUnit(Console& console, int row, int fieldColumn, int shownColumn, std::string_view hint,
             std::string_view one, std::string_view two, std::string& unit) {
  WriteAt(console, row, 60, hint);
  const std::string answer = InputField(console, row, fieldColumn, 1, "12");
  if (answer == "1") unit = one;
  if (answer == "2") unit = two;
  WriteAt(console, row, shownColumn, unit);
  WriteAt(console, row, 60, std::string(18, ' '));
}

void EditAircraft(ProgramState& state, Aircraft& entry, int row) {
  Console& console = state.console();
  const std::string name = InputField(console, row, 5, 15, kFieldCharacters);
  if (!name.empty()) entry.name = name;
  const std::string airspeed = InputField(console, row, 24, 4, "0123456789");
  if (!airspeed.empty()) entry.trueAirspeed = ToInt16(ValueOf(airspeed));
  WriteAt(console, row, 30, std::string(4, ' '));
  AskUnit(console, row, 30, 30, "<1>=MPH  <2>=KNOTS", "mph", "knots", entry.speedUnit);
  WriteAt(console, row, 38, std::string(6, ' '));
  const std::string fuelFlow = InputField(console, row, 38, 5, ".0123456789");
  if (!fuelFlow.empty()) entry.fuelFlow = static_cast<float>(ValueOf(fuelFlow));
  AskUnit(console, row, 46, 45, "<1>=GPH   <2>=PPH", "gph", "pph", entry.fuelUnit);
}

After ChangeAirplaneSpecs(InitContext& menu) {
  ProgramState& state = menu.state;
  Console& console = state.console();
  for (;;) {
    DrawAirplaneTable(state);
    WriteAt(console, 24, 2,
            "ENTER THE AIRPLANE NUMBER YOU WISH TO CHANGE OR PRESS <ENTER> TO QUIT");
    const std::string number = InputField(console, 24, 74, 2, "0123456789");
    if (number.empty()) {
      SaveSettings(state);
      return After::MenuScreen;
    }
    const long double n = ValueOf(number);
    if (n < 1 || n > kAircraftCount) continue;
    const int row = static_cast<int>(n) + 1;
    EditAircraft(state, state.settings.aircraft[static_cast<size_t>(n)], row);
  }
}

// ---- Choice 3: the configuration on the printer.

After PrintOutData(InitContext& menu) {
  ProgramState& state = menu.state;
  // A printer that fails ends the menu: the trap of the step that opened it reports it.
  auto printLine = [&](std::string_view line) {
    PrinterTextLine(state, {AfterPrinterFailure::LeaveStep}, line);
  };
  printLine("DISC CONTAINING FILES " + state.settings.dataDrive);
  printLine("MAXIMUM NUMBER OF WAYPOINTS " + PlainNumber(state.settings.maxRecords));
  ClearScreen(state.screen());
  printLine(kAirplaneHeader);
  for (int16_t n = 1; n <= kAircraftCount; ++n)
    printLine(AirplaneRow(n, state.settings.aircraft[static_cast<size_t>(n)]));
  return After::MenuScreen;
}

After ReturnToMainMenu(InitContext&) {
  return After::Leave;
}

// Items at column 1, one every other row from row 4.
constexpr std::array<MenuChoice<After, InitContext>, 5> kChoices{{
    {'1', "<1>.....CHANGE EXISTING DATA", ChangeExistingData},
    {'2', "<2>.....CHANGE AIRPLANE SPECS", ChangeAirplaneSpecs},
    {'3', "<3>.....PRINT OUT DATA", PrintOutData},
    {'4', "<4>.....CHANGE SCREEN COLORS", ChangeScreenColors},
    {'5', "<5>.....RETURN TO MAIN MENU", ReturnToMainMenu},
}};

}  // namespace

void InitializationMenu(ProgramState& state, int16_t recordsInUse, int16_t& restartFlag,
                        RebuildBothIndexes rebuildIndexes) {
  InitContext menu{state, recordsInUse, restartFlag, rebuildIndexes};
  do {
    DrawMenuItems(state, "INITIALIZATION MENU", kChoices, 1);
  } while (SelectAndRun(state.console(), kChoices, menu) == After::MenuScreen);
}

}  // namespace skyplot
