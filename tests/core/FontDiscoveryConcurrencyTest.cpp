/*
 * Races four threads through reading and keeping one temporary copy of a font file, then checks
 * their results on the main thread after joining them. A thread reports only through its own
 * element of a vector sized beforehand, so the results need no lock.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "FontFixture.h"
#include "core/fonts/discovery/InstalledFontPrograms.h"
#include "core/fonts/discovery/SystemFontFaceSelection.h"
#include "support/ThreadGate.h"

namespace marlune::core::fonts {
namespace {

// Threads that read and keep one installed file at once each get its bytes,
// and one kept program serves every later read.
TEST(FontDiscoveryConcurrency, ThreadsReadingOneFileGetItsBytesAndOneKeptProgram) {
  const auto regular = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  if (!regular) GTEST_SKIP() << "Liberation Sans is not installed";
  fonttest::TempFolder temp;
  const std::filesystem::path file = temp.Path() / "sans.ttf";
  fonttest::WriteFile(file, *regular);

  constexpr int kThreads = 4;
  std::vector<SystemFontProgram> programs(kThreads);
  marlune::testsupport::ThreadGate start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.ArriveAndWait();
      const auto faces = TryReadSystemFontFaces(file, "liberationsans");
      // A failed read leaves this thread's element null, which the ASSERT_TRUE after the joins
      // reports.
      if (faces.size() != 1) return;
      InstalledFontPrograms::Keep(faces[0].programKey, faces[0].program);
      programs[i] = faces[0].program;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const SystemFontProgram& program : programs) {
    ASSERT_TRUE(program);
    // Bytes are compared here, not pointers, because racing threads may have read separate buffers
    // before one was kept.
    EXPECT_EQ(*program, *regular);
  }
  const auto again = TryReadSystemFontFaces(file, "liberationsans");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(TryReadSystemFontFaces(file, "liberationsans")[0].program, again[0].program);
}

}  // namespace
}  // namespace marlune::core::fonts
