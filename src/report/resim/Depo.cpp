/*
 * Keeps the pictures of one package part from marker to relationship. Isaret stores a sized
 * picture and hands out a marker with its index, and Cizim later turns that index into a drawing.
 * The first drawing of a picture reserves a relationship id, which stays in memory until
 * IliskileriYaz puts it into the part's relationships entry. So IliskileriYaz has to run after the
 * last Cizim call. Media entries and the id counter come from the shared Ortak.
 */
#include "report/resim/Depo.h"

#include "core/Errors.h"
#include "core/xml/XmlPart.h"
#include "report/resim/ArsivGirdisi.h"
#include "report/resim/CizimElemani.h"
#include "report/resim/ResimAdAlanlari.h"

namespace marlune::report::ResimAlani {
namespace {

// The relationships entry of a part: "word/document.xml" has
// "word/_rels/document.xml.rels".
std::string IliskiGirdisi(std::string_view parcaAdi) {
  // A name without a slash gives folder length 0, so "a.xml" becomes "_rels/a.xml.rels".
  const std::size_t bolu = parcaAdi.rfind('/');
  const std::size_t dosya = bolu == std::string_view::npos ? 0 : bolu + 1;
  return std::string(parcaAdi.substr(0, dosya)) + "_rels/" + std::string(parcaAdi.substr(dosya)) + ".rels";
}

std::string BosIliskiler() {
  return "<Relationships xmlns=\"" + std::string(kPaketIliskiAdAlani) + "\"/>";
}

}  // namespace

// The archive and the shared state are held by reference and must outlive this object; the part
// name is copied.
Depo::Depo(core::zip::ZipUpdateArchive& arsiv, std::string_view parcaAdi, Ortak& ortak)
    : arsiv_(arsiv), parcaAdi_(parcaAdi), ortak_(ortak) {}

std::u16string Depo::Isaret(Resim resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
                            pugi::xml_node paragraf) {
  // The size is taken before the picture is moved into the list on the next statement.
  const Boyut boyut =
      Boyutla(resim, boyutlu, genislik, yukseklik, KullanilabilirAlan(paragraf, ortak_.MetinGenisligi()));
  // Equal pictures are not merged here, since each use may have its own size; they meet again in
  // IliskiKimligi.
  resimler_.push_back({boyut, std::move(resim)});
  ExactSatirAraliginiKaldir(paragraf);
  const std::string indeks = std::to_string(resimler_.size() - 1);
  return u"\uFFF9" + std::u16string(indeks.begin(), indeks.end()) + u"\uFFFB";
}

std::int64_t Depo::GenislikTwip(pugi::xml_node paragraf) const {
  return KullanilabilirAlan(paragraf, ortak_.MetinGenisligi()).Genislik / kEmuTwip;
}

// Starting from a fresh counter, the first drawing takes relationship id "rIdResim30001" and
// drawing id 30002. Drawing the same picture again keeps the relationship and takes drawing id
// 30003.
pugi::xml_node Depo::Cizim(int indeks, pugi::xml_node oncesine) {
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= resimler_.size()) {
    throw core::ArgumentOutOfRangeError(
        "indeks", "Index " + std::to_string(indeks) + " is outside the picture list of the part.");
  }
  const Girdi& girdi = resimler_[static_cast<std::size_t>(indeks)];
  const std::string iliski = IliskiKimligi(girdi.resim);
  return CizimElemaniEkle(oncesine, girdi.boyut, iliski, ortak_.YeniKimlik(), girdi.resim.Uzanti);
}

// Keyed by media path, so pictures with equal bytes share one relationship even when they were
// added separately.
std::string Depo::IliskiKimligi(const Resim& resim) {
  std::string yol = ortak_.MedyaYolu(resim);
  if (const auto bulunan = iliskiSirasi_.find(yol); bulunan != iliskiSirasi_.end()) {
    return iliskiler_[bulunan->second].second;
  }
  // An id the template's relationships already use would show their target
  // instead of this picture (a merged report used again as a template).
  Iliskiler();
  std::string kimlik;
  // The shared counter moves on with each try, so new ids differ from each other as well as from
  // the template's.
  do {
    kimlik = "rIdResim" + std::to_string(ortak_.YeniKimlik());
  } while (varOlanKimlikler_.count(kimlik) != 0);
  // The index is the list size before the append; swapping this with the next statement would
  // store an index one too high.
  iliskiSirasi_.emplace(yol, iliskiler_.size());
  iliskiler_.emplace_back(std::move(yol), kimlik);
  return kimlik;
}

// Parsing also fills varOlanKimlikler_, so this has to run before an id is chosen.
core::xml::XmlPart& Depo::Iliskiler() {
  if (iliskiParcasi_) return *iliskiParcasi_;
  const std::string ad = IliskiGirdisi(parcaAdi_);
  iliskiGirdisi_ = HarfDuyarsizGirdi(arsiv_, ad);
  iliskiParcasi_ = KokluParca(iliskiGirdisi_ ? arsiv_.Read(*iliskiGirdisi_) : BosIliskiler(), ad);
  for (pugi::xml_node cocuk : iliskiParcasi_->Root().children()) {
    if (core::xml::IsElement(cocuk, kPaketIliskiAdAlani, "Relationship")) {
      varOlanKimlikler_.insert(core::xml::FindAttribute(cocuk, "", "Id").value());
    }
  }
  return *iliskiParcasi_;
}

void Depo::IliskileriYaz() {
  // A part that drew no picture keeps its relationships entry untouched.
  if (iliskiler_.empty()) return;
  core::xml::XmlPart& parca = Iliskiler();
  const pugi::xml_node kok = parca.Root();
  const std::string tur = std::string(kIliskiAdAlani) + "/image";
  for (const auto& [yol, kimlik] : iliskiler_) {
    // The set holds the ids already present in the XML; a failed insert means this relationship is
    // there.
    if (!varOlanKimlikler_.insert(kimlik).second) continue;
    pugi::xml_node iliski = core::xml::AppendElement(kok, kPaketIliskiAdAlani, "Relationship");
    iliski.append_attribute("Id").set_value(kimlik.c_str());
    iliski.append_attribute("Type").set_value(tur.c_str());
    // Media entries lie under "word/", beside every part the merge writes.
    iliski.append_attribute("Target").set_value(yol.substr(5).c_str());
  }
  // An existing entry is rewritten under the name found in the archive, whose letter case may
  // differ from the computed one.
  if (iliskiGirdisi_) {
    arsiv_.Write(*iliskiGirdisi_, parca.Serialize());
  } else {
    arsiv_.Add(IliskiGirdisi(parcaAdi_), parca.Serialize(), true);
  }
}

}  // namespace marlune::report::ResimAlani
