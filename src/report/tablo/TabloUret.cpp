/*
 * Builds Word tables in a pugixml tree from values already reduced to rows of text. TabloyuHazirla
 * reads a JSON value into a HazirTablo; TabloUret works out alignment and column widths from it,
 * then adds the table through a Konum and fills it row by row. TekSatir makes its two-column table
 * straight from rows. Both share the helpers for properties, rows and cells, and the text of a
 * cell ends in Paragraf. Elements are appended in the order the calls are written, and that order
 * follows the sequence the Word schema asks for, so moving a call moves the element.
 */
#include "report/tablo/TabloUret.h"

#include <algorithm>
#include <string>

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/xml/XmlPart.h"
#include "report/birlestir/Desen.h"
#include "report/birlestir/MetinDugumu.h"
#include "report/birlestir/WordAdAlani.h"
#include "report/json/JsonValue.h"

namespace marlune::report::TabloAlani {

namespace {

namespace xml = core::xml;

// The prefix of a Word element's name with its colon; empty when it has
// none. Every element the generator writes into, and every one it makes, is
// in the Word namespace: a prefixed one names it with that prefix where it
// stands, so its children and attributes take the prefix without looking the
// namespace up (an unprefixed one takes the general path).
std::string_view WordOneki(pugi::xml_node eleman) {
  // The view points into the node's own name and holds only as long as that name does. "w:tr"
  // gives "w:", "tr" gives an empty view.
  const std::string_view ad = eleman.name();
  const std::size_t ayirac = ad.find(':');
  return ayirac == std::string_view::npos ? std::string_view() : ad.substr(0, ayirac + 1);
}

// Returns an owned string because pugixml takes names as null-terminated text, which a view does
// not promise.
std::string OnekliAd(std::string_view onek, std::string_view ad) {
  std::string isim(onek);
  isim += ad;
  return isim;
}

// The new element becomes the last child. The parent must itself be a Word element, since its
// prefix is taken over unchecked.
pugi::xml_node Ekle(pugi::xml_node ust, std::string_view ad) {
  const std::string_view onek = WordOneki(ust);
  if (onek.empty()) return xml::AppendElement(ust, kWordAdAlani, ad);
  return ust.append_child(OnekliAd(onek, ad).c_str());
}

// Sets an attribute the element does not have yet.
pugi::xml_node Oznitelik(pugi::xml_node eleman, std::string_view ad, std::string_view deger) {
  const std::string_view onek = WordOneki(eleman);
  if (onek.empty()) {
    xml::SetAttribute(eleman, kWordAdAlani, ad, deger);
    return eleman;
  }
  // append_attribute does not look for an attribute of the same name, so a second call for one
  // name would write it twice and the XML would no longer be well formed. The length is passed
  // because the value need not be null-terminated.
  eleman.append_attribute(OnekliAd(onek, ad).c_str()).set_value(deger.data(), deger.size());
  return eleman;
}

std::string Sayi(std::int64_t deger) {
  return std::to_string(deger);
}

// A text is a number for alignment when it is digits with separators, an
// optional sign and percent, or an amount followed by its currency.
bool SayiMi(std::u16string_view metin) {
  // At least one digit is needed in the first form, so "1.250,50", "-3" and "12,5%" match but "-"
  // does not. The currency form allows spaces only before the currency: "1.250 TL" matches, "1 250
  // TL" does not. With PCRE2_UCP the digit and space classes go by Unicode properties.
  static const Desen desen("^[-+]?[\\d.,\\s]*\\d[\\d.,\\s]*%?$|^[-+]?[\\d.,]+\\s*(TL|\xE2\x82\xBA|USD|EUR)$",
                           PCRE2_UCP);
  DesenEslesmesi eslesme(desen);
  return eslesme.Ara(core::text::Utf16ToUtf8(core::text::Trim(metin)), 0);
}

// One border of the generated tables: a thin grey single line.
void Kenar(pugi::xml_node kenarlar, std::string_view ad) {
  pugi::xml_node kenar = Ekle(kenarlar, ad);
  Oznitelik(kenar, "val", "single");
  // Border widths count eighths of a point, so this is half a point.
  Oznitelik(kenar, "sz", "4");
  Oznitelik(kenar, "space", "0");
  Oznitelik(kenar, "color", "808080");
}

// The w:tblPr and w:tblGrid every generated table shares.
void TabloOzellikleri(pugi::xml_node tablo, std::int64_t genislik,
                      const std::vector<std::int64_t>& sutunlar) {
  pugi::xml_node ozellikler = Ekle(tablo, "tblPr");
  // The total written here and the grid columns below have to agree; both callers pass columns
  // that add up to genislik.
  Oznitelik(Oznitelik(Ekle(ozellikler, "tblW"), "w", Sayi(genislik)), "type", "dxa");
  pugi::xml_node kenarlar = Ekle(ozellikler, "tblBorders");
  for (std::string_view ad : {"top", "left", "bottom", "right", "insideH", "insideV"}) Kenar(kenarlar, ad);
  // Fixed layout keeps Word from widening columns to suit their text, so the computed widths hold.
  Oznitelik(Ekle(ozellikler, "tblLayout"), "type", "fixed");
  pugi::xml_node bosluklar = Ekle(ozellikler, "tblCellMar");
  Oznitelik(Oznitelik(Ekle(bosluklar, "left"), "w", "70"), "type", "dxa");
  Oznitelik(Oznitelik(Ekle(bosluklar, "right"), "w", "70"), "type", "dxa");
  Oznitelik(Ekle(ozellikler, "tblLook"), "val", "04A0");
  pugi::xml_node izgara = Ekle(tablo, "tblGrid");
  for (std::int64_t sutun : sutunlar) Oznitelik(Ekle(izgara, "gridCol"), "w", Sayi(sutun));
}

pugi::xml_node Satir(pugi::xml_node tablo, bool baslik) {
  pugi::xml_node satir = Ekle(tablo, "tr");
  pugi::xml_node ozellikler = Ekle(satir, "trPr");
  // Keeps a row whole on one page. The repeat mark below works only for rows at the top of a
  // table, so a header row must be added before any other.
  Ekle(ozellikler, "cantSplit");
  if (baslik) Ekle(ozellikler, "tblHeader");
  return satir;
}

// A cell of the given width holding one paragraph.
void Hucre(pugi::xml_node satir, std::int64_t genislik, bool golgeli, std::u16string_view metin,
           pugi::xml_node calistirmaOzellikleri, bool ortali, bool sag, bool kalin) {
  pugi::xml_node hucre = Ekle(satir, "tc");
  pugi::xml_node ozellikler = Ekle(hucre, "tcPr");
  Oznitelik(Oznitelik(Ekle(ozellikler, "tcW"), "w", Sayi(genislik)), "type", "dxa");
  if (golgeli) {
    pugi::xml_node golge = Ekle(ozellikler, "shd");
    Oznitelik(golge, "val", "clear");
    Oznitelik(golge, "color", "auto");
    Oznitelik(golge, "fill", "D9D9D9");
  }
  Oznitelik(Ekle(ozellikler, "vAlign"), "val", "center");
  // A Word cell must hold a paragraph, so an empty text still gets one.
  Paragraf(Ekle(hucre, "p"), metin, calistirmaOzellikleri, ortali, sag, kalin);
}

// Rows may be shorter than the table: in a table of four columns, a row of two gives empty texts
// for indexes 2 and 3. The view points into the row.
std::u16string_view Hucresi(const TabloSatiri& satir, std::size_t i) {
  return i < satir.size() ? std::u16string_view(satir[i]) : std::u16string_view();
}

// A column is numeric when it is not the first and all its non-empty body
// and total texts, at least one, are numbers.
std::vector<bool> SayisalSutunlar(const HazirTablo& tablo) {
  std::vector<bool> sayisal(tablo.SutunSayisi, false);
  for (std::size_t i = 1; i < tablo.SutunSayisi; ++i) {
    bool dolu = false;
    bool hepsi = true;
    for (const auto* satirlar : {&tablo.Satirlar, &tablo.Toplamlar}) {
      for (const TabloSatiri& satir : *satirlar) {
        const std::u16string_view metin = Hucresi(satir, i);
        // Blank cells count neither way: "10", "" and "2,5" make a numeric column, "10" and "yok"
        // do not, and a column of blanks alone stays non-numeric.
        if (core::text::IsBlank(metin)) continue;
        dolu = true;
        hepsi = hepsi && SayiMi(metin);
      }
    }
    sayisal[i] = dolu && hepsi;
  }
  return sayisal;
}

// Widths in proportion to each column's longest text (6 to 40 characters,
// plus 2), the last column taking what truncation leaves.
std::vector<std::int64_t> SutunGenislikleri(const HazirTablo& tablo, std::int64_t genislik) {
  // SutunSayisi must be at least the length of the longest row and of the header, because the
  // weights are indexed without a check. TabloyuHazirla sets it so.
  std::vector<std::size_t> agirliklar(tablo.SutunSayisi, 0);
  for (const auto* satirlar : {&tablo.Satirlar, &tablo.Toplamlar}) {
    for (const TabloSatiri& satir : *satirlar) {
      for (std::size_t i = 0; i < satir.size(); ++i) agirliklar[i] = std::max(agirliklar[i], satir[i].size());
    }
  }
  for (std::size_t i = 0; i < tablo.Baslik.size(); ++i)
    agirliklar[i] = std::max(agirliklar[i], tablo.Baslik[i].size());
  double toplam = 0;
  for (std::size_t& agirlik : agirliklar) {
    // The clamp keeps a very short or very long text from starving a column or taking the whole
    // table. Longest texts of 3 and 20 weigh 8 and 22, so a width of 9000 splits into 2400 and
    // 6600.
    agirlik = std::clamp<std::size_t>(agirlik, 6, 40) + 2;
    toplam += static_cast<double>(agirlik);
  }
  std::vector<std::int64_t> genislikler;
  std::int64_t dagitilan = 0;
  for (std::size_t agirlik : agirliklar) {
    genislikler.push_back(
        static_cast<std::int64_t>(static_cast<double>(genislik) * static_cast<double>(agirlik) / toplam));
    dagitilan += genislikler.back();
  }
  // Three equal columns in 10000 get 3333 each, and the last is raised to 3334. back() relies on
  // there being at least one column.
  genislikler.back() += genislik - dagitilan;
  return genislikler;
}

// The second argument is the maximum to start from, which lets calls be nested over several row
// lists.
std::size_t EnUzun(const std::vector<TabloSatiri>& satirlar, std::size_t enUzun) {
  for (const TabloSatiri& satir : satirlar) enUzun = std::max(enUzun, satir.size());
  return enUzun;
}

}  // namespace

pugi::xml_node Konum::Yeni(std::string_view yerelAd) {
  // Before the reference, it can stay put: two new elements land in the order they are made. After
  // it, the reference has to move on to the new element, or the second would land ahead of the
  // first.
  if (once_) return xml::InsertElementBefore(referans_, kWordAdAlani, yerelAd);
  referans_ = xml::InsertElementAfter(referans_, kWordAdAlani, yerelAd);
  return referans_;
}

HazirTablo TabloyuHazirla(const JsonValue& tablo) {
  HazirTablo hazir;
  // An absent property arrives as null and gives no rows, so each of the three parts may be
  // missing.
  std::vector<TabloSatiri> basliklar = Satirlar(Ozellik(kSutunAnahtarlari, tablo));
  if (!basliklar.empty()) hazir.Baslik = std::move(basliklar.front());
  hazir.Satirlar = Satirlar(Ozellik(kSatirAnahtarlari, tablo));
  hazir.Toplamlar = Satirlar(Ozellik(kToplamAnahtarlari, tablo));
  // The longest row of any part decides. With a header of 3 and a body row of 5 the table has 5
  // columns, and the last two header cells stay empty.
  hazir.SutunSayisi =
      EnUzun(hazir.Toplamlar, EnUzun(hazir.Satirlar, std::max<std::size_t>(1, hazir.Baslik.size())));
  return hazir;
}

pugi::xml_node TabloUret(Konum& konum, pugi::xml_node calistirmaOzellikleri, std::int64_t genislik,
                         const HazirTablo& tablo) {
  // A width too small to share out, including zero and negative ones, is replaced before the
  // columns are computed from it.
  if (genislik < 1500) genislik = 9000;
  const std::vector<bool> sayisal = SayisalSutunlar(tablo);
  const std::vector<std::int64_t> sutunlar = SutunGenislikleri(tablo, genislik);
  pugi::xml_node eleman = konum.Yeni("tbl");
  TabloOzellikleri(eleman, genislik, sutunlar);
  const std::size_t n = tablo.SutunSayisi;
  if (!tablo.Baslik.empty()) {
    pugi::xml_node satir = Satir(eleman, true);
    for (std::size_t i = 0; i < n; ++i)
      Hucre(satir, sutunlar[i], true, Hucresi(tablo.Baslik, i), calistirmaOzellikleri, i > 0, false, true);
  }
  for (const auto* satirlar : {&tablo.Satirlar, &tablo.Toplamlar}) {
    // The address tells which list is being written; it switches on both shading and bold.
    const bool toplam = satirlar == &tablo.Toplamlar;
    for (const TabloSatiri& metinler : *satirlar) {
      pugi::xml_node satir = Satir(eleman, false);
      // Runs to the column count and not to the row's length, so that each row has a cell for
      // every grid column.
      for (std::size_t i = 0; i < n; ++i)
        Hucre(satir, sutunlar[i], toplam, Hucresi(metinler, i), calistirmaOzellikleri, false, sayisal[i],
              toplam);
    }
  }
  return eleman;
}

pugi::xml_node TekSatir(Konum& konum, const std::vector<TabloSatiri>& satirlar,
                        pugi::xml_node calistirmaOzellikleri, std::int64_t degerGenisligi,
                        std::int64_t genislik) {
  // With a genislik of 9000, a wish for 10000 becomes 8400 and leaves 600 for the label. The inner
  // max matters for narrow tables: at 1000 the upper limit would be 400, below the lower one, and
  // std::clamp is undefined then.
  const std::int64_t deger =
      std::clamp<std::int64_t>(degerGenisligi, 600, std::max<std::int64_t>(600, genislik - 600));
  const std::vector<std::int64_t> sutunlar = {genislik - deger, deger};
  pugi::xml_node eleman = konum.Yeni("tbl");
  TabloOzellikleri(eleman, genislik, sutunlar);
  for (const TabloSatiri& metinler : satirlar) {
    // The last text is the value; the ones before it make the label.
    std::u16string etiket;
    // Written as i + 1 < size because size - 1 would wrap on an empty row. "Net", "ödenecek",
    // "1.500" gives the label "Net ödenecek"; a row of one text has an empty label.
    for (std::size_t i = 0; i + 1 < metinler.size(); ++i) {
      if (i > 0) etiket += u' ';
      etiket += metinler[i];
    }
    const std::u16string_view degerMetni = metinler.empty() ? std::u16string_view() : metinler.back();
    pugi::xml_node satir = Satir(eleman, false);
    Hucre(satir, sutunlar[0], true, etiket, calistirmaOzellikleri, false, false, true);
    Hucre(satir, sutunlar[1], true, degerMetni, calistirmaOzellikleri, false, true, true);
  }
  return eleman;
}

pugi::xml_node Paragraf(pugi::xml_node p, std::u16string_view metin, pugi::xml_node calistirmaOzellikleri,
                        bool ortali, bool sag, bool kalin) {
  // The paragraph has to come in empty: pPr is appended, and Word wants it ahead of the runs.
  // Spacing and indents are written out so that those of the paragraph style do not apply.
  pugi::xml_node ozellikler = Ekle(p, "pPr");
  pugi::xml_node aralik = Ekle(ozellikler, "spacing");
  Oznitelik(aralik, "before", "20");
  Oznitelik(aralik, "after", "20");
  Oznitelik(aralik, "line", "240");
  Oznitelik(aralik, "lineRule", "auto");
  pugi::xml_node girinti = Ekle(ozellikler, "ind");
  Oznitelik(girinti, "left", "0");
  Oznitelik(girinti, "right", "0");
  Oznitelik(girinti, "firstLine", "0");
  // Right wins when both flags are set.
  if (ortali || sag) Oznitelik(Ekle(ozellikler, "jc"), "val", sag ? "right" : "center");

  pugi::xml_node calistirma = Ekle(p, "r");
  pugi::xml_node rPr =
      calistirmaOzellikleri ? xml::PrependCopy(calistirma, calistirmaOzellikleri) : Ekle(calistirma, "rPr");
  // Must run before bold is added below, or it would take that away too. The inner loop also
  // clears repeated elements.
  for (std::string_view ad : {"b", "bCs", "u", "highlight", "shd", "rStyle"}) {
    while (pugi::xml_node cocuk = xml::FirstChild(rPr, kWordAdAlani, ad)) rPr.remove_child(cocuk);
  }
  if (kalin) {
    // The schema puts b and bCs right after rFonts. Without rFonts they go to the front, which is
    // correct because rStyle, the one element that would precede them, is already gone; they are
    // prepended in reverse to end up as b, bCs.
    if (pugi::xml_node yazitipi = xml::FirstChild(rPr, kWordAdAlani, "rFonts")) {
      xml::InsertElementAfter(xml::InsertElementAfter(yazitipi, kWordAdAlani, "b"), kWordAdAlani, "bCs");
    } else {
      xml::PrependElement(rPr, kWordAdAlani, "bCs");
      xml::PrependElement(rPr, kWordAdAlani, "b");
    }
  }
  // An rPr left without child elements says nothing and is dropped; rPr must not be used after
  // this.
  if (!rPr.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }))
    calistirma.remove_child(rPr);
  pugi::xml_node t = Ekle(calistirma, "t");
  // The xml prefix is bound everywhere.
  t.append_attribute("xml:space").set_value("preserve");
  DugumMetniniKoy(t, metin);
  return p;
}

pugi::xml_node BosParagraf(pugi::xml_node p) {
  // Word joins tables that touch, so a paragraph has to stand between them. Its spacing is set to
  // zero explicitly, or the style's own would widen the gap.
  pugi::xml_node aralik = Ekle(Ekle(p, "pPr"), "spacing");
  Oznitelik(aralik, "before", "0");
  Oznitelik(aralik, "after", "0");
  return p;
}

}  // namespace marlune::report::TabloAlani
