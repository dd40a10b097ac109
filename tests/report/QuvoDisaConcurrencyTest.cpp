// The exports are called from several host threads at once: every call must
// come back with its own outcome and the shared texts must stay whole.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/text/Base64.h"
#include "report/QuvoDisa.h"
#include "support/PackageBuilder.h"

using marlune::report::QuvoDisa;

TEST(QuvoDisaConcurrency, EightThreadsKeepTheirOutcomes) {
  namespace ts = marlune::testsupport;
  // The data below fills Ad but not Eksik, so a merging call leaves exactly "Eksik" as its missing
  // field.
  const std::string sablon = marlune::core::text::EncodeBase64(
      ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>[Ad] [Eksik]</w:t></w:r></w:p>")));
  const std::string emptyTemplate;
  const std::string pdfPath = (std::filesystem::temp_directory_path() / "marlune-concurrency.pdf").string();
  // The texts any call may leave; another thread's call may have come between.
  const auto knownError = [](const std::string& text) {
    // The literals are in Windows-1254 bytes and are split because a hex escape takes in every hex
    // digit after it: "\xFE" followed directly by "ablonu" would swallow the "ab".
    return text.empty() ||
           text ==
               "Word \xFE"
               "ablonu (base64) bo\xFE." ||
           text.rfind(
               "PDF \xFC"
               "retilemedi: ",
               0) == 0;
  };

  std::atomic<int> wrongCodes{0};
  std::atomic<int> wrongTexts{0};
  // The first wrong outcome, so that a failure says what came back.
  std::mutex firstWrongLock;
  std::string firstWrong;
  // Worker threads and the version reader all report here, so the lock guards the string; the
  // counters are atomic and need none. The first report wins, as later ones are often its
  // consequences.
  const auto noteWrong = [&](const std::string& what) {
    const std::lock_guard<std::mutex> lock(firstWrongLock);
    if (firstWrong.empty()) firstWrong = what;
  };
  std::atomic<bool> running{true};
  // Reads the version for as long as the exports run, so that a fixed text is fetched while the
  // error and missing texts change. Its result is the text's length, 50.
  std::thread versionReader([&] {
    std::array<char, 64> buffer{};
    while (running) {
      if (QuvoDisa::Surum(buffer.data(), static_cast<int>(buffer.size())) != 50) {
        ++wrongTexts;
        noteWrong(std::string("the version \"") + buffer.data() + "\"");
      }
    }
  });

  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        // Neighbouring threads start on opposite kinds of call and each thread then alternates, so
        // successes and failures overlap: 8 threads with 25 calls make 100 merges and 100 empty
        // templates.
        const bool merge = (t + i) % 2 == 0;
        const int kod = merge ? QuvoDisa::PdfOlustur(sablon.c_str(), "{\"Ad\":\"x\"}", pdfPath.c_str())
                              : QuvoDisa::PdfOlustur(emptyTemplate.c_str(), nullptr, pdfPath.c_str());
        std::array<char, 256> buffer{};
        QuvoDisa::HataMetni(buffer.data(), static_cast<int>(buffer.size()));
        // The status is the call's own return value and must match exactly. The texts are fetched
        // by separate calls, so they may belong to another thread and are only checked for being
        // one of the known ones.
        if (kod != (merge ? 0 : -1)) {
          ++wrongCodes;
          noteWrong("status " + std::to_string(kod) + ", then the text \"" + buffer.data() + "\"");
        }
        if (!knownError(buffer.data())) {
          ++wrongTexts;
          noteWrong(std::string("the text \"") + buffer.data() + "\"");
        }
        QuvoDisa::EksikAlanlariYaz(buffer.data(), static_cast<int>(buffer.size()));
        const std::string missing = buffer.data();
        // Empty after a refused template, "Eksik" after a merge; anything else would be a torn or
        // mixed text.
        if (missing != "" && missing != "Eksik") {
          ++wrongTexts;
          noteWrong("the missing fields \"" + missing + "\"");
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Cleared only after the workers have ended, so the reader overlaps all of them. Both joins come
  // before the counters and firstWrong are read, which is why the reads below take no lock.
  running = false;
  versionReader.join();
  EXPECT_EQ(wrongCodes.load(), 0) << firstWrong;
  EXPECT_EQ(wrongTexts.load(), 0) << firstWrong;
}
