/*
 * Checks the work around a conversion that needs no Word document: decoding the base64 template,
 * completing the output path and writing the finished bytes. A refusal arrives as a RaporHatasi,
 * so the tests catch it and compare its status code, its message or both. The write test starts
 * from an emptied temporary folder, so counting the entries afterwards shows what the write left
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "PdfRaporFixture.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

using marlune::report::PdfRapor;
using marlune::report::RaporHatasi;
using pdfraportest::Contents;
using pdfraportest::FreshDir;
using pdfraportest::KodOf;

TEST(PdfRaporBase64Coz, AcceptsPrefixesAndWrappedText) {
  const std::string abc = "ABCDEF";
  EXPECT_EQ(PdfRapor::Base64Coz("QUJDREVG"), abc);
  EXPECT_EQ(
      PdfRapor::Base64Coz("  data:application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
                          "base64,QUJDREVG \r\n"),
      abc);
  // The scheme matches in either case, the media type need not be a real one, and a line break may
  // fall between two groups of four.
  EXPECT_EQ(PdfRapor::Base64Coz("DATA:x;base64,QUJD\r\nREVG"), abc);
  EXPECT_EQ(PdfRapor::Base64Coz("QU\tJD RE\vVG\f"), abc);
  EXPECT_EQ(PdfRapor::Base64Coz("QUI="), "AB");
}

TEST(PdfRaporBase64Coz, RefusesWhatIsNotBase64) {
  // In turn: a data prefix without its comma, two lengths that are no multiple of four, too much
  // padding, padding inside a group, padding after a full group, and a character outside the
  // alphabet.
  for (const char* text : {"data:QUJD", "QQ", "QUJ", "Q===", "QU=D", "QUJD=", "QUJ*"}) {
    try {
      PdfRapor::Base64Coz(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const RaporHatasi& hata) {
      EXPECT_EQ(hata.Kod(), -1);
      EXPECT_STREQ(hata.what(), "Word şablonu geçerli bir base64 metni değil.") << text;
    }
  }
  // Blank input has its own message, also when a prefix is there but nothing except white space
  // follows the comma.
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
  // Only a whole ".pdf" ending counts, in either case, so "a.pdfx" gains a second extension while
  // "a.PDF" stays.
  EXPECT_EQ(PdfRapor::TamYol(u"a.pdfx"), cwd / "a.pdfx.pdf");
  EXPECT_EQ(PdfRapor::TamYol(u"rapor"), cwd / "rapor.pdf");
  EXPECT_EQ(PdfRapor::TamYol(u"/tmp/x/../y/şube"),
            std::filesystem::absolute(std::filesystem::path(u8"/tmp/y/şube.pdf")).lexically_normal());
  EXPECT_EQ(KodOf([] { PdfRapor::TamYol(u" \t "); }), -1);
  EXPECT_EQ(KodOf([] { PdfRapor::TamYol(u""); }), -1);
}

// A path ending in a separator, "." or ".." names a folder, not a file:
// ".pdf" behind it would write a hidden file there.
TEST(PdfRaporTamYol, RefusesAPathThatNamesAFolder) {
  // Each pair holds the path as given and the text the message must quote: trimmed, but with its
  // separator or dots kept.
  const std::pair<std::u16string, std::string> durumlar[] = {
      {u"outdir/", "outdir/"},
      {u" raporlar/şube/ ", "raporlar/şube/"},
      {u"/", "/"},
      {u"outdir/.", "outdir/."},
      {u"outdir/..", "outdir/.."},
      {u"..", ".."},
  };
  for (const auto& [yol, gosterilen] : durumlar) {
    try {
      PdfRapor::TamYol(yol);
      ADD_FAILURE() << gosterilen << " was accepted";
    } catch (const RaporHatasi& hata) {
      EXPECT_EQ(hata.Kod(), -1) << gosterilen;
      EXPECT_EQ(std::string(hata.what()),
                "PDF dosya adı bir klasörü gösteriyor (" + gosterilen + "); dosyanın adı eksik.");
    }
  }
  // A folder name without the separator is a file name that gains ".pdf".
  EXPECT_EQ(PdfRapor::TamYol(u"outdir"), std::filesystem::current_path() / "outdir.pdf");
  // Three dots are an ordinary name, unlike "." and "..", so the extension is simply added: "..."
  // becomes "....pdf".
  EXPECT_EQ(PdfRapor::TamYol(u"outdir/...").filename(), "....pdf");
}

TEST(PdfRaporDosyayaYaz, CreatesMissingFoldersAndReplacesWholeFiles) {
  const auto dir = FreshDir("write");
  const auto target = dir / "a" / "b" / "rapor.pdf";
  PdfRapor::DosyayaYaz(target, "%PDF-1.7 long first version");
  // The second text is shorter on purpose: written over the first without truncation, it would
  // leave the tail of the long version behind.
  PdfRapor::DosyayaYaz(target, "%PDF-2");
  EXPECT_EQ(Contents(target), "%PDF-2");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}
