/*
 * Merges field data into a .docx held in memory. BirlestirYazmadan checks the leading bytes, opens
 * the archive and lets ArsivdeBirlestir parse, adjust and merge the parts one by one, writing back
 * those that changed. The result keeps the open archive, so a caller can take the changed entries
 * directly or have Yaz produce the whole package. Damage met in either stage surfaces as a
 * RaporHatasi with code -2.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/reports/OfficeCompoundDocumentDetector.h"
#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/RaporHatasi.h"
#include "report/birlestir/Desen.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/resim/Ortak.h"

namespace marlune::report::DocxBirlestirici {
namespace {

constexpr int kSablonHatasi = -2;
constexpr std::string_view kDuzeltilecekBelge = "word/document.xml";

// Compares with ASCII case folding; the four-iterator form of std::equal also rejects names of
// different length.
bool AnaBelgeMi(std::string_view ad) {
  constexpr std::string_view kAnaBelge = "word/document.xml";
  return std::equal(ad.begin(), ad.end(), kAnaBelge.begin(), kAnaBelge.end(), [](char a, char b) {
    const auto kucuk = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return kucuk(a) == kucuk(b);
  });
}

// The main document first, then headers, footers and notes in archive order.
std::vector<std::string> BirlesecekParcalar(std::vector<std::string> adlar) {
  // The anchors keep out neighbours: "word/header2.xml" matches, "word/_rels/document.xml.rels"
  // does not.
  static const Desen desen(R"(^word/(document|header\d*|footer\d*|footnotes|endnotes)\.xml$)",
                           PCRE2_CASELESS | PCRE2_UCP);
  DesenEslesmesi eslesme(desen);
  std::vector<std::string> parcalar;
  for (std::string& ad : adlar) {
    if (eslesme.Ara(ad, 0)) parcalar.push_back(std::move(ad));
  }
  // A stable partition moves only the main document: header1, document, footer1 becomes document,
  // header1, footer1. The caller relies on it being first, both to detect a missing one and to
  // read the page width before the other parts are merged.
  std::stable_partition(parcalar.begin(), parcalar.end(), AnaBelgeMi);
  return parcalar;
}

void ArsivdeBirlestir(core::zip::ZipUpdateArchive& arsiv, const AlanVerisi& veri, EksikAlanlar& eksik,
                      const Secenekler& secenekler, const AnaBelgeDuzeltici& duzeltici) {
  std::vector<std::string> adlar = arsiv.EntryNames();
  ParcaAdlariniDenetle(adlar);
  const std::vector<std::string> parcalar = BirlesecekParcalar(std::move(adlar));
  if (parcalar.empty() || !AnaBelgeMi(parcalar.front())) {
    throw RaporHatasi(kSablonHatasi, "Şablonda word/document.xml yok: Word belgesi değil.");
  }
  // Shared by the image stores of the parts below; its content types are written once, after the
  // last part.
  ResimAlani::Ortak ortak(arsiv);
  for (const std::string& ad : parcalar) {
    core::xml::XmlPart parca = core::xml::XmlPart::Parse(arsiv.Read(ad));
    if (!parca.HasRoot()) continue;
    // This comparison is case-sensitive, unlike AnaBelgeMi, so "Word/Document.xml" is merged as
    // the main document but not adjusted.
    const bool duzeltilecek = duzeltici && ad == kDuzeltilecekBelge;
    const bool duzeltildi = duzeltilecek && duzeltici(parca);
    // Read after the first adjustment, so the width comes from the adjusted tree, and before
    // ParcayiIsle runs on this part.
    if (AnaBelgeMi(ad)) ortak.SayfaGenisligiOku(parca.Root());
    ResimAlani::Depo depo(arsiv, ad, ortak);
    bool degisti = ParcayiIsle(parca.Root(), veri, depo, eksik, secenekler);
    // On a tree that neither step changed the adjustment would find nothing again.
    if (duzeltilecek && (duzeltildi || degisti)) degisti |= duzeltici(parca);
    // Counts the first adjustment too; otherwise a part that only this step changed would be
    // skipped below and its edits lost.
    degisti |= duzeltildi;
    // An untouched part is never serialized, so its entry is not rewritten and its relationships
    // are not written either.
    if (!degisti) continue;
    arsiv.Write(ad, parca.Serialize());
    depo.IliskileriYaz();
  }
  ortak.IcerikTurleriniYaz();
}

// Runs a step over the package, turning its damage into the template error.
template <typename Adim>
auto SablonHatasiyla(Adim&& adim) {
  // Only these two error kinds are translated. A RaporHatasi thrown inside the step, such as the
  // one for a missing main document, passes through with its own text.
  try {
    return adim();
  } catch (const core::InvalidDataError& hata) {
    throw RaporHatasi(kSablonHatasi, std::string("Şablon .docx (zip) okunamadı: ") + hata.what());
  } catch (const core::XmlError& hata) {
    throw RaporHatasi(kSablonHatasi, std::string("Şablon XML'i bozuk: ") + hata.what());
  }
}

// Whether the compound file is a password-encrypted Office Open XML package.
bool ParolaKorumaliMi(std::string_view sablon) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(sablon.data()),
                                            sablon.size());
  std::optional<std::string> neden;
  try {
    return core::OfficeCompoundDocumentDetector::Detect(bytes, neden) ==
           core::OfficeCompoundDocumentDetector::EncryptedPackage;
  } catch (const core::CompoundStreamLimitError&) {
    return false;  // too large a directory to tell: the legacy-document text stands
  }
}

}  // namespace

BirlesikArsiv::BirlesikArsiv(std::string_view sablon, std::unique_ptr<core::zip::ZipUpdateArchive> arsiv)
    : sablon_(sablon), arsiv_(std::move(arsiv)) {}
// Defaulted here rather than inline because destroying the unique_ptr member needs the complete
// ZipUpdateArchive type.
BirlesikArsiv::BirlesikArsiv(BirlesikArsiv&&) noexcept = default;
BirlesikArsiv::~BirlesikArsiv() = default;

std::vector<core::zip::ChangedEntry> BirlesikArsiv::Degisenler() const {
  return arsiv_->ChangedEntries();
}

std::string BirlesikArsiv::Yaz() {
  // Closing can fail on package damage as well, so it gets the same translation as the merge.
  return SablonHatasiyla([&] { return arsiv_->Close(); });
}

BirlesikArsiv BirlestirYazmadan(std::string_view sablon, const AlanVerisi& veri, EksikAlanlar& eksik,
                                const Secenekler& secenekler, const AnaBelgeDuzeltici& duzeltici) {
  // A zip package starts with "PK". The size test comes first so that the byte reads stay within
  // the text, and an empty template ends in the general error at the bottom of this block.
  if (sablon.size() < 4 || sablon[0] != 'P' || sablon[1] != 'K') {
    // D0 CF are the first bytes of a compound file, the container of both old .doc files and
    // encrypted packages; ParolaKorumaliMi decides which message the user gets.
    if (sablon.size() >= 8 && static_cast<unsigned char>(sablon[0]) == 0xD0 &&
        static_cast<unsigned char>(sablon[1]) == 0xCF) {
      // A password-protected .docx is a compound file too; saving it again
      // as .docx would keep the password, so the user is told to remove it.
      if (ParolaKorumaliMi(sablon)) {
        throw RaporHatasi(kSablonHatasi,
                          "Şablon parola ile korunuyor (şifreli Word belgesi). Word'de parolayı kaldırıp "
                          "yeniden kaydedin.");
      }
      throw RaporHatasi(
          kSablonHatasi,
          "Şablon eski Word biçiminde (.doc). Word'de 'Farklı Kaydet > Word Belgesi (.docx)' ile "
          "kaydedin.");
    }
    throw RaporHatasi(kSablonHatasi, "Şablon geçerli bir Word (.docx) dosyası değil.");
  }
  return SablonHatasiyla([&] {
    auto arsiv = std::make_unique<core::zip::ZipUpdateArchive>(sablon);
    ArsivdeBirlestir(*arsiv, veri, eksik, secenekler, duzeltici);
    return BirlesikArsiv(sablon, std::move(arsiv));
  });
}

std::string Birlestir(std::string_view sablon, const AlanVerisi& veri, EksikAlanlar& eksik,
                      const Secenekler& secenekler, const AnaBelgeDuzeltici& duzeltici) {
  return BirlestirYazmadan(sablon, veri, eksik, secenekler, duzeltici).Yaz();
}

}  // namespace marlune::report::DocxBirlestirici
