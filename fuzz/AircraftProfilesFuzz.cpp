// AIRCRAFT.TOML of any bytes: the profile is read, or the problem names the file and a line,
// and whatever is read lies within the ranges the nav log flies.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "stores/AircraftProfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ProfileReading r = ReadAircraftProfile(text, "CESSNA 172S");
  if (!r.problem.empty()) {
    if (r.profile) fuzz::Finding("a profile read from a file with a problem");
    if (!r.problem.starts_with("AIRCRAFT.TOML:"))
      fuzz::Finding("a problem without the file: " + r.problem);
    return 0;
  }
  if (!r.profile) return 0;
  const AircraftProfile& p = *r.profile;
  for (const std::optional<float>& q : {p.usableFuel, p.taxiFuel, p.reserveMinutes})
    if (q && !(*q >= 0)) fuzz::Finding("a negative quantity");
  for (const std::optional<ClimbProfile>& c : {p.climb, p.descent})
    if (c && !(c->rate > 0 && c->trueAirspeed > 0 && c->fuelFlow >= 0))
      fuzz::Finding("a climb or descent that cannot be flown");
  return 0;
}
