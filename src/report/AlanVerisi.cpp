/*
 * Turns JSON text into flat field data: values by dotted name, lists of records, and tables that
 * stay as JSON. Ayristir parses the text and hands the root to Okuyucu, which works through a
 * stack of pending values and stores each through DegerKoy, TabloKoy or the list map. Names are
 * folded by Katla on storing and on lookup, so both sides must go through it. BaytlariCoz turns
 * raw file bytes into the UTF-8 that Ayristir reads.
 */
#include "report/AlanVerisi.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>

#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/text/Windows1254.h"
#include "report/RaporHatasi.h"
#include "report/TabloAlani.h"
#include "report/json/JsonReader.h"
#include "report/json/JsonSyntaxError.h"
#include "report/json/JsonValue.h"

namespace marlune::report {
namespace {

namespace text = core::text;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

const char* const kKokHatasi = "JSON kökü nesne ({...}) ya da ad/değer dizisi ([...]) olmalı.";
const char* const kOgeHatasi = "JSON dizisinin öğeleri {\"alan\":..., \"deger\":...} nesneleri olmalı.";
const char* const kAdYokHatasi = "JSON dizisindeki bir öğede alan adı (\"alan\") yok.";

// Member names of a name/value pair, compared after invariant lower-casing.
constexpr std::u16string_view kAdAnahtarlari[] = {u"a",      u"ad",      u"adi",     u"adı",
                                                  u"key",    u"alan",    u"name",    u"field",
                                                  u"alanad", u"alanadi", u"alanadı", u"alan_adi"};
// Names are only lower-cased before this comparison, without Katla's folding of ı, so the plain
// and the Turkish spellings are listed separately.
constexpr std::u16string_view kDegerAnahtarlari[] = {u"d",          u"deger",      u"değer",
                                                     u"value",      u"alandeger",  u"alandeğer",
                                                     u"alandegeri", u"alandeğeri", u"alan_degeri"};

template <std::size_t N>
bool Icinde(const std::u16string_view (&anahtarlar)[N], std::u16string_view ad) {
  return std::find(std::begin(anahtarlar), std::end(anahtarlar), ad) != std::end(anahtarlar);
}

std::string Sayi(std::size_t sayi) {
  char rakamlar[24];
  const auto sonuc = std::to_chars(std::begin(rakamlar), std::end(rakamlar), sayi);
  return std::string(rakamlar, sonuc.ptr);
}

// Empty or white space only, in the Unicode sense; ASCII text is decided
// without decoding.
bool BosMu(std::string_view metin) {
  for (const char c : metin) {
    const auto bayt = static_cast<unsigned char>(c);
    if (bayt >= 0x80) return text::IsBlank(text::Utf8ToUtf16(metin));
    if (!text::IsWhiteSpace(bayt)) return false;
  }
  return true;
}

}  // namespace

// Flattens the parsed JSON into field data with an explicit stack of pending
// values: popped in document order, so a name stored twice keeps the later
// value exactly as a recursive walk would.
class AlanVerisi::Okuyucu {
 public:
  // The root text takes index 0, which is the belge value passed for anything taken directly from
  // it.
  explicit Okuyucu(std::shared_ptr<const JsonValue> kok) { belgeler_.push_back(std::move(kok)); }

  const JsonValue& Kok() const { return *belgeler_.front(); }

  void NesneEkle(AlanVerisi& hedef, std::u16string_view onek, const JsonValue& nesne, std::size_t belge) {
    UyeleriBekle(hedef, onek, nesne, belge);
    Isle();
  }

  // Reads an array of name/value objects. If several members match one key list, the last one
  // counts: {"ad":"x","key":"y"} gives the name y. Unknown members are ignored.
  void CiftDizisiEkle(AlanVerisi& hedef, const JsonValue& dizi) {
    for (const JsonValue& oge : dizi.Elements()) {
      if (!oge.IsObject()) throw RaporHatasi(-1, kOgeHatasi);
      const JsonValue* adDegeri = nullptr;
      const JsonValue* deger = nullptr;
      for (const auto& uye : oge.Members()) {
        const std::u16string anahtar = text::ToLowerInvariant(text::Utf8ToUtf16(uye.name));
        if (Icinde(kAdAnahtarlari, anahtar)) {
          adDegeri = &uye.value;
        } else if (Icinde(kDegerAnahtarlari, anahtar)) {
          deger = &uye.value;
        }
      }
      // A name that is not a string, such as a number, is used in its raw JSON form.
      const std::u16string ad =
          adDegeri == nullptr ? std::u16string()
                              : text::Utf8ToUtf16(adDegeri->IsString() ? adDegeri->Text() : adDegeri->Raw());
      const std::u16string_view kirpik = text::Trim(ad);
      if (kirpik.empty()) throw RaporHatasi(-1, kAdYokHatasi);
      // A pair without a value still stores its name, with empty text, so that Deger finds the
      // field.
      if (deger == nullptr) {
        hedef.DegerKoy(kirpik, std::u16string());
        continue;
      }
      bekleyen_.push_back({&hedef, std::u16string(kirpik), deger, 0});
      // Emptied for each pair: queuing all pairs first would take them in reverse, and the earlier
      // of two equal names would win.
      Isle();
    }
  }

