#include "report/PdfRapor.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_EQ(PdfRapor::Base64Coz("  data:application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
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
