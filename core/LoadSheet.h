// The sums of the weight-and-balance sheet (WTBAL): the load items with their weights [lbs],
// arms [inches aft of the datum] and moments [in-lbs], the totals and the centre of gravity.
// Values in, values out; the lines and the screen are in aircraft/.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace skyplot {

// Items 0 to 12 are on the sheet; 13 to 20 exist and always stay empty and zero.
constexpr int kLoadItemCount = 21;
constexpr int kSheetItems = 13;
// The first item whose description the pilot types (9 to 12); the ones before are fixed.
constexpr int kFirstTypedItem = 9;
// Item 6 is entered in US gallons and stored as pounds at 5.5 pounds per gallon.
constexpr int kFuelGallonsItem = 6;
constexpr long double kPoundsPerGallon = 5.5L;

struct LoadItem {
  std::string description;
  double weight = 0;  // [lbs]
  double arm = 0;     // [inches aft of datum]
  double moment = 0;  // [in-lbs], weight x arm as of the last recompute of this item
};

struct LoadSheet {
  std::array<LoadItem, kLoadItemCount> items;
  double totalWeight = 0;      // [lbs]
  double totalMoment = 0;      // [in-lbs]
  double centerOfGravity = 0;  // [inches aft of datum]; 0 when not computed
};

// A fresh sheet: every value 0, descriptions 0 to 8 the fixed texts (26 characters each),
// the rest empty.
LoadSheet NewLoadSheet();

// The weight [lbs] a typed weight field stands for: the text's leading number (0 for none);
// for the gallons item that number times 5.5.
double EnteredWeight(int item, std::string_view text);

// After a weight or arm of `item` is passed: its moment becomes weight x arm, the totals are
// summed over all 21 items. True when both totals are above 0; only then is the centre of
// gravity computed (total moment / total weight) and the total line to be written. Otherwise
// the centre of gravity is 0.
bool Recompute(LoadSheet& sheet, int item);

}  // namespace skyplot
