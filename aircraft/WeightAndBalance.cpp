#include "aircraft/WeightAndBalance.h"

#include <string>
#include <string_view>

#include "aircraft/LoadSheetLines.h"
#include "core/Numbers.h"
#include "shell/Printer.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/EditField.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

namespace {

constexpr std::string_view kHint = "Press <ENTER> for Zero or <F10> to Quit";
constexpr std::string_view kEndPrompt = "Press <P>rint  <Q>uit or Down Arrow to change";
constexpr std::string_view kHeader =
    "      DESCRIPTION          WEIGHT(Lbs)   ARM(Inches)    MOMENT(In-Lbs)";
constexpr int kHintColumn = 40;
constexpr int kHintBlank = 39;
constexpr int kEndPromptRow = 22;
constexpr int kEndPromptBlank = 78;
constexpr int kTotalRow = 20;
constexpr int kValuesColumn = 26;
constexpr int kWeightColumn = 26;
constexpr int kArmColumn = 41;
constexpr int kNumberWidth = 9;
constexpr int kDescriptionWidth = 25;

const std::string kF10Result(1, kF10Code);
const std::string kDownResult(1, kDownCode);
const std::string kDescriptionCharacters =
    std::string(" ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-=\\/:;,.?!@#$%^&*()_+|") + kF10Code +
    kDownCode;
const std::string kNumberCharacters = std::string("0123456789.") + kF10Code + kDownCode;
constexpr char kDownArrowChoice = 31;  // what SelectKey makes of Down arrow

int ItemRow(int item) {
  return item + 3;
}

void WriteAt(Console& console, int row, int column, std::string_view text) {
  Locate(console.screen, row, column);
  Print(console, text);
}

// The sheet while it is open: its values and the screen it is drawn on.
struct SheetScreen {
  ProgramState& state;
  Console& console;
  LoadSheet sheet = NewLoadSheet();

  // The item's values on its row, and the total line when the totals are worth showing;
  // otherwise the total line keeps what it showed last.
  void RecomputeAndShow(int item) {
    const bool totals = Recompute(sheet, item);
    WriteAt(console, ItemRow(item), kValuesColumn,
            ItemValuesLine(sheet.items[static_cast<size_t>(item)]));
    if (totals) WriteAt(console, kTotalRow, 1, TotalLine(sheet));
  }

  // One number field of the item; false when F10 ends the pass. Down arrow keeps `value`.
  bool EnterNumber(int item, int column, double& value, bool isWeight) {
    const std::string text =
        InputField(console, ItemRow(item), column, kNumberWidth, kNumberCharacters);
    if (text == kF10Result) return false;
    if (text != kDownResult) value = isWeight ? EnteredWeight(item, text) : ValueOf(text);
    RecomputeAndShow(item);
    return true;
  }

  // One pass over the items 0 to 12; ends after item 12's arm or on F10.
  void EntryPass() {
    for (int i = 0; i < kSheetItems; ++i) {
      LoadItem& item = sheet.items[static_cast<size_t>(i)];
      if (i < kFirstTypedItem) {
        WriteAt(console, ItemRow(i), 1, item.description);
        if (i == 0) RecomputeAndShow(0);
      } else {
        const std::string text =
            InputField(console, ItemRow(i), 1, kDescriptionWidth, kDescriptionCharacters);
        if (text == kF10Result) return;
        if (text != kDownResult) item.description = text;
        WriteAt(console, ItemRow(i), 1, item.description);
      }
      if (!EnterNumber(i, kWeightColumn, item.weight, true)) return;
      if (!EnterNumber(i, kArmColumn, item.arm, false)) return;
    }
  }

  // The printout, line by line. A printer that is not ready says so on a cleared screen for
  // each line it refuses, and the next line is tried; any other failure is passed over.
  void PrintSheet() {
    for (const std::string& line : PrintoutLines(sheet, state.aircraft.active.name))
      PrinterTextLine(state, {AfterPrinterFailure::NextLine}, line);
  }

  // The end prompt until Q.
  void Run() {
    EntryPass();
    for (;;) {
      WriteAt(console, 1, kHintColumn, std::string(kHintBlank, ' '));
      WriteAt(console, kEndPromptRow, 1, kEndPrompt);
      const char key = SelectKey(console, std::string("PQ") + kDownArrowChoice);
      if (key == 'Q') return;
      if (key == 'P') {
        PrintSheet();
      } else {
        EntryPass();
      }
    }
  }
};

void OpenSheet(ProgramState& state) {
  Console& console = state.console();
  SetColors(console.screen, state.settings.colors.foreground, state.settings.colors.background);
  ClearScreen(console.screen);
  WriteAt(console, 1, 1, " AIRPLANE TYPE " + state.aircraft.active.name);
  WriteAt(console, kEndPromptRow, 1, std::string(kEndPromptBlank, ' '));
  WriteAt(console, 1, kHintColumn, kHint);
  const LoadSheet fresh = NewLoadSheet();
  WriteAt(console, 2, 1, kHeader);
  for (int i = 0; i < kFirstTypedItem; ++i)
    WriteAt(console, ItemRow(i), 1, fresh.items[static_cast<size_t>(i)].description);
}

}  // namespace

void RunWeightAndBalance(ProgramState& state, FailurePoint setUpPoint, int16_t setUpLocation) {
  if (!Guarded(state, setUpPoint, setUpLocation, [&] { OpenSheet(state); })) return;
  // From here on the sheet handles its printer itself, in place of the program-wide trap.
  SheetScreen{state, state.console()}.Run();
}

}  // namespace skyplot
