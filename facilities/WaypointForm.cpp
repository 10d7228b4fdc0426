/*
 * Describes the waypoint screen as data and hands it to the shared form code. One layout serves
 * both typing a record in and showing its values again, so a changed row or width reaches both.
 * The labels are a separate table, tied to the layout only by order and row.
 */
#include "facilities/WaypointForm.h"

#include <array>

#include "facilities/FacilityForm.h"
#include "facilities/FacilityRecords.h"
#include "shell/ProgramState.h"

namespace skyplot {

namespace {

using W = WaypointRecord;

constexpr std::string_view kDigits = "1234567890";

// Only an empty name ends the form; an empty latitude or longitude is asked again, since the
// position must be complete. Help texts are padded to 78 characters so that a shorter one leaves
// no remains of a longer one.
constexpr std::array<FormStep, 6> kSteps{{
    {W::Name, 11, HelpLine::Write,
     "            Press <ENTER> to quit or type in the WAYPOINT name                ", 15,
     kFieldCharacters, OnEmpty::EndForm, Digits::None, true},
    {W::State, 13, HelpLine::Write,
     "                Enter the two letter STATE for the WAYPOINT                   ", 2,
     kFieldCharacters, OnEmpty::Blank, Digits::None, true},
    {W::Ident, 15, HelpLine::Write,
     "       Enter the two to four letter identifier code for the WAYPOINT          ", 4,
     kFieldCharacters, OnEmpty::Blank, Digits::None, true},
    {W::Lat, 17, HelpLine::Write,
     "Enter WAYPOINT north latitude. E.G. 59235 or 03010. You must enter 5 numbers  ", 5, kDigits,
     OnEmpty::AskAgain, Digits::Latitude, true},
    {W::Lon, 19, HelpLine::Write,
     "Enter WAYPOINT west longtitude. E.G. 174213 or 012018 You must enter 6 numbers", 6, kDigits,
     OnEmpty::AskAgain, Digits::Longitude, true},
    {W::Freq, 21, HelpLine::Write,
     "    Enter the frequency if a radio aide or a description of waypoint type     ", 6,
     kFieldCharacters, OnEmpty::Keep, Digits::None, true},
}};

constexpr FormLayout kLayout{kSteps, -1};

// In the order of kSteps: label i belongs on row 11 + 2 * i, so the fourth, latitude, meets its
// field on row 17. Each is 17 characters wide, which keeps the fields aligned.
constexpr std::array<std::string_view, 6> kLabels{
    " WAYPOINT NAME...", " WAYPOINT STATE..", " WAYPOINT IDENT..",
    " NORTH LATITUDE..", " WEST LONGTITUDE.", " FREQ or MESSAGE.",
};

}  // namespace

void DrawWaypointLabels(ProgramState& state) {
  // One label every other row: each is followed by an empty line.
  DrawLabels(state, 11, 2, kLabels);
}

void ShowWaypointValues(ProgramState& state, const FacilityValues& values) {
  ShowFormValues(state, kLayout, values);
  DrawReviewLine(state);
}

// Answers go into the caller's `values`; nothing is stored in the record file here.
void WaypointForm(ProgramState& state, FacilityValues& values) {
  RunForm(state, kLayout, values);
}

}  // namespace skyplot
