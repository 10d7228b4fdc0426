/*
 * Runs a data entry form as a small state machine: RunForm holds the current position, and RunStep
 * or RunReview does one turn and returns the next one, until kEnd comes back. Accepted input goes
 * straight into the caller's values, so leaving the form early doesn't undo earlier fields. The
 * layout and the values are the only form state carried between turns; the rest is on the screen.
 * The drawing helpers fill in labels and existing values, and the functions taking a kind pass the
 * work to the airport or waypoint code.
 */
#include "facilities/FacilityForm.h"

#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "facilities/AirportForm.h"
#include "facilities/FacilityRecords.h"
#include "facilities/WaypointForm.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/EditField.h"

namespace skyplot {

namespace {

constexpr int kHelpRow = 6;
constexpr int kHelpColumn = 2;
constexpr int kInputColumn = 20;
constexpr int kPreviousColumn = 50;
constexpr int kReviewRow = 24;
constexpr int kReviewInputColumn = 79;
constexpr std::string_view kReviewLine =
    "<F10> if all correct or UP or DOWN  arrows to place cursor on the desired line";
// What Enter on an empty State or Ident stores: blank once cut to the field.
constexpr std::string_view kBlankValue = "     ";

// Added to the characters of each step, and the whole accepted set at the review. A control key is
// recognised when the input comes back as exactly that one character.
const std::string kControls{kF10Code, kUpCode, kDownCode};

void At(ProgramState& state, int row, int column, std::string_view text) {
  Locate(state.screen(), row, column);
  Print(state.console(), text);
}

// Grows a short list before giving access, so a field can always be written: field 5 of a 3-value
// list resizes it to 6. A later call that grows the list invalidates the reference.
std::string& Value(FacilityValues& values, int field) {
  if (values.size() <= static_cast<size_t>(field)) values.resize(static_cast<size_t>(field) + 1);
  return values[static_cast<size_t>(field)];
}

// The read-only counterpart of Value: a missing field shows as empty text and the list keeps its
// size. The view points into `values`, so it must not outlive or span a change to them.
std::string_view Shown(const FacilityValues& values, int field) {
  if (values.size() <= static_cast<size_t>(field)) return {};
  return values[static_cast<size_t>(field)];
}

// An empty result means the digits were not accepted, and RunStep then asks again. Text for a step
// without digits passes unchanged.
std::optional<std::string> Converted(Digits digits, const std::string& typed) {
  switch (digits) {
    case Digits::Latitude:
      return LatTextFromDigits(typed);
    case Digits::Longitude:
      return LonTextFromDigits(typed);
    case Digits::None:
      break;
  }
  return typed;
}

// Where the form goes after a step or the review: a step, the review, or the end.
constexpr int kReview = -1;
// Both markers are negative so that they can't be mistaken for a step index, which starts at 0.
constexpr int kEnd = -2;

// One field step; returns where the form goes next.
int RunStep(ProgramState& state, const FormLayout& layout, FacilityValues& values, int index) {
  const FormStep& step = layout.steps[static_cast<size_t>(index)];
  const int last = static_cast<int>(layout.steps.size()) - 1;
  if (step.help == HelpLine::Write) At(state, kHelpRow, kHelpColumn, step.helpText);
  if (step.help == HelpLine::Clear) At(state, kHelpRow, kHelpColumn, std::string(77, ' '));
  if (index == 0) DrawBox(state.console(), 5, 1, 80, 3);
  At(state, step.row, kPreviousColumn, Value(values, step.field));

  const std::string characters = std::string(step.characters) + kControls;
  int next = kEnd;
  for (;;) {
    // Inside the loop, so rejected digits are wiped before each new try.
    if (step.digits != Digits::None) At(state, step.row, kInputColumn, std::string(10, ' '));
    const std::string typed =
        InputField(state.console(), step.row, kInputColumn, step.width, characters);
    if (typed == std::string(1, kF10Code)) {
      next = kReview;
    } else if (typed == std::string(1, kUpCode)) {
      // Up on the first step runs that step again.
      next = index == 0 ? 0 : index - 1;
    } else if (typed == std::string(1, kDownCode)) {
      next = index == last ? kReview : index + 1;
    } else if (typed.empty()) {
      if (step.onEmpty == OnEmpty::AskAgain) continue;
      if (step.onEmpty == OnEmpty::Blank) Value(values, step.field) = kBlankValue;
      // EndForm skips the review altogether. Blank and Keep both move on, and differ only in
      // whether the value was replaced.
      next = step.onEmpty == OnEmpty::EndForm ? kEnd : (index == last ? kReview : index + 1);
    } else {
      // A wrong number of digits is not reported: the help line already says how many.
      std::optional<std::string> value = Converted(step.digits, typed);
      if (!value) continue;
      Value(values, step.field) = *value;
      next = index == last ? kReview : index + 1;
    }
    break;
  }
  if (step.clearsPreviousValueOnly)
    At(state, step.row, kPreviousColumn, std::string(30, ' '));
  else
    At(state, step.row, kInputColumn, std::string(59, ' '));
  // After an arrow key or F10 nothing was stored, so this shows the earlier value again.
  At(state, step.row, kInputColumn, Value(values, step.field));
  return next;
}

// The review sits between the last step and the first: Up returns to the last, Down wraps round to
// step 0.
int RunReview(ProgramState& state, const FormLayout& layout, FacilityValues& values) {
  At(state, kHelpRow, kHelpColumn, std::string(77, ' '));
  DrawReviewLine(state);
  for (;;) {
    const std::string typed =
        InputField(state.console(), kReviewRow, kReviewInputColumn, 1, kControls);
    if (typed == std::string(1, kF10Code)) return kEnd;
    if (typed == std::string(1, kUpCode)) return static_cast<int>(layout.steps.size()) - 1;
    if (typed == std::string(1, kDownCode)) return 0;
    if (layout.reviewRedisplays >= 0) {
      const FormStep& shown = layout.steps[static_cast<size_t>(layout.reviewRedisplays)];
      At(state, shown.row, kInputColumn, Value(values, shown.field));
    }
  }
}

}  // namespace

// The layout needs at least one step, because the form enters index 0 without checking the size.
void RunForm(ProgramState& state, const FormLayout& layout, FacilityValues& values) {
  int at = 0;
  while (at != kEnd)
    at = at == kReview ? RunReview(state, layout, values) : RunStep(state, layout, values, at);
}

void DrawLabels(ProgramState& state, int firstRow, int rowStep,
                std::span<const std::string_view> labels) {
  Screen& screen = state.screen();
  SetColors(screen, 7, 0);
  int row = firstRow;
  for (std::string_view label : labels) {
    At(state, row, 1, label);
    row += rowStep;
  }
  // The colours come from the settings, not from what was active before the call.
  SetColors(screen, state.settings.colors.foreground, state.settings.colors.background);
}

void DrawReviewLine(ProgramState& state) {
  At(state, kReviewRow, 1, kReviewLine);
}

// Prints without clearing first, so longer text already on a row would show past the value.
void ShowFormValues(ProgramState& state, const FormLayout& layout, const FacilityValues& values) {
  for (const FormStep& step : layout.steps)
    At(state, step.row, kInputColumn, Shown(values, step.field));
}

void DrawFacilityLabels(ProgramState& state, FacilityKind kind) {
  if (kind == FacilityKind::Airport)
    DrawAirportLabels(state);
  else
    DrawWaypointLabels(state);
}

void ShowFacilityValues(ProgramState& state, FacilityKind kind, const FacilityValues& values) {
  if (kind == FacilityKind::Airport)
    ShowAirportValues(state, values);
  else
    ShowWaypointValues(state, values);
}

void RunFacilityForm(ProgramState& state, FacilityKind kind, FacilityValues& values) {
  if (kind == FacilityKind::Airport)
    AirportForm(state, values);
  else
    WaypointForm(state, values);
}

}  // namespace skyplot
