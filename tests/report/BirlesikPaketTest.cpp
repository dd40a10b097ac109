// The report service's road up to the converter, on templates as users write
// them: the example invoice and the acceptance cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/io/MemoryStream.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/uyum/KenarlariDuzelt.h"
#include "support/PackageBuilder.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace {

using marlune::report::AlanVerisi;
using marlune::report::EksikAlanlar;
using marlune::report::PdfRapor;
using marlune::report::Secenekler;
using marlune::word::WordDocument;
namespace DocxBirlestirici = marlune::report::DocxBirlestirici;
namespace ts = marlune::testsupport;

// A part the package does not hold leaves its text empty.
struct Birlesim {
  std::string document;
  std::string header;
  std::u16string eksik;
};

// Merges the two files and reads the parts back out of the finished package, so the tests see what
// the converter would be given. The last argument of BirlesikPaket leaves unknown fields as
// written.
Birlesim Birlestir(const std::filesystem::path& sablon, const std::filesystem::path& veri) {
  EksikAlanlar eksik;
  const std::string paket = PdfRapor::BirlesikPaket(
      ts::ReadFileBytes(sablon), AlanVerisi::BaytlariCoz(ts::ReadFileBytes(veri)), eksik, false);
  Birlesim sonuc;
  for (const auto& [ad, icerik] : ts::ReadPackage(paket)) {
    if (ad == "word/document.xml") sonuc.document = icerik;
    if (ad == "word/header1.xml") sonuc.header = icerik;
  }
  // Read after the merge, because BirlesikPaket fills the collector as it runs.
  sonuc.eksik = eksik.Birlesik();
  return sonuc;
}

// Counts matches that do not overlap. The text sought must not be empty, or the search would never
// move on.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

// Rows are counted in two spellings, the tag closed at once and the tag with attributes, so that
// w:trPr is not taken for a row: 12 items and 1 header make 13.
TEST(BirlesikPaket, ExampleInvoiceRepeatsItsItemRowsAndFillsEveryField) {
  const std::filesystem::path examples = MARLUNE_EXAMPLES_DIR;
  const Birlesim b = Birlestir(examples / "fatura.docx", examples / "fatura.json");
  EXPECT_EQ(b.eksik, u"");
  // Twelve item rows and the header row; no token is left anywhere.
  EXPECT_EQ(Count(b.document, "<w:tr>") + Count(b.document, "<w:tr "), 13u);
  // Looking for the bare bracket catches a token of any name, but relies on the invoice having no
  // bracket in its own text.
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
    // The enclosing angle brackets make the number the whole text of its element; without them 1
    // would be found inside 10 or 41.
    EXPECT_NE(b.document.find(">" + std::to_string(item) + "<"), std::string::npos) << item;
  }
  EXPECT_EQ(b.document.find("[Kalemler."), std::string::npos);
}

TEST(BirlesikPaket, AcceptanceContractListsTheFieldsTheDataLacks) {
  MARLUNE_REQUIRE_SHARED(shared);
  const auto dir = shared / "acceptance";
  const Birlesim b = Birlestir(dir / "sozlesme.docx", dir / "sozlesme.json");
  // Comparing the whole text also shows that no further field is reported and that none is listed
  // twice.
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
  // With no templates found the loop would check nothing and the test would still pass.
  ASSERT_FALSE(paths.empty());
  for (const auto& path : paths) {
    EksikAlanlar eksik;
    // With an empty object as data the merge has no value to place, yet it must still give a
    // package the Word model can load.
    const std::string paket = PdfRapor::BirlesikPaket(ts::ReadFileBytes(path), "{}", eksik, false);
    marlune::core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
    EXPECT_NO_THROW(marlune::word::WordDocument::Load(&girdi)) << path.filename();
  }
}

// The Word model takes the merged parts without the written package only
// where it reads from the written package the same parts, content types and
// bytes; elsewhere it declines and the package is written.
TEST(BirlesikPaket, ChangedPartsLoadAsTheWrittenPackage) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::filesystem::path examples = MARLUNE_EXAMPLES_DIR;
  // Each entry pairs a template with its data; an empty data path stands for the empty JSON
  // object.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> inputs = {
      {examples / "fatura.docx", examples / "fatura.json"}};
  for (const char* ad : {"fatura", "mektup", "sozlesme"}) {
    const std::filesystem::path dir = shared / "acceptance";
    inputs.emplace_back(dir / (std::string(ad) + ".docx"), dir / (std::string(ad) + ".json"));
  }
  for (const auto& folder : {shared / "corpus" / "docx", shared / "fidelity"}) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".docx") paths.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps the sequence of failures the same from run
    // to run.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      inputs.emplace_back(path, std::filesystem::path());
      // Every template runs a second time with the invoice data, so both merges with and without
      // values are compared.
      inputs.emplace_back(path, examples / "fatura.json");
    }
  }
  int changedLoads = 0;
  for (const auto& [sablonYolu, veriYolu] : inputs) {
    const std::string what = sablonYolu.filename().string() + " + " + veriYolu.filename().string();
    const std::string sablon = ts::ReadFileBytes(sablonYolu);
    const AlanVerisi veri = AlanVerisi::Ayristir(
        veriYolu.empty() ? std::string("{}") : AlanVerisi::BaytlariCoz(ts::ReadFileBytes(veriYolu)));
    EksikAlanlar eksik;
    const auto duzelt = [](marlune::core::xml::XmlPart& belge) {
      return marlune::report::KenarlariDuzelt(belge);
    };
    // Held in an optional because it is built inside the try block but needed after it.
    std::optional<DocxBirlestirici::BirlesikArsiv> arsiv;
    try {
      // One merge result feeds both roads: Degisenler hands the changed parts to the model
      // directly, Yaz writes the full package. A difference found below therefore comes from the
      // loading and not from two separate merges.
      arsiv.emplace(DocxBirlestirici::BirlestirYazmadan(sablon, veri, eksik, Secenekler{false}, duzelt));
    } catch (const marlune::report::RaporHatasi&) {
      continue;  // a template the merge refuses never reaches the Word model
    }
    std::unique_ptr<WordDocument> changed;
    try {
      // A refusal by null and an exception both leave the pointer empty, and both count as
      // declining.
      changed = WordDocument::TryLoadChanged({sablon.begin(), sablon.end()}, arsiv->Degisenler());
    } catch (const std::exception&) {
    }
    const std::string paket = arsiv->Yaz();
    marlune::core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
    std::unique_ptr<WordDocument> written;
    try {
      written = WordDocument::Load(&girdi);
    } catch (const std::exception&) {
    }
    // Declining is allowed, so such an input is passed over. Once the short road does load, the
    // written package has to load as well.
    if (changed == nullptr) continue;
    ++changedLoads;
    ASSERT_NE(written, nullptr) << what;
    ASSERT_NE(written->OwnPackage(), nullptr) << what;
    const auto& parts = written->Package().Parts();
    // The sizes must agree before the loop, which uses one index for both lists; comparing by
    // index also fixes the order of the parts.
    ASSERT_EQ(changed->Package().Parts().size(), parts.size()) << what;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      auto& part = *changed->Package().Parts()[i];
      EXPECT_EQ(part.Name(), parts[i]->Name()) << what;
      EXPECT_EQ(part.ContentType(), parts[i]->ContentType()) << what;
      EXPECT_EQ(part.ReadBytes(), parts[i]->ReadBytes()) << what << " " << part.Name();
    }
  }
  // Declined inputs are skipped silently, so without this floor the test would pass even if the
  // short road never loaded anything.
  EXPECT_GT(changedLoads, 100);
}
