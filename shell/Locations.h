// The location numbers the general error message shows after " LINE NUMBER ": one fixed,
// distinct number per guarded step, never reused. Each layer keeps to its own hundred.
#pragma once

#include <cstdint>

namespace skyplot::loc {

// Start-up and main menu
constexpr int16_t kLoadSettings = 100;
constexpr int16_t kLoadSelectedAircraft = 110;
constexpr int16_t kCheckWaypointIndexes = 120;
constexpr int16_t kCheckAirportIndexes = 121;
constexpr int16_t kShowDisclaimer = 130;
constexpr int16_t kLoadMagVarTable = 140;
constexpr int16_t kWelcomeLine = 150;
constexpr int16_t kMainMenuRecordCount = 160;
constexpr int16_t kInitializationMenu = 170;
constexpr int16_t kWeightAndBalance = 180;
constexpr int16_t kBeforeRestart = 190;
constexpr int16_t kUnguarded = 199;  // a failure no step guarded, caught by the main loop

// Aircraft
constexpr int16_t kSelectAircraftSave = 200;

// Facilities
constexpr int16_t kLoadWaypointNameIndex = 300;
constexpr int16_t kLoadWaypointIdentIndex = 301;
constexpr int16_t kLoadAirportNameIndex = 302;
constexpr int16_t kLoadAirportIdentIndex = 303;
constexpr int16_t kSaveIndexes = 310;
constexpr int16_t kRebuildIndex = 320;
constexpr int16_t kWriteIndexEntries = 330;
constexpr int16_t kOpenFacilityFile = 340;
constexpr int16_t kReadRecord = 341;
constexpr int16_t kWriteRecord = 342;
constexpr int16_t kFileEditMenu = 350;
constexpr int16_t kFindFacility = 360;

}  // namespace skyplot::loc
