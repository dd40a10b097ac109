/*
 * Checks and normalises the values that pass into and out of text shaping, so that code holding a
 * request, a glyph or a result need not repeat the tests. A request takes its settings whole,
 * rejects bad ones by exception and then fills in defaults. Glyphs come from one validating
 * constructor, which the named factories call with the advances or the text left out. A result
 * ties the glyphs to optional arrays that run parallel to them.
 */
#include "core/text/shaping/OfficeTextShaping.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::core::text {

namespace {

// An enum variable can hold a number that names no enumerator, for instance after a cast, so the
// number itself is tested.
bool IsDirection(OfficeTextDirection direction) {
  const auto value = static_cast<std::int32_t>(direction);
  return value >= 0 && value <= 3;
}

constexpr std::size_t kMaxVariationAxes = 64;

void ValidateVariationCoordinates(const std::map<std::string, float>& coordinates) {
  if (coordinates.size() > kMaxVariationAxes)
    throw ArgumentError("Text shaping requests support at most 64 variable-font axes.", "coordinates");
  for (const auto& [tag, value] : coordinates) {
    if (tag.size() != 4)
      throw ArgumentError("Variable-font axis tags must contain exactly four characters.", "coordinates");
    // Bytes above 0x7F fail whether char is signed or not: as negative values they are below 0x20,
    // as positive ones above 0x7E.
    if (std::any_of(tag.begin(), tag.end(), [](char c) { return c < 0x20 || c > 0x7E; }))
      throw ArgumentError("Variable-font axis tags must contain printable ASCII characters.", "coordinates");
    if (!std::isfinite(value))
      throw ArgumentOutOfRangeError("coordinates", "Variable-font axis values must be finite.");
  }
}

}  // namespace

OfficeTextShapingRequest::OfficeTextShapingRequest(Settings settings) : settings_(std::move(settings)) {
  if (!settings_.FontData) throw ArgumentNullError("fontData");
  if (settings_.UnitsPerEm <= 0)
    throw ArgumentOutOfRangeError("unitsPerEm", "Text shaping units per em must be positive.");
  if (!IsDirection(settings_.Direction))
    throw ArgumentOutOfRangeError(
        "direction", "Text shaping direction must be Auto, LeftToRight, RightToLeft, or TopToBottom.");
  // Auto and TopToBottom pass the range test above but are refused here, because a resolved run
  // has to say which horizontal way it goes.
  if (settings_.IsResolvedDirectionalRun && settings_.Direction != OfficeTextDirection::LeftToRight &&
      settings_.Direction != OfficeTextDirection::RightToLeft)
    throw ArgumentError("A resolved directional run requires a concrete horizontal direction.", "direction");
  if (settings_.FontCollectionIndex && *settings_.FontCollectionIndex < 0)
    throw ArgumentOutOfRangeError("fontCollectionIndex", "Font collection indexes cannot be negative.");
  ValidateVariationCoordinates(settings_.VariationCoordinates);
  // From here on nothing throws for bad input; the remaining gaps are filled. A blank language and
  // a missing one end up as the same state.
  if (settings_.Language && IsBlankUtf8(*settings_.Language)) settings_.Language.reset();
  if (!settings_.FeatureSettings) settings_.FeatureSettings = OfficeTextFeatureSettings::Default();
}

OfficeShapedGlyph::OfficeShapedGlyph(std::int32_t glyphId, std::u16string unicodeText, std::int32_t textIndex,
                                     std::optional<std::int32_t> xAdvance,
                                     std::optional<std::int32_t> yAdvance, std::int32_t xOffset,
                                     std::int32_t yOffset, bool continuation)
    : glyphId_(glyphId),
      unicodeText_(std::move(unicodeText)),
      textIndex_(textIndex),
      xAdvance_(xAdvance),
      yAdvance_(yAdvance),
      xOffset_(xOffset),
      yOffset_(yOffset) {
  // Glyph 0 is the missing-glyph entry of an OpenType font, so it is refused along with negative
  // ids.
  if (glyphId_ <= 0) throw ArgumentOutOfRangeError("glyphId", "Shaped glyph identifiers must be positive.");
  // Text passed with a continuation is dropped, not rejected. An empty text after construction
  // therefore marks a continuation, since other glyphs must have some.
  if (continuation) {
    unicodeText_.clear();
  } else if (unicodeText_.empty()) {
    throw ArgumentError("Shaped glyphs must preserve non-empty Unicode extraction text.", "unicodeText");
  }
  if (textIndex_ < 0)
    throw ArgumentOutOfRangeError("textIndex", "Shaped glyph text indexes cannot be negative.");
}

OfficeShapedGlyph OfficeShapedGlyph::CreatePositionedUsingNominalAdvance(std::int32_t glyphId,
                                                                         std::u16string unicodeText,
                                                                         std::int32_t textIndex,
                                                                         std::int32_t xOffset,
                                                                         std::int32_t yOffset) {
  // Empty advances stand for the font's nominal ones; an explicit 0 would be a different request,
  // a glyph that does not move the pen.
  return {glyphId, std::move(unicodeText), textIndex, std::nullopt, std::nullopt, xOffset, yOffset};
}

OfficeShapedGlyph OfficeShapedGlyph::CreateUnicodeContinuation(std::int32_t glyphId, std::int32_t textIndex,
                                                               std::int32_t xOffset, std::int32_t yOffset) {
  // The final true is what lets the empty text through; without it the constructor would throw.
  return {glyphId, {}, textIndex, std::nullopt, std::nullopt, xOffset, yOffset, true};
}

OfficeShapedGlyph OfficeShapedGlyph::CreatePositionedUnicodeContinuation(
    std::int32_t glyphId, std::int32_t textIndex, std::optional<std::int32_t> xAdvance,
    std::optional<std::int32_t> yAdvance, std::int32_t xOffset, std::int32_t yOffset) {
  return {glyphId, {}, textIndex, xAdvance, yAdvance, xOffset, yOffset, true};
}

OfficeShapedGlyph OfficeShapedGlyph::WithTextIndex(std::int32_t textIndex) const {
  if (textIndex < 0)
    throw ArgumentOutOfRangeError("textIndex", "Shaped glyph text indexes cannot be negative.");
  // Copying bypasses the validating constructor, which is why the index is tested again above.
  OfficeShapedGlyph copy = *this;
  copy.textIndex_ = textIndex;
  return copy;
}

OfficeTextShapingResult::OfficeTextShapingResult(
    std::vector<OfficeShapedGlyph> glyphs, std::optional<std::vector<std::int32_t>> logicalClusterStarts,
    OfficeTextDirection direction, std::optional<std::vector<std::int32_t>> advanceAdjustments)
    : glyphs_(std::move(glyphs)),
      clusters_(std::move(logicalClusterStarts)),
      direction_(direction),
      adjustments_(std::move(advanceAdjustments)) {
  // The tests read the members because the parameters have already been moved from.
  if (!IsDirection(direction_))
    throw ArgumentOutOfRangeError("direction", "Parameter 'direction' is not a supported text direction.");
  if (clusters_ && clusters_->size() != glyphs_.size())
    throw ArgumentError("Logical cluster mappings must match the glyph count.", "logicalClusterStarts");
  // GetAdvanceAdjustment indexes this array without a bounds test and relies on the equal sizes.
  // An absent array passes and reads as 0 for each glyph, but a present, empty one is an error
  // unless there are no glyphs.
  if (adjustments_ && adjustments_->size() != glyphs_.size())
    throw ArgumentError("Shaped glyph advance adjustments must match the glyph count.", "advanceAdjustments");
}

}  // namespace marlune::core::text
