// The fuzz targets' folders: one that an aborted target left behind is removed by the next
// target that starts; those of running processes and other folders stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

TEST(FuzzSupportTest, FoldersOfEndedTargetsAreRemoved) {
  testing::TempDir root;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);  // the child has ended: its number is free

  const std::string prefix = fuzz::kFolderPrefix;
  const std::filesystem::path ended = root / (prefix + std::to_string(child));
  const std::filesystem::path running = root / (prefix + std::to_string(::getpid()));
  const std::filesystem::path other = root / (prefix + "notes");
  const std::filesystem::path unrelated = root / std::to_string(child);
  for (const auto& folder : {ended, running, other, unrelated})
    std::filesystem::create_directories(folder / "A");
  testing::WriteBytes(ended / "A" / "AIRPORT.DAT", "left by an abort");

  fuzz::RemoveFoldersOfEndedProcesses(root.path());
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(unrelated));
}

}  // namespace
}  // namespace skyplot
