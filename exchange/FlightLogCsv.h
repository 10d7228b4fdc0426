// The flight log as a csv file a spreadsheet opens: a header line, then one line a leg with
// the printed log's columns and three of its own, each value a plain text or number. The
// rows come from the log computation; this only lays them out.
#pragma once

#include <string>
#include <vector>

namespace skyplot {

// One leg of the log, every value a text without the printed log's padding (code page 437):
// numbers in plain digits, without thousands commas or an overflow mark.
struct FlightLogCsvRow {
  std::string point;           // the point the leg flies to: name, a blank, identifier
  std::string latitude;        // DD-MM.T [north]
  std::string longitude;       // DDD-MM.T [west]
  std::string magneticCourse;  // [deg magnetic] three digits
  std::string trueCourse;      // [deg true] three digits
  std::string legDistance;     // [sm or nm]
  std::string totalDistance;   // [sm or nm]
  std::string legTime;         // H:MM
  std::string totalTime;       // H:MM
  std::string legFuel;         // [gals or lbs]
  std::string totalFuel;       // [gals or lbs]
  std::string wind;            // DDD/SSS, direction [deg true] and speed [knots]
  std::string groundSpeed;     // [mph or knots]
  std::string drift;           // [deg]
  std::string legMinutes;      // [minutes] the leg time
  std::string totalMinutes;    // [minutes] the time total
  std::string driftSide;       // "L", "R", or empty for no drift
};

// The header line "Point,Latitude,...,Drift,Leg minutes,Total minutes,Drift side" and one
// line a row, each line ended CR LF. A cell that is a plain number (digits, at most one
// point with digits on both sides, an optional leading minus) is written bare, so that a
// spreadsheet takes it as a number; every other cell is quoted (a quote inside doubled), so
// that commas and line breaks in a name stay in their field. Texts are turned from code
// page 437 into UTF-8, a control byte as the PC's glyph the screen shows for it, so that no
// text breaks a line.
std::string WriteFlightLogCsv(const std::vector<FlightLogCsvRow>& rows);

}  // namespace skyplot
