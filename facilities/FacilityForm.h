// The step engine behind the waypoint and airport forms: one step per field in a fixed
// order, each with its help line at the top, the field's previous value at column 50 for
// reference and the input at column 20; the up and down arrows move between the fields, F10
// jumps to the review step, and the review accepts the form or sends the cursor back in.
// The forms edit the values they are given only; storing the record is the caller's job.
#pragma once

#include <span>
#include <string_view>

#include "facilities/FacilityRecords.h"

namespace skyplot {

struct ProgramState;

// What a step writes on the help line (row 6) when it starts.
enum class HelpLine { Write, Clear, Keep };
// What Enter on an empty input does.
enum class OnEmpty {
  EndForm,   // the form ends, the value as it was
  Blank,     // the value becomes five spaces: a blank field when stored
  AskAgain,  // the step asks again
  Keep,      // the value stays, the next step follows
};
// The position digits a step converts: 5 of latitude to DD-MM.T, 6 of longitude to DDD-MM.T.
enum class Digits { None, Latitude, Longitude };

struct FormStep {
  int field;  // the value under edit (record field number)
  int row;    // the input at column 20, the previous value at column 50
  HelpLine help;
  std::string_view helpText;    // for HelpLine::Write: 78 characters at row 6, column 2
  int width;                    // of the input
  std::string_view characters;  // what the input takes, besides the three control keys
  OnEmpty onEmpty;
  Digits digits;
  // Leaving the step clears 30 columns from column 50 (the previous value), or, when false,
  // 59 columns from column 20 (the input and the previous value).
  bool clearsPreviousValueOnly;
};

struct FormLayout {
  std::span<const FormStep> steps;
  // The step whose value an empty answer at the review shows again at column 20 of its row
  // (the airport's Tower); -1: the review only asks again.
  int reviewRedisplays;
};

// Runs the form from its first step until Enter on an empty first input or F10 at the review.
void RunForm(ProgramState& state, const FormLayout& layout, FacilityValues& values);

// A form's labels at column 1 from `firstRow`, one every `rowStep` rows, in grey on black;
// the colours of the settings follow.
void DrawLabels(ProgramState& state, int firstRow, int rowStep,
                std::span<const std::string_view> labels);

// The review line at row 24, column 1.
void DrawReviewLine(ProgramState& state);

// Every value at column 20 of its step's row.
void ShowFormValues(ProgramState& state, const FormLayout& layout, const FacilityValues& values);

// The kind's labels (DrawWaypointLabels, DrawAirportLabels), its values for an existing
// facility (ShowWaypointValues, ShowAirportValues) and its form (WaypointForm, AirportForm).
void DrawFacilityLabels(ProgramState& state, FacilityKind kind);
void ShowFacilityValues(ProgramState& state, FacilityKind kind, const FacilityValues& values);
void RunFacilityForm(ProgramState& state, FacilityKind kind, FacilityValues& values);

}  // namespace skyplot
