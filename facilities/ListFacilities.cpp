#include "facilities/ListFacilities.h"

#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/ListingFilter.h"
#include "shell/Locations.h"
#include "shell/Printer.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

namespace {

constexpr std::string_view kPauseOrQuit = "Press <P> to pause or any other key to quit";
constexpr std::string_view kContinue = "              Press <ENTER> to continue            ";
// Printer lines counted on a page before the next record line starts a new one.
constexpr int kPageLines = 56;
constexpr int kPageFeedFrom = 65;

void At(ProgramState& state, int row, int column, std::string_view text) {
  Locate(state.screen(), row, column);
  Print(state.console(), text);
}

// One line to the printer while the listing prints; a printer that fails is reported by the
// trap, which sets the output to the screen only.
void PrinterLine(ProgramState& state, std::string_view text) {
  PrinterTextLine(state, {AfterPrinterFailure::ScreenOnly, loc::kPrintListing}, text);
}

std::string Plain(int value) {
  return NumberText(value, NumberKind::Integer) + " ";
}

ListingFilter AskFilter(ProgramState& state) {
  ListingFilter filter;
  Console& console = state.console();
  ClearScreen(state.screen());
  At(state, 12, 1, "Select FACILITY from which STATE. Press <ENTER> for all or enter STATE");
  const std::string typed = InputField(console, 12, 75, 2, kFieldCharacters);
  if (!typed.empty()) filter.state = typed;

  ClearScreen(state.screen());
  At(state, 12, 1, "Select facilities between coordinates <Y/N>");
  if (SelectKey(console, "YN") == 'Y') {
    ClearScreen(state.screen());
    auto degrees = [&](int row, std::string_view question, int width) {
      At(state, row, 1, question);
      return static_cast<int>(ValueOf(InputField(console, row, 45, width, "1234567890")));
    };
    CoordinateBox box;
    box.north = degrees(10, "Enter the Northern most Latitude in degrees", 2);
    box.south = degrees(12, "Enter the Southern most Latitude in degrees", 2);
    box.west = degrees(14, "Enter the Western most Longitude in degrees", 3);
    box.east = degrees(16, "Enter the Eastern most Longitude in degrees", 3);
    filter.box = box;
  }
  return filter;
}

ListingRange AskRange(ProgramState& state, FacilityKind kind) {
  Console& console = state.console();
  ClearScreen(state.screen());
  OpenFacilityFile(state, kind);
  const int count = state.facilities.store.RecordCount();
  At(state, 10, 1, "There are a total of " + Plain(count) + " facilities in the file");
  Locate(state.screen(), 12, 1);
  const double start = NumericLineInput(console, "Start at which record? Press <ENTER> for #1");
  Locate(state.screen(), 14, 1);
  const double end =
      NumericLineInput(console, "End at which record? Press <ENTER> for end of file");
  return ClampListingRange(start, end, count);
}

// The title block and the first column header, on the first page only.
void PrintTitleBlock(ProgramState& state, FacilityKind kind, const ListingFilter& filter,
                     int& printerLines) {
  const bool airport = kind == FacilityKind::Airport;
  const std::string plural = airport ? "AIRPORTS" : "WAYPOINTS";
  PrinterLine(state, std::string(29, ' ') + (airport ? "AIRPORT LIST" : "WAYPOINT LIST"));
  PrinterLine(state, "");
  printerLines += 2;
  if (filter.state) {
    PrinterLine(state, plural + " IN THE STATE OF " + *filter.state + " ");
    // One line on paper, counted as one, so that every page keeps its 66 lines.
    printerLines += 1;
  }
  if (filter.box) {
    const CoordinateBox& box = *filter.box;
    PrinterLine(state, plural + " BETWEEN N" + Plain(box.north) + " N" + Plain(box.south) +
                           " AND W" + Plain(box.west) + " W" + Plain(box.east));
    PrinterLine(state, "");
    printerLines += 2;
  }
  PrinterLine(state, std::string(79, '%'));
  printerLines += 1;
}

void PrintColumnHeader(ProgramState& state, FacilityKind kind, int& printerLines) {
  PrinterLine(state, kind == FacilityKind::Airport
                         ? "REC#      NAME     ST IDENT   LAT     LONG    ALT  RUNWAYS UNICOM "
                           "TOWER   ATIS"
                         : "  REC#     NAME     STATE  IDENT  LATITUDE  LONGITUDE  FREQ or MSG");
  printerLines += 1;
}

// A record line on paper: a new page first once the page holds its lines, paper advanced by
// line feeds to the next page's top.
void PrintRecordLine(ProgramState& state, FacilityKind kind, std::string_view line,
                     int& printerLines) {
  if (printerLines >= kPageLines) {
    PrinterLine(state, std::string(static_cast<size_t>(kPageFeedFrom - printerLines), '\n'));
    printerLines = 0;
    PrintColumnHeader(state, kind, printerLines);
  }
  PrinterLine(state, line);
  printerLines += 1;
}

// Row 25 takes no part in the scrolling: written there, the cursor comes back to column 1 of
// the row it was on.
void OnRow25(ProgramState& state, std::string_view text) {
  const int row = state.screen().row;
  At(state, 25, 1, text);
  Locate(state.screen(), row, 1);
}

void WaitForEnterOnRow25(ProgramState& state) {
  const int row = state.screen().row;
  Locate(state.screen(), 25, 1);
  LineInput(state.console(), kContinue);
  Locate(state.screen(), row, 1);
}

}  // namespace

Next ListFacilities(ProgramState& state, FacilityKind kind) {
  AskOutputMode(state);
  const ListingFilter filter = AskFilter(state);
  const ListingRange range = AskRange(state, kind);

  Console& console = state.console();
  ClearScreen(state.screen());
  OnRow25(state, kPauseOrQuit);
  int printerLines = 0;
  if (Printing(state)) {
    PrintTitleBlock(state, kind, filter, printerLines);
    PrintColumnHeader(state, kind, printerLines);
  }
  for (int r = range.first; r <= range.last;) {
    if (KeyWaiting(console)) {
      const Key key = ReadKey(console);
      if (key.Extended() || (key.code != 'P' && key.code != 'p')) {
        WaitForEnterOnRow25(state);
        return Next::MainMenu;
      }
      // Paused before record r, which comes next after Enter.
      WaitForEnterOnRow25(state);
      OnRow25(state, kPauseOrQuit);
      continue;
    }
    const auto record = static_cast<int16_t>(r);
    const FacilityRecord value = ReadRecord(state, record);
    if (PassesFilter(filter, value)) {
      const std::string line = FacilityLine(state, value, record);
      PrintLine(console, line);
      if (Printing(state)) PrintRecordLine(state, kind, line, printerLines);
    }
    ++r;
  }
  WaitForEnterOnRow25(state);
  return Next::MainMenu;
}

}  // namespace skyplot
