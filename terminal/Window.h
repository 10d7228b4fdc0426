// Pop-up windows: OpenWindow saves the cells of a rectangle, blanks and frames it;
// CloseWindow puts the saved cells back exactly, characters and colours.
#pragma once

#include <cstdint>
#include <vector>

#include "terminal/Screen.h"

namespace skyplot {

// Saved cells, row by row from the top-left cell.
using WindowBuffer = std::vector<Cell>;

// All four edges inclusive; the window colours are background and foreground.
void OpenWindow(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                int16_t background, int16_t foreground, WindowBuffer& buffer);
void CloseWindow(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                 int16_t background, int16_t foreground, const WindowBuffer& buffer);

}  // namespace skyplot
