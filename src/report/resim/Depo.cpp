#include "report/resim/Depo.h"

#include <unordered_set>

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
  const std::size_t bolu = parcaAdi.rfind('/');
  const std::size_t dosya = bolu == std::string_view::npos ? 0 : bolu + 1;
  return std::string(parcaAdi.substr(0, dosya)) + "_rels/" + std::string(parcaAdi.substr(dosya)) + ".rels";
}

std::string BosIliskiler() {
  return "<Relationships xmlns=\"" + std::string(kPaketIliskiAdAlani) + "\"/>";
}

}  // namespace

Depo::Depo(core::zip::ZipUpdateArchive& arsiv, std::string_view parcaAdi, Ortak& ortak)
    : arsiv_(arsiv), parcaAdi_(parcaAdi), ortak_(ortak) {}

std::u16string Depo::Isaret(Resim resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
                            pugi::xml_node paragraf) {
  const Boyut boyut =
      Boyutla(resim, boyutlu, genislik, yukseklik, KullanilabilirAlan(paragraf, ortak_.MetinGenisligi()));
  resimler_.push_back({boyut, std::move(resim)});
  ExactSatirAraliginiKaldir(paragraf);
  const std::string indeks = std::to_string(resimler_.size() - 1);
  return u"\uFFF9" + std::u16string(indeks.begin(), indeks.end()) + u"\uFFFB";
}

std::int64_t Depo::GenislikTwip(pugi::xml_node paragraf) const {
  return KullanilabilirAlan(paragraf, ortak_.MetinGenisligi()).Genislik / kEmuTwip;
}

pugi::xml_node Depo::Cizim(int indeks, pugi::xml_node oncesine) {
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= resimler_.size()) {
    throw core::ArgumentOutOfRangeError(
        "indeks", "Index " + std::to_string(indeks) + " is outside the picture list of the part.");
  }
  const Girdi& girdi = resimler_[static_cast<std::size_t>(indeks)];
  const std::string iliski = IliskiKimligi(girdi.resim);
  return CizimElemaniEkle(oncesine, girdi.boyut, iliski, ortak_.YeniKimlik(), girdi.resim.Uzanti);
}

std::string Depo::IliskiKimligi(const Resim& resim) {
  std::string yol = ortak_.MedyaYolu(resim);
  if (const auto bulunan = iliskiSirasi_.find(yol); bulunan != iliskiSirasi_.end()) {
    return iliskiler_[bulunan->second].second;
  }
  std::string kimlik = "rIdResim" + std::to_string(ortak_.YeniKimlik());
  iliskiSirasi_.emplace(yol, iliskiler_.size());
  iliskiler_.emplace_back(std::move(yol), kimlik);
  return kimlik;
}

void Depo::IliskileriYaz() {
  if (iliskiler_.empty()) return;
  const std::string ad = IliskiGirdisi(parcaAdi_);
  const std::optional<std::string> var = HarfDuyarsizGirdi(arsiv_, ad);
  core::xml::XmlPart parca = KokluParca(var ? arsiv_.Read(*var) : BosIliskiler(), ad);
  const pugi::xml_node kok = parca.Root();

  // A relationship that already carries one of the ids is left as it is.
  std::unordered_set<std::string> kimlikler;
  for (pugi::xml_node cocuk : kok.children()) {
    if (core::xml::IsElement(cocuk, kPaketIliskiAdAlani, "Relationship")) {
      kimlikler.insert(core::xml::FindAttribute(cocuk, "", "Id").value());
    }
  }
  const std::string tur = std::string(kIliskiAdAlani) + "/image";
  for (const auto& [yol, kimlik] : iliskiler_) {
    if (kimlikler.count(kimlik) != 0) continue;
    pugi::xml_node iliski = core::xml::AppendElement(kok, kPaketIliskiAdAlani, "Relationship");
    iliski.append_attribute("Id").set_value(kimlik.c_str());
    iliski.append_attribute("Type").set_value(tur.c_str());
    // Media entries lie under "word/", beside every part the merge writes.
    iliski.append_attribute("Target").set_value(yol.substr(5).c_str());
  }
  if (var) {
    arsiv_.Write(*var, parca.Serialize());
  } else {
    arsiv_.Add(ad, parca.Serialize(), true);
  }
}

}  // namespace marlune::report::ResimAlani
