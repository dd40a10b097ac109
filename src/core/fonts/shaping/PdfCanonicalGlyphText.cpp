/*
 * Inverts a Unicode-to-glyph map into one preferred text per glyph. The first TryGet runs Build
 * under a once_flag; it filters the map, sorts the candidates and keeps the best per glyph,
 * leaving texts_ sorted by glyph. Later lookups only read that vector, with a binary search that
 * depends on the order.
 */
#include "core/fonts/shaping/PdfCanonicalGlyphText.h"

#include <algorithm>
#include <tuple>

#include "core/Errors.h"
#include "core/fonts/shaping/LogicalText.h"

namespace marlune::core::fonts {

namespace {

// Presentation forms rank below the letters they present, so a glyph shared
// with a plain letter keeps the letter.
int PresentationRank(char32_t scalar) {
  if (scalar >= 0xFE70 && scalar <= 0xFEFF) return 1;
  if (scalar >= 0xFB00 && scalar <= 0xFDFF) return 2;
  return 0;
}

// The Latin ligatures lie below the range ToLogicalText converts, so they are spelled out here.
std::u16string TextOfScalar(char32_t scalar) {
  switch (scalar) {
    case 0xFB00:
      return u"ff";
    case 0xFB01:
      return u"fi";
    case 0xFB02:
      return u"fl";
    case 0xFB03:
      return u"ffi";
    case 0xFB04:
      return u"ffl";
    case 0xFB05:
    case 0xFB06:
      return u"st";
    default:
      return ToLogicalText(ScalarToUtf16(scalar));
  }
}

}  // namespace

PdfCanonicalGlyphText::PdfCanonicalGlyphText(std::shared_ptr<const PdfUnicodeGlyphMap> cmap)
    : cmap_(std::move(cmap)) {
  if (!cmap_) throw ArgumentNullError("cmap");
}

bool PdfCanonicalGlyphText::IsTextScalar(char32_t s) noexcept {
  if (s < 0x20 || (s >= 0x7F && s <= 0x9F)) return false;
  if (s >= 0xD800 && s <= 0xDFFF) return false;
  // The mask catches the last two code points of every plane, such as 0x1FFFF & 0xFFFE = 0xFFFE.
  if ((s >= 0xFDD0 && s <= 0xFDEF) || (s & 0xFFFE) == 0xFFFE) return false;
  if (s > 0x10FFFF || s == 0xAD || s == 0xFEFF) return false;
  if ((s >= 0x200B && s <= 0x200F) || (s >= 0x2028 && s <= 0x202E) || (s >= 0x2060 && s <= 0x206F))
    return false;
  return !(s >= 0xFE00 && s <= 0xFE0F);
}

void PdfCanonicalGlyphText::Build() const {
  // A glyph stands for the scalar that ranks first: a plain letter before a
  // presentation form, then the lowest scalar.
  std::vector<std::tuple<std::int32_t, int, char32_t>> candidates;
  candidates.reserve(cmap_->Entries().size());
  for (const auto& [scalar, glyph] : cmap_->Entries())
    if (glyph > 0 && IsTextScalar(scalar)) candidates.emplace_back(glyph, PresentationRank(scalar), scalar);
  std::sort(candidates.begin(), candidates.end());
  // The sort puts each glyph's best candidate first, so the rest of its group is skipped: with
  // U+0627 (rank 0) and U+FE8D (rank 1) on one glyph, U+0627 wins.
  for (const auto& [glyph, rank, scalar] : candidates)
    if (texts_.empty() || texts_.back().first != glyph) texts_.emplace_back(glyph, TextOfScalar(scalar));
}

std::optional<std::u16string> PdfCanonicalGlyphText::TryGet(std::int32_t glyphId) const {
  std::call_once(built_, [this] { Build(); });
  const auto it = std::lower_bound(texts_.begin(), texts_.end(), glyphId,
                                   [](const auto& entry, std::int32_t glyph) { return entry.first < glyph; });
  // lower_bound may stop at the next larger glyph, hence the second test.
  if (it == texts_.end() || it->first != glyphId) return std::nullopt;
  return it->second;
}

}  // namespace marlune::core::fonts
