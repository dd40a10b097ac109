// A template merged with picture values stays a valid package that the Word
// model loads and the converter reads.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../ResimOrnekleri.h"
#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "core/text/Base64.h"
#include "core/xml/XmlPart.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"
#include "support/PdfFontResources.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace marlune::report {
namespace resim_alani_birlesim_test {
namespace {

using namespace resimtest;
namespace ts = testsupport;
namespace xml = core::xml;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kPaketIliski = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kIcerik = "http://schemas.openxmlformats.org/package/2006/content-types";

std::map<std::string, std::string> Girdiler(const std::string& paket) {
  std::map<std::string, std::string> girdiler;
  for (auto& [ad, icerik] : ts::ReadPackage(paket)) girdiler[ad] = std::move(icerik);
  return girdiler;
}

// The compression method the package stores an entry with.
zip_int32_t Sikistirma(const std::string& paket, const char* ad) {
  zip_error_t hata;
  zip_error_init(&hata);
  zip_source_t* kaynak = zip_source_buffer_create(paket.data(), paket.size(), 0, &hata);
  zip_t* arsiv = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
  zip_stat_t durum;
  zip_stat_init(&durum);
  const zip_int32_t yontem =
      zip_stat(arsiv, ad, 0, &durum) == 0 ? static_cast<zip_int32_t>(durum.comp_method) : -1;
  zip_discard(arsiv);
  return yontem;
}

class ResimAlaniBirlesim : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per test: the tests of this fixture run in parallel processes.
    logo_ = std::filesystem::temp_directory_path() /
            ("marlune-resim-birlesim-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".gif");
    std::ofstream(logo_, std::ios::binary) << Gif(120, 40);
  }
  void TearDown() override { std::filesystem::remove(logo_); }

  // A document with a signature picture and text around it, and a header with a logo.
  std::string Sablon() const {
    const std::string ns = "xmlns:w=\"" + std::string(kW) + "\"";
    return ts::BuildPackage({
        {"[Content_Types].xml",
         "<Types xmlns=\"" + std::string(kIcerik) +
             "\"><Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/word/document.xml\" "
             "ContentType=\"application/"
             "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
             "<Override PartName=\"/word/header1.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/></"
             "Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + std::string(kPaketIliski) +
                            "\"><Relationship Id=\"rId1\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                            "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml",
         ts::DocumentXml("<w:p><w:r><w:t>Saygılarımızla, [İmza: 4] [Ad]</w:t></w:r></w:p>"
                         "<w:p><w:r><w:t>[Firma.Kaşe]</w:t></w:r></w:p>"
                         "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
                         "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:left=\"1418\" w:right=\"1418\" "
                         "w:top=\"1418\" w:bottom=\"1418\" w:header=\"709\" w:footer=\"709\"/></w:sectPr>")},
        {"word/_rels/document.xml.rels",
         "<Relationships xmlns=\"" + std::string(kPaketIliski) +
             "\"><Relationship Id=\"rIdH\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
             "Target=\"header1.xml\"/></Relationships>"},
        {"word/header1.xml", "<w:hdr " + ns + "><w:p><w:r><w:t>[Logo]</w:t></w:r></w:p></w:hdr>"},
    });
  }

  std::string Veri() const {
    return "{\"İmza\": \"data:image/jpeg;base64," +
           core::text::EncodeBase64(Jpeg(240, 80, 0xC0, true, 1, 150, 150)) +
           "\", \"Ad\": \"Ayşe\", \"Logo\": \"" + logo_.generic_string() +
           "\", \"Firma\": {\"Kaşe\": \"yok/kase.png\"}}";
  }

