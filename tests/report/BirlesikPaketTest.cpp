// The report service's road up to the converter, on templates as users write
// them: the example invoice and the acceptance cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "support/PackageBuilder.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace {

using marlune::report::AlanVerisi;
using marlune::report::EksikAlanlar;
using marlune::report::PdfRapor;
namespace ts = marlune::testsupport;

struct Birlesim {
  std::string document;
  std::string header;
  std::u16string eksik;
};

Birlesim Birlestir(const std::filesystem::path& sablon, const std::filesystem::path& veri) {
  EksikAlanlar eksik;
  const std::string paket = PdfRapor::BirlesikPaket(
      ts::ReadFileBytes(sablon), AlanVerisi::BaytlariCoz(ts::ReadFileBytes(veri)), eksik, false);
  Birlesim sonuc;
  for (const auto& [ad, icerik] : ts::ReadPackage(paket)) {
    if (ad == "word/document.xml") sonuc.document = icerik;
    if (ad == "word/header1.xml") sonuc.header = icerik;
  }
  sonuc.eksik = eksik.Birlesik();
  return sonuc;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST(BirlesikPaket, ExampleInvoiceRepeatsItsItemRowsAndFillsEveryField) {
  const std::filesystem::path examples = MARLUNE_EXAMPLES_DIR;
  const Birlesim b = Birlestir(examples / "fatura.docx", examples / "fatura.json");
  EXPECT_EQ(b.eksik, u"");
  // Twelve item rows and the header row; no token is left anywhere.
  EXPECT_EQ(Count(b.document, "<w:tr>") + Count(b.document, "<w:tr "), 13u);
  EXPECT_EQ(b.document.find('['), std::string::npos);
  EXPECT_NE(b.document.find(">12<"), std::string::npos);
  EXPECT_NE(b.document.find("Çağdaş Market Zinciri Gıda Pazarlama Ltd. Şti."), std::string::npos);
  EXPECT_NE(b.document.find("Toplam 12 kalem."), std::string::npos);
  EXPECT_NE(b.header.find("Kuzey Anadolu Gıda Sanayi ve Ticaret A.Ş."), std::string::npos);
  // The notes list became two lines of one paragraph.
  EXPECT_NE(b.document.find("yapılmıştır.</w:t><w:br/>"), std::string::npos);
}

TEST(BirlesikPaket, AcceptanceInvoiceRepeatsFortyEightRows) {
  MARLUNE_REQUIRE_SHARED(shared);
  const auto dir = shared / "acceptance";
  const Birlesim b = Birlestir(dir / "fatura.docx", dir / "fatura.json");
  EXPECT_EQ(b.eksik, u"");
  for (int item = 1; item <= 48; ++item) {
    EXPECT_NE(b.document.find(">" + std::to_string(item) + "<"), std::string::npos) << item;
  }
  EXPECT_EQ(b.document.find("[Kalemler."), std::string::npos);
}

TEST(BirlesikPaket, AcceptanceContractListsTheFieldsTheDataLacks) {
  MARLUNE_REQUIRE_SHARED(shared);
  const auto dir = shared / "acceptance";
  const Birlesim b = Birlestir(dir / "sozlesme.docx", dir / "sozlesme.json");
  EXPECT_EQ(b.eksik, u"Hizmetler.Not,imza.Yeri,Noter.YevmiyeNo");
  // Unknown fields stay as written while the switch is off.
  EXPECT_NE(b.document.find("[Noter.YevmiyeNo]"), std::string::npos);
}

TEST(BirlesikPaket, EveryCorpusPackageMergedWithoutDataStillOpens) {
  MARLUNE_REQUIRE_SHARED(shared);
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(shared / "corpus" / "docx")) {
    if (entry.path().extension() == ".docx") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  ASSERT_FALSE(paths.empty());
  for (const auto& path : paths) {
    EksikAlanlar eksik;
    const std::string paket = PdfRapor::BirlesikPaket(ts::ReadFileBytes(path), "{}", eksik, false);
    marlune::core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
    EXPECT_NO_THROW(marlune::word::WordDocument::Load(&girdi)) << path.filename();
  }
}
