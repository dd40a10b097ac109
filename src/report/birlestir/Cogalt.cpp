/*
 * Repeats a row or paragraph of the template for the items of a list. Copies are inserted beside
 * the template in item order, and each is merged before the next is made, with a resolver bound to
 * its item. That resolver answers names under the list and hands others to the general one. Once
 * the copies stand, the template is given up through silinenler, and a table or cell it leaves
 * empty is put right.
 */
#include <charconv>
#include <vector>

#include "core/text/WhiteSpace.h"
#include "core/xml/XmlPart.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/ParagraflariBirlestir.h"
#include "report/birlestir/WordAdAlani.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::DocxBirlestirici {
namespace {

std::u16string Ondalik(std::size_t sayi) {
  // A 64-bit number has at most 20 digits, so 24 characters suffice and the conversion needs no
  // error check. to_chars writes no terminator; sonuc.ptr marks the end.
  char tampon[24];
  const auto sonuc = std::to_chars(tampon, tampon + sizeof tampon, sayi);
  return std::u16string(tampon, sonuc.ptr);
}

// The resolver of one list item: [L.#] and [L.SiraNo] give the item number,
// [L.Adet] the item count, [L.Field] the item's value; other names go to
// the general resolver. An unknown item field always disappears.
Cozucu OgeCozucusu(std::u16string_view listeAdi, const AlanVerisi& oge, std::size_t numara, std::size_t adet,
                   EksikAlanlar& eksik, const Cozucu& genel) {
  using Ad = AlanVerisi::AdKarsilastirici;
  // The item, the missing-field record and the general resolver are held by reference and the list
  // name as a view, so the resolver must not outlive them. Cogalt uses it up within one loop pass.
  return [listeAdi, katlanmisListe = Ad::Katla(listeAdi), &oge, numara, adet, &eksik,
          &genel](std::u16string_view ad) -> std::optional<std::u16string> {
    const std::size_t uzunluk = listeAdi.size();
    // The length test comes first because it keeps ad[uzunluk] in range. For the list Kalemler (8
    // characters), Kalemler.Ad has its point at index 8 and belongs to the item, while
    // KalemlerEk.Ad goes to the general resolver.
    if (ad.size() <= uzunluk || ad[uzunluk] != u'.' || Ad::Katla(ad.substr(0, uzunluk)) != katlanmisListe) {
      return genel(ad);
    }
    static const std::u16string kSiraNo = Ad::Katla(u"SiraNo");
    static const std::u16string kAdet = Ad::Katla(u"Adet");
    const std::u16string_view kalan = core::text::Trim(ad.substr(uzunluk + 1));
    const std::u16string katlanmis = Ad::Katla(kalan);
    // The number and the count are tested before the item's values, so an item field named SiraNo
    // or Adet is not reached.
    if (kalan == u"#" || katlanmis == kSiraNo) return Ondalik(numara);
    if (katlanmis == kAdet) return Ondalik(adet);
    if (const std::u16string* deger = oge.Deger(kalan)) return *deger;
    // Recorded under the full name, list included; a name that IstegeBagliMi accepts goes
    // unrecorded.
    if (!ResimAlani::IstegeBagliMi(kalan)) eksik.Ekle(ad);
    // An empty text rather than nullopt, which would leave the token standing in the document.
    return std::u16string();
  };
}

}  // namespace

void Cogalt(pugi::xml_node sablon, std::u16string_view listeAdi, ResimAlani::Depo& depo, EksikAlanlar& eksik,
            const Cozucu& genel, const AlanVerisi& veri, SilinenDugumler& silinenler) {
  static const std::vector<AlanVerisi> kBos;
  const std::vector<AlanVerisi>* liste = veri.Liste(listeAdi);
  // An unknown list counts as an empty one: no copy is made, yet the template still goes.
  const std::vector<AlanVerisi>& ogeler = liste != nullptr ? *liste : kBos;
  // A paragraph ending a section stays behind its copies to keep the section.
  const bool bolumTasiyici = core::xml::IsElement(sablon, kWordAdAlani, "p") &&
                             !core::xml::Descendants(sablon, kWordAdAlani, "sectPr").empty();
  pugi::xml_node ebeveyn = sablon.parent();

  pugi::xml_node sonEklenen = sablon;
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    pugi::xml_node kopya;
    if (bolumTasiyici) {
      // Inserting before the fixed template gives item order by itself. In the other branch each
      // copy goes after the last one, since inserting after the template each time would reverse
      // the items.
      kopya = ebeveyn.insert_copy_before(sablon, sablon);
      const std::vector<pugi::xml_node> bolumler = core::xml::Descendants(kopya, kWordAdAlani, "sectPr");
      // Innermost first: a nested one is freed with its ancestor.
      for (auto bolum = bolumler.rbegin(); bolum != bolumler.rend(); ++bolum)
        bolum->parent().remove_child(*bolum);
    } else {
      kopya = ebeveyn.insert_copy_after(sablon, sonEklenen);
      sonEklenen = kopya;
    }
    ParagraflariBirlestir(kopya, true, OgeCozucusu(listeAdi, ogeler[i], i + 1, ogeler.size(), eksik, genel),
                          veri, depo);
  }

  if (bolumTasiyici) {
    // Gathered first, so that the sibling walk does not continue from a node already given to
    // silinenler.
    std::vector<pugi::xml_node> fazlalar;
    for (pugi::xml_node cocuk = sablon.first_child(); cocuk; cocuk = cocuk.next_sibling()) {
      if (cocuk.type() == pugi::node_element && !core::xml::IsElement(cocuk, kWordAdAlani, "pPr")) {
        fazlalar.push_back(cocuk);
      }
    }
    for (pugi::xml_node fazla : fazlalar) silinenler.Kaldir(fazla);
    return;
  }
  silinenler.Kaldir(sablon);
  pugi::xml_node kalan = ebeveyn;
  // A table without rows goes too, and the cell check below then looks at the table's parent,
  // which may have held nothing else.
  if (core::xml::IsElement(kalan, kWordAdAlani, "tbl") && !core::xml::FirstChild(kalan, kWordAdAlani, "tr")) {
    kalan = ebeveyn.parent();
    silinenler.Kaldir(ebeveyn);
  }
  // A table cell must end with a paragraph.
  if (core::xml::IsElement(kalan, kWordAdAlani, "tc") && !core::xml::FirstChild(kalan, kWordAdAlani, "p")) {
    core::xml::AppendElement(kalan, kWordAdAlani, "p");
  }
}

}  // namespace marlune::report::DocxBirlestirici
