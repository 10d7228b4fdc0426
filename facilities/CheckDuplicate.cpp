#include "facilities/CheckDuplicate.h"

#include <limits>
#include <string>
#include <string_view>

#include "facilities/FacilityRecords.h"
#include "shell/ProgramState.h"
#include "stores/FacilityKey.h"
#include "terminal/Window.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// The window over rows 4 to 8, the full width, black on light grey.
constexpr int16_t kTop = 4;
constexpr int16_t kLeft = 1;
constexpr int16_t kBottom = 8;
constexpr int16_t kRight = 80;
constexpr int16_t kBackground = 7;
constexpr int16_t kForeground = 0;

void At(ProgramState& state, int row, int column, std::string_view text) {
  Locate(state.screen(), row, column);
  Print(state.console(), text);
}

// Record r in the window: its fields as stored, the sixth being the waypoint's Freq or the
// airport's Elevation; then the question.
bool AskAboutRecord(ProgramState& state, const FacilityRecord& record, int16_t r) {
  WindowBuffer covered;
  OpenWindow(state.screen(), kTop, kLeft, kBottom, kRight, kBackground, kForeground, covered);
  const std::string line =
      std::string(record.Field(WaypointRecord::Name)) +
      std::string(record.Field(WaypointRecord::State)) + " " +
      std::string(record.Field(WaypointRecord::Ident)) + " N" +
      std::string(record.Field(WaypointRecord::Lat)) + " W" +
      std::string(record.Field(WaypointRecord::Lon)) + " " +
      std::string(record.Field(WaypointRecord::Freq));  // Elevation of an airport
  At(state, 5, 10, line);
  At(state, 6, 30, "RECORD NUMBER " + NumberText(r, NumberKind::Integer));
  Locate(state.screen(), 7, 2);
  const std::string answer =
      LineInput(state.console(), "YOUR ENTRY HAS A POSSIBLE DUPLICATE. IS THIS A DUPLICATE <Y/N>");
  CloseWindow(state.screen(), kTop, kLeft, kBottom, kRight, kBackground, kForeground, covered);
  return answer == "Y" || answer == "y";
}

}  // namespace

bool CheckDuplicate(ProgramState& state, const FacilityValues& values) {
  const FacilityStore& store = state.facilities.store;
  const std::string typed =
      values.size() > WaypointRecord::Ident ? values[WaypointRecord::Ident] : std::string();
  const int16_t key = FacilityKey(typed);
  if (store.RecordCount() == 0) return false;
  int16_t first = 1;
  for (;;) {
    const int16_t r = store.Scan(KeyTable::Ident, key, first);
    if (r < 1) return false;
    const FacilityRecord record = ReadRecord(state, r);
    // Later records with the same key are not looked at once one does not contain the entry.
    if (record.Field(WaypointRecord::Ident).find(typed) == std::string_view::npos) return false;
    if (AskAboutRecord(state, record, r)) return true;
    if (r == std::numeric_limits<int16_t>::max()) return false;
    first = static_cast<int16_t>(r + 1);
  }
}

}  // namespace skyplot
