/*
 * Holds the arithmetic of the weight-and-balance sheet and formats its results. A sheet from
 * NewLoadSheet has its weights and arms filled in one at a time, typed weights passing through
 * EnteredWeight, and Recompute must follow each change. The line functions calculate nothing: they
 * show the moments and totals that the last Recompute left in the sheet.
 */
#include "aircraft/LoadSheet.h"

#include "core/Numbers.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// A description's position here is its item number, so reordering the texts would put them on
// other items' rows. Items from kFirstTypedItem on get no text from this table.
constexpr std::array<std::string_view, kFirstTypedItem> kFixedDescriptions = {
    "Licensed Empty Weight     ", "Oil Weight if counted     ", "Pilot and Front passenger ",
    "Second Row Passengers     ", "Third Row Passengers      ", "Fuel Weight in Pounds     ",
    "or Fuel Quantitiy in Gals ", "Baggage in forward compt  ", "Baggage in rear compt     ",
};

const OutputTemplate kItemValuesTemplate("###,###.# Lbs   #,###.# Ins ###,###,### In-Lbs ");
const OutputTemplate kTotalTemplate(
    "Total Loaded Airplane   ###,###.# Lbs  Arm Aft Datum #,###.# Ins");
const OutputTemplate kPrintedItemTemplate(
    "\\                         \\ ###,###.# lbs  ##,###.# Ins ###,###,### In-Lbs");
const OutputTemplate kPrintedTotalTemplate(
    "          TOTAL             ###,###.# Lbs  ##,###.# Ins ###,###,### In-Lbs");
const OutputTemplate kPrintedClosingTemplate(
    " Gross Weight ###,###.# lbs  Arm Aft Datum #,###.# Inches");

}  // namespace

LoadSheet NewLoadSheet() {
  LoadSheet sheet;
  for (size_t i = 0; i < kFixedDescriptions.size(); ++i)
    sheet.items[i].description = kFixedDescriptions[i];
  return sheet;
}

// Gallons become pounds before they are stored, so every weight in the sheet is in pounds and can
// be added directly.
double EnteredWeight(int item, std::string_view text) {
  const long double value = ValueOf(text);
  return static_cast<double>(item == kFuelGallonsItem ? value * kPoundsPerGallon : value);
}

// Only the given item's moment is recalculated; the others are added as stored, so a change to two
// items needs two calls. For example, 1000 lbs at 40 ins and 200 lbs at 70 ins give moments of
// 40,000 and 14,000, a total of 54,000 over 1200 lbs, and a centre of gravity of 45 ins.
bool Recompute(LoadSheet& sheet, int item) {
  sheet.totalWeight = 0;
  sheet.centerOfGravity = 0;
  sheet.totalMoment = 0;
  LoadItem& changed = sheet.items.at(static_cast<size_t>(item));
  changed.moment = static_cast<double>(static_cast<long double>(changed.weight) * changed.arm);
  for (const LoadItem& each : sheet.items) {
    // Each addition is done in long double and rounded back to double at once. Keeping the running
    // sum in long double could change the last digits.
    sheet.totalWeight =
        static_cast<double>(static_cast<long double>(sheet.totalWeight) + each.weight);
    sheet.totalMoment =
        static_cast<double>(static_cast<long double>(sheet.totalMoment) + each.moment);
  }
  // Prevents a division by zero. On false the centre of gravity stays 0, but the two sums are
  // already updated, as when a weight is entered before any arm.
  if (!(sheet.totalMoment > 0 && sheet.totalWeight > 0)) return false;
  sheet.centerOfGravity =
      static_cast<double>(static_cast<long double>(sheet.totalMoment) / sheet.totalWeight);
  return true;
}

std::string ItemValuesLine(const LoadItem& item) {
  return kItemValuesTemplate.Format({PrintValue::Double(item.weight), PrintValue::Double(item.arm),
                                     PrintValue::Double(item.moment)});
}

std::string TotalLine(const LoadSheet& sheet) {
  return kTotalTemplate.Format(
      {PrintValue::Double(sheet.totalWeight), PrintValue::Double(sheet.centerOfGravity)});
}

std::vector<std::string> PrintoutLines(const LoadSheet& sheet, std::string_view aircraftName) {
  std::vector<std::string> lines;
  lines.push_back("Gross Weight and Center of Gravity for " + std::string(aircraftName));
  lines.emplace_back();
  for (const LoadItem& item : sheet.items) {
    // Leaves out items without weight; they add nothing to the total weight.
    if (!(item.weight > 0)) continue;
    lines.push_back(kPrintedItemTemplate.Format(
        {PrintValue::Text(item.description), PrintValue::Double(item.weight),
         PrintValue::Double(item.arm), PrintValue::Double(item.moment)}));
  }
  lines.push_back(kPrintedTotalTemplate.Format({PrintValue::Double(sheet.totalWeight),
                                                PrintValue::Double(sheet.centerOfGravity),
                                                PrintValue::Double(sheet.totalMoment)}));
  lines.emplace_back();
  lines.emplace_back();
  lines.push_back("TOTAL LOADED AIRPLANE" +
                  kPrintedClosingTemplate.Format({PrintValue::Double(sheet.totalWeight),
                                                  PrintValue::Double(sheet.centerOfGravity)}));
  return lines;
}

}  // namespace skyplot