  std::filesystem::path logo_;
};

TEST_F(ResimAlaniBirlesim, MergedPackageHoldsMediaRelationshipsAndContentTypes) {
  EksikAlanlar eksik;
  const std::string paket = PdfRapor::BirlesikPaket(Sablon(), Veri(), eksik, false);
  EXPECT_EQ(eksik.Birlesik(), u"");
  auto girdiler = Girdiler(paket);

  EXPECT_EQ(girdiler["word/media/zelvanresim1.jpeg"], Jpeg(240, 80, 0xC0, true, 1, 150, 150));
  EXPECT_EQ(girdiler["word/media/zelvanresim2.gif"], Gif(120, 40));
  EXPECT_EQ(Sikistirma(paket, "word/media/zelvanresim1.jpeg"), ZIP_CM_STORE);
  EXPECT_EQ(Sikistirma(paket, "word/_rels/header1.xml.rels"), ZIP_CM_DEFLATE);

  // The body's relationships keep the header's and add the picture's.
  const xml::XmlPart govdeIliskileri = xml::XmlPart::Parse(girdiler["word/_rels/document.xml.rels"]);
  std::vector<std::string> hedefler;
  for (pugi::xml_node r : xml::Descendants(govdeIliskileri.Root(), kPaketIliski, "Relationship")) {
    hedefler.push_back(std::string(r.attribute("Id").value()) + " " + r.attribute("Target").value());
  }
  EXPECT_EQ(hedefler,
            (std::vector<std::string>{"rIdH header1.xml", "rIdResim30001 media/zelvanresim1.jpeg"}));
  const xml::XmlPart baslikIliskileri = xml::XmlPart::Parse(girdiler["word/_rels/header1.xml.rels"]);
  const auto baslikListesi = xml::Descendants(baslikIliskileri.Root(), kPaketIliski, "Relationship");
  ASSERT_EQ(baslikListesi.size(), 1u);
  EXPECT_EQ(std::string(baslikListesi[0].attribute("Id").value()), "rIdResim30003");
  EXPECT_EQ(std::string(baslikListesi[0].attribute("Target").value()), "media/zelvanresim2.gif");

  const xml::XmlPart turler = xml::XmlPart::Parse(girdiler["[Content_Types].xml"]);
  std::vector<std::string> uzantilar;
  for (pugi::xml_node d : xml::Descendants(turler.Root(), kIcerik, "Default")) {
    uzantilar.push_back(std::string(d.attribute("Extension").value()) + " " +
                        d.attribute("ContentType").value());
  }
  EXPECT_EQ(uzantilar,
            (std::vector<std::string>{"gif image/gif", "jpeg image/jpeg",
                                      "rels application/vnd.openxmlformats-package.relationships+xml",
                                      "xml application/xml"}));

  // The signature: 4 cm wide as asked, its drawing inside the run between the texts.
  const xml::XmlPart belge = xml::XmlPart::Parse(girdiler["word/document.xml"]);
  const pugi::xml_node cizim = xml::Descendants(belge.Root(), kW, "drawing").at(0);
  EXPECT_TRUE(xml::IsElement(cizim.parent(), kW, "r"));
  EXPECT_EQ(std::string(cizim.previous_sibling().text().get()), "Saygılarımızla, ");
  EXPECT_EQ(std::string(cizim.next_sibling().text().get()), " Ayşe");
  EXPECT_NE(girdiler["word/document.xml"].find("cx=\"1440000\" cy=\"480000\""), std::string::npos);
  EXPECT_EQ(girdiler["word/document.xml"].find("\xEF\xBF\xB9"), std::string::npos);  // no marker left
  // The optional stamp's path names no file: it disappears.
  EXPECT_EQ(girdiler["word/document.xml"].find("kase"), std::string::npos);
  EXPECT_EQ(xml::Descendants(xml::XmlPart::Parse(girdiler["word/header1.xml"]).Root(), kW, "drawing").size(),
            1u);
}

// Converts a merged package; the count of picture warnings of the conversion.
// What the converter made of a merged package's pictures: the pictures
// drawn in the PDF and the pictures it reported as not drawn.
struct PdfResimleri {
  std::size_t Cizilen = 0;
  std::size_t Uyarilar = 0;
};

PdfResimleri ResimleriSay(const std::string& paket) {
  core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
  const std::unique_ptr<word::WordDocument> belge = word::WordDocument::Load(&girdi);
  core::MemoryStream cikti;
  const auto rapor = convert::SaveAsPdf(belge.get(), &cikti);
  belge->Dispose();
  const std::string pdf(cikti.Bytes().begin(), cikti.Bytes().end());
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  PdfResimleri sayim;
  for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos;
       at = pdf.find("/Subtype /Image", at + 1))
    ++sayim.Cizilen;
  for (const core::OfficeDiagnostic& tani : rapor->Diagnostics()) {
    if (tani.Code() == "NativeBodyImageUnsupported") ++sayim.Uyarilar;
  }
  return sayim;
}

TEST_F(ResimAlaniBirlesim, ConverterDrawsThePicture) {
  EksikAlanlar eksik;
  // The body's picture is drawn; the header's sample GIF is only a header,
  // so the header reports it as not drawn.
  const PdfResimleri sayim = ResimleriSay(PdfRapor::BirlesikPaket(Sablon(), Veri(), eksik, false));
  EXPECT_EQ(sayim.Cizilen, 1u);
  EXPECT_EQ(sayim.Uyarilar, 1u);
}