  // A plain value's text, as a table cell shows it.
  static std::u16string Metin(const JsonValue& deger) { return TabloAlani::Metin(deger); }

 private:
  // A value still to be stored: hedef is the record that receives it, and ad already holds the
  // full dotted prefix.
  struct Bekleyen {
    AlanVerisi* hedef;
    std::u16string ad;
    const JsonValue* deger;
    std::size_t belge;  // index of the parsed text that holds deger
  };

  void Isle() {
    while (!bekleyen_.empty()) {
      // Taken off the stack before it is handled, because DegerEkle pushes new entries and may
      // move the stack's storage.
      Bekleyen is = std::move(bekleyen_.back());
      bekleyen_.pop_back();
      DegerEkle(*is.hedef, std::move(is.ad), *is.deger, is.belge);
    }
  }

  // Stores one value by its kind; children are queued rather than visited by recursion, so deep
  // nesting does not use up the call stack. The object {"il":"x"} under the name adres yields
  // adres.il.
  void DegerEkle(AlanVerisi& hedef, std::u16string ad, const JsonValue& deger, std::size_t belge) {
    if (deger.IsObject()) {
      TabloKaydet(hedef, ad, deger, belge);
      ad += u'.';
      UyeleriBekle(hedef, ad, deger, belge);
      return;
    }
    if (deger.IsArray()) {
      const auto& ogeler = deger.Elements();
      // An empty array passes this test too: it becomes a list without items and an Adet of "0",
      // not an empty text.
      const bool liste =
          std::all_of(ogeler.begin(), ogeler.end(), [](const JsonValue& o) { return o.IsObject(); });
      if (liste) {
        auto& kayit = hedef.listeler_[AdKarsilastirici::Katla(ad)];
        // Replaces the list of an earlier equal name. No pending entry points into the old items,
        // since the stack finishes all members of one value before its next sibling is taken.
        kayit.assign(ogeler.size(), AlanVerisi());
        const std::string adet = Sayi(ogeler.size());
        // For the name satir with two objects this stores satir.Adet = "2".
        hedef.DegerKoy(ad + u".Adet", std::u16string(adet.begin(), adet.end()));
        // The items are filled in place; the vector is not resized again.
        for (std::size_t i = ogeler.size(); i-- > 0;) UyeleriBekle(kayit[i], u"", ogeler[i], belge);
        return;
      }
      // An array holding anything besides objects becomes one text, with a line break between the
      // elements.
      std::u16string satirlar;
      for (std::size_t i = 0; i < ogeler.size(); ++i) {
        if (i > 0) satirlar += u'\n';
        satirlar += Metin(ogeler[i]);
      }
      hedef.DegerKoy(ad, std::move(satirlar));
      return;
    }
    std::u16string metin = Metin(deger);
    // Parsed before the text is moved into the map on the next line. A string may itself contain
    // JSON; the field keeps that text in either case.
    std::shared_ptr<const JsonValue> icNesne = deger.IsString() ? TabloAlani::JsonMetniMi(metin) : nullptr;
    hedef.DegerKoy(ad, std::move(metin));
    if (icNesne == nullptr) return;
    // Growing this vector moves only the shared pointers, not the parsed values, so references
    // into earlier texts stay good.
    belgeler_.push_back(std::move(icNesne));
    const std::size_t icBelge = belgeler_.size() - 1;
    // Unlike a real object, JSON inside a string is expanded into dotted fields only if it
    // qualifies as a table.
    if (TabloKaydet(hedef, ad, Kok(icBelge), icBelge)) {
      ad += u'.';
      UyeleriBekle(hedef, ad, Kok(icBelge), icBelge);
    }
  }

  // Returns whether the value qualified as a table. belge must be the index of the text that
  // contains deger, as that text is what gets kept alive.
  bool TabloKaydet(AlanVerisi& hedef, std::u16string_view ad, const JsonValue& deger, std::size_t belge) {
    if (!TabloAlani::TabloVerisiMi(deger)) return false;
    // The stored value shares its parsed text instead of copying it: values
    // never change, and the text lives as long as any table refers to it.
    hedef.TabloKoy(ad, std::shared_ptr<const JsonValue>(belgeler_[belge], &deger));
    return true;
  }

  const JsonValue& Kok(std::size_t belge) const { return *belgeler_[belge]; }

