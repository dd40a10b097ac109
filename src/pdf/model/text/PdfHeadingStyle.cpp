/*
 * Checks, resolves and copies the style of a heading. The setters defined here that have a rule to
 * enforce throw before they store, so a refused value leaves the previous one in place. The
 * getters turn unset values into defaults that build on each other: the level gives a font size,
 * the font size gives the leading, and a size passed in gives the spacing after. Cloning a set of
 * level styles clones each style it holds.
 */
#include "pdf/model/text/PdfHeadingStyle.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;

constexpr double kDefaultLeadingFactor = 1.25;
constexpr double kDefaultSpacingAfterFactor = 0.25;

}  // namespace

// An absent value passes the test and clears the stored size, which brings the level's default
// back in GetFontSize.
void PdfHeadingStyle::SetFontSize(const std::optional<core::OfficeLength>& value) {
  if (value && !PdfArgument::IsPositiveFinite(value->ToPoints())) {
    throw ArgumentError("Heading font size must be a positive finite value.", "FontSize");
  }
  fontSize_ = value;
}

void PdfHeadingStyle::SetFontFamily(const std::optional<std::u16string>& value) {
  if (!value) {
    fontFamily_.reset();
    return;
  }
  if (core::text::IsBlank(*value)) PdfArgument::ThrowBlank("FontFamily");
  fontFamily_ = std::u16string(core::text::Trim(*value));
}

void PdfHeadingStyle::SetLineHeight(const std::optional<double>& value) {
  if (value && !PdfArgument::IsPositiveFinite(*value)) {
    throw ArgumentError("Heading line height must be a positive finite value.", "LineHeight");
  }
  lineHeight_ = value;
}

// Not optional, unlike the spacing after: there is no unset state to fall back from, and zero is
// accepted.
void PdfHeadingStyle::SetSpacingBefore(core::OfficeLength value) {
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints())) {
    throw ArgumentError("Heading spacing before must be a non-negative finite value.", "SpacingBefore");
  }
  spacingBefore_ = value;
}

void PdfHeadingStyle::SetSpacingAfter(const std::optional<core::OfficeLength>& value) {
  if (value && !PdfArgument::IsNonNegativeFinite(value->ToPoints())) {
    throw ArgumentError("Heading spacing after must be a non-negative finite value.", "SpacingAfter");
  }
  spacingAfter_ = value;
}

double PdfHeadingStyle::GetDefaultFontSize(int level) noexcept {
  switch (level) {
    case 1:
      return 24;
    case 2:
      return 18;
    case 3:
      return 14;
    default:
      return 12;
  }
}

// The level matters only while no explicit size is set.
double PdfHeadingStyle::GetFontSize(int level) const {
  return fontSize_ ? fontSize_->ToPoints() : GetDefaultFontSize(level);
}

// A line spacing object wins over the line height, even when both are set. With neither, a level 1
// heading of 24 pt gets 24 × 1.25 = 30 pt, and passing that 30 to GetSpacingAfter gives 7.5 pt.
double PdfHeadingStyle::GetLeading(double fontSize) const {
  if (lineSpacing_) return lineSpacing_->GetAdvance(fontSize);
  return fontSize * lineHeight_.value_or(kDefaultLeadingFactor);
}

// An explicit zero counts as set and leaves no space; only an unset value takes the fallback.
double PdfHeadingStyle::GetSpacingAfter(double size) const {
  return spacingAfter_ ? spacingAfter_->ToPoints() : kDefaultSpacingAfterFactor * size;
}

// Copies member by member, so a member added to the class must be added here too, or clones will
// silently carry its default.
std::shared_ptr<PdfHeadingStyle> PdfHeadingStyle::Clone() const {
  auto copy = std::make_shared<PdfHeadingStyle>();
  copy->SetFontSize(fontSize_);
  copy->SetFontFamily(fontFamily_);
  copy->standardFont_ = standardFont_;
  copy->bold_ = bold_;
  copy->color_ = color_;
  copy->lineSpacing_ = lineSpacing_;
  copy->anchoredCanvas_ = anchoredCanvas_;
  copy->SetLineHeight(lineHeight_);
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  copy->leftIndent_ = leftIndent_;
  copy->rightIndent_ = rightIndent_;
  // TabStops() hands out the list for editing, so the copy gets stops of its own and changes to
  // one list do not show in the other.
  for (const PdfTabStop& stop : tabStops_) copy->tabStops_.push_back(stop.Clone());
  copy->justificationMode_ = justificationMode_;
  copy->useWordJustificationSpacing_ = useWordJustificationSpacing_;
  copy->justifyLinesEndingInLineBreak_ = justifyLinesEndingInLineBreak_;
  copy->justifyLastLine_ = justifyLastLine_;
  copy->layoutGeneration_ = layoutGeneration_;
  copy->keepWithNext_ = keepWithNext_;
  copy->keepSpacingBeforeAtTop_ = keepSpacingBeforeAtTop_;
  return copy;
}

const PdfHeadingStylePtr& PdfHeadingStyles::GetSnapshot(int level) const noexcept {
  // The method returns a reference, so the null for other levels needs an object that outlives the
  // call. For levels 1 to 3 the reference is to the member itself and shows a later assignment to
  // it.
  static const PdfHeadingStylePtr kNone;
  switch (level) {
    case 1:
      return Heading1;
    case 2:
      return Heading2;
    case 3:
      return Heading3;
    default:
      return kNone;
  }
}

std::shared_ptr<PdfHeadingStyles> PdfHeadingStyles::Clone() const {
  auto copy = std::make_shared<PdfHeadingStyles>();
  // A level without a style stays null in the copy.
  copy->Heading1 = Heading1 ? Heading1->Clone() : nullptr;
  copy->Heading2 = Heading2 ? Heading2->Clone() : nullptr;
  copy->Heading3 = Heading3 ? Heading3->Clone() : nullptr;
  return copy;
}

}  // namespace marlune::pdf
