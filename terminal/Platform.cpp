/*
 * Resolves names against the working folder and picks the clock that gives the date.
 */
#include "terminal/Platform.h"

namespace skyplot {

std::filesystem::path WorkPath(const Platform& platform, const std::string& name) {
  return FileInFolder(platform.workDir, name);
}

std::tm Today(const Platform& platform) {
  // Calling an empty std::function would throw std::bad_function_call, so it is tested first.
  if (platform.today) return platform.today();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace skyplot
