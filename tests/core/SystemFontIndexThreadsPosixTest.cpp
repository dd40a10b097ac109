// The font scan's worker threads end with the scan: a host process that has
// built the index holds no idle threads of the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "FontDiscoveryFixture.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;

std::ptrdiff_t ThreadCount() {
  return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

TEST(SystemFontIndexThreadsTest, TheScanLeavesNoWorkerThreadsBehind) {
  fonttest::TempFolder temp;
  for (int i = 0; i < 64; ++i) {
    fonttest::WriteFile(temp.Path() / ("face" + std::to_string(i) + ".ttf"),
                        fonttest::BuildNamedFont(u"Scan Face"));
  }
  const std::ptrdiff_t before = ThreadCount();
  const SystemFontMetadataIndex index = SystemFontMetadataIndex::Build({temp.Path()});
  EXPECT_EQ(index.Find("scanface").size(), 64u);
  EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
}  // namespace marlune::core::fonts
