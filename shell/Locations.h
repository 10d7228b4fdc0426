// The location numbers the general error message shows after " LINE NUMBER ": one fixed,
// distinct number per guarded step, never reused. This is the one list of them; each layer
// keeps to its own hundred, and the build refuses a number given twice.
#pragma once

#include <array>
#include <cstdint>

// X(name, number): add a step here and nowhere else.
#define SKYPLOT_LOCATIONS(X)                                                              \
  /* Start-up and main menu */                                                            \
  X(kLoadSettings, 100)                                                                   \
  X(kLoadSelectedAircraft, 110)                                                           \
  X(kCheckWaypointIndexes, 120)                                                           \
  X(kCheckAirportIndexes, 121)                                                            \
  X(kShowDisclaimer, 130)                                                                 \
  X(kLoadMagVarTable, 140)                                                                \
  X(kWelcomeLine, 150)                                                                    \
  X(kMainMenuRecordCount, 160)                                                            \
  X(kInitializationMenu, 170)                                                             \
  X(kWeightAndBalance, 180)                                                               \
  X(kPlanWeightAndBalance, 181)       /* the sheet from the flight plan menu */           \
  X(kRecoveryInitializationMenu, 190) /* the menu a missing INIT.DAT opens */             \
  X(kRecoveryIndexRebuild, 191)       /* the keys made afresh for an unreadable index */  \
  X(kUnguarded, 199)                  /* a failure no step guarded, caught by the loop */ \
  /* Aircraft */                                                                          \
  X(kSelectAircraftSave, 200)                                                             \
  /* Facilities */                                                                        \
  X(kLoadWaypointNameIndex, 300)                                                          \
  X(kLoadWaypointIdentIndex, 301)                                                         \
  X(kLoadAirportNameIndex, 302)                                                           \
  X(kLoadAirportIdentIndex, 303)                                                          \
  X(kKeyNotedRecords, 304) /* the records a cut-short session left unkeyed, in memory */  \
  X(kSaveIndexes, 310)                                                                    \
  X(kReplaceIndexPair, 311) /* both index files of a save renamed into place */           \
  X(kRebuildIndex, 320)                                                                   \
  X(kWriteIndexEntries, 330)                                                              \
  X(kOpenFacilityFile, 340)                                                               \
  X(kReadRecord, 341)                                                                     \
  X(kWriteRecord, 342)                                                                    \
  X(kFileEditMenu, 350)                                                                   \
  X(kStoreEditedFacility, 351) /* an edited record written and keyed */                   \
  X(kFindFacility, 360)                                                                   \
  X(kPrintListing, 370)         /* a line of a facility listing on paper */               \
  X(kSaveIdentIndex, 380)       /* the identifier file of SaveIndexes */                  \
  X(kWriteIdentIndexEntry, 381) /* the identifier entry of a stored record */             \
  /* Flight planning */                                                                   \
  X(kPrintFlightLog, 400)   /* a line of the flight log on paper */                       \
  X(kPrintLoranList, 410)   /* a line of the Loran list on paper */                       \
  X(kPrintFilingForm, 420)  /* a line of the filing form on paper */                      \
  X(kOpenPhoneFile, 430)    /* PHONE.DAT for the FSS phone lists */                       \
  X(kPrintPhoneList, 431)   /* a line of the phone lists on paper */                      \
  X(kOpenSavedRouting, 440) /* the saved routing of a departure and destination pair */   \
  X(kReadSavedRouting, 441) /* its count and record numbers */                            \
  X(kSaveRouting, 442)      /* writing it */

namespace skyplot::loc {

#define SKYPLOT_LOCATION_CONSTANT(name, number) constexpr int16_t name = number;
SKYPLOT_LOCATIONS(SKYPLOT_LOCATION_CONSTANT)
#undef SKYPLOT_LOCATION_CONSTANT

#define SKYPLOT_LOCATION_ENTRY(name, number) name,
inline constexpr std::array kAll = {SKYPLOT_LOCATIONS(SKYPLOT_LOCATION_ENTRY)};
#undef SKYPLOT_LOCATION_ENTRY

constexpr bool AllDistinct() {
  for (size_t i = 0; i < kAll.size(); ++i)
    for (size_t j = i + 1; j < kAll.size(); ++j)
      if (kAll[i] == kAll[j]) return false;
  return true;
}
static_assert(AllDistinct(), "a location number is given to two steps");

}  // namespace skyplot::loc
