#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/XmlPart.h"
#include "core/zip/ChangedEntry.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/birlestir/Secenekler.h"
#include "report/birlestir/SilinenDugumler.h"
#include "report/resim/Depo.h"

// The template merge: field tokens such as [Firma.Unvan] written as plain
// text in a .docx template are replaced by the values of the field data,
// rows and paragraphs naming a list are repeated per item, and fields the
// data lacks are recorded. It works on the ZIP package and the XML of its
// parts directly.
namespace marlune::core::zip {
class ZipUpdateArchive;
}

namespace marlune::report::DocxBirlestirici {

// Gives the value of a field name, or none to keep the token as written.
using Cozucu = std::function<std::optional<std::u16string>(std::u16string_view ad)>;

// Adjusts word/document.xml (by its exact name) on the tree the merge works
// on; true when it changed the part. The same tree always gets the same answer.
using AnaBelgeDuzeltici = std::function<bool(core::xml::XmlPart& belge)>;

// Merges the template package and returns the merged package bytes. The
// main document part passes through duzeltici, when given, before its merge
// and again after it, unless neither the first adjustment nor the merge
// changed it: one parse and one write serve both adjustments and the merge.
// Raises RaporHatasi -2 for a template that is no readable .docx package or
// holds malformed XML.
std::string Birlestir(std::string_view sablon, const AlanVerisi& veri, EksikAlanlar& eksik,
                      const Secenekler& secenekler, const AnaBelgeDuzeltici& duzeltici = {});

// The merged package before it is written: the template and the entries the
// merge changed in it, so that a reader in the process can take the parts
// without a deflate and an inflate of each changed entry.
class BirlesikArsiv {
 public:
  BirlesikArsiv(std::string_view sablon, std::unique_ptr<core::zip::ZipUpdateArchive> arsiv);
  BirlesikArsiv(BirlesikArsiv&&) noexcept;
  ~BirlesikArsiv();

  std::string_view Sablon() const noexcept { return sablon_; }
  // The rewritten and added entries in archive order; their contents live as long as this object.
  std::vector<core::zip::ChangedEntry> Degisenler() const;
  // Writes the merged package: the bytes Birlestir returns, with its errors.
  std::string Yaz();

 private:
  std::string_view sablon_;
  std::unique_ptr<core::zip::ZipUpdateArchive> arsiv_;
};

// Birlestir up to the writing of the package.
BirlesikArsiv BirlestirYazmadan(std::string_view sablon, const AlanVerisi& veri, EksikAlanlar& eksik,
                                const Secenekler& secenekler, const AnaBelgeDuzeltici& duzeltici = {});

// Refuses, as a damaged package (InvalidDataError), entry names that make no
// Word package: two entries whose names are equal without regard to letter
// case (folder entries aside), or more entries than the Word model opens.
void ParcaAdlariniDenetle(const std::vector<std::string>& adlar);

// Merges one part given by its root element; true when the part changed.
bool ParcayiIsle(pugi::xml_node kok, const AlanVerisi& veri, ResimAlani::Depo& depo, EksikAlanlar& eksik,
                 const Secenekler& secenekler);

// Replaces the tokens of one paragraph through the resolver; true when the
// paragraph changed. Text of paragraphs nested in it (text boxes) is theirs.
bool ParagrafBirlestir(pugi::xml_node paragraf, const Cozucu& cozucu, const AlanVerisi& veri,
                       ResimAlani::Depo& depo);

// The node holding a character offset of a paragraph's joined text: the
// first node i with start(i) <= offset < start(i) + length(i), else the last
// node. The nodes are contiguous (each starts where the one before ends), so
// a binary search finds it.
std::size_t Dugum(std::span<const std::size_t> baslangiclar, std::span<const std::size_t> uzunluklar,
                  std::size_t konum);

// The element's own text: its w:t descendants whose nearest ancestor named
// like the element (w:tr or w:p, given by local name) is the element itself.
std::u16string EnYakinMetin(pugi::xml_node eleman, std::string_view yerelAd);

// The list a row or paragraph text repeats for: from the first token that is
// not a value and begins with a list name, the longest such name.
std::optional<std::u16string> ListeAdi(std::u16string_view metin, const AlanVerisi& veri);

// Repeats a row or paragraph once per item of the list, merging each copy
// with the item's values, then removes the template (and a table or cell
// content it leaves empty) through silinenler.
void Cogalt(pugi::xml_node sablon, std::u16string_view listeAdi, ResimAlani::Depo& depo, EksikAlanlar& eksik,
            const Cozucu& genel, const AlanVerisi& veri, SilinenDugumler& silinenler);

// Writes a merged text into a text node: line breaks become w:br, tabs w:tab
// and picture markers drawings, each piece of text its own w:t, all inside
// the node's run.
void TDegeriYaz(pugi::xml_node dugum, std::u16string metin, ResimAlani::Depo& depo);

}  // namespace marlune::report::DocxBirlestirici
