/*
 * Describes the airport form as data and hands it to the shared form code, which draws the labels,
 * shows stored values and runs the entry. One table of steps gives each field its row, help text,
 * length, permitted characters and treatment of an empty answer; showing and editing use the same
 * layout, so both refer to the same rows.
 */
#include "facilities/AirportForm.h"

#include <array>

#include "facilities/FacilityForm.h"
#include "facilities/FacilityRecords.h"
#include "shell/ProgramState.h"

namespace skyplot {

namespace {

using A = AirportRecord;

// Positions are typed as bare digits: 59235 stands for 59-23.5 and 174213 for 174-21.3, hence
// lengths of 5 and 6.
constexpr std::string_view kDigits = "1234567890";
// Elevation, runways and the three frequencies also accept a decimal point.
constexpr std::string_view kNumber = "1234567890.";

// Tower and Atis leave the help line as Unicom cleared it. Elevation takes 6 characters for a
// field of 4: what is stored is cut to the field.
constexpr std::array<FormStep, 10> kSteps{{
    {A::Name, 10, HelpLine::Write,
     "          Enter AIRPORT name or location, OR press <ENTER> to QUIT            ", 15,
     kFieldCharacters, OnEmpty::EndForm, Digits::None, true},
    {A::State, 11, HelpLine::Write,
     "                 Enter the two letter STATE for the AIRPORT                   ", 2,
     kFieldCharacters, OnEmpty::Blank, Digits::None, true},
    {A::Ident, 12, HelpLine::Write,
     "        Enter the two to four letter identifier code for the AIRPORT          ", 4,
     kFieldCharacters, OnEmpty::Blank, Digits::None, false},
    {A::Lat, 13, HelpLine::Write,
     "  Enter AIRPORT  north latitude. E.G. 59235 or 03010. You must enter 5 numbers", 5, kDigits,
     OnEmpty::AskAgain, Digits::Latitude, false},
    {A::Lon, 14, HelpLine::Write,
     "Enter AIRPORT  west longtitude. E.G. 174213 or 012018 You must enter 6 numbers", 6, kDigits,
     OnEmpty::AskAgain, Digits::Longitude, false},
    {A::Elevation, 15, HelpLine::Write,
     "                  Enter the elevation (ASL) of the airport                    ", 6, kNumber,
     OnEmpty::Keep, Digits::None, false},
    {A::Runways, 16, HelpLine::Write,
     "                       Enter the runway numbers.                              ", 8, kNumber,
     OnEmpty::Keep, Digits::None, false},
    {A::Unicom, 17, HelpLine::Clear, "", 6, kNumber, OnEmpty::Keep, Digits::None, false},
    {A::Tower, 18, HelpLine::Keep, "", 6, kNumber, OnEmpty::Keep, Digits::None, false},
    {A::Atis, 19, HelpLine::Keep, "", 6, kNumber, OnEmpty::Keep, Digits::None, false},
}};

// An empty answer at the review shows the Tower value again.
constexpr FormLayout kLayout{kSteps, A::Tower};

// The order must follow the steps above: label i is drawn on row 10 + i, the row where step i
// takes its entry. Each label is 18 characters wide and so ends before the values at column 20.
constexpr std::array<std::string_view, 10> kLabels{
    " AIRPORT NAME.....", " AIRPORT STATE....", " AIRPORT  IDENT...", " NORTH LATITUDE..N",
    " WEST LONGTITUDE.W", " AIRPORT ELEVATION", " RUNWAYS..........", " UNICOM FREQUENCY.",
    " TOWER FREQUENCY..", " ATIS FREQ........",
};

}  // namespace

void DrawAirportLabels(ProgramState& state) {
  DrawLabels(state, 10, 1, kLabels);
}

void ShowAirportValues(ProgramState& state, const FacilityValues& values) {
  ShowFormValues(state, kLayout, values);
}

// `values` is both input and result: the form works on the caller's own strings, so a caller that
// needs the earlier values must copy them first.
void AirportForm(ProgramState& state, FacilityValues& values) {
  RunForm(state, kLayout, values);
}

}  // namespace skyplot
