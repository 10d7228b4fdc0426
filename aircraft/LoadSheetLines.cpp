/*
 * Formats a load sheet as text for the screen and the printer, without changing it or calculating
 * anything. The item line can be built at any time, but the total and printout lines repeat the
 * stored totals, so Recompute has to run after the last change to a weight or arm.
 */
#include "aircraft/LoadSheetLines.h"

#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// The values carry fixed unit texts, so a fuel quantity typed in gallons must already be in pounds
// when it gets here.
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

std::string ItemValuesLine(const LoadItem& item) {
  return kItemValuesTemplate.Format({PrintValue::Double(item.weight), PrintValue::Double(item.arm),
                                     PrintValue::Double(item.moment)});
}

// Recompute returns false when there is no centre of gravity to show; the sheet screen then skips
// this line and leaves the earlier one standing.
std::string TotalLine(const LoadSheet& sheet) {
  return kTotalTemplate.Format(
      {PrintValue::Double(sheet.totalWeight), PrintValue::Double(sheet.centerOfGravity)});
}

std::vector<std::string> PrintoutLines(const LoadSheet& sheet, std::string_view aircraftName) {
  std::vector<std::string> lines;
  lines.push_back("Gross Weight and Center of Gravity for " + std::string(aircraftName));
  lines.emplace_back();
  for (const LoadItem& item : sheet.items) {
    // Written as a negated test so that NaN is skipped along with zero and negative weights.
    if (!(item.weight > 0)) continue;
    lines.push_back(kPrintedItemTemplate.Format(
        {PrintValue::Text(item.description), PrintValue::Double(item.weight),
         PrintValue::Double(item.arm), PrintValue::Double(item.moment)}));
  }
  // The arm column of the TOTAL line holds the centre of gravity, not a sum of the arms.
  lines.push_back(kPrintedTotalTemplate.Format({PrintValue::Double(sheet.totalWeight),
                                                PrintValue::Double(sheet.centerOfGravity),
                                                PrintValue::Double(sheet.totalMoment)}));
  lines.emplace_back();
  lines.emplace_back();
  // The template begins with a space, which separates it from the text in front.
  lines.push_back("TOTAL LOADED AIRPLANE" +
                  kPrintedClosingTemplate.Format({PrintValue::Double(sheet.totalWeight),
                                                  PrintValue::Double(sheet.centerOfGravity)}));
  return lines;
}

}  // namespace skyplot
