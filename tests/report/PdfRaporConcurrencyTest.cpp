// The export lock serialises the host's calls, but nothing below it may
// lean on that: the merge, the Word model, the conversion, the layout and
// the writing run on several threads at once, each with its own document,
// and meet only in the process-wide caches (font discovery, font programs,
// subsets, prepared images, family keys). Each thread must get the PDF a
// lone conversion makes, byte for byte, whether it is among the first to
// fill those caches or finds them filled. Run under ThreadSanitizer by
// `make tsan`.
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "support/SharedData.h"
#include "support/ThreadGate.h"

namespace {

using marlune::report::EksikAlanlar;
using marlune::report::PdfRapor;
using marlune::testsupport::ReadFileBytes;

struct Job {
  std::string Name;
  std::string Template;
  std::string Data;
};

struct Outcome {
  std::string Pdf;
  std::string Missing;
  std::string Error;
};

Outcome Convert(const Job& job) {
  Outcome outcome;
  try {
    EksikAlanlar missing;
    outcome.Pdf = PdfRapor::PdfUret(job.Template, job.Data, missing, false);
    outcome.Missing = marlune::core::text::Utf16ToUtf8(missing.Birlesik());
  } catch (const std::exception& error) {
    outcome.Error = std::string(marlune::core::KindNameOf(error)) + ": " + error.what();
  }
  return outcome;
}

// One thread per job, all released together.
std::vector<Outcome> ConvertAtOnce(const std::vector<Job>& jobs) {
  std::vector<Outcome> outcomes(jobs.size());
  marlune::testsupport::ThreadGate start(jobs.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    threads.emplace_back([&, i] {
      start.ArriveAndWait();
      outcomes[i] = Convert(jobs[i]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return outcomes;
}

void ExpectSameOutcome(const Job& job, const Outcome& alone, const Outcome& together, const char* round) {
  EXPECT_EQ(together.Error, alone.Error) << job.Name << ", " << round;
  EXPECT_EQ(together.Missing, alone.Missing) << job.Name << ", " << round;
  EXPECT_EQ(together.Pdf.size(), alone.Pdf.size()) << job.Name << ", " << round;
  EXPECT_TRUE(together.Pdf == alone.Pdf) << job.Name << ", " << round << ": the bytes differ";
}

}  // namespace

TEST(PdfRaporConcurrency, FourDocumentsAtOnceGiveTheBytesOfALoneConversion) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::filesystem::path examples = MARLUNE_EXAMPLES_DIR;
  const std::filesystem::path corpus = shared / "corpus" / "docx";
  const std::vector<Job> jobs = {
      {"invoice", ReadFileBytes(examples / "fatura.docx"), ReadFileBytes(examples / "fatura.json")},
      // Headers and footers on odd and even pages.
      {"headers", ReadFileBytes(corpus / "python-docx__doc-odd-even-hdrs.docx"), "{}"},
      // Tables and pictures, in the body and the headers.
      {"table and picture", ReadFileBytes(corpus / "openxml-sdk__MedianLetter_TP10192744.docx"), "{}"},
      {"fidelity case", ReadFileBytes(shared / "fidelity" / "case11.docx"), "{}"},
  };

  // The process's first conversions: the threads fill the caches together.
  const std::vector<Outcome> cold = ConvertAtOnce(jobs);
  std::vector<Outcome> alone;
  for (const Job& job : jobs) alone.push_back(Convert(job));
  // Now the threads meet in filled caches.
  const std::vector<Outcome> warm = ConvertAtOnce(jobs);

  for (std::size_t i = 0; i < jobs.size(); ++i) {
    ASSERT_EQ(alone[i].Error, "") << jobs[i].Name;
    ASSERT_EQ(alone[i].Pdf.rfind("%PDF-", 0), 0u) << jobs[i].Name;
    ExpectSameOutcome(jobs[i], alone[i], cold[i], "first conversions of the process");
    ExpectSameOutcome(jobs[i], alone[i], warm[i], "with filled caches");
  }
}
