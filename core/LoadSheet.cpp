/*
 * Turns loading entries into total weight, total moment and centre of gravity on a sheet the
 * caller owns. EnteredWeight converts typed text to pounds; the caller stores that weight, or an
 * arm, in an item and then passes the item's index to Recompute.
 */
#include "core/LoadSheet.h"

#include "core/Numbers.h"

namespace skyplot {

namespace {

// The place in this list is the item's index, so the gallons line must stay at kFuelGallonsItem.
constexpr std::array<std::string_view, kFirstTypedItem> kFixedDescriptions = {
    "Licensed Empty Weight     ", "Oil Weight if counted     ", "Pilot and Front passenger ",
    "Second Row Passengers     ", "Third Row Passengers      ", "Fuel Weight in Pounds     ",
    "or Fuel Quantitiy in Gals ", "Baggage in forward compt  ", "Baggage in rear compt     ",
};

}  // namespace

LoadSheet NewLoadSheet() {
  LoadSheet sheet;
  for (size_t i = 0; i < kFixedDescriptions.size(); ++i)
    sheet.items[i].description = kFixedDescriptions[i];
  return sheet;
}

double EnteredWeight(int item, std::string_view text) {
  const long double value = ValueOf(text);
  return static_cast<double>(item == kFuelGallonsItem ? value * kPoundsPerGallon : value);
}

bool Recompute(LoadSheet& sheet, int item) {
  sheet.totalWeight = 0;
  sheet.centerOfGravity = 0;
  sheet.totalMoment = 0;
  LoadItem& changed = sheet.items.at(static_cast<size_t>(item));
  // Only this item's moment is refreshed; another item whose weight or arm changed keeps its old
  // moment until it is passed too.
  changed.moment = static_cast<double>(static_cast<long double>(changed.weight) * changed.arm);
  for (const LoadItem& each : sheet.items) {
    sheet.totalWeight =
        static_cast<double>(static_cast<long double>(sheet.totalWeight) + each.weight);
    sheet.totalMoment =
        static_cast<double>(static_cast<long double>(sheet.totalMoment) + each.moment);
  }
  // Written as a negated test so that NaN totals are turned away along with zero and negative
  // ones.
  if (!(sheet.totalMoment > 0 && sheet.totalWeight > 0)) return false;
  sheet.centerOfGravity =
      static_cast<double>(static_cast<long double>(sheet.totalMoment) / sheet.totalWeight);
  return true;
}

}  // namespace skyplot