// A picture value too large to show leaves a line that names it and its
// size, in place of its base64 text (which in a header ran off the page).
TEST_F(ResimAlaniBirlesim, APictureTooLargeIsNamedWithItsSize) {
  const std::string veri =
      "{\"İmza\": \"\", \"Ad\": \"Ayşe\", \"Logo\": \"" + core::text::EncodeBase64(Png(100000, 100000)) + "\"}";
  EksikAlanlar eksik;
  auto girdiler = Girdiler(PdfRapor::BirlesikPaket(Sablon(), veri, eksik, false));
  EXPECT_NE(girdiler["word/header1.xml"].find(
                ">Resim gösterilemedi (Logo): PNG, 100000 × 100000 piksel; en çok 30000 × 30000 piksel "
                "olabilir.</w:t>"),
            std::string::npos)
      << girdiler["word/header1.xml"];
  EXPECT_EQ(girdiler.count("word/media/zelvanresim2.png"), 0u);
  const std::string pdf = PdfRapor::PdfUret(Sablon(), veri, eksik, false);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

TEST_F(ResimAlaniBirlesim, AMarkerWrittenInTheTemplateEndsTheMerge) {
  // The template's own text is not cleaned like values: a marker there names no picture.
  const std::string sablon =
      ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>\xEF\xBF\xB9"
                                      "0\xEF\xBF\xBB [Ad]</w:t></w:r></w:p>"));
  EksikAlanlar eksik;
  AlanVerisi veri;
  veri.DegerKoy(u"Ad", u"x");
  EXPECT_THROW(DocxBirlestirici::Birlestir(sablon, veri, eksik, {}), core::ArgumentOutOfRangeError);
}

// The extent of the drawings of a merged part, as "cx x cy".
std::vector<std::string> Boyutlar(const std::string& parcaXml) {
  constexpr std::string_view kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
  std::vector<std::string> boyutlar;
  const xml::XmlPart parca = xml::XmlPart::Parse(parcaXml);
  for (pugi::xml_node kapsam : xml::Descendants(parca.Root(), kWp, "extent")) {
    boyutlar.push_back(std::string(kapsam.attribute("cx").value()) + " x " + kapsam.attribute("cy").value());
  }
  return boyutlar;
}