  // Queues the members of an object so that the first one is taken next.
  void UyeleriBekle(AlanVerisi& hedef, std::u16string_view onek, const JsonValue& nesne, std::size_t belge) {
    const auto& uyeler = nesne.Members();
    for (auto uye = uyeler.rbegin(); uye != uyeler.rend(); ++uye) {
      std::u16string ad(onek);
      // Trimmed here because Katla trims only the ends of the whole name: "adres." with " il "
      // would otherwise keep the inner space.
      ad += text::Trim(text::Utf8ToUtf16(uye->name));
      bekleyen_.push_back({&hedef, std::move(ad), &uye->value, belge});
    }
  }

  // Texts are only added while reading, so an index stays valid for the reader's whole life.
  std::vector<std::shared_ptr<const JsonValue>> belgeler_;  // the parsed texts values point into
  std::vector<Bekleyen> bekleyen_;
};

// Gives the key under which a name is stored: "ADI", "Adı" and " adi " all become "adi", so they
// share one entry and the later one replaces the earlier.
std::u16string AlanVerisi::AdKarsilastirici::Katla(std::u16string_view ad) {
  // The invariant simple mapping already takes I and İ to i; only the dotless
  // ı, which it keeps, needs the extra step.
  std::u16string katli = text::ToLowerInvariant(text::Trim(ad));
  std::replace(katli.begin(), katli.end(), u'ı', u'i');
  return katli;
}

// Returns a view into baytlar if the bytes are valid UTF-8, otherwise into cozulen, which then
// holds the text converted from Windows-1254. Whichever one is used must outlive the view. A
// leading byte order mark is dropped first.
std::string_view AlanVerisi::BaytlariCoz(std::string_view baytlar, std::string& cozulen) {
  if (baytlar.substr(0, kBom.size()) == kBom) baytlar.remove_prefix(kBom.size());
  if (text::IsValidUtf8(baytlar)) return baytlar;
  cozulen = text::Utf16ToUtf8(text::DecodeWindows1254(baytlar));
  return cozulen;
}

std::string AlanVerisi::BaytlariCoz(std::string_view baytlar) {
  std::string cozulen;
  const std::string_view metin = BaytlariCoz(baytlar, cozulen);
  // cozulen stays empty when no conversion was needed, empty input included; the view is then
  // copied.
  return cozulen.empty() ? std::string(metin) : std::move(cozulen);
}

// Blank text gives empty data, not an error. Broken JSON, or a root that is neither object nor
// array, raises RaporHatasi.
AlanVerisi AlanVerisi::Ayristir(std::string_view metin) {
  AlanVerisi veri;
  if (BosMu(metin)) return veri;

  std::shared_ptr<const JsonValue> kok;
  try {
    kok = JsonReader::Read(std::string(metin));
  } catch (const JsonSyntaxError& hata) {
    throw RaporHatasi(-1, "JSON okunamadı (satır " + Sayi(hata.Line()) + ", konum " + Sayi(hata.Position()) +
                              "). Tırnak, virgül ve süslü ayraçları denetleyin.");
  }

  // The reader may go away at the end of this call: stored tables share ownership of their parsed
  // text.
  Okuyucu okuyucu(std::move(kok));
  const JsonValue& json = okuyucu.Kok();
  if (json.IsObject()) {
    okuyucu.NesneEkle(veri, u"", json, 0);
  } else if (json.IsArray()) {
    okuyucu.CiftDizisiEkle(veri, json);
  } else {
    throw RaporHatasi(-1, kKokHatasi);
  }
  return veri;
}

// Null means the field is absent, while a field stored without a value gives empty text. The
// pointer leads into this object and must not outlive it.
const std::u16string* AlanVerisi::Deger(std::u16string_view ad) const {
  const auto yer = degerler_.find(AdKarsilastirici::Katla(ad));
  return yer == degerler_.end() ? nullptr : &yer->second;
}

const std::vector<AlanVerisi>* AlanVerisi::Liste(std::u16string_view ad) const {
  const auto yer = listeler_.find(AdKarsilastirici::Katla(ad));
  return yer == listeler_.end() ? nullptr : &yer->second;
}

// The result keeps its parsed text alive by itself, so it may outlive this object.
std::shared_ptr<const JsonValue> AlanVerisi::Tablo(std::u16string_view ad) const {
  const auto yer = tablolar_.find(AdKarsilastirici::Katla(ad));
  return yer == tablolar_.end() ? nullptr : yer->second;
}

void AlanVerisi::DegerKoy(std::u16string_view ad, std::u16string deger) {
  degerler_.insert_or_assign(AdKarsilastirici::Katla(ad), std::move(deger));
}

void AlanVerisi::ListeKoy(std::u16string_view ad, std::vector<AlanVerisi> ogeler) {
  listeler_.insert_or_assign(AdKarsilastirici::Katla(ad), std::move(ogeler));
}

void AlanVerisi::TabloKoy(std::u16string_view ad, std::shared_ptr<const JsonValue> tablo) {
  tablolar_.insert_or_assign(AdKarsilastirici::Katla(ad), std::move(tablo));
}

}  // namespace marlune::report
