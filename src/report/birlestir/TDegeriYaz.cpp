/*
 * Puts a field value into a text node, after turning its line ends into LF. Text without breaks,
 * tabs or U+FFF9 markers stays in the node itself. Inside a run, other text is split into text,
 * break and tab elements inserted before the node, with numbered markers handed to the depot at
 * their place in the order. The node is then removed, so the caller must not use it afterwards.
 * Outside a run, markers are dropped and breaks and tabs become spaces.
 */
#include <unicode/uchar.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/xml/XmlPart.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/MetinDugumu.h"
#include "report/birlestir/WordAdAlani.h"

namespace marlune::report::DocxBirlestirici {
namespace {

constexpr char16_t kIsaretBasi = u'\uFFF9';
constexpr char16_t kIsaretSonu = u'\uFFFB';

// CR LF and a lone CR become LF, in place: the text never grows.
void SatirSonlariniDuzelt(std::u16string& metin) {
  if (metin.find(u'\r') == std::u16string::npos) return;
  std::size_t yazilan = 0;
  for (std::size_t i = 0; i < metin.size(); ++i) {
    if (metin[i] == u'\r') {
      metin[yazilan++] = u'\n';
      // The LF of a pair is skipped so that the pair counts once: "a\r\nb\rc" becomes "a\nb\nc",
      // six units written as five.
      if (i + 1 < metin.size() && metin[i + 1] == u'\n') ++i;
    } else {
      metin[yazilan++] = metin[i];
    }
  }
  metin.resize(yazilan);
}

// Removes every U+FFF9, decimal digits, U+FFFB.
std::u16string IsaretleriSil(const std::u16string& metin) {
  std::u16string sonuc;
  sonuc.reserve(metin.size());
  for (std::size_t i = 0; i < metin.size(); ++i) {
    if (metin[i] == kIsaretBasi) {
      std::size_t j = i + 1;
      while (j < metin.size() && u_isdigit(metin[j])) ++j;
      // Without the closing mark nothing is dropped: the U+FFF9 is copied and the scan resumes
      // right after it.
      if (j < metin.size() && metin[j] == kIsaretSonu) {
        i = j;
        continue;
      }
    }
    sonuc.push_back(metin[i]);
  }
  return sonuc;
}

bool TamsayiBosluguMu(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A whole number as integers are written: blanks around it, one sign.
std::optional<int> IsaretNumarasi(std::u16string_view metin) {
  while (!metin.empty() && TamsayiBosluguMu(metin.front())) metin.remove_prefix(1);
  while (!metin.empty() && TamsayiBosluguMu(metin.back())) metin.remove_suffix(1);
  std::string ascii;
  for (std::size_t i = 0; i < metin.size(); ++i) {
    const char16_t c = metin[i];
    const bool isaret = i == 0 && (c == u'+' || c == u'-');
    if (!isaret && (c < u'0' || c > u'9')) return std::nullopt;
    // from_chars accepts a minus but no plus, so the plus is left out: " +12 " gives 12 and "-3"
    // gives -3.
    if (c != u'+') ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty() || ascii == "-") return std::nullopt;
  int sayi = 0;
  const auto [son, hata] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), sayi);
  // Digits beyond the range of int count as no number.
  if (hata != std::errc() || son != ascii.data() + ascii.size()) return std::nullopt;
  return sayi;
}

void KorunanMetinKoy(pugi::xml_node metinDugumu, std::u16string_view metin) {
  DugumMetniniKoy(metinDugumu, metin);
  // Without this attribute Word drops blanks at the ends of the text.
  core::xml::SetAttribute(metinDugumu, core::xml::kXmlNamespace, "space", "preserve");
}

}  // namespace

void TDegeriYaz(pugi::xml_node dugum, std::u16string duz, ResimAlani::Depo& depo) {
  SatirSonlariniDuzelt(duz);
  const bool calistirmada = core::xml::IsElement(dugum.parent(), kWordAdAlani, "r");
  bool isaretVar = duz.find(kIsaretBasi) != std::u16string::npos;
  if (isaretVar && !calistirmada) {
    duz = IsaretleriSil(duz);
    // An unclosed U+FFF9 may remain; from here on it is ordinary text.
    isaretVar = false;
  }
  if (!isaretVar && duz.find_first_of(u"\n\t") == std::u16string::npos) {
    KorunanMetinKoy(dugum, duz);
    return;
  }
  if (!calistirmada) {
    // Outside a run there is no place for breaks and tabs.
    for (char16_t& c : duz) {
      if (c == u'\n' || c == u'\t') c = u' ';
    }
    KorunanMetinKoy(dugum, duz);
    return;
  }

  // The pieces go in before the node, in order; the node then leaves the run.
  std::u16string bekleyen;
  // Writes the gathered text as one element, and none when nothing is gathered, so "a\n\nb" gives
  // t, br, br, t.
  const auto parcaKapat = [&] {
    if (bekleyen.empty()) return;
    KorunanMetinKoy(core::xml::InsertElementBefore(dugum, kWordAdAlani, "t"), bekleyen);
    bekleyen.clear();
  };
  for (std::size_t i = 0; i < duz.size(); ++i) {
    const char16_t c = duz[i];
    if (c == kIsaretBasi) {
      const std::size_t son = duz.find(kIsaretSonu, i + 1);
      if (son != std::u16string::npos) {
        if (const std::optional<int> indeks =
                IsaretNumarasi(std::u16string_view(duz).substr(i + 1, son - i - 1))) {
          parcaKapat();
          depo.Cizim(*indeks, dugum);
          i = son;
          continue;
        }
      }
      // With no closing mark or no readable number, this character stays as text and those after
      // it are handled one by one.
      bekleyen.push_back(c);
    } else if (c == u'\n') {
      parcaKapat();
      core::xml::InsertElementBefore(dugum, kWordAdAlani, "br");
    } else if (c == u'\t') {
      parcaKapat();
      core::xml::InsertElementBefore(dugum, kWordAdAlani, "tab");
    } else {
      bekleyen.push_back(c);
    }
  }
  parcaKapat();
  // This comes last because the insertions above use the node as their position.
  dugum.parent().remove_child(dugum);
}

}  // namespace marlune::report::DocxBirlestirici
