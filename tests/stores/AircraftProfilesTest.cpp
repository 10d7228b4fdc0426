#include <gtest/gtest.h>

#include "stores/AircraftProfiles.h"

namespace skyplot {
namespace {

constexpr const char* kProfiles =
    R"(# two aircraft of the table, "quoted # not a comment"
["CESSNA 172S"]
usable_fuel = 53
taxi_fuel = 1.1
reserve_minutes = 45
climb_rate = 700
climb_tas = 75
climb_flow = 11.5

["PIPER ARCHER"]
usable_fuel = 48
)";

TEST(AircraftProfilesTest, TheNamedAircraftsTable) {
  // Blanks around the table's name and letters in any case: the name as INIT.DAT holds it.
  const ProfileReading r = ReadAircraftProfile(kProfiles, " Cessna 172S  ");
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  ASSERT_TRUE(r.profile.has_value());
  EXPECT_EQ(r.profile->usableFuel, 53.0F);
  EXPECT_EQ(r.profile->taxiFuel, 1.1F);
  EXPECT_EQ(r.profile->reserveMinutes, 45.0F);
  ASSERT_TRUE(r.profile->climb.has_value());
  EXPECT_EQ(r.profile->climb->rate, 700.0F);
  EXPECT_EQ(r.profile->climb->trueAirspeed, 75.0F);
  EXPECT_EQ(r.profile->climb->fuelFlow, 11.5F);
  EXPECT_FALSE(r.profile->descent.has_value());

  const ProfileReading archer = ReadAircraftProfile(kProfiles, "PIPER ARCHER");
  ASSERT_TRUE(archer.profile.has_value());
  EXPECT_FALSE(archer.profile->taxiFuel.has_value());

  const ProfileReading none = ReadAircraftProfile(kProfiles, "BONANZA A36");
  EXPECT_TRUE(none.problem.empty());
  EXPECT_FALSE(none.profile.has_value());
}

TEST(AircraftProfilesTest, ADamagedFileIsNamedWithItsLine) {
  struct Case {
    const char* text;
    const char* problem;  // the start of the message
  } cases[] = {
      {"[\"C172\"]\nusable_fuel = 53\nclimb_rat = 700\n",
       "AIRCRAFT.TOML:3: unknown key \"climb_rat\""},
      {"[\"C172\"\nusable_fuel = 53\n", "AIRCRAFT.TOML:1: "},  // no TOML
      {"[\"C172\"]\nusable_fuel = \"full\"\n", "AIRCRAFT.TOML:2: usable_fuel wants a number"},
      {"[\"C172\"]\ntaxi_fuel = -1\n", "AIRCRAFT.TOML:2: taxi_fuel wants a number"},
      {"[\"C172\"]\ndescent_rate = 0\ndescent_tas = 100\ndescent_flow = 6\n",
       "AIRCRAFT.TOML:2: descent_rate wants a number above 0"},
      {"\n[\"C172\"]\nclimb_rate = 500\n",
       "AIRCRAFT.TOML:2: the climb wants climb_rate, climb_tas"},
      {"usable_fuel = 53\n", "AIRCRAFT.TOML:1: \"usable_fuel\" is no aircraft's table"},
      // What the parser itself would trip on: a control character, a table without a name,
      // a byte beyond ASCII (the profiles are ASCII, as the aircraft table's names).
      {"[\"C172\"]\nusable_fuel = 5\x1A\n", "AIRCRAFT.TOML:2: a control character (0x1A)"},
      {"[\"C172\"]\n  [:OTHER\"]\n", "AIRCRAFT.TOML:2: a table's name must follow"},
      {"[\"C172\"]\n# caf\xC3\xA9\n", "AIRCRAFT.TOML:2: a byte beyond ASCII (0xC3)"},
      // Another aircraft's damaged table is found too, before any is flown.
      {"[\"C172\"]\n[\"OTHER\"]\nfuel = 3\n", "AIRCRAFT.TOML:3: unknown key \"fuel\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ProfileReading r = ReadAircraftProfile(c.text, "C172");
    EXPECT_FALSE(r.profile.has_value());
    EXPECT_EQ(r.problem.rfind(c.problem, 0), 0U) << r.problem;
  }
}

}  // namespace
}  // namespace skyplot
