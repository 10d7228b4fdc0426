// What the program reaches outside itself: the console, the installation folder it runs in
// (INIT.DAT, PLANE.DAT, PHONE.DAT, DISCLAIM.ASC, PRINTER.TXT live there) and the clock.
// Tests give it a temporary folder and a fixed date.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "files/FileName.h"  // FileInFolder
#include "terminal/Console.h"

namespace skyplot {

struct Platform {
  Console console;
  std::filesystem::path workDir = ".";
  std::function<std::tm()> today;  // the date for the flight log header; local time when empty
};

// A file of the installation folder (FileInFolder).
std::filesystem::path WorkPath(const Platform& platform, const std::string& name);

// Today's date, from the clock seam.
std::tm Today(const Platform& platform);

}  // namespace skyplot
