/*
 * Joins a name to its folder after refusing separators, since the path operator would drop the
 * folder for an absolute name.
 */
#include "files/FileName.h"

#include "core/Error.h"

namespace skyplot {

std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    Fail(ErrorCode::BadFileName, "\"" + name + "\" is not a plain file name");
  return folder / name;
}

}  // namespace skyplot
