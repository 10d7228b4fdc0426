// The nav log's printed page as plain lines and points, for the PDF writer: the sheet laid
// out in the text sheet's columns (so that the PDF carries the same figures in the same
// places), the route sketch's points, and the paper. It travels to the PDF module
// (exchange/pdf/) as bytes, so that the program itself never loads the drawing libraries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyplot {

enum class Paper { Letter, A4, A5, Kneeboard };

// One row of the leg table: its two lines, and how it is marked.
struct PageRow {
  std::string first;   // where and how: checkpoint .. mh
  std::string second;  // how far, how long, how much, the blanks for the times flown
  bool alternate = false;
  bool belowReserve = false;
  bool top = false;  // a top of climb or descent
};

struct SketchMark {
  double latitude = 0;   // [deg north]
  double longitude = 0;  // [deg east, west negative]
  std::string label;
  char kind = 'r';  // 'r' a point of the route, 'a' the alternate, 'n' a facility nearby
};

struct NavLogPage {
  Paper paper = Paper::Letter;
  std::string title;                     // "NAV LOG  PDX - SEA"
  std::vector<std::string> header;       // lines
  std::vector<std::string> warnings;     // lines, drawn to stand out
  std::vector<std::string> airports;     // lines
  std::vector<std::string> columnHeads;  // the two lines repeated on every page
  std::vector<PageRow> rows;
  std::vector<std::string> fuel;  // lines
  std::vector<SketchMark> sketch;
  std::string distanceUnit = "nm";  // of the sketch's scale bar: "nm" or "sm"
};

// The page as bytes and back: one record a line, a tag, then fields split by the unit
// separator (0x1F); a text never holds a line feed or that byte. Reading what is not such
// a record gives none.
std::string PageBytes(const NavLogPage& page);
std::optional<NavLogPage> PageOfBytes(std::string_view bytes);

}  // namespace skyplot
