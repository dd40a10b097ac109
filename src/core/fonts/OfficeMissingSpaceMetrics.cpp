/*
 * Looks for em spaces in UTF-16 text, alone or against the glyph ids found for it.
 */
#include "core/fonts/OfficeMissingSpaceMetrics.h"

#include <algorithm>

namespace marlune::core::fonts {

bool OfficeMissingSpaceMetrics::ContainsEmSpace(std::u16string_view text) noexcept {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return IsEmSpace(c); });
}

bool OfficeMissingSpaceMetrics::ContainsUnmappedEmSpace(std::span<const std::int32_t> glyphIds,
                                                        std::u16string_view text) noexcept {
  // Positions past the shorter of the two are ignored, so differing lengths never read out of
  // bounds.
  const std::size_t count = std::min(glyphIds.size(), text.size());
  for (std::size_t i = 0; i < count; ++i)
    if (glyphIds[i] == 0 && IsEmSpace(text[i])) return true;
  return false;
}

}  // namespace marlune::core::fonts
