// Saved routings: the en-route waypoints of a departure and destination pair kept in a small
// file on the data drive (named from the two identifiers), written from the flight plan menu
// and offered again when the same pair is entered.
#pragma once

#include <string>

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// The file name of the route's pair: AIRPORT.DAT is opened (and stays open), the records of
// the departure and the destination are read, and their identifiers make the name.
std::string RouteFileName(ProgramState& state);

// Flight plan choice S: "SAVING FLIGHT PLAN", the file replaced whole with the count and
// record numbers of the en-route waypoints, SKYPLOT.DAT opened again.
Next SaveRouting(ProgramState& state);

// During route entry, once the three airports are known: when a saved routing of the pair
// exists, asks whether to use it; on Y its waypoints' record numbers become points 1 to c
// and n is c (the destination is placed after them by the caller). Sets and returns the
// route's stored-routing flag. A missing file asks nothing; a file that cannot be used (too
// many waypoints for the route, records SKYPLOT.DAT does not hold) loads nothing.
bool OfferStoredRouting(ProgramState& state);

}  // namespace skyplot
