// Number helpers that state the program's rounding and range rules once: conversion to a
// 16-bit integer rounds half to even and overflows with error 6; ValueOf reads the leading
// number of a text the way a typed or stored number is read.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace skyplot {

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4): the processor's
// rounding to a whole number in its rounding to nearest, the mode every program starts in,
// which this one never changes. One instruction, where a floor and a parity test switch
// modes twice each.
inline long double RoundHalfEven(long double value) {
  return std::rint(value);
}

// std::floor and the conversion of a whole number to int, in extended precision without
// switching the processor's rounding mode, which each of those does twice: the rounding to
// nearest, one down where it went up. WholeToInt takes a whole number within int range and
// passes it through double, which holds every such number exactly.
inline long double FloorOf(long double value) {
  const long double nearest = std::rint(value);
  return nearest > value ? nearest - 1 : nearest;
}
inline int WholeToInt(long double whole) {
  return static_cast<int>(static_cast<double>(whole));
}

// RoundHalfEven, then store as a 16-bit integer; outside -32768..32767 throws Overflow (6).
int16_t ToInt16(long double value);

// The value of the longest leading part of `text` that forms a number (blanks and tabs first
// skipped, optional sign, digits with at most one point, optional exponent of E or D with
// digits); 0 when the text starts with no such part ("16/34" is 16, "1.2.3" is 1.2, "N" is 0).
// The point is always ".", whatever the locale. A number too large for a double gives
// infinity with its sign, which ToInt16 reports as Overflow.
double ValueOf(std::string_view text);

// True when the whole text, blanks and tabs around it aside, is one number in the form
// ValueOf reads (or is blank). The numeric line input asks again ("Redo from start") otherwise.
bool IsNumberText(std::string_view text);

}  // namespace skyplot
