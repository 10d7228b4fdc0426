// AIRCRAFT.TOML beside PLANE.DAT: what the pilot's handbook says of each aircraft of the
// table that the table cannot hold, so that the nav log need not be told every time. One
// TOML table an aircraft, named as the aircraft table names it:
//
//   ["CESSNA 172S"]
//   usable_fuel = 53        # [the aircraft's fuel quantity unit, gals or lbs]
//   taxi_fuel = 1.1         # [same]
//   reserve_minutes = 45    # [minutes] at the cruise fuel flow
//   climb_rate = 700        # [ft/min]      the climb, all three or none
//   climb_tas = 75          # [the aircraft's speed unit]
//   climb_flow = 11         # [the aircraft's fuel unit per hour]
//   descent_rate = 500      # the descent likewise
//   descent_tas = 110
//   descent_flow = 7
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/NavLog.h"

namespace skyplot {

inline constexpr const char* kAircraftProfilesFileName = "AIRCRAFT.TOML";

struct AircraftProfile {
  std::optional<float> usableFuel;      // [fuel quantity unit] 0 or more
  std::optional<float> taxiFuel;        // [fuel quantity unit] 0 or more
  std::optional<float> reserveMinutes;  // [minutes] 0 or more
  std::optional<ClimbProfile> climb;
  std::optional<ClimbProfile> descent;
};

// What reading the file gave: the aircraft's profile, none (no file, or no table of that
// name), or a problem naming the file and its line ("AIRCRAFT.TOML:7: ...") for a file that
// is no TOML, a key the profile does not know, a value of the wrong kind or out of range,
// or a climb or descent given only in part.
struct ProfileReading {
  std::optional<AircraftProfile> profile;
  std::string problem;  // empty when the file is sound or missing
};

// The profile of the aircraft named `name` (blanks around it ignored, letters in any case)
// in the TOML text `text`, read from a file shown as `fileName`.
ProfileReading ReadAircraftProfile(std::string_view text, std::string_view name,
                                   std::string_view fileName = kAircraftProfilesFileName);

// The same from AIRCRAFT.TOML of the installation folder; a file that cannot be read is a
// problem, a missing one is none.
ProfileReading LoadAircraftProfile(const std::filesystem::path& installation,
                                   std::string_view name);

}  // namespace skyplot
