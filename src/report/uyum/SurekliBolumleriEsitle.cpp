/*
 * Rewrites the section properties of the body in place, working on one list of sections in
 * document order. References are carried forward first and sorted afterwards, because carrying
 * prepends them out of order. Grouping then records the indexes of the sections it reduced to one
 * column, and a last walk over the body uses those indexes to find the column breaks to remove.
 */
#include "report/uyum/SurekliBolumleriEsitle.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/text/ParseInteger.h"
#include "report/uyum/Bolumler.h"

namespace marlune::report {
namespace {

namespace xml = core::xml;

// Direct children only, returned as a list of their own, so a caller can add or remove elements
// while going through it.
std::vector<pugi::xml_node> Cocuklar(pugi::xml_node ebeveyn, std::string_view w, std::string_view ad) {
  std::vector<pugi::xml_node> bulunan;
  for (pugi::xml_node cocuk : ebeveyn.children()) {
    if (xml::IsElement(cocuk, w, ad)) bulunan.push_back(cocuk);
  }
  return bulunan;
}

// w:type values compared exactly; an absent attribute equals only an absent one.
bool AyniTur(pugi::xml_attribute a, pugi::xml_attribute b) {
  if (!a || !b) return !a && !b;
  return std::string_view(a.value()) == b.value();
}

// Every section gets, per kind and w:type, the reference of the
// nearest earlier section that has one, unless it has its own.
bool BasvurulariTasi(const std::vector<pugi::xml_node>& bolumler, std::string_view w) {
  bool degisti = false;
  // Going forward makes references travel: if only section 0 has a default header, section 1 gets
  // its copy at i = 1 and section 2 gets it from section 1 at i = 2.
  for (std::size_t i = 1; i < bolumler.size(); ++i) {
    for (const std::string_view tur : {"headerReference", "footerReference"}) {
      for (const pugi::xml_node basvuru : Cocuklar(bolumler[i - 1], w, tur)) {
        const pugi::xml_attribute turu = xml::FindAttribute(basvuru, w, "type");
        // Read again for each reference, since the copy just made counts as well: two references
        // of one type in the previous section give a single copy.
        const auto varOlan = Cocuklar(bolumler[i], w, tur);
        const bool zatenVar = std::any_of(varOlan.begin(), varOlan.end(), [&](pugi::xml_node r) {
          return AyniTur(xml::FindAttribute(r, w, "type"), turu);
        });
        if (zatenVar) continue;
        // Prepending reverses: headers A, B and footer F arrive as F, B, A. BasvurulariSirala
        // later puts the headers in front of the footers but keeps B before A.
        xml::PrependCopy(bolumler[i], basvuru);
        degisti = true;
      }
    }
  }
  return degisti;
}

// Header references before footer references, each kind in its own order.
void BasvurulariSirala(pugi::xml_node bolum, std::string_view w) {
  std::vector<pugi::xml_node> basvurular;
  for (pugi::xml_node cocuk : bolum.children()) {
    if (xml::IsElement(cocuk, w, "headerReference") || xml::IsElement(cocuk, w, "footerReference")) {
      basvurular.push_back(cocuk);
    }
  }
  std::vector<pugi::xml_node> sirali = basvurular;
  std::stable_partition(sirali.begin(), sirali.end(),
                        [&](pugi::xml_node r) { return xml::IsElement(r, w, "headerReference"); });
  // Compares the references only with each other; in the right order they stay put, even with
  // other elements between them.
  if (sirali == basvurular) return;
  // Moved to the front from last to first: for H1, H2, F1 the moves are F1, H2, H1, which leaves
  // H1, H2, F1 ahead of all other children.
  for (auto it = sirali.rbegin(); it != sirali.rend(); ++it) bolum.prepend_move(*it);
}

// Drops a restart at 1 that is all the first of several sections says about page numbers.
bool IlkNumaraYenidenBaslatmayiKaldir(const std::vector<pugi::xml_node>& bolumler, std::string_view w) {
  if (bolumler.size() < 2) return false;
  const pugi::xml_node pgNumType = xml::FirstChild(bolumler[0], w, "pgNumType");
  const pugi::xml_attribute start = xml::FindAttribute(pgNumType, w, "start");
  // The start must be the sole attribute; any other one, such as a number format, keeps the
  // element. Without w:pgNumType or w:start this is false.
  const bool yalnizBaslangic = start && pgNumType.first_attribute() == start && !start.next_attribute() &&
                               std::string_view(start.value()) == "1";
  if (!yalnizBaslangic) return false;
  pugi::xml_node ilk = bolumler[0];
  ilk.remove_child(pgNumType);
  return true;
}

// Paper size as a text key, such as "11906x16838". The values are compared as written, and
// sections that give no size share the key "x".
std::string Boyut(pugi::xml_node bolum, std::string_view w) {
  const pugi::xml_node pgSz = xml::FirstChild(bolum, w, "pgSz");
  std::string anahtar = xml::FindAttribute(pgSz, w, "w").value();
  anahtar += 'x';
  anahtar += xml::FindAttribute(pgSz, w, "h").value();
  return anahtar;
}

// A w:col child is enough, whatever w:num says; w:num is parsed only when there is none.
bool CokSutunlu(pugi::xml_node cols, std::string_view w) {
  if (xml::FirstChild(cols, w, "col")) return true;
  const pugi::xml_attribute num = xml::FindAttribute(cols, w, "num");
  return num && core::text::ParseInt32(num.value()) > 1;
}

// One group bolumler[bas..son] of continuous sections: a single column for all when
// there are several, and the margins of the last.
bool GrubuEsitle(const std::vector<pugi::xml_node>& bolumler, std::size_t bas, std::size_t son,
                 std::string_view w, std::set<std::size_t>& tekSutunlu) {
  bool degisti = false;
  // A section alone in its group keeps its columns.
  if (son > bas) {
    for (std::size_t k = bas; k <= son; ++k) {
      pugi::xml_node bolum = bolumler[k];
      const pugi::xml_node cols = xml::FirstChild(bolum, w, "cols");
      if (!cols || !CokSutunlu(cols, w)) continue;
      // Inserted before the old element goes, so the new one takes its place among the siblings.
      // It has neither w:num nor w:col, hence one column.
      const pugi::xml_node tekSutun = xml::InsertElementBefore(cols, w, "cols");
      xml::SetAttribute(tekSutun, w, "space", "720");
      bolum.remove_child(cols);
      tekSutunlu.insert(k);
      degisti = true;
    }
  }
  const pugi::xml_node sonKenar = xml::FirstChild(bolumler[son], w, "pgMar");
  // Without margins in the last section there is nothing to hand on, but a column change above
  // still counts.
  if (!sonKenar) return degisti;
  for (std::size_t k = bas; k < son; ++k) {
    pugi::xml_node bolum = bolumler[k];
    const pugi::xml_node kenar = xml::FirstChild(bolum, w, "pgMar");
    // A section without w:pgMar gets none, and equal margins are not rewritten, so they do not
    // count as a change.
    if (!kenar || xml::DeepEquals(kenar, sonKenar)) continue;
    xml::InsertCopyBefore(kenar, sonKenar);
    bolum.remove_child(kenar);
    degisti = true;
  }
  return degisti;
}

bool GruplariEsitle(const std::vector<pugi::xml_node>& bolumler, std::string_view w,
                    std::set<std::size_t>& tekSutunlu) {
  bool degisti = false;
  for (std::size_t bas = 0; bas < bolumler.size();) {
    const std::string boyut = Boyut(bolumler[bas], w);
    std::size_t son = bas;
    // The type of the group's first section is not asked. With one paper size and only section 1
    // of three continuous, the groups are 0..1 and 2..2.
    while (son + 1 < bolumler.size() && Surekli(bolumler[son + 1], w) &&
           Boyut(bolumler[son + 1], w) == boyut) {
      ++son;
    }
    degisti |= GrubuEsitle(bolumler, bas, son, w, tekSutunlu);
    bas = son + 1;
  }
  return degisti;
}

// Column breaks go with the columns of the sections made single-column.
void SutunSonlariniKaldir(pugi::xml_node govde, std::string_view w, const std::set<std::size_t>& tekSutunlu) {
  GovdeAdlari adlar(govde, w);
  std::size_t bolum = 0;
  for (pugi::xml_node cocuk : govde.children()) {
    // Tested before the count moves on, because the paragraph that ends a section still belongs to
    // it.
    if (tekSutunlu.count(bolum) != 0) {
      const auto kesmeler = xml::Descendants(cocuk, w, "br");
      // Last first, so that a break nested in another is removed before its container.
      for (auto it = kesmeler.rbegin(); it != kesmeler.rend(); ++it) {
        if (std::string_view(xml::FindAttribute(*it, w, "type").value()) == "column")
          it->parent().remove_child(*it);
      }
    }
    if (adlar.BolumuBitirenParagraf(cocuk)) ++bolum;
  }
}

}  // namespace

bool SurekliBolumleriEsitle(xml::XmlPart& belge, std::string_view w) {
  const pugi::xml_node govde = xml::FirstChild(belge.Root(), w, "body");
  if (!govde) return false;
  // Collected once for all steps: these change the children of the w:sectPr elements, not the
  // elements themselves, so handles and indexes keep their meaning.
  const std::vector<pugi::xml_node> bolumler = Bolumler(govde, w);

  bool degisti = BasvurulariTasi(bolumler, w);
  for (const pugi::xml_node bolum : bolumler) BasvurulariSirala(bolum, w);
  degisti |= IlkNumaraYenidenBaslatmayiKaldir(bolumler, w);
  std::set<std::size_t> tekSutunlu;
  degisti |= GruplariEsitle(bolumler, w, tekSutunlu);
  // Runs after all groups are done, as it needs the complete set of indexes.
  if (!tekSutunlu.empty()) SutunSonlariniKaldir(govde, w, tekSutunlu);
  return degisti;
}

}  // namespace marlune::report
