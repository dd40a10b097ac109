#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::text {

// The contract with the OpenType shaping facility. Advances and offsets are
// in font design units.

// One run of text in one font. FontData is shared, never copied.
class OfficeTextShapingRequest {
 public:
  struct Settings {
    std::u16string Text;
    std::string FontName;
    std::shared_ptr<const std::string> FontData;
    bool HasCffOutlines = false;
    std::int32_t UnitsPerEm = 0;
    OfficeTextDirection Direction = OfficeTextDirection::Auto;
    std::optional<std::string> Language;                               // blank becomes none
    std::shared_ptr<const OfficeTextFeatureSettings> FeatureSettings;  // none: the default set
    bool DefaultLatinShaping = false;
    CancellationToken Cancellation;
    // The face of a font collection.
    std::optional<std::int32_t> FontCollectionIndex;
    // Axis tag to coordinate of a variable font.
    std::map<std::string, float> VariationCoordinates;
    // The direction was resolved by the bidirectional algorithm.
    bool IsResolvedDirectionalRun = false;
  };

  // Missing font data is an ArgumentNullError ("fontData"); units per em not
  // above 0, a direction outside 0..3 and a negative collection index are
  // ArgumentOutOfRangeErrors; a resolved run needs a horizontal direction;
  // at most 64 variation axes, each a tag of four printable ASCII
  // characters with a finite value ("coordinates").
  explicit OfficeTextShapingRequest(Settings settings);
  const Settings& Values() const noexcept { return settings_; }

 private:
  Settings settings_;
};

class OfficeShapedGlyph {
 public:
  // A glyph id not above 0, a negative text index, or empty text for a glyph
  // that is not a continuation are argument errors.
  OfficeShapedGlyph(std::int32_t glyphId, std::u16string unicodeText, std::int32_t textIndex,
                    std::optional<std::int32_t> xAdvance, std::optional<std::int32_t> yAdvance,
                    std::int32_t xOffset, std::int32_t yOffset, bool continuation = false);

  // A glyph drawn with its nominal advance.
  static OfficeShapedGlyph CreatePositionedUsingNominalAdvance(std::int32_t glyphId,
                                                               std::u16string unicodeText,
                                                               std::int32_t textIndex, std::int32_t xOffset,
                                                               std::int32_t yOffset);
  // The second or later glyph of a cluster: no text of its own.
  static OfficeShapedGlyph CreateUnicodeContinuation(std::int32_t glyphId, std::int32_t textIndex,
                                                     std::int32_t xOffset, std::int32_t yOffset);
  static OfficeShapedGlyph CreatePositionedUnicodeContinuation(std::int32_t glyphId, std::int32_t textIndex,
                                                               std::optional<std::int32_t> xAdvance,
                                                               std::optional<std::int32_t> yAdvance,
                                                               std::int32_t xOffset, std::int32_t yOffset);
  // The same glyph at another index of its text ("textIndex" when negative).
  OfficeShapedGlyph WithTextIndex(std::int32_t textIndex) const;

  std::int32_t GlyphId() const noexcept { return glyphId_; }
  const std::u16string& UnicodeText() const noexcept { return unicodeText_; }
  std::int32_t TextIndex() const noexcept { return textIndex_; }
  const std::optional<std::int32_t>& XAdvance() const noexcept { return xAdvance_; }
  const std::optional<std::int32_t>& YAdvance() const noexcept { return yAdvance_; }
  std::int32_t XOffset() const noexcept { return xOffset_; }
  std::int32_t YOffset() const noexcept { return yOffset_; }

 private:
  std::int32_t glyphId_;
  std::u16string unicodeText_;
  std::int32_t textIndex_;
  std::optional<std::int32_t> xAdvance_;
  std::optional<std::int32_t> yAdvance_;
  std::int32_t xOffset_;
  std::int32_t yOffset_;
};

class OfficeTextShapingResult {
 public:
  // Cluster and adjustment arrays must match the glyph count; the direction
  // must be 0..3.
  OfficeTextShapingResult(std::vector<OfficeShapedGlyph> glyphs,
                          std::optional<std::vector<std::int32_t>> logicalClusterStarts,
                          OfficeTextDirection direction,
                          std::optional<std::vector<std::int32_t>> advanceAdjustments);

  const std::vector<OfficeShapedGlyph>& Glyphs() const noexcept { return glyphs_; }
  OfficeTextDirection Direction() const noexcept { return direction_; }
  const std::optional<std::vector<std::int32_t>>& LogicalClusterStarts() const noexcept { return clusters_; }
  const std::optional<std::vector<std::int32_t>>& AdvanceAdjustments() const noexcept { return adjustments_; }
  std::int32_t GetAdvanceAdjustment(std::size_t index) const noexcept {
    return adjustments_ ? (*adjustments_)[index] : 0;
  }

 private:
  std::vector<OfficeShapedGlyph> glyphs_;
  std::optional<std::vector<std::int32_t>> clusters_;
  OfficeTextDirection direction_;
  std::optional<std::vector<std::int32_t>> adjustments_;
};

}  // namespace marlune::core::text