// A phone photo stored 400 x 300 whose EXIF orientation 6 turns it a
// quarter clockwise: stored left half black, right half grey. Merged
// without a size it gets a portrait box, and the PDF shows it upright in
// that box: black above, grey below.
TEST(ResimAlaniDonukFoto, AQuarterTurnedPhotoIsMergedPortraitAndDrawnUpright) {
  if (!ts::ToolAvailable("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  ts::images::JpegSpec spec;
  spec.Width = 400;
  spec.Height = 300;
  spec.DensityUnit = 1;
  spec.Density = 96;
  for (int y = 0; y < spec.Height; ++y)
    for (int x = 0; x < spec.Width; ++x) spec.Samples.insert(spec.Samples.end(), 3, x < 200 ? 0 : 128);
  spec.Segments.emplace_back(0xE1, ts::images::ExifWithOrientation(6));
  const ts::images::Bytes foto = ts::images::Jpeg(spec);
  const std::string veri = "{\"Foto\": \"data:image/jpeg;base64," +
                           core::text::EncodeBase64(std::string(foto.begin(), foto.end())) + "\"}";
  EksikAlanlar eksik;
  const std::string paket = PdfRapor::BirlesikPaket(
      ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>[Foto]</w:t></w:r></w:p>")), veri, eksik, false);
  // 300 x 400 pixels at 96 dpi fitted into the 5 cm square: the width is
  // the height over the ratio, truncated, one EMU under 1,350,000.
  EXPECT_EQ(Boyutlar(Girdiler(paket)["word/document.xml"]), (std::vector<std::string>{"1349999 x 1800000"}));

  core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
  const std::unique_ptr<word::WordDocument> belge = word::WordDocument::Load(&girdi);
  core::MemoryStream cikti;
  convert::SaveAsPdf(belge.get(), &cikti);
  belge->Dispose();
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "marlune-donuk-foto.pdf";
  std::ofstream(pdf, std::ios::binary)
      .write(reinterpret_cast<const char*>(cikti.Bytes().data()),
             static_cast<std::streamsize>(cikti.Bytes().size()));
  ts::ExpectPdfFontsDeclared(pdf.string());
  // One pixel per point, as grey levels.
  const std::filesystem::path kok = pdf.parent_path() / "marlune-donuk-foto";
  ts::RunTool("pdftoppm -gray -r 72 -singlefile '" + pdf.string() + "' '" + kok.string() + "'");
  std::filesystem::remove(pdf);
  std::ifstream okuyucu(kok.string() + ".pgm", std::ios::binary);
  std::string imza;
  int genislik = 0;
  int yukseklik = 0;
  int enBuyuk = 0;
  okuyucu >> imza >> genislik >> yukseklik >> enBuyuk;
  okuyucu.get();
  ASSERT_EQ(imza, "P5");
  const std::string noktalar((std::istreambuf_iterator<char>(okuyucu)), {});
  okuyucu.close();  // Windows removes no file that is still open
  std::filesystem::remove(kok.string() + ".pgm");
  ASSERT_EQ(noktalar.size(), static_cast<std::size_t>(genislik) * yukseklik);
  const auto gri = [&](int x, int y) { return static_cast<unsigned char>(noktalar[y * genislik + x]); };
  // The box of the photo's pixels: everything darker than the white page.
  int sol = genislik, sag = -1, ust = yukseklik, alt = -1;
  for (int y = 0; y < yukseklik; ++y)
    for (int x = 0; x < genislik; ++x)
      if (gri(x, y) < 200) {
        sol = std::min(sol, x);
        sag = std::max(sag, x);
        ust = std::min(ust, y);
        alt = std::max(alt, y);
      }
  ASSERT_GE(sag, 0) << "no picture drawn";
  // 1,350,000 x 1,800,000 EMU: 106.3 x 141.7 pt.
  EXPECT_NEAR(sag - sol + 1, 106, 2);
  EXPECT_NEAR(alt - ust + 1, 142, 2);
  const int orta = (sol + sag) / 2;
  EXPECT_LT(gri(orta, ust + 20), 40) << "the stored left half stands on top";
  EXPECT_GT(gri(orta, alt - 20), 90) << "the stored right half stands below";
  EXPECT_LT(gri(orta, alt - 20), 170);
}

TEST(ResimAlaniKabul, SignatureAndLogoBecomeDrawings) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::filesystem::path klasor = shared / "acceptance";
  EksikAlanlar eksik;
  auto mektup = Girdiler(PdfRapor::BirlesikPaket(
      ts::ReadFileBytes(klasor / "mektup.docx"),
      AlanVerisi::BaytlariCoz(ts::ReadFileBytes(klasor / "mektup.json")), eksik, false));
  // 240 x 80 pixels at the 150 dpi of the JFIF header: 4.064 cm wide.
  EXPECT_EQ(Boyutlar(mektup["word/document.xml"]), (std::vector<std::string>{"1463040 x 487680"}));
  EXPECT_EQ(mektup["word/document.xml"].find("/9j/"), std::string::npos);
  EXPECT_EQ(mektup["word/media/zelvanresim1.jpeg"].substr(0, 2), "\xFF\xD8");
  const PdfResimleri mektupResimleri = ResimleriSay(PdfRapor::BirlesikPaket(
      ts::ReadFileBytes(klasor / "mektup.docx"),
      AlanVerisi::BaytlariCoz(ts::ReadFileBytes(klasor / "mektup.json")), eksik, false));
  EXPECT_EQ(mektupResimleri.Cizilen, 1u);
  EXPECT_EQ(mektupResimleri.Uyarilar, 0u);

  // The logo is named relative to the folder the host runs in.
  struct KlasordeCalis {
    std::filesystem::path onceki = std::filesystem::current_path();
    explicit KlasordeCalis(const std::filesystem::path& klasor) { std::filesystem::current_path(klasor); }
    ~KlasordeCalis() { std::filesystem::current_path(onceki); }
  };
  std::map<std::string, std::string> fatura;
  {
    const KlasordeCalis burada(klasor);
    fatura = Girdiler(PdfRapor::BirlesikPaket(ts::ReadFileBytes("fatura.docx"),
                                              AlanVerisi::BaytlariCoz(ts::ReadFileBytes("fatura.json")),
                                              eksik, false));
  }
  EXPECT_EQ(eksik.Birlesik(), u"");
  // 450 x 150 pixels at 11,811 pixels per metre (299.9994 dpi): 3.81 cm wide.
  EXPECT_EQ(Boyutlar(fatura["word/header1.xml"]), (std::vector<std::string>{"1371602 x 457200"}));
  EXPECT_EQ(fatura["word/media/zelvanresim1.png"], ts::ReadFileBytes(klasor / "logo-kuzey.png"));
  EXPECT_NE(fatura["word/_rels/header1.xml.rels"].find("Target=\"media/zelvanresim1.png\""),
            std::string::npos);
  EXPECT_EQ(fatura["word/header1.xml"].find("logo-kuzey"), std::string::npos);
}

}  // namespace
}  // namespace resim_alani_birlesim_test
}  // namespace marlune::report
