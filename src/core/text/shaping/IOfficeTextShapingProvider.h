#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::text {

// The glyphs of the shaper's default Latin path: one token per glyph, with
// adjustments against the font's nominal advances (font units).
struct OfficeDefaultLatinToken {
  std::u16string Text;  // empty for a continuation glyph
  std::int32_t GlyphId = 0;
  std::int32_t TextIndex = 0;
  std::int32_t Cluster = 0;
};

struct OfficeDefaultLatinTokens {
  std::vector<OfficeDefaultLatinToken> Tokens;
  std::vector<std::int32_t> PlacementAdjustments;
  std::vector<std::int32_t> AdvanceAdjustments;
  OfficeTextDirection Direction = OfficeTextDirection::LeftToRight;
};

// The OpenType shaping facility. A shaper that cannot shape a text, or that
// would need .notdef for one of its characters, gives no result, so that the
// caller falls back to scalar mapping and reports the missing glyph there.
// Providers are compared by identity; Default() is the one process-wide
// instance.
class IOfficeTextShapingProvider {
 public:
  virtual ~IOfficeTextShapingProvider() = default;

  virtual std::optional<OfficeTextShapingResult> Shape(const OfficeTextShapingRequest& request) const = 0;
  virtual std::optional<OfficeTextShapingResult> ShapeDiagnosedFallback(
      const OfficeTextShapingRequest& request) const = 0;
  virtual std::optional<OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
      const OfficeTextShapingRequest& request) const = 0;

  // Right-to-left, joining or shaping-required scripts, marks, joiners and
  // variation selectors need the full shaper.
  static bool RequiresComplexLayout(std::u16string_view text) noexcept;
  // Invisible controls that paint nothing (default-ignorable characters other
  // than the joiners and bidi controls that layout itself uses).
  static bool IsNonPaintingControl(char32_t scalar) noexcept;
  static bool ContainsNonPaintingControl(std::u16string_view text) noexcept;

  static const std::shared_ptr<const IOfficeTextShapingProvider>& Default();
};

}  // namespace marlune::core::text
