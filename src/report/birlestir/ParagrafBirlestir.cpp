/*
 * Replaces field tokens in one paragraph, even where a token is spread over several text nodes.
 * The nodes' texts are joined to find tokens, and each token's offsets are mapped back to its
 * first and last node through Dugum. Replacements are made in string copies; the changed ones are
 * written to the tree at the end. Tables that tokens name are only collected here, and the caller
 * places them afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/xml/XmlPart.h"
#include "report/birlestir/AlanBelirteci.h"
#include "report/birlestir/MetinDugumu.h"
#include "report/birlestir/MetinSahipleri.h"
#include "report/birlestir/ParagraflariBirlestir.h"
#include "report/birlestir/WordAdAlani.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::DocxBirlestirici {
namespace {

// Picture markers are made by the picture store alone: a value holding their
// characters would otherwise name a picture index of its own choosing.
std::u16string IsaretKarakterleriOlmadan(std::u16string deger) {
  // Most values hold neither character and pass through without being rebuilt.
  if (deger.find_first_of(u"\uFFF9\uFFFB") == std::u16string::npos) return deger;
  std::u16string temiz;
  temiz.reserve(deger.size());
  for (char16_t c : deger) {
    if (c != u'\uFFF9' && c != u'\uFFFB') temiz.push_back(c);
  }
  return temiz;
}

}  // namespace

// Empty nodes are skipped: with starts 0, 3, 3 and lengths 3, 0, 4, offset 3 gives node 2. The
// spans must not be empty, as the fallback subtracts one from their size.
std::size_t Dugum(std::span<const std::size_t> baslangiclar, std::span<const std::size_t> uzunluklar,
                  std::size_t konum) {
  // First node that ends after the offset; contiguous nodes make the ends ascend.
  std::size_t alt = 0;
  std::size_t ust = baslangiclar.size();
  while (alt < ust) {
    const std::size_t orta = alt + (ust - alt) / 2;
    if (baslangiclar[orta] + uzunluklar[orta] <= konum) {
      alt = orta + 1;
    } else {
      ust = orta;
    }
  }
  if (alt < baslangiclar.size() && baslangiclar[alt] <= konum) return alt;
  return baslangiclar.size() - 1;
}

bool ParagrafBirlestir(pugi::xml_node paragraf, std::span<const pugi::xml_node> metinler,
                       const Cozucu& cozucu, const AlanVerisi& veri, ResimAlani::Depo& depo,
                       std::vector<TabloYerlesimi>& yerlesimler) {
  // Spares paragraphs without tokens the conversion to UTF-16. It also returns for a paragraph
  // with no text nodes, so Dugum below gets at least one.
  if (std::none_of(metinler.begin(), metinler.end(), KoseliParantezVar)) return false;

  const std::size_t sayi = metinler.size();
  std::vector<std::u16string> metin(sayi);
  std::vector<std::size_t> baslangic(sayi);
  std::vector<std::size_t> uzunluk(sayi);
  std::u16string birlesik;
  for (std::size_t i = 0; i < sayi; ++i) {
    metin[i] = DugumMetni(metinler[i]);
    baslangic[i] = birlesik.size();
    uzunluk[i] = metin[i].size();
    birlesik += metin[i];
  }
  const std::vector<AlanBelirteci> belirtecler = AlanBelirtecleri(birlesik);
  if (belirtecler.empty()) return false;

  std::vector<bool> degisti(sayi, false);
  std::vector<TabloAlani::TabloOgesi> tablolar;
  std::vector<std::u16string> tabloAlanlari;
  pugi::xml_node tabloOzellikleri;
  // Last to first, so that the offsets of earlier tokens stay valid.
  for (auto belirtec = belirtecler.rbegin(); belirtec != belirtecler.rend(); ++belirtec) {
    // Son is exclusive, so the last node is looked up from the character before it. For "A [Fir"
    // and "ma] B" the token runs from 2 to 9; offset 2 lies in node 0 and offset 8 in node 1.
    const std::size_t ilk = Dugum(baslangic, uzunluk, belirtec->Bas);
    const std::size_t son = Dugum(baslangic, uzunluk, belirtec->Son - 1);
    const ResimAlani::BoyutEkiSonucu boyut = ResimAlani::BoyutEki(belirtec->Ad);

    std::u16string yerine;
    std::vector<TabloAlani::TabloOgesi> buTablolar;
    // Tables are tried before the resolver. When the name gives some, yerine stays empty and the
    // token vanishes from the text.
    if (veri.TabloVar()) buTablolar = TabloAlani::Coz(veri, belirtec->Ad);
    if (!buTablolar.empty()) {
      // Inserted at the front because tokens are visited backwards; both lists end in document
      // order and stay parallel, one name per table.
      tablolar.insert(tablolar.begin(), buTablolar.begin(), buTablolar.end());
      tabloAlanlari.insert(tabloAlanlari.begin(), buTablolar.size(), std::u16string(belirtec->Ad));
      if (pugi::xml_node ozellikler = core::xml::FirstChild(metinler[ilk].parent(), kWordAdAlani, "rPr")) {
        // Overwritten by earlier tokens, so the properties kept are those of the first table token
        // whose run has any.
        tabloOzellikleri = ozellikler;
      }
    } else {
      const std::u16string_view sorulan = boyut.Bulundu ? std::u16string_view(boyut.Ad) : belirtec->Ad;
      std::optional<std::u16string> deger = cozucu(sorulan);
      // The token stays as written, and its nodes are not marked as changed on its account.
      if (!deger) continue;
      ResimAlani::Tanima tanima = ResimAlani::Cozumle(*deger);
      if (tanima.Bulunan) {
        yerine =
            depo.Isaret(std::move(*tanima.Bulunan), boyut.Bulundu, boyut.Genislik, boyut.Yukseklik, paragraf);
      } else if (ResimAlani::DosyaYoluMu(*deger) && ResimAlani::IstegeBagliMi(sorulan)) {
        // An optional picture that gives none leaves nothing behind.
      } else if (tanima.Gosterilemeyen) {
        // A picture that cannot be shown is named with its size, rather
        // than written out as its base64 text or path.
        yerine = IsaretKarakterleriOlmadan(ResimAlani::GosterilemezMetni(sorulan, *tanima.Gosterilemeyen));
      } else {
        yerine = IsaretKarakterleriOlmadan(std::move(*deger));
      }
    }

    // The starts describe the original texts and are not updated. That holds because edits made so
    // far lie after this token, leaving the text up to its end untouched.
    const std::size_t ilkKonum = belirtec->Bas - baslangic[ilk];
    const std::size_t sonKonum = belirtec->Son - baslangic[son];
    // Replaced in place: a value may be most of the document, and the
    // temporaries of a concatenation would hold it twice over.
    if (ilk == son) {
      metin[ilk].replace(ilkKonum, sonKonum - ilkKonum, yerine);
    } else {
      // The value goes to the first node and so takes that run's formatting. In the example above,
      // node 0 is cut from 2 and gets the value, and node 1 loses its first 9 - 6 = 3 characters,
      // leaving " B".
      metin[ilk].replace(ilkKonum, std::u16string::npos, yerine);
      for (std::size_t i = ilk + 1; i < son; ++i) metin[i].clear();
      metin[son].erase(0, sonKonum);
    }
    // Nodes that were merely emptied are marked too, or their part of the token would remain in
    // the tree.
    std::fill(degisti.begin() + static_cast<std::ptrdiff_t>(ilk),
              degisti.begin() + static_cast<std::ptrdiff_t>(son) + 1, true);
  }

  bool herhangi = false;
  for (std::size_t i = 0; i < sayi; ++i) {
    // Untouched nodes are not rewritten and keep their XML as it is.
    if (!degisti[i]) continue;
    TDegeriYaz(metinler[i], std::move(metin[i]), depo);
    herhangi = true;
  }
  if (!tablolar.empty()) {
    yerlesimler.push_back({paragraf, std::move(tablolar), std::move(tabloAlanlari),
                           depo.GenislikTwip(paragraf), tabloOzellikleri});
  }
  return herhangi;
}

bool ParagrafBirlestir(pugi::xml_node paragraf, const Cozucu& cozucu, const AlanVerisi& veri,
                       ResimAlani::Depo& depo) {
  const MetinSahipleri sahipler = MetinSahipleriniTopla(paragraf, true, "p");
  // The first owner is paragraf itself unless it is no Word paragraph; then a paragraph nested in
  // it could come first, and nothing is merged.
  if (sahipler.Sahipler.empty() || sahipler.Sahipler.front().Eleman != paragraf) return false;
  std::vector<TabloYerlesimi> yerlesimler;
  const bool degisti = ParagrafBirlestir(paragraf, sahipler.MetinDugumleri(sahipler.Sahipler.front()), cozucu,
                                         veri, depo, yerlesimler);
  // Placed last, since placing may remove the text nodes that the merge still writes to.
  TablolariYerlestir(yerlesimler);
  return degisti;
}

}  // namespace marlune::report::DocxBirlestirici
