/*
 * Checks and stores the settings that shape a paragraph, and copies them as a whole. Each setter
 * here validates before it assigns, so a refused value leaves the previous one in place. Optional
 * settings accept an empty value, which clears them. The orphan and widow counts are stored as
 * given and combined with widow control only when the effective counts are read, so the order in
 * which they are set does not matter.
 */
#include "pdf/model/text/PdfParagraphStyle.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::ArgumentOutOfRangeError;

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
// Lines kept together on each side of a break when widow control is on and no explicit count is
// set.
constexpr int kWidowControlLines = 2;

}  // namespace

// The check is made on the value in points; zero is refused, so an unset size has to be expressed
// by an empty optional.
void PdfParagraphStyle::SetFontSize(const std::optional<core::OfficeLength>& value) {
  if (value && !PdfArgument::IsPositiveFinite(value->ToPoints())) {
    throw ArgumentError("Paragraph font size must be a positive finite value.", "FontSize");
  }
  fontSize_ = value;
}

void PdfParagraphStyle::SetLineHeight(const std::optional<double>& value) {
  if (value && !PdfArgument::IsPositiveFinite(*value)) {
    throw ArgumentError("Paragraph line height must be a positive finite value.", "LineHeight");
  }
  lineHeight_ = value;
}

// Zero is valid here, unlike for the font size or the line height, and means no space before the
// paragraph.
void PdfParagraphStyle::SetSpacingBefore(core::OfficeLength value) {
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints())) {
    throw ArgumentError("Paragraph spacing before must be a non-negative finite value.", "SpacingBefore");
  }
  spacingBefore_ = value;
}

void PdfParagraphStyle::SetSpacingAfter(const std::optional<core::OfficeLength>& value) {
  if (value && !PdfArgument::IsNonNegativeFinite(value->ToPoints())) {
    throw ArgumentError("Paragraph spacing after must be a non-negative finite value.", "SpacingAfter");
  }
  spacingAfter_ = value;
}

void PdfParagraphStyle::SetDefaultTabStopWidth(const std::optional<core::OfficeLength>& value) {
  if (value && !PdfArgument::IsPositiveFinite(value->ToPoints())) {
    throw ArgumentError("Paragraph default tab stop width must be a positive finite value.",
                        "DefaultTabStopWidth");
  }
  defaultTabStopWidth_ = value;
}

void PdfParagraphStyle::SetTextWhitespaceMode(const std::optional<PdfTextWhitespaceMode>& value) {
  // An enum with a fixed underlying type can hold any number of that type through a cast, so the
  // range is checked as an integer. An enumerator added to the mode needs this bound raised.
  if (value && (static_cast<int>(*value) < 0 || static_cast<int>(*value) > 2)) {
    throw ArgumentOutOfRangeError("value", kOutOfRange);
  }
  textWhitespaceMode_ = value;
}

void PdfParagraphStyle::SetJustificationMode(PdfJustificationMode value) {
  if (static_cast<int>(value) < 0 || static_cast<int>(value) > 1)
    throw ArgumentOutOfRangeError("value", kOutOfRange);
  justificationMode_ = value;
}

void PdfParagraphStyle::SetLayoutGeneration(PdfLayoutGeneration value) {
  // This enumeration starts at 1, so a zero-initialised value is refused rather than taken as
  // Legacy.
  if (static_cast<int>(value) < 1 || static_cast<int>(value) > 2)
    throw ArgumentOutOfRangeError("value", kOutOfRange);
  layoutGeneration_ = value;
}

// Zero is accepted and means no explicit count, which leaves the decision to widow control.
void PdfParagraphStyle::SetMinimumOrphanLines(int value) {
  if (value < 0) {
    throw ArgumentOutOfRangeError("MinimumOrphanLines",
                                  "Paragraph minimum orphan line count cannot be negative.");
  }
  minimumOrphanLines_ = value;
}

void PdfParagraphStyle::SetMinimumWidowLines(int value) {
  if (value < 0) {
    throw ArgumentOutOfRangeError("MinimumWidowLines",
                                  "Paragraph minimum widow line count cannot be negative.");
  }
  minimumWidowLines_ = value;
}

// An explicit count wins even when it is lower than the widow control value: with widow control
// on, 0 gives 2, 1 gives 1 and 3 gives 3. With it off, 0 stays 0.
int PdfParagraphStyle::EffectiveMinimumOrphanLines() const noexcept {
  if (minimumOrphanLines_ > 0) return minimumOrphanLines_;
  return widowControl_ ? kWidowControlLines : 0;
}

int PdfParagraphStyle::EffectiveMinimumWidowLines() const noexcept {
  if (minimumWidowLines_ > 0) return minimumWidowLines_;
  return widowControl_ ? kWidowControlLines : 0;
}

// Starts from a default style and copies field by field, so a new field must be added here too, or
// clones silently fall back to its default.
std::shared_ptr<PdfParagraphStyle> PdfParagraphStyle::Clone() const {
  auto copy = std::make_shared<PdfParagraphStyle>();
  copy->SetFontSize(fontSize_);
  // Only the pointer is copied. Sharing works because the line spacing is held as const: giving
  // one style another spacing replaces its pointer and leaves the clone alone.
  copy->lineSpacing_ = lineSpacing_;
  copy->anchoredCanvas_ = anchoredCanvas_;
  copy->SetLineHeight(lineHeight_);
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  copy->leftIndent_ = leftIndent_;
  copy->rightIndent_ = rightIndent_;
  copy->firstLineIndent_ = firstLineIndent_;
  copy->SetDefaultTabStopWidth(defaultTabStopWidth_);
  // Tab stops are cloned one by one into the copy's own list, as callers can edit that list in
  // place through TabStops.
  for (const PdfTabStop& stop : tabStops_) copy->tabStops_.push_back(stop.Clone());
  copy->SetTextWhitespaceMode(textWhitespaceMode_);
  copy->SetJustificationMode(justificationMode_);
  copy->useWordJustificationSpacing_ = useWordJustificationSpacing_;
  copy->justifyLinesEndingInLineBreak_ = justifyLinesEndingInLineBreak_;
  copy->justifyLastLine_ = justifyLastLine_;
  copy->keepTogether_ = keepTogether_;
  copy->keepSpacingBeforeAtTop_ = keepSpacingBeforeAtTop_;
  copy->keepWithNext_ = keepWithNext_;
  copy->keepOverflow_ = keepOverflow_;
  copy->widowControl_ = widowControl_;
  // The raw counts are copied, not the effective ones, so switching widow control on the clone
  // still changes its result.
  copy->SetMinimumOrphanLines(minimumOrphanLines_);
  copy->SetMinimumWidowLines(minimumWidowLines_);
  copy->allowFooterOverlap_ = allowFooterOverlap_;
  copy->rightToLeft_ = rightToLeft_;
  copy->bodyText_ = bodyText_;
  copy->layoutGeneration_ = layoutGeneration_;
  return copy;
}

}  // namespace marlune::pdf
