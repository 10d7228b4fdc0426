/*
 * Builds file paths under the working folder, passing each name through one check first, and
 * supplies the current date.
 */
#include "terminal/Platform.h"

#include "core/Error.h"

namespace skyplot {

std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name) {
  // Must precede the join: `folder / name` discards the folder when the name is absolute, as
  // "/tmp/x" is.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    Fail(ErrorCode::BadFileName, "\"" + name + "\" is not a plain file name");
  return folder / name;
}

std::filesystem::path WorkPath(const Platform& platform, const std::string& name) {
  return FileInFolder(platform.workDir, name);
}

std::tm Today(const Platform& platform) {
  // An empty std::function tests false; calling it would throw std::bad_function_call.
  if (platform.today) return platform.today();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace skyplot
