// The flight log as a csv file a spreadsheet opens: a header line, then one line a leg with
// the printed log's columns, each value the printed log's text as it is. The rows come from
// the log computation; this only lays them out.
#pragma once

#include <string>
#include <vector>

namespace skyplot {

// One leg of the log, every value a text as the printed log shows it (code page 437).
struct FlightLogCsvRow {
  std::string point;           // the point the leg flies to: name and identifier
  std::string latitude;        // DD-MM.T [north]
  std::string longitude;       // DDD-MM.T [west]
  std::string magneticCourse;  // [deg magnetic]
  std::string trueCourse;      // [deg true]
  std::string legDistance;     // [sm or nm]
  std::string totalDistance;   // [sm or nm]
  std::string legTime;         // [minutes]
  std::string totalTime;       // h:mm
  std::string legFuel;         // [gals or lbs]
  std::string totalFuel;       // [gals or lbs]
  std::string wind;            // DDD/SS, direction [deg true] and speed
  std::string groundSpeed;     // [mph or knots]
  std::string drift;           // [deg] with its side
};

// The header line "Point,Latitude,...,Drift" and one line a row, each line ended CR LF,
// every field quoted (a quote inside doubled) so that commas and line breaks in a name stay
// in their field; texts turned from code page 437 into UTF-8, a control byte as the PC's
// glyph the screen shows for it, so that no text breaks a line.
std::string WriteFlightLogCsv(const std::vector<FlightLogCsvRow>& rows);

}  // namespace skyplot
