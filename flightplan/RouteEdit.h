// Route editing: the route as a numbered list, and the deletion or insertion of en-route
// waypoints before the log is calculated again. Departure, destination and alternate are
// listed but stay as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// Where one point's line stands in the list.
struct RouteListLine {
  int16_t point = 0;  // route point index
  int page = 1;       // the screenful it is on, from 1
  int row = 1;
  int column = 1;
};

// The list of a route with destination index `n`: the departure on row 1, a blank row, the
// en-route waypoints one a row from row 3, then (a blank row before each) the destination
// and the alternate. Past row 21 the list goes on in a second column at column 40 from row
// 2. A list too long for the two columns (more than 35 en-route waypoints with an alternate,
// 37 without) goes on in the same way on a further page instead of over its own lines.
std::vector<RouteListLine> RouteListLayout(int16_t n, bool alternate);

// Flight plan choice E: the list, then <A>dd, <D>elete or <C>orrect until C. A list of more
// than one page also takes PgDn and PgUp, which turn its pages.
Next EditRoute(ProgramState& state);

}  // namespace skyplot
