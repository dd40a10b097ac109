// A write that replaces a file stages its bytes in a hidden file beside it;
// a process killed meanwhile leaves that file behind, and the next write to
// the folder takes away what such writers left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "platform/FileReplace.h"
#include "platform/ProcessLiveness.h"
#include "platform/StagingFiles.h"

namespace marlune::platform {
namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAreArray;

// No process has this id: it lies beyond every id the system hands out.
constexpr std::uint64_t kGoneProcess = 4'000'000'000;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(StagingFiles, AWriteRemovesOnlyTheStaleStagingFilesOfGoneWriters) {
  fonttest::TempFolder temp;
  const fs::path target = temp.Path() / "out.pdf";
  EXPECT_EQ(StagingPathFor(target, 12, 3), temp.Path() / ".out.pdf.12.3.tmp");
  const std::string gone = std::to_string(kGoneProcess);
  const std::string own = std::to_string(CurrentProcessId());
  const auto old = fs::file_time_type::clock::now() - kStaleStagingAge - std::chrono::minutes(1);
  struct Leftover {
    std::string Name;
    bool Old;
    bool Stays;
  };
  const Leftover leftovers[] = {
      {".out.pdf." + gone + ".0.tmp", true, false},
      {".other.PDF." + gone + ".7.tmp", true, false},  // any target with the extension
      {".out.pdf." + gone + ".1.tmp", false, true},    // written a moment ago
      {".out.pdf." + own + ".0.tmp", true, true},      // this process is running
      {".notes.txt." + gone + ".0.tmp", true, true},   // another extension
      {"out.pdf." + gone + ".0.tmp", true, true},      // not hidden
      {".out.pdf.x." + gone + ".tmp", true, true},     // no sequence number
      {"." + gone + ".0.tmp", true, true},             // no target name
  };
  std::set<std::string> expected{"out.pdf"};
  for (const Leftover& leftover : leftovers) {
    const fs::path path = temp.Path() / leftover.Name;
    std::ofstream(path) << "partial";
    if (leftover.Old) fs::last_write_time(path, old);
    if (leftover.Stays) expected.insert(leftover.Name);
  }

  WriteFileReplacing(target, "%PDF-1.7");

  EXPECT_THAT(Names(temp.Path()), UnorderedElementsAreArray(expected));
}

// A folder is looked through once per stale age, not on every write: a
// leftover that turns up after a write waits for a later sweep.
TEST(StagingFiles, AFolderIsSweptOncePerStaleAge) {
  fonttest::TempFolder temp;
  const fs::path target = temp.Path() / "out.pdf";
  WriteFileReplacing(target, "%PDF-1.7");
  const fs::path leftover = temp.Path() / (".out.pdf." + std::to_string(kGoneProcess) + ".0.tmp");
  std::ofstream(leftover) << "partial";
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - kStaleStagingAge - std::chrono::minutes(1));

  WriteFileReplacing(target, "%PDF-1.7");

  EXPECT_TRUE(fs::exists(leftover));
}

TEST(StagingFiles, ThisProcessRunsAndAnIdNoProcessHasDoesNot) {
  EXPECT_TRUE(ProcessMayBeRunning(CurrentProcessId()));
  EXPECT_FALSE(ProcessMayBeRunning(kGoneProcess));
}

// Threads of one process writing the same report: each write lands whole and
// none is refused because another was replacing the file at that moment.
TEST(StagingFiles, ThreadsReplacingOneFileAllSucceed) {
  fonttest::TempFolder temp;
  const fs::path target = temp.Path() / "shared.pdf";
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string bytes(1000 + t, static_cast<char>('a' + t));
      for (int i = 0; i < 100; ++i) {
        try {
          WriteFileReplacing(target, bytes);
        } catch (const std::exception&) {
          ++refused;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(refused.load(), 0);
  std::ifstream in(target, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(content.size(), 1000u);
  EXPECT_EQ(content, std::string(content.size(), content.front()));
  in.close();
  EXPECT_THAT(Names(temp.Path()), testing::ElementsAre("shared.pdf"));
}

}  // namespace
}  // namespace marlune::platform
