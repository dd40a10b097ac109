#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

using marlune::report::PdfRapor;
using marlune::report::RaporHatasi;

namespace {

int KodOf(auto&& call) {
  try {
    call();
  } catch (const RaporHatasi& hata) {
    return hata.Kod();
  }
  return 0;
}

}  // namespace

TEST(PdfRaporBase64Coz, AcceptsPrefixesAndWrappedText) {
  const std::string abc = "ABCDEF";
  EXPECT_EQ(PdfRapor::Base64Coz("QUJDREVG"), abc);
  EXPECT_EQ(
      PdfRapor::Base64Coz("  data:application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
                          "base64,QUJDREVG \r\n"),
      abc);
  EXPECT_EQ(PdfRapor::Base64Coz("DATA:x;base64,QUJD\r\nREVG"), abc);
  EXPECT_EQ(PdfRapor::Base64Coz("QU\tJD RE\vVG\f"), abc);
  EXPECT_EQ(PdfRapor::Base64Coz("QUI="), "AB");
}

TEST(PdfRaporBase64Coz, RefusesWhatIsNotBase64) {
  for (const char* text : {"data:QUJD", "QQ", "QUJ", "Q===", "QU=D", "QUJD=", "QUJ*"}) {
    try {
      PdfRapor::Base64Coz(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const RaporHatasi& hata) {
      EXPECT_EQ(hata.Kod(), -1);
      EXPECT_STREQ(hata.what(), "Word şablonu geçerli bir base64 metni değil.") << text;
    }
  }
  for (const char* text : {"", "  \r\n", "data:,", "data:application/pdf;base64,  "}) {
    try {
      PdfRapor::Base64Coz(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const RaporHatasi& hata) {
      EXPECT_STREQ(hata.what(), "Word şablonu (base64) boş.") << text;
    }
  }
}

TEST(PdfRaporTamYol, CompletesAndResolvesThePath) {
  const auto cwd = std::filesystem::current_path();
  EXPECT_EQ(PdfRapor::TamYol(u" rel.pdf "), cwd / "rel.pdf");
  EXPECT_EQ(PdfRapor::TamYol(u"a.PDF"), cwd / "a.PDF");
  EXPECT_EQ(PdfRapor::TamYol(u"a.pdfx"), cwd / "a.pdfx.pdf");
  EXPECT_EQ(PdfRapor::TamYol(u"rapor"), cwd / "rapor.pdf");
  EXPECT_EQ(PdfRapor::TamYol(u"/tmp/x/../y/şube"), std::filesystem::path("/tmp/y/şube.pdf"));
  EXPECT_EQ(KodOf([] { PdfRapor::TamYol(u" \t "); }), -1);
  EXPECT_EQ(KodOf([] { PdfRapor::TamYol(u""); }), -1);
}

namespace {

std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("marlune-pdfrapor-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PdfRaporDosyayaYaz, CreatesMissingFoldersAndReplacesWholeFiles) {
  const auto dir = FreshDir("write");
  const auto target = dir / "a" / "b" / "rapor.pdf";
  PdfRapor::DosyayaYaz(target, "%PDF-1.7 long first version");
  PdfRapor::DosyayaYaz(target, "%PDF-2");
  EXPECT_EQ(Contents(target), "%PDF-2");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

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
