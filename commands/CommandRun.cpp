#include "commands/CommandRun.h"

#include "files/FileReplace.h"

namespace skyplot {

int WriteCommandOutput(const std::string& bytes, const std::filesystem::path& path,
                       std::ostream& out, std::ostream& err, std::string_view what) {
  if (path.empty()) {
    out << bytes << std::flush;
    if (!out) {
      err << "skyplot: " << what << " could not be written to standard output\n";
      return kExitRefused;
    }
    return kExitDone;
  }
  try {
    StagedFile staged;
    staged.Stage(path, bytes);
    staged.Commit();
  } catch (const SkyError& e) {
    err << "skyplot: " << what << " cannot be written: " << e.what() << '\n';
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace skyplot
