// Placing pictures: sizes, the room of cells, drawings, media entries,
// relationships and content types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ResimOrnekleri.h"
#include "core/Errors.h"
#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/resim/Depo.h"
#include "report/resim/Ortak.h"
#include "report/resim/ResimAlani.h"
#include "report/resim/Yerlesim.h"
#include "support/PackageBuilder.h"

namespace marlune::report {
namespace resim_depo_test {
namespace {

using namespace resimtest;
namespace ts = testsupport;
namespace xml = core::xml;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPaketIliski = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kIcerik = "http://schemas.openxmlformats.org/package/2006/content-types";
// The width expected where neither a cell nor the page gives a usable one: 5,760,000 EMU, or 16 cm
// at 360,000 EMU to the centimetre.
constexpr std::int64_t kMetin = ResimAlani::Ortak::kVarsayilanMetinGenisligi;

// The result of Tani is dereferenced without a check, so bayt must hold a picture that Tani
// recognises, as the sample builders used here provide.
ResimAlani::Resim Resim(const std::string& bayt) {
  return *ResimAlani::Tani(bayt);
}

// The paragraph holding the text "*" in body XML.
pugi::xml_node Isaretli(const xml::XmlPart& parca) {
  // The first match wins, so a body should hold a single "*" when the test is about one certain
  // cell. Without a match the node is empty and tests false.
  for (pugi::xml_node t : xml::Descendants(parca.Root(), kW, "t")) {
    if (std::string_view(t.text().get()) == "*") return xml::NearestAncestor(t, kW, "p");
  }
  return {};
}

const std::string kIsaretliParagraf = "<w:p><w:r><w:t>*</w:t></w:r></w:p>";

// Builds a table of one row. The tblGrid element is written even when izgara is empty, so a table
// with no grid at all has to be spelled out by hand.
std::string Tablo(const std::string& izgara, const std::string& satirOzellikleri,
                  const std::string& hucreler) {
  return "<w:tbl><w:tblGrid>" + izgara + "</w:tblGrid><w:tr>" + satirOzellikleri + hucreler +
         "</w:tr></w:tbl>";
}
// An unmarked cell still gets an empty paragraph, because WordprocessingML wants a cell to end
// with one. Such a cell only pushes the marked cell along the grid.
std::string Hucre(const std::string& ozellikler, bool isaretli) {
  return "<w:tc><w:tcPr>" + ozellikler + "</w:tcPr>" + (isaretli ? kIsaretliParagraf : "<w:p/>") + "</w:tc>";
}

// Widths in the document are twips of 635 EMU, and a cell loses 137,160 EMU, or 216 twips, before
// a picture may fill it. A tcW of 2,000 thus leaves 1,270,000 - 137,160 = 1,132,840. A height
// limit of 0 means that the row sets none.
TEST(ResimDepo, RoomOfTheParagraph) {
  const std::string izgara = "<w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"4000\"/>";
  struct Durum {
    const char* ad;
    std::string govde;
    ResimAlani::Alan beklenen;
  };
  // The rows also fix the edges. A cell of 216 twips has nothing left and falls back to the text
  // width; a span of 9 over three grid columns takes their sum, 9,000. An exact row of 1,000 twips
  // gives 635,000 - 25,400 = 609,600, while one of a single twip would go below zero and so sets
  // no limit. The huge tcW is capped at INT64_MAX before the 137,160 is taken off, so nothing
  // wraps round.
  const Durum durumlar[] = {
      {"outside tables", kIsaretliParagraf, {kMetin, 0}},
      {"tcW of 2,000 dxa",
       Tablo(izgara, "", Hucre("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>", true)),
       {2000 * 635 - 137160, 0}},
      {"tcW without type", Tablo(izgara, "", Hucre("<w:tcW w:w=\" 2000 \"/>", true)), {1132840, 0}},
      {"tcW in pct takes the grid",
       Tablo(izgara, "", Hucre("<w:tcW w:w=\"5000\" w:type=\"pct\"/>", true)),
       {3000 * 635 - 137160, 0}},
      {"span of 3,000 and 2,000 without tcW",
       Tablo(izgara, "", Hucre("<w:gridSpan w:val=\"2\"/>", true)),
       {5000 * 635 - 137160, 0}},
      {"cell after a spanning cell",
       Tablo(izgara, "", Hucre("<w:gridSpan w:val=\"2\"/>", false) + Hucre("", true)),
       {4000 * 635 - 137160, 0}},
      {"span beyond the grid",
       Tablo(izgara, "", Hucre("<w:gridSpan w:val=\"9\"/>", true)),
       {9000 * 635 - 137160, 0}},
      {"cell of 216 twips",
       Tablo(izgara, "", Hucre("<w:tcW w:w=\"216\" w:type=\"dxa\"/>", true)),
       {kMetin, 0}},
      {"table without grid", "<w:tbl><w:tr>" + Hucre("", true) + "</w:tr></w:tbl>", {kMetin, 0}},
      {"exact row of 1,000",
       Tablo(izgara, "<w:trPr><w:trHeight w:val=\"1000\" w:hRule=\"exact\"/></w:trPr>", Hucre("", true)),
       {1767840, 609600}},
      {"atLeast row",
       Tablo(izgara, "<w:trPr><w:trHeight w:val=\"1000\" w:hRule=\"atLeast\"/></w:trPr>", Hucre("", true)),
       {1767840, 0}},
      {"exact row of one twip",
       Tablo(izgara, "<w:trPr><w:trHeight w:val=\"1\" w:hRule=\"exact\"/></w:trPr>", Hucre("", true)),
       {1767840, 0}},
      {"huge tcW saturates",
       Tablo(izgara, "", Hucre("<w:tcW w:w=\"9223372036854775807\"/>", true)),
       {INT64_MAX - 137160, 0}},
  };
  for (const Durum& durum : durumlar) {
    const xml::XmlPart parca = xml::XmlPart::Parse(ts::DocumentXml(durum.govde));
    // The second argument is the width to use when the paragraph is outside a table or its cell
    // yields no room.
    const ResimAlani::Alan alan = ResimAlani::KullanilabilirAlan(Isaretli(parca), kMetin);
    EXPECT_EQ(alan.Genislik, durum.beklenen.Genislik) << durum.ad;
    EXPECT_EQ(alan.YukseklikSiniri, durum.beklenen.YukseklikSiniri) << durum.ad;
  }
}

// When no size is asked for, the picture is fitted into a square of 5 cm, 1,800,000 EMU, but not
// enlarged: 48 by 24 pixels at 9,525 EMU each stay 457,200 by 228,600. A size that is asked for
// may enlarge. In both cases the room then limits the result, and the two sides shrink together.
TEST(ResimDepo, SizesKeepTheProportions) {
  const ResimAlani::Resim genis = Resim(PngDpi(600, 300, 3780));  // 96.012 dpi
  const ResimAlani::Resim dogal = Resim(Png(600, 300));
  const ResimAlani::Resim uzun = Resim(Png(300, 600));
  const ResimAlani::Resim kucuk = Resim(Gif(48, 24));
  struct Durum {
    const char* ad;
    // A reference to one of the pictures declared above the table, which therefore have to outlive
    // it.
    const ResimAlani::Resim& resim;
    bool boyutlu;
    std::int64_t g, y;
    ResimAlani::Alan alan;
    std::int64_t cx, cy;
  };
  // Where both sides are limited, the tighter one decides: a picture twice as wide as high in a
  // box of 3,600,000 by 900,000 becomes 1,800,000 by 900,000. With a width of 1 the height would
  // be a half, and it is raised to 1 so that no side vanishes.
  const Durum durumlar[] = {
      {"natural size into 5 cm", dogal, false, 0, 0, {kMetin, 0}, 1800000, 900000},
      {"tall picture into 5 cm", uzun, false, 0, 0, {kMetin, 0}, 900000, 1800000},
      {"small picture never enlarged", kucuk, false, 0, 0, {kMetin, 0}, 457200, 228600},
      {"size asked for enlarges", kucuk, true, 3600000, 0, {kMetin, 0}, 3600000, 1800000},
      {"box keeps the proportions", dogal, true, 3600000, 900000, {kMetin, 0}, 1800000, 900000},
      {"10 cm in a 5 cm cell", dogal, true, 3600000, 0, {1800000, 0}, 1800000, 900000},
      {"exact row limits the height", dogal, false, 0, 0, {kMetin, 609600}, 1219200, 609600},
      {"resolution changes the natural size", genis, true, 1000000, 0, {kMetin, 0}, 1000000, 500000},
      {"never below one EMU", dogal, true, 1, 0, {kMetin, 0}, 1, 1},
      {"huge size asked for meets the text width",
       dogal,
       true,
       INT64_MAX,
       0,
       {kMetin, 0},
       kMetin,
       kMetin / 2},
  };
  for (const Durum& d : durumlar) {
    const ResimAlani::Boyut boyut = ResimAlani::Boyutla(d.resim, d.boyutlu, d.g, d.y, d.alan);
    EXPECT_EQ(boyut.Cx, d.cx) << d.ad;
    EXPECT_EQ(boyut.Cy, d.cy) << d.ad;
  }
}

// A package in memory with the picture state over it.
class Paket {
 public:
  explicit Paket(std::vector<std::pair<std::string, std::string>> girdiler = Minimal())
      : bayt_(ts::BuildPackage(girdiler)), arsiv_(bayt_), ortak_(arsiv_) {}

