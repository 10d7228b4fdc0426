#include "terminal/OutputDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Error.h"

namespace skyplot {
namespace {

[[noreturn]] void PrinterFault(const std::filesystem::path& path, int err) {
  Fail(ErrorCode::DeviceFault, "printer " + path.string() + ": " + std::strerror(err));
}

// Appends one whole line to the printer file. A line that cannot be written completely is
// cut off again, so the file never holds half a line.
void AppendPrinterLine(const std::filesystem::path& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) PrinterFault(path, errno);
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    int err = errno != 0 ? errno : EINVAL;
    ::close(fd);
    PrinterFault(path, err);
  }
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : EIO;
      // Best effort: if even the cut fails, the fault below is still what the pilot sees.
      if (done > 0) (void)!::ftruncate(fd, before.st_size);
      ::close(fd);
      PrinterFault(path, err);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) PrinterFault(path, errno);
}

// The line-fit test of plain items: an item that would run past the line width starts a
// new line, unless it already stands at column 1.
void FitItem(OutputDevice& device, size_t length) {
  if (device.width <= 0) return;
  int column = CurrentColumn(device);
  if (column != 1 && column + static_cast<long>(length) - 1 > device.width) EndLine(device);
}

}  // namespace

OutputDevice ScreenOutput(Console& console) {
  OutputDevice device;
  device.kind = DeviceKind::Screen;
  device.console = &console;
  device.width = kLineWidth;
  return device;
}

OutputDevice PrinterOutput(const Platform& platform) {
  OutputDevice device;
  device.kind = DeviceKind::Printer;
  device.printerFile = WorkPath(platform, "PRINTER.TXT");
  device.width = kLineWidth;
  return device;
}

OutputDevice FileOutput(std::string& contents) {
  OutputDevice device;
  device.kind = DeviceKind::File;
  device.file = &contents;
  device.width = 0;
  return device;
}

int CurrentColumn(const OutputDevice& device) {
  if (device.kind == DeviceKind::Screen) return device.console->screen.column;
  return device.column;
}

void WriteRaw(OutputDevice& device, std::string_view text) {
  switch (device.kind) {
    case DeviceKind::Screen:
      Print(*device.console, text);
      return;
    case DeviceKind::Printer:
      device.printerLine += text;
      break;
    case DeviceKind::File:
      *device.file += text;
      break;
  }
  device.column += static_cast<int>(text.size());
}

void WriteText(OutputDevice& device, std::string_view text) {
  FitItem(device, text.size());
  WriteRaw(device, text);
}

void WriteNumber(OutputDevice& device, double value, NumberKind kind) {
  std::string text = NumberText(value, kind) + " ";
  FitItem(device, text.size());
  WriteRaw(device, text);
}

void NextZone(OutputDevice& device) {
  int column = CurrentColumn(device);
  int spaces = kPrintZoneWidth - (column - 1) % kPrintZoneWidth;
  if (device.width > 0 && column - 1 + spaces + kPrintZoneWidth > device.width) {
    EndLine(device);
    return;
  }
  WriteRaw(device, std::string(static_cast<size_t>(spaces), ' '));
}

void TabTo(OutputDevice& device, int n) {
  int target = n <= 1 ? 1 : (device.width > 0 ? (n - 1) % device.width + 1 : n);
  if (CurrentColumn(device) > target) EndLine(device);
  int column = CurrentColumn(device);
  if (column < target) WriteRaw(device, std::string(static_cast<size_t>(target - column), ' '));
}

void EndLine(OutputDevice& device) {
  switch (device.kind) {
    case DeviceKind::Screen:
      PutLineEnd(device.console->screen);
      return;
    case DeviceKind::Printer: {
      // A line the printer refused is dropped, so that it does not turn up in front of the
      // next line once the error trap carries on.
      std::string line = std::move(device.printerLine) + "\r\n";
      device.printerLine.clear();
      device.column = 1;
      AppendPrinterLine(device.printerFile, line);
      break;
    }
    case DeviceKind::File:
      *device.file += "\r\n";
      break;
  }
  device.column = 1;
}

void TemplatePrint(OutputDevice& device, const OutputTemplate& tmpl,
                   const std::vector<PrintValue>& values, bool endLine) {
  WriteRaw(device, tmpl.Format(values));
  if (endLine) EndLine(device);
}

}  // namespace skyplot
