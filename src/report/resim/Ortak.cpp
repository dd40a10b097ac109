/*
 * Holds what the parts of a package share about pictures and writes their media entries. MedyaYolu
 * stores each distinct picture once, keyed by the hash of its bytes, and notes its extension.
 * IcerikTurleriniYaz later declares those extensions, so it must follow the last MedyaYolu call.
 * SayfaGenisligiOku has to run before pictures are sized, or they are measured against the default
 * width.
 */
#include "report/resim/Ortak.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/crypto/Sha256.h"
#include "core/text/Base64.h"
#include "core/xml/XmlPart.h"
#include "report/resim/ArsivGirdisi.h"
#include "report/resim/ResimAdAlanlari.h"
#include "report/resim/Yerlesim.h"
#include "report/uyum/TwipDegeri.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr std::int64_t kEnDarMetin = 1001;    // twips
constexpr std::int64_t kEnDarSagKenar = 567;  // twips
constexpr std::string_view kIcerikTurleri = "[Content_Types].xml";

// A margin counts with its absolute value; the smallest 64-bit value has
// none and raises an overflow.
std::int64_t MutlakKenar(pugi::xml_node kenarlar, std::string_view ad) {
  return Mutlak(WordTamsayi(kenarlar, ad).value_or(0));
}

// Uzanti is one of four values, so what remains at the end is "bmp".
const char* IcerikTuru(std::string_view uzanti) {
  if (uzanti == "png") return "image/png";
  if (uzanti == "jpeg") return "image/jpeg";
  if (uzanti == "gif") return "image/gif";
  return "image/bmp";
}

}  // namespace

Ortak::Ortak(core::zip::ZipUpdateArchive& arsiv) : arsiv_(arsiv) {}

// Each early return leaves metinGenisligi_ as it was.
void Ortak::SayfaGenisligiOku(pugi::xml_node kok) {
  const pugi::xml_node bolum = core::xml::LastDescendant(kok, kWordAdAlani, "sectPr");
  if (!bolum) return;
  const pugi::xml_node sayfa = core::xml::FirstChild(bolum, kWordAdAlani, "pgSz");
  if (!sayfa) return;
  const pugi::xml_node kenarlar = core::xml::FirstChild(bolum, kWordAdAlani, "pgMar");
  const std::int64_t genislik = WordTamsayi(sayfa, "w").value_or(0);
  const std::int64_t sol = MutlakKenar(kenarlar, "left");
  // A right margin below 567 twips, a missing one included, is raised to that value.
  const std::int64_t sag = std::max(MutlakKenar(kenarlar, "right"), kEnDarSagKenar);
  // A page too wide for 64-bit EMU is no page setup to size pictures by.
  std::int64_t metin = 0;
  // The minimum is compared in twips, before the product turns metin into EMU. A page of 11906
  // with margins of 1417 leaves 9072 twips, or 5760720 EMU. The local variable may hold a wrapped
  // value after an overflow, so the member is set after all checks.
  if (__builtin_sub_overflow(genislik, sol, &metin) || __builtin_sub_overflow(metin, sag, &metin) ||
      metin < kEnDarMetin || __builtin_mul_overflow(metin, kEmuTwip, &metin)) {
    return;
  }
  metinGenisligi_ = metin;
}

std::string Ortak::MedyaYolu(const Resim& resim) {
  // The key covers the bytes alone; equal bytes with another Uzanti get the entry written first.
  const core::crypto::Sha256::Digest ozet = core::crypto::Sha256::Hash(resim.Bayt);
  std::string anahtar =
      core::text::EncodeBase64(std::string_view(reinterpret_cast<const char*>(ozet.data()), ozet.size()));
  if (const auto bulunan = medya_.find(anahtar); bulunan != medya_.end()) return bulunan->second;

  // Names are compared without regard to case because package part names are equivalent that way.
  std::unordered_set<std::u16string> girdiler;
  for (const std::string& girdi : arsiv_.EntryNames()) girdiler.insert(HarfsizAnahtar(girdi));
  std::string ad;
  // Counting starts after the pictures stored so far and skips names the template holds. If number
  // 1 with ".png" is taken, a first PNG gets number 2, while a GIF could still take 1.
  for (std::size_t n = medya_.size() + 1;; ++n) {
    ad = "word/media/zelvanresim" + std::to_string(n) + "." + resim.Uzanti;
    if (girdiler.count(HarfsizAnahtar(ad)) == 0) break;
  }
  // Pictures are compressed already: stored as they are.
  arsiv_.Add(ad, resim.Bayt, false);
  // Recorded after Add, so that an exception there leaves no path to an entry that was not
  // written.
  medya_.emplace(std::move(anahtar), ad);
  if (std::none_of(uzantilar_.begin(), uzantilar_.end(),
                   [&](const std::string& uzanti) { return HarfDuyarsizEsit(uzanti, resim.Uzanti); })) {
    uzantilar_.push_back(resim.Uzanti);
  }
  return ad;
}

void Ortak::IcerikTurleriniYaz() {
  if (uzantilar_.empty() || !arsiv_.Contains(kIcerikTurleri)) return;
  core::xml::XmlPart parca = KokluParca(arsiv_.Read(kIcerikTurleri), kIcerikTurleri);
  const pugi::xml_node kok = parca.Root();
  bool eklendi = false;
  for (const std::string& uzanti : uzantilar_) {
    const auto ayni = [&](pugi::xml_node cocuk) {
      return core::xml::IsElement(cocuk, kIcerikTuruAdAlani, "Default") &&
             HarfDuyarsizEsit(core::xml::FindAttribute(cocuk, "", "Extension").value(), uzanti);
    };
    // The template's own declaration for the extension is kept, whatever content type it names.
    if (std::any_of(kok.children().begin(), kok.children().end(), ayni)) continue;
    // Each new element goes to the front, so png followed by gif ends up as gif, png.
    pugi::xml_node varsayilan = core::xml::PrependElement(kok, kIcerikTuruAdAlani, "Default");
    varsayilan.append_attribute("Extension").set_value(uzanti.c_str());
    varsayilan.append_attribute("ContentType").set_value(IcerikTuru(uzanti));
    eklendi = true;
  }
  // Without an addition the entry keeps its original bytes instead of being serialized again.
  if (eklendi) arsiv_.Write(kIcerikTurleri, parca.Serialize());
}

}  // namespace marlune::report::ResimAlani
