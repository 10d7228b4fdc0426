// One plain file name inside a folder: the check that keeps a name read from a file or typed
// into a field from reaching outside the installation.
#pragma once

#include <filesystem>
#include <string>

namespace skyplot {

// `name` as a file of `folder`. A name is one plain file name: empty, ".", "..", or one with a
// "/" or a NUL byte in it is error 64 (bad file name), so that no text from a file or a field
// can reach outside the folder.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name);

}  // namespace skyplot
