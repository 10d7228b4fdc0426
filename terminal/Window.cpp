#include "terminal/Window.h"

#include <cstddef>

namespace skyplot {
namespace {

using namespace box;

bool OnScreen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

// Index of (row, column) in the saved cells of a rectangle `width` cells wide.
size_t SavedIndex(int top, int left, int width, int row, int column) {
  return static_cast<size_t>(row - top) * static_cast<size_t>(width) +
         static_cast<size_t>(column - left);
}

}  // namespace

// Cells of the rectangle that lie off the screen are neither saved nor drawn; an empty
// rectangle (bottom above top, right left of left) does nothing.
void OpenWindow(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                int16_t background, int16_t foreground, WindowBuffer& buffer) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0) return;
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (buffer.size() < cells) buffer.resize(cells);

  const Cell blank{' ', ForegroundColor(foreground), BackgroundColor(background)};
  auto put = [&](int row, int column, uint8_t ch) {
    if (!OnScreen(row, column)) return;
    Cell& cell = screen.At(row, column);
    cell = blank;
    cell.ch = ch;
  };

  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (OnScreen(r, c)) buffer[SavedIndex(top, left, width, r, c)] = screen.At(r, c);

  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put(r, c, ' ');

  for (int c = left; c <= right; ++c) {
    put(top, c, kHorizontal);
    put(bottom, c, kHorizontal);
  }
  for (int r = top; r <= bottom; ++r) {
    put(r, left, kVertical);
    put(r, right, kVertical);
  }
  put(top, left, kTopLeft);
  put(top, right, kTopRight);
  put(bottom, left, kBottomLeft);
  put(bottom, right, kBottomRight);
}

void CloseWindow(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                 int16_t /*background*/, int16_t /*foreground*/, const WindowBuffer& buffer) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0) return;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const size_t i = SavedIndex(top, left, width, r, c);
      // A buffer shorter than the rectangle puts back what it holds and no more.
      if (i < buffer.size() && OnScreen(r, c)) screen.At(r, c) = buffer[i];
    }
}

}  // namespace skyplot
