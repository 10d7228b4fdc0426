/*
 * Finds the drawing module on disk, loads it at run time and passes it the page bytes through one
 * C function. The module hands the PDF back in pieces through a callback that appends them to the
 * caller's string, and a failure comes back as one line of text.
 */
#include "commands/PdfModule.h"

#include <dlfcn.h>

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <vector>

namespace skyplot {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "skyplot-pdf.so";
constexpr const char* kEntry = "skyplot_navlog_pdf";

using Sink = void (*)(void* context, const char* bytes, size_t size);
using Entry = int (*)(const char* page, size_t size, Sink sink, void* context, char* error,
                      size_t errorSize);

void Collect(void* context, const char* bytes, size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
}

// Where the module may be: beside the running program, then in the helpers folder of its
// installation prefix.
std::vector<fs::path> Candidates() {
  // The link names the running binary itself, whatever the working folder or PATH, so
  // /usr/bin/skyplot looks in /usr/bin first. An unreadable link gives no candidates.
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = program.parent_path();
  return {folder / kModuleName,
          folder.parent_path() / SKYPLOT_INSTALL_LIBEXECDIR / "skyplot" / kModuleName};
}

}  // namespace

bool DrawPdfThroughModule(const std::string& page, std::string& pdf, std::string& error) {
  void* module = nullptr;
  std::string tried;
  for (const fs::path& candidate : Candidates()) {
    std::error_code exists;
    if (!fs::is_regular_file(candidate, exists)) {
      tried += (tried.empty() ? "" : ", ") + candidate.string();
      continue;
    }
    // A module that is there but does not load ends the search; the next folder is not tried.
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      error = "the PDF module " + candidate.string() + " cannot be loaded: " + (why ? why : "");
      return false;
    }
    break;
  }
  if (!module) {
    error = std::string("the PDF module ") + kModuleName + " is not installed (looked for " +
            tried + ")";
    return false;
  }
  // dlsym checks no types, so Entry must match the module's own declaration exactly.
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry));
  if (!entry) {
    error = std::string("the PDF module has no ") + kEntry;
    dlclose(module);
    return false;
  }
  char reason[512] = {};
  pdf.clear();
  const int status = entry(page.data(), page.size(), Collect, &pdf, reason, sizeof reason);
  // The module stays loaded: its libraries keep threads and caches of their own, and the
  // command ends soon after.
  if (status != 0) {
    error = reason;
    return false;
  }
  return true;
}

}  // namespace skyplot
