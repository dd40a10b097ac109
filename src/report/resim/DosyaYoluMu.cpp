/*
 * Decides from the text alone whether a value is the path of a picture file; the disk is not
 * consulted.
 */
#include <algorithm>
#include <array>

#include "core/text/CaseMapping.h"
#include "core/text/WhiteSpace.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr std::size_t kEnUzunYol = 1024;
constexpr std::array<std::u16string_view, 5> kUzantilar = {u".PNG", u".JPG", u".JPEG", u".GIF", u".BMP"};

}  // namespace

bool DosyaYoluMu(std::u16string_view deger) {
  // Length counts before trimming. Ruling out blank values here is what lets front() and back() be
  // called below.
  if (deger.size() > kEnUzunYol || core::text::IsBlank(deger)) return false;
  std::u16string_view yol = core::text::Trim(deger);
  if (yol.front() == u'"' || yol.back() == u'"') {
    while (!yol.empty() && yol.front() == u'"') yol.remove_prefix(1);
    while (!yol.empty() && yol.back() == u'"') yol.remove_suffix(1);
  }
  if (yol.find_first_of(u"\r\n") != std::u16string_view::npos) return false;
  // Ordinal, case-insensitive: both sides through the simple upper-case mapping.
  const std::u16string son =
      core::text::ToUpperInvariant(yol.substr(yol.size() - std::min<std::size_t>(yol.size(), 5)));
  // Five characters cover the longest extension: "logo.png" leaves "O.PNG", which ends with
  // ".PNG". A value of quotes alone leaves nothing and matches none.
  const std::u16string_view sonGorunum = son;
  for (std::u16string_view uzanti : kUzantilar) {
    if (sonGorunum.ends_with(uzanti)) return true;
  }
  return false;
}

}  // namespace marlune::report::ResimAlani
