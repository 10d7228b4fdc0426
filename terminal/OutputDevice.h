// The three places plain items and template prints go: the screen, the printer (lines
// appended to PRINTER.TXT, CR LF, a fault is error 25) and a text file being built. Each has
// a current column; screen and printer have a line width of 80, a file has none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/Platform.h"
#include "text/OutputTemplate.h"

namespace skyplot {

enum class DeviceKind { Screen, Printer, File };

constexpr int kLineWidth = 80;

struct OutputDevice {
  DeviceKind kind = DeviceKind::File;
  Console* console = nullptr;         // Screen: writes at the cursor
  std::filesystem::path printerFile;  // Printer: each ended line is appended here
  std::string printerLine;            // Printer: the line being built
  std::string* file = nullptr;        // File: the bytes of the file being built
  int column = 1;                     // Printer and File: the current column
  int width = kLineWidth;             // 0 for no line width
};

OutputDevice ScreenOutput(Console& console);
// The printer: PRINTER.TXT of the installation folder.
OutputDevice PrinterOutput(const Platform& platform);
OutputDevice FileOutput(std::string& contents);

// The column the next character goes to, 1 after a line end. On the screen it is the
// cursor column, 81 once a row has been written to its end (the next character wraps).
int CurrentColumn(const OutputDevice& device);

// Plain items: a text as it stands, a number as its NumberText and one space; an item that
// does not fit the rest of the line starts a new line first (not in files).
void WriteText(OutputDevice& device, std::string_view text);
void WriteNumber(OutputDevice& device, double value, NumberKind kind);
// To the next 14-column print zone, or a line end when the next zone does not fit.
void NextZone(OutputDevice& device);
// To column n (modulo the width); a line end first when the column is already past it.
void TabTo(OutputDevice& device, int n);
// The line end: the next row on the screen, CR LF on the printer and in files. The printer
// appends the ended line to its file at once; a file that cannot be opened or written throws
// DeviceFault (25) and leaves the file as it was.
void EndLine(OutputDevice& device);
// Writes characters as they stand, without the line-fit test (template prints use this).
void WriteRaw(OutputDevice& device, std::string_view text);
// One template print, then a line end when `endLine` is set.
void TemplatePrint(OutputDevice& device, const OutputTemplate& tmpl,
                   const std::vector<PrintValue>& values, bool endLine);

}  // namespace skyplot
