/*
 * Checks the settings of a list style and resolves them to numbers. Setters refuse a bad value
 * before storing it, so the old one stays; an empty optional passes and clears the setting. The
 * getters here return lengths in points and fill an unset value either from the caller's default
 * or from a factor of the font size.
 */
#include "pdf/model/blocks/PdfListStyle.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

using core::ArgumentError;
using core::OfficeLength;

// Both multiply the font size: at 10 points the default leading is 14 and the default item spacing
// 1.5.
constexpr double kDefaultLeadingFactor = 1.4;
constexpr double kDefaultItemSpacingFactor = 0.15;

// An unset value passes, which is how a setter can clear its setting. The test is made in points,
// the unit the getters return.
void RequirePositive(const std::optional<OfficeLength>& value, const char* message, const char* parameter) {
  if (value && !PdfArgument::IsPositiveFinite(value->ToPoints())) throw ArgumentError(message, parameter);
}

void RequireNonNegative(const std::optional<OfficeLength>& value, const char* message,
                        const char* parameter) {
  if (value && !PdfArgument::IsNonNegativeFinite(value->ToPoints())) throw ArgumentError(message, parameter);
}

}  // namespace

void PdfListStyle::SetFontSize(const std::optional<OfficeLength>& value) {
  RequirePositive(value, "List font size must be a positive finite value.", "FontSize");
  fontSize_ = value;
}

// A multiple of the font size, not a length, which is why it is a plain double with its own check.
void PdfListStyle::SetLineHeight(const std::optional<double>& value) {
  if (value && !PdfArgument::IsPositiveFinite(*value))
    throw ArgumentError("List line height must be a positive finite value.", "LineHeight");
  lineHeight_ = value;
}

void PdfListStyle::SetLeftIndent(OfficeLength value) {
  // The plain length converts to a filled optional, so the check is never skipped here.
  RequireNonNegative(value, "List left indent must be a non-negative finite value.", "LeftIndent");
  leftIndent_ = value;
}

void PdfListStyle::SetMarkerGap(const std::optional<OfficeLength>& value) {
  RequireNonNegative(value, "List marker gap must be a non-negative finite value.", "MarkerGap");
  markerGap_ = value;
}

void PdfListStyle::SetMarkerWidth(const std::optional<OfficeLength>& value) {
  RequireNonNegative(value, "List marker width must be a non-negative finite value.", "MarkerWidth");
  markerWidth_ = value;
}

void PdfListStyle::SetMarkerAlign(const std::optional<PdfAlign>& value) {
  // Unset leaves the choice to PdfListBlock::GetMarkerAlign, which goes by the kind of list.
  if (!value) {
    markerAlign_.reset();
    return;
  }
  // Must come before the range test: End (5) turns into Right (2) and passes, where the raw value
  // would be refused. Justify (3) stays as it is and is refused.
  const PdfAlign normalized = NormalizeAlign(*value);
  const auto ordinal = static_cast<std::int32_t>(normalized);
  if (ordinal < 0 || ordinal > static_cast<std::int32_t>(PdfAlign::Right))
    throw ArgumentError("List marker alignment must be Left, Center, Right, Start, or End.", "MarkerAlign");
  markerAlign_ = normalized;
}

void PdfListStyle::SetMarkerFontFamily(const std::optional<std::u16string>& value) {
  if (!value) {
    markerFontFamily_.reset();
    return;
  }
  // Blank names are refused before trimming, so an empty family name is never stored; no family at
  // all is expressed by an empty optional.
  if (core::text::IsBlank(*value)) PdfArgument::ThrowBlank("MarkerFontFamily");
  markerFontFamily_ = std::u16string(core::text::Trim(*value));
}

void PdfListStyle::SetMarkerFontSize(const std::optional<OfficeLength>& value) {
  RequirePositive(value, "List marker font size must be a positive finite value.", "MarkerFontSize");
  markerFontSize_ = value;
}

void PdfListStyle::SetSpacingBefore(OfficeLength value) {
  RequireNonNegative(value, "List spacing before must be a non-negative finite value.", "SpacingBefore");
  spacingBefore_ = value;
}

void PdfListStyle::SetSpacingAfter(const std::optional<OfficeLength>& value) {
  RequireNonNegative(value, "List spacing after must be a non-negative finite value.", "SpacingAfter");
  spacingAfter_ = value;
}

void PdfListStyle::SetItemSpacing(const std::optional<OfficeLength>& value) {
  RequireNonNegative(value, "List item spacing must be a non-negative finite value.", "ItemSpacing");
  itemSpacing_ = value;
}

double PdfListStyle::GetFontSize(double defaultSize) const {
  return fontSize_ ? fontSize_->ToPoints() : defaultSize;
}

// An explicit line spacing wins over the line height, which is then ignored. Without one, a line
// height of 1.2 at size 10 gives 12.
double PdfListStyle::GetLeading(double fontSize) const {
  if (lineSpacing_) return lineSpacing_->GetAdvance(fontSize);
  return fontSize * lineHeight_.value_or(kDefaultLeadingFactor);
}

double PdfListStyle::GetMarkerGap(double defaultGap) const {
  return markerGap_ ? markerGap_->ToPoints() : defaultGap;
}

// A stored zero counts as set and yields 0; only an unset value takes the factor, 1.8 points at
// size 12.
double PdfListStyle::GetItemSpacing(double size) const {
  return itemSpacing_ ? itemSpacing_->ToPoints() : kDefaultItemSpacingFactor * size;
}

double PdfListStyle::GetSpacingAfter(double defaultSpacing) const {
  return spacingAfter_ ? spacingAfter_->ToPoints() : defaultSpacing;
}

// Settings with a checking setter go through it again, and the stored values pass unchanged
// because they were normalised and trimmed when first set. The others are assigned directly. The
// list is written by hand, so a new field must be added here; PdfListBlock keeps only a clone of
// its style and would otherwise lose that setting.
std::shared_ptr<PdfListStyle> PdfListStyle::Clone() const {
  auto copy = std::make_shared<PdfListStyle>();
  copy->lineSpacing_ = lineSpacing_;
  copy->featureSettings_ = featureSettings_;
  copy->markerColor_ = markerColor_;
  copy->color_ = color_;
  copy->SetFontSize(fontSize_);
  copy->SetLineHeight(lineHeight_);
  copy->SetLeftIndent(leftIndent_);
  copy->SetMarkerGap(markerGap_);
  copy->SetMarkerWidth(markerWidth_);
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  copy->SetItemSpacing(itemSpacing_);
  copy->SetMarkerAlign(markerAlign_);
  copy->SetMarkerFontFamily(markerFontFamily_);
  copy->SetMarkerFontSize(markerFontSize_);
  copy->markerStandardFont_ = markerStandardFont_;
  copy->markerBold_ = markerBold_;
  copy->markerItalic_ = markerItalic_;
  copy->keepTogether_ = keepTogether_;
  copy->keepWithNext_ = keepWithNext_;
  copy->keepOverflow_ = keepOverflow_;
  copy->scaleMarkerWidthByAlignment_ = scaleMarkerWidthByAlignment_;
  return copy;
}

}  // namespace marlune::pdf