  // Returns the entries as name and content pairs, so that a test can add or replace some before
  // the constructor packs them.
  static std::vector<std::pair<std::string, std::string>> Minimal() {
    return ts::ReadPackage(ts::MinimalDocx(""));
  }

  core::zip::ZipUpdateArchive& Arsiv() { return arsiv_; }
  ResimAlani::Ortak& Ortak() { return ortak_; }

  // Closes the archive and returns the named entries' contents ("" when absent).
  std::vector<std::string> Kapat(const std::vector<std::string>& adlar) {
    // The content types have to reach the archive before it is closed. The relationships belong to
    // a Depo, not to this class, so a test calls IliskileriYaz itself before Kapat.
    ortak_.IcerikTurleriniYaz();
    const auto girdiler = ts::ReadPackage(arsiv_.Close());
    std::vector<std::string> icerikler;
    for (const std::string& ad : adlar) {
      std::string icerik;
      for (const auto& [girdi, veri] : girdiler) {
        // Names are compared exactly, case included, and a later entry of the same name replaces
        // an earlier one. An absent entry and an empty one look alike in the result.
        if (girdi == ad) icerik = veri;
      }
      icerikler.push_back(icerik);
    }
    return icerikler;
  }

 private:
  // Members are built in the order of declaration, and this order matters: the archive is built
  // from the bytes and the shared state from the archive.
  std::string bayt_;
  core::zip::ZipUpdateArchive arsiv_;
  ResimAlani::Ortak ortak_;
};

std::string Oznitelik(pugi::xml_node eleman, std::string_view adAlani, std::string_view ad,
                      std::string_view ozellik, std::string_view ozellikAdAlani = "") {
  const std::vector<pugi::xml_node> bulunan = xml::Descendants(eleman, adAlani, ad);
  if (bulunan.empty()) return "<none>";
  return xml::FindAttribute(bulunan.front(), ozellikAdAlani, ozellik).value();
}

// Follows one picture from the page width to the closed package. The order is the one a caller
// needs: read the page, obtain a mark from Isaret, turn its index into a drawing with Cizim, write
// the relationships, and only then close.
TEST(ResimDepo, WorkedNumbersOfTheFirstPicture) {
  Paket paket;
  const xml::XmlPart belge = xml::XmlPart::Parse(ts::DocumentXml(
      "<w:p><w:pPr><w:spacing w:before=\"60\" w:line=\"200\" w:lineRule=\"exact\"/></w:pPr>"
      "<w:r><w:t>*</w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
      "<w:pgMar w:left=\"1418\" w:right=\"1418\" w:top=\"1418\" w:bottom=\"1418\"/></w:sectPr>"));
  paket.Ortak().SayfaGenisligiOku(belge.Root());
  // 11,906 - 1,418 - 1,418 leaves 9,070 twips, and 9,070 * 635 = 5,759,450 EMU.
  EXPECT_EQ(paket.Ortak().MetinGenisligi(), 5759450);

  ResimAlani::Depo depo(paket.Arsiv(), "word/document.xml", paket.Ortak());
  const std::string png = Png(600, 300);
  const pugi::xml_node paragraf = Isaretli(belge);
  EXPECT_EQ(depo.Isaret(Resim(png), false, 0, 0, paragraf), u"\uFFF90\uFFFB");
  // Exact spacing became single; the other spacing stays.
  const pugi::xml_node aralik = xml::Descendants(paragraf, kW, "spacing").front();
  // A line of exact height would cut off an inline picture. With the rule "auto" the value counts
  // in 240ths of a line, so 240 is single spacing. The paragraph is changed in the parsed tree
  // itself, although belge is const, because pugi nodes are handles into it.
  EXPECT_EQ(std::string(xml::FindAttribute(aralik, kW, "lineRule").value()), "auto");
  EXPECT_EQ(std::string(xml::FindAttribute(aralik, kW, "line").value()), "240");
  EXPECT_EQ(std::string(xml::FindAttribute(aralik, kW, "before").value()), "60");

  const pugi::xml_node t = xml::Descendants(paragraf, kW, "t").front();
  const pugi::xml_node cizim = depo.Cizim(0, t);
  // The drawing goes directly in front of the text element and leaves that element in place, so
  // further drawings can be put before the same text.
  EXPECT_EQ(cizim.next_sibling(), t);
  EXPECT_TRUE(xml::IsElement(cizim, kW, "drawing"));
  const pugi::xml_node satirIci = xml::FirstChild(cizim, kWp, "inline");
  ASSERT_TRUE(satirIci);
  std::vector<std::string> sira;
  for (pugi::xml_node cocuk : satirIci.children()) sira.emplace_back(xml::LocalName(cocuk));
  // The schema defines these children as a sequence, so their order is checked and not just their
  // presence.
  EXPECT_EQ(sira,
            (std::vector<std::string>{"extent", "effectExtent", "docPr", "cNvGraphicFramePr", "graphic"}));
  EXPECT_EQ(Oznitelik(cizim, kWp, "extent", "cx"), "1800000");
  EXPECT_EQ(Oznitelik(cizim, kWp, "extent", "cy"), "900000");
  // Relationships and drawings draw their numbers from one counter: the relationship took 30001,
  // so the drawing gets 30002, and the second drawing below gets 30003.
  EXPECT_EQ(Oznitelik(cizim, kWp, "docPr", "id"), "30002");
  EXPECT_EQ(Oznitelik(cizim, kWp, "docPr", "name"), "Resim 30002");
  EXPECT_EQ(Oznitelik(cizim, kA, "graphicFrameLocks", "noChangeAspect"), "1");
  EXPECT_EQ(Oznitelik(cizim, kA, "graphicData", "uri"), kPic);
  EXPECT_EQ(Oznitelik(cizim, kPic, "cNvPr", "id"), "0");
  EXPECT_EQ(Oznitelik(cizim, kPic, "cNvPr", "name"), "resim30002.png");
  EXPECT_EQ(Oznitelik(cizim, kA, "blip", "embed", kR), "rIdResim30001");
  EXPECT_EQ(Oznitelik(cizim, kA, "ext", "cx"), "1800000");
  EXPECT_EQ(Oznitelik(cizim, kA, "ext", "cy"), "900000");
  EXPECT_EQ(Oznitelik(cizim, kA, "off", "x"), "0");
  EXPECT_EQ(Oznitelik(cizim, kA, "prstGeom", "prst"), "rect");
  EXPECT_EQ(xml::Descendants(cizim, kA, "fillRect").size(), 1u);
  EXPECT_EQ(xml::Descendants(cizim, kA, "avLst").size(), 1u);
  EXPECT_EQ(xml::Descendants(cizim, kPic, "cNvPicPr").size(), 1u);

  // The same index again is a new drawing with its own id and the same relationship.
  const pugi::xml_node ikinci = depo.Cizim(0, t);
  EXPECT_EQ(Oznitelik(ikinci, kWp, "docPr", "id"), "30003");
  EXPECT_EQ(Oznitelik(ikinci, kA, "blip", "embed", kR), "rIdResim30001");

  depo.IliskileriYaz();
  const auto icerik = paket.Kapat({"word/media/zelvanresim1.png", "word/_rels/document.xml.rels"});
  EXPECT_EQ(icerik[0], png);
  const xml::XmlPart iliskiler = xml::XmlPart::Parse(icerik[1]);
  const std::vector<pugi::xml_node> liste = xml::Descendants(iliskiler.Root(), kPaketIliski, "Relationship");
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(std::string(liste[0].attribute("Id").value()), "rIdResim30001");
  EXPECT_EQ(std::string(liste[0].attribute("Type").value()), std::string(kR) + "/image");
  EXPECT_EQ(std::string(liste[0].attribute("Target").value()), "media/zelvanresim1.png");
}

// An index is valid only once Isaret has handed it out. Before the first call even 0 is refused;
// after it 0 works, while 1 and -1 fall outside either end.
TEST(ResimDepo, OutOfRangeIndexIsRefused) {
  Paket paket;
  ResimAlani::Depo depo(paket.Arsiv(), "word/document.xml", paket.Ortak());
  const xml::XmlPart belge = xml::XmlPart::Parse(ts::DocumentXml(kIsaretliParagraf));
  const pugi::xml_node t = xml::Descendants(belge.Root(), kW, "t").front();
  EXPECT_THROW(depo.Cizim(0, t), core::ArgumentOutOfRangeError);
  depo.Isaret(Resim(Gif(4, 4)), false, 0, 0, Isaretli(belge));
  EXPECT_THROW(depo.Cizim(1, t), core::ArgumentOutOfRangeError);
  EXPECT_THROW(depo.Cizim(-1, t), core::ArgumentOutOfRangeError);
  EXPECT_NO_THROW(depo.Cizim(0, t));
}

// Two Depo objects share one Ortak, as the parts of a document do. Picture bytes are stored once
// for the package, but relationships belong to a part, so the header needs its own one to the same
// media entry.
TEST(ResimDepo, SameBytesInTwoPartsAreStoredOnceAndRelatedInEach) {
  auto girdiler = Paket::Minimal();
  // Template entries already take the first media name (in another case) and a relationship.
  girdiler.emplace_back("word/media/ZELVANRESIM1.PNG", "eski");
  girdiler.emplace_back("word/_rels/header1.xml.rels",
                        "<Relationships xmlns=\"" + std::string(kPaketIliski) +
                            "\"><Relationship Id=\"rId7\" Type=\"t\" Target=\"x.png\"/></Relationships>");
  Paket paket(girdiler);
  // Two marked paragraphs, one for each picture of the body. The nodes are picked by position
  // here, since Isaretli would return the first one both times.
  const xml::XmlPart belge = xml::XmlPart::Parse(ts::DocumentXml(kIsaretliParagraf + kIsaretliParagraf));
  const std::vector<pugi::xml_node> t = xml::Descendants(belge.Root(), kW, "t");
  const std::string png = Png(20, 10);

  ResimAlani::Depo govde(paket.Arsiv(), "word/document.xml", paket.Ortak());
  // From the text element up to its run, and from there to the paragraph.
  govde.Isaret(Resim(png), false, 0, 0, t[0].parent().parent());
  govde.Isaret(Resim(Jpeg(8, 8)), false, 0, 0, t[1].parent().parent());
  govde.Cizim(0, t[0]);
  govde.Cizim(1, t[1]);
  govde.IliskileriYaz();

  // Indexes start at 0 again in a new Depo, whereas the id counter goes on. The header reuses
  // nodes of the body here; the part name given to the constructor decides where the relationship
  // is written.
  ResimAlani::Depo baslik(paket.Arsiv(), "word/header1.xml", paket.Ortak());
  baslik.Isaret(Resim(png), false, 0, 0, t[0].parent().parent());
  // The body used 30001 and 30002 for the first picture and 30003 and 30004 for the second, which
  // leaves 30005 for the header's relationship.
  EXPECT_EQ(Oznitelik(baslik.Cizim(0, t[0]), kA, "blip", "embed", kR), "rIdResim30005");
  baslik.IliskileriYaz();

  const auto icerik = paket.Kapat({"word/media/zelvanresim2.png", "word/media/zelvanresim2.jpeg",
                                   "word/media/zelvanresim3.png", "word/_rels/document.xml.rels",
                                   "word/_rels/header1.xml.rels", "[Content_Types].xml"});
  // "ZELVANRESIM1.PNG" blocks the number 1 although its case differs, so the first picture becomes
  // number 2.
  EXPECT_EQ(icerik[0], png);
  EXPECT_EQ(icerik[1], Jpeg(8, 8));  // the number counts media entries, whatever their extension
  EXPECT_EQ(icerik[2], "");          // stored once
  const auto hedefler = [](const std::string& metin) {
    std::vector<std::string> sonuc;
    const xml::XmlPart parca = xml::XmlPart::Parse(metin);
    for (pugi::xml_node r : xml::Descendants(parca.Root(), kPaketIliski, "Relationship")) {
      sonuc.push_back(std::string(r.attribute("Id").value()) + " " + r.attribute("Target").value());
    }
    return sonuc;
  };
  EXPECT_EQ(hedefler(icerik[3]), (std::vector<std::string>{"rIdResim30001 media/zelvanresim2.png",
                                                           "rIdResim30003 media/zelvanresim2.jpeg"}));
  // The relationship that was already in the header stays in front, and the new one is appended
  // after it.
  EXPECT_EQ(hedefler(icerik[4]),
            (std::vector<std::string>{"rId7 x.png", "rIdResim30005 media/zelvanresim2.png"}));
  // The last extension added comes first.
  const xml::XmlPart turler = xml::XmlPart::Parse(icerik[5]);
  std::vector<std::string> uzantilar;
  for (pugi::xml_node d : xml::Descendants(turler.Root(), kIcerik, "Default")) {
    uzantilar.push_back(std::string(d.attribute("Extension").value()) + " " +
                        d.attribute("ContentType").value());
  }
  EXPECT_EQ(uzantilar, (std::vector<std::string>{"jpeg image/jpeg", "png image/png",
                                                 "rels "
                                                 "application/vnd.openxmlformats-package.relationships+xml",
                                                 "xml application/xml"}));
}

TEST(ResimDepo, ContentTypesAndRelationshipsKeepWhatExists) {
  auto girdiler = Paket::Minimal();
  // Relies on the content types being the first entry of the minimal package. The extension is in
  // capitals to show that "PNG" already covers a png picture.
  girdiler[0].second = "<Types xmlns=\"" + std::string(kIcerik) +
                       "\"><Default Extension=\"PNG\" ContentType=\"image/png\"/></Types>";
  // As in a merged report used again as a template: the first picture id is taken.
  girdiler.emplace_back(
      "word/_Rels/Document.xml.rels",
      "<Relationships xmlns=\"" + std::string(kPaketIliski) +
          "\"><Relationship Id=\"rIdResim30001\" Type=\"t\" Target=\"eski.png\"/></Relationships>");
  Paket paket(girdiler);
  const xml::XmlPart belge = xml::XmlPart::Parse(ts::DocumentXml(kIsaretliParagraf));
  const pugi::xml_node t = xml::Descendants(belge.Root(), kW, "t").front();
  ResimAlani::Depo depo(paket.Arsiv(), "word/document.xml", paket.Ortak());
  depo.Isaret(Resim(Png(2, 2)), false, 0, 0, Isaretli(belge));
  const pugi::xml_node cizim = depo.Cizim(0, t);
  // 30001 is taken by the template, so the relationship moves on to 30002 and the drawing follows
  // with 30003.
  EXPECT_EQ(Oznitelik(cizim, kA, "blip", "embed", kR), "rIdResim30002");
  EXPECT_EQ(Oznitelik(cizim, kWp, "docPr", "id"), "30003");
  depo.IliskileriYaz();
  // The relationships entry is found although its name differs in case, and it is updated under
  // the name it already has.
  const auto icerik = paket.Kapat({"[Content_Types].xml", "word/_Rels/Document.xml.rels"});
  // Nothing added: the types stay as the template wrote them.
  EXPECT_EQ(icerik[0], girdiler[0].second);
  const xml::XmlPart iliskiler = xml::XmlPart::Parse(icerik[1]);
  std::vector<std::string> liste;
  for (pugi::xml_node r : xml::Descendants(iliskiler.Root(), kPaketIliski, "Relationship")) {
    liste.push_back(std::string(r.attribute("Id").value()) + " " + r.attribute("Target").value());
  }
  EXPECT_EQ(liste,
            (std::vector<std::string>{"rIdResim30001 eski.png", "rIdResim30002 media/zelvanresim1.png"}));
}

// Runs once for each of the two parts, with that part cut down to an unclosed tag while the other
// stays readable.
TEST(ResimDepo, BrokenRelationshipsOrContentTypesAreXmlFailures) {
  for (const char* girdi : {"word/_rels/document.xml.rels", "[Content_Types].xml"}) {
    auto girdiler = Paket::Minimal();
    girdiler.emplace_back("word/_rels/document.xml.rels",
                          "<Relationships xmlns=\"" + std::string(kPaketIliski) + "\"/>");
    for (auto& [ad, icerik] : girdiler) {
      if (ad == girdi) icerik = "<Types";
    }
    Paket paket(girdiler);
    const xml::XmlPart belge = xml::XmlPart::Parse(ts::DocumentXml(kIsaretliParagraf));
    ResimAlani::Depo depo(paket.Arsiv(), "word/document.xml", paket.Ortak());
    depo.Isaret(Resim(Png(2, 2)), false, 0, 0, Isaretli(belge));
    const pugi::xml_node t = xml::Descendants(belge.Root(), kW, "t").front();
    // The three calls stand in one block because the test leaves open which of them reads the
    // broken part. Isaret stays outside, so it has to succeed in both runs.
    EXPECT_THROW(
        {
          depo.Cizim(0, t);
          depo.IliskileriYaz();
          paket.Ortak().IcerikTurleriniYaz();
        },
        core::XmlError)
        << girdi;
  }
}

TEST(ResimDepo, TextWidthOfThePage) {
  struct Durum {
    const char* ad;
    std::string bolum;
    std::int64_t beklenen;
  };
  // Without a pgMar the left margin is 0 and the right one 567, so 10,000 leaves 9,433 twips.
  // Margins of -1,000 take off 1,000 each and leave 8,000. Text of 1,000 twips is too narrow and
  // gives the default, 1,001 is accepted, and a product beyond 64 bits gives the default too.
  const Durum durumlar[] = {
      {"no section", "", kMetin},
      {"no page size", "<w:sectPr><w:pgMar w:left=\"0\" w:right=\"0\"/></w:sectPr>", kMetin},
      {"right margin raised to 567", "<w:sectPr><w:pgSz w:w=\"10000\"/></w:sectPr>", (10000 - 567) * 635},
      {"negative margins count by size",
       "<w:sectPr><w:pgSz w:w=\"10000\"/><w:pgMar w:left=\"-1000\" w:right=\"-1000\"/></w:sectPr>",
       8000 * 635},
      {"1,000 twips of text or less",
       "<w:sectPr><w:pgSz w:w=\"2567\"/><w:pgMar w:left=\"1000\" w:right=\"567\"/></w:sectPr>", kMetin},
      {"1,001 twips of text",
       "<w:sectPr><w:pgSz w:w=\"2568\"/><w:pgMar w:left=\"1000\" w:right=\"567\"/></w:sectPr>", 1001 * 635},
      {"the last section counts",
       "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"5000\"/></w:sectPr></w:pPr></w:p>"
       "<w:sectPr><w:pgSz w:w=\"9000\"/></w:sectPr>",
       (9000 - 567) * 635},
      {"too wide for EMU", "<w:sectPr><w:pgSz w:w=\"9223372036854775807\"/></w:sectPr>", kMetin},
  };
  for (const Durum& durum : durumlar) {
    // A new package for each row, so that a width read for one row can't pass for the default in
    // the next.
    Paket paket;
    paket.Ortak().SayfaGenisligiOku(xml::XmlPart::Parse(ts::DocumentXml(durum.bolum)).Root());
    EXPECT_EQ(paket.Ortak().MetinGenisligi(), durum.beklenen) << durum.ad;
  }
  Paket paket;
  // The size of a negative margin is its value with the sign removed, and the lowest 64-bit number
  // has no positive counterpart. This ends in an error, unlike a page that is merely too wide.
  EXPECT_THROW(
      paket.Ortak().SayfaGenisligiOku(
          xml::XmlPart::Parse(ts::DocumentXml("<w:sectPr><w:pgSz w:w=\"9000\"/>"
                                              "<w:pgMar w:left=\"-9223372036854775808\"/></w:sectPr>"))
              .Root()),
      core::OverflowError);
}

TEST(ResimDepo, WidthForGeneratedTablesInTwips) {
  Paket paket;
  ResimAlani::Depo depo(paket.Arsiv(), "word/document.xml", paket.Ortak());
  const xml::XmlPart disarida = xml::XmlPart::Parse(ts::DocumentXml(kIsaretliParagraf));
  EXPECT_EQ(depo.GenislikTwip(Isaretli(disarida)), 9070);  // 5,760,000 / 635, truncated
  // The grid is empty, so tcW alone supplies the width. The result is again the 2,000 twips of the
  // cell less 216.
  const xml::XmlPart hucrede = xml::XmlPart::Parse(
      ts::DocumentXml(Tablo("", "", Hucre("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>", true))));
  EXPECT_EQ(depo.GenislikTwip(Isaretli(hucrede)), 1784);  // 1,132,840 / 635
}

}  // namespace
}  // namespace resim_depo_test
}  // namespace marlune::report
