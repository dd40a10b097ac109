#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fonts/truetype/PdfUnicodeGlyphMap.h"

namespace marlune::core::fonts {

// For every glyph of a font, the one Unicode text it preferably stands for,
// derived from the font's Unicode-to-glyph map on first use and then kept.
// Safe for concurrent use.
class PdfCanonicalGlyphText {
 public:
  // A missing map is an ArgumentNullError ("cmap").
  explicit PdfCanonicalGlyphText(std::shared_ptr<const PdfUnicodeGlyphMap> cmap);

  std::optional<std::u16string> TryGet(std::int32_t glyphId) const;
  const PdfUnicodeGlyphMap& Cmap() const noexcept { return *cmap_; }

  // Whether a scalar may stand as text: not a control, surrogate,
  // noncharacter, format control or variation selector.
  static bool IsTextScalar(char32_t scalar) noexcept;

 private:
  void Build() const;

  std::shared_ptr<const PdfUnicodeGlyphMap> cmap_;
  mutable std::once_flag built_;
  mutable std::vector<std::pair<std::int32_t, std::u16string>> texts_;  // by glyph
};

}  // namespace marlune::core::fonts
