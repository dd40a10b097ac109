// Write failures as POSIX reports them: the system's message in the -4
// text, and a file size limit that cuts a write short.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "PdfRaporFixture.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

using marlune::report::PdfRapor;
using marlune::report::RaporHatasi;
using pdfraportest::Contents;
using pdfraportest::FreshDir;
using pdfraportest::KodOf;

TEST(PdfRaporDosyayaYaz, FailuresAreCodeMinusFourAndKeepTheOldFile) {
  const auto dir = FreshDir("fail");
  std::ofstream(dir / "file") << "x";
  const auto underFile = dir / "file" / "rapor.pdf";
  try {
    PdfRapor::DosyayaYaz(underFile, "%PDF-1.7");
    ADD_FAILURE() << "writing under a regular file succeeded";
  } catch (const RaporHatasi& hata) {
    EXPECT_EQ(hata.Kod(), -4);
    EXPECT_EQ(std::string(hata.what()), "PDF yazılamadı (" + underFile.string() +
                                            "): Not a directory (dosya başka bir programda açık olabilir).");
  }

  // A folder standing where the file should go cannot be replaced; it stays.
  const auto folder = dir / "rapor.pdf";
  std::filesystem::create_directories(folder / "inside");
  EXPECT_EQ(KodOf([&] { PdfRapor::DosyayaYaz(folder, "%PDF-1.7"); }), -4);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            2);
}

TEST(PdfRaporDosyayaYaz, AFailedWriteLeavesTheExistingFileWhole) {
  const auto dir = FreshDir("keep");
  const auto target = dir / "rapor.pdf";
  std::ofstream(target) << "old report";
  // A file size limit makes the write itself fail half way, as a full disk would.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const int kod = KodOf([&] { PdfRapor::DosyayaYaz(target, std::string(4096, 'x')); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(kod, -4);
  EXPECT_EQ(Contents(target), "old report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            1);
}
