/*
 * Decides which JSON values count as tables and turns their parts into rows of text. Coz follows a
 * dotted name to a value inside a table field, and Listele splits that value into items that share
 * ownership of the parsed JSON. Satirlar, Satir and Metin flatten a part of a table, while Etiket
 * makes a display label from a name. Property names are compared after folding, against lists
 * holding several spellings of one key.
 */
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "report/AlanVerisi.h"
#include "report/TabloAlani.h"
#include "report/json/JsonReader.h"
#include "report/json/JsonSyntaxError.h"
#include "report/json/JsonValue.h"

namespace marlune::report::TabloAlani {

namespace {

using Katla = AlanVerisi::AdKarsilastirici;

bool AnahtarMi(std::u16string_view ad, const std::vector<std::u16string_view>& anahtarlar) {
  const std::u16string katli = Katla::Katla(ad);
  return std::any_of(anahtarlar.begin(), anahtarlar.end(),
                     [&](std::u16string_view anahtar) { return Katla::Katla(anahtar) == katli; });
}

// Accepts null so that the result of Ozellik can be passed straight in.
bool DiziMi(const JsonValue* deger) {
  return deger != nullptr && deger->IsArray();
}

// The property of an object whose name folds to the segment; null otherwise.
const JsonValue* Uye(const JsonValue& nesne, std::u16string_view ad) {
  if (!nesne.IsObject()) return nullptr;
  const std::u16string katli = Katla::Katla(ad);
  for (const JsonValue::Member& uye : nesne.Members()) {
    // The first match in the object's order wins. The pointer leads into nesne and is valid only
    // while that lives.
    if (Katla::Katla(core::text::Utf8ToUtf16(uye.name)) == katli) return &uye.value;
  }
  return nullptr;
}

// Words whose label keeps its Turkish letters, looked up ignoring case.
std::u16string_view AnahtarKelime(std::u16string_view kelime) {
  // Keys must be lower-case ASCII, since the word is lowered that way before the lookup: "BRUT"
  // finds "brut" and gives "BRÜT". "tutari" needs its entry because Turkish upper-casing would
  // make it "TUTARİ".
  static const std::unordered_map<std::u16string, std::u16string_view> kelimeler = {
      {u"odeme", u"ÖDEME"},
      {u"odemeler", u"ÖDEMELER"},
      {u"odenecek", u"ÖDENECEK"},
      {u"ucret", u"ÜCRET"},
      {u"brut", u"BRÜT"},
      {u"kesinti", u"KESİNTİ"},
      {u"kesintiler", u"KESİNTİLER"},
      {u"tutari", u"TUTARI"},
      {u"genel", u"GENEL"},
      {u"net", u"NET"}};
  std::u16string kucuk(kelime);
  // Ordinal case-insensitive: only ASCII letters fold, so "ödeme" is no key.
  for (char16_t& c : kucuk) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  const auto yer = kelimeler.find(kucuk);
  return yer == kelimeler.end() ? std::u16string_view() : yer->second;
}

std::u16string TurkceBuyut(std::u16string_view kelime) {
  // This constructor aliases the characters without copying them, and false says they are not
  // null-terminated. ICU makes its own buffer when the text is changed, so the caller's word stays
  // as it was.
  icu::UnicodeString metin(false, kelime.data(), static_cast<int32_t>(kelime.size()));
  // The Turkish locale maps i to İ and ı to I, where the general rules would turn both into I.
  metin.toUpper(icu::Locale("tr", "TR"));
  return std::u16string(metin.getBuffer(), static_cast<std::size_t>(metin.length()));
}

}  // namespace

// The views in these lists refer to string literals, which last as long as the program.
const std::vector<std::u16string_view> kSutunAnahtarlari = {
    u"sutunlar", u"sütunlar", u"basliklar", u"başlıklar", u"columns", u"headers", u"kolonlar"};
const std::vector<std::u16string_view> kSatirAnahtarlari = {u"satirlar", u"satırlar", u"rows", u"veriler",
                                                            u"data"};
const std::vector<std::u16string_view> kToplamAnahtarlari = {u"toplam", u"toplamlar", u"total",
                                                             u"totals", u"footer",    u"dipnot"};
const std::vector<std::u16string_view> kBaslikAnahtarlari = {u"baslik", u"başlık", u"title"};

const JsonValue* Ozellik(const std::vector<std::u16string_view>& anahtarlar, const JsonValue& deger) {
  if (!deger.IsObject()) return nullptr;
  // The object's own order decides between two spellings, not the key list's.
  for (const JsonValue::Member& uye : deger.Members()) {
    if (AnahtarMi(core::text::Utf8ToUtf16(uye.name), anahtarlar)) return &uye.value;
  }
  return nullptr;
}

bool TekTabloMu(const JsonValue& deger) {
  if (!deger.IsObject()) return false;
  // A row property that is no array does not settle the matter; the columns can still make it a
  // table, as in {"rows": 5, "columns": ["A"]}.
  if (const JsonValue* satirlar = Ozellik(kSatirAnahtarlari, deger)) {
    if (satirlar->IsArray()) return true;
  }
  return DiziMi(Ozellik(kSutunAnahtarlari, deger));
}

bool TabloVerisiMi(const JsonValue& deger) {
  if (TekTabloMu(deger)) return true;
  // Looks one level down only: {"ocak": {"rows": []}} counts, but the same table one object deeper
  // does not.
  return std::any_of(deger.Members().begin(), deger.Members().end(),
                     [](const JsonValue::Member& uye) { return TekTabloMu(uye.value); });
}

// A result means only that the text parsed as JSON; whether it holds a table is not checked here.
std::shared_ptr<const JsonValue> JsonMetniMi(std::u16string_view metin) {
  const std::u16string_view kirpik = core::text::Trim(metin);
  // Short texts are not worth a parse: no table fits in nine characters.
  if (kirpik.size() <= 9 || kirpik.front() != u'{' || kirpik.back() != u'}') return nullptr;
  try {
    // Text in braces that is not JSON gives null. Other exceptions pass through to the caller.
    return JsonReader::Read(core::text::Utf16ToUtf8(kirpik));
  } catch (const JsonSyntaxError&) {
    return nullptr;
  }
}

std::vector<TabloOgesi> Listele(const std::shared_ptr<const JsonValue>& deger) {
  // The pointer must not be null. A value that is itself a table becomes the only item, without a
  // name.
  if (TekTabloMu(*deger)) return {{std::nullopt, deger}};
  std::vector<TabloOgesi> ogeler;
  for (const JsonValue::Member& uye : deger->Members()) {
    // Each item shares the parsed text of the whole value.
    std::shared_ptr<const JsonValue> uyeDegeri(deger, &uye.value);
    // Tested before the object check below, because a table is an object too and would be skipped
    // there. {"ocak": {"rows": []}, "Prim": ["Net", "5"], "not": {"a": 1}} gives an unnamed table
    // and an item named "Prim".
    if (TekTabloMu(uye.value)) {
      ogeler.emplace_back(std::nullopt, std::move(uyeDegeri));
      continue;
    }
    if (uye.value.IsObject()) continue;
    const auto& elemanlar = uye.value.Elements();
    if (std::any_of(elemanlar.begin(), elemanlar.end(), [](const JsonValue& e) { return e.IsObject(); }))
      continue;
    ogeler.emplace_back(core::text::Utf8ToUtf16(uye.name), std::move(uyeDegeri));
  }
  return ogeler;
}

std::vector<TabloOgesi> Coz(const AlanVerisi& veri, std::u16string_view ad) {
  // The whole name is tried first, so a table field with a dot in its own name is found before any
  // path is considered.
  if (std::shared_ptr<const JsonValue> tablo = veri.Tablo(ad)) return Listele(tablo);
  // The longest prefix before a dot that names a table field decides; the
  // rest is a path of property names into it.
  for (std::size_t nokta = ad.rfind(u'.'); nokta != std::u16string_view::npos && nokta > 0;
       nokta = ad.rfind(u'.', nokta - 1)) {
    // For "bordro.ocak.net" this tries "bordro.ocak" and then "bordro".
    std::shared_ptr<const JsonValue> kok = veri.Tablo(ad.substr(0, nokta));
    if (!kok) continue;
    const JsonValue* guncel = kok.get();
    std::u16string_view kalan = ad.substr(nokta + 1);
    while (guncel != nullptr) {
      const std::size_t sonraki = kalan.find(u'.');
      guncel = Uye(*guncel, kalan.substr(0, sonraki));
      // Has to leave before remove_prefix: on the last segment sonraki is npos, and npos + 1 wraps
      // to 0.
      if (sonraki == std::u16string_view::npos) break;
      kalan.remove_prefix(sonraki + 1);
    }
    // Once a prefix names a table field, a path that fails ends the search; shorter prefixes are
    // not tried.
    if (guncel == nullptr || !TabloVerisiMi(*guncel)) return {};
    // The result points at the inner value but owns the whole parsed tree, which keeps that value
    // alive.
    return Listele(std::shared_ptr<const JsonValue>(kok, guncel));
  }
  return {};
}

std::vector<TabloSatiri> Satirlar(const JsonValue* deger) {
  if (deger == nullptr) return {};
  if (deger->IsString()) return {{Metin(*deger)}};
  const auto& elemanlar = deger->Elements();
  // Numbers, booleans, null and objects give no rows. The empty array has to be caught here, as
  // none_of is true for it and would produce one row without cells.
  if (!deger->IsArray() || elemanlar.empty()) return {};
  const bool duz = std::none_of(elemanlar.begin(), elemanlar.end(),
                                [](const JsonValue& e) { return e.IsObject() || e.IsArray(); });
  // ["A", "B"] is one row of two cells, while [["A", "B"], ["C"]] is two rows. In a mixed array
  // each plain value becomes a row of its own.
  if (duz) return {Satir(*deger)};
  std::vector<TabloSatiri> satirlar;
  satirlar.reserve(elemanlar.size());
  for (const JsonValue& eleman : elemanlar) satirlar.push_back(Satir(eleman));
  return satirlar;
}

TabloSatiri Satir(const JsonValue& deger) {
  TabloSatiri satir;
  if (deger.IsObject()) {
    // By position: the property names are not matched to the columns.
    for (const JsonValue::Member& uye : deger.Members()) satir.push_back(Metin(uye.value));
  } else if (deger.IsArray()) {
    for (const JsonValue& eleman : deger.Elements()) satir.push_back(Metin(eleman));
  } else {
    satir.push_back(Metin(deger));
  }
  return satir;
}

std::u16string Metin(const JsonValue& deger) {
  switch (deger.Kind()) {
    case JsonKind::String:
      return core::text::Utf8ToUtf16(deger.Text());
    case JsonKind::True:
      return u"Evet";
    case JsonKind::False:
      return u"Hayır";
    case JsonKind::Null:
      // An empty text leaves the cell blank, so a null does not stop its column from counting as
      // numeric.
      return std::u16string();
    case JsonKind::Number:
    case JsonKind::Object:
    case JsonKind::Array:
      // Nested objects and arrays also end up here, so a cell shows them as their JSON text.
      break;
  }
  // As written: a number keeps its digits, fraction and exponent.
  return core::text::Utf8ToUtf16(deger.Raw());
}

std::u16string Etiket(std::u16string_view ad) {
  std::u16string etiket;
  std::size_t bas = 0;
  while (bas < ad.size()) {
    // find_first_of returns npos at the last word; min brings that down to the end of the name.
    const std::size_t son = std::min(ad.find_first_of(u" _", bas), ad.size());
    // Skips the empty pieces between neighbouring separators: "net__odeme" becomes "NET ÖDEME".
    if (son > bas) {
      const std::u16string_view kelime = ad.substr(bas, son - bas);
      if (!etiket.empty()) etiket += u' ';
      const std::u16string_view anahtar = AnahtarKelime(kelime);
      etiket += anahtar.empty() ? TurkceBuyut(kelime) : std::u16string(anahtar);
    }
    bas = son + 1;
  }
  return etiket;
}

}  // namespace marlune::report::TabloAlani
