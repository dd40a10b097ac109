/*
 * Builds inline elements: a common base checks size and alternative text, a rule gathers one or
 * more bands, and a box has a width and may be filled. A rule is created with zero width; FromRule
 * gives it one by making a box of the rule's height and baseline that keeps a pointer to the rule.
 * Adding a band makes a new rule and leaves the existing one as it was.
 */
#include "pdf/model/text/PdfInlineElement.h"

#include <cmath>
#include <utility>

#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

core::OfficeLength PointsToLength(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

}  // namespace

PdfInlineElement::PdfInlineElement(std::optional<std::u16string> altText, core::OfficeLength width,
                                   core::OfficeLength height, core::OfficeLength baselineOffset,
                                   bool allowZeroWidth)
    : altText_(std::move(altText)), width_(width), height_(height), baselineOffset_(baselineOffset) {
  // allowZeroWidth excuses a width of exactly zero and nothing else; a negative width still goes
  // to the positive check.
  if (!(allowZeroWidth && width.Emu() == 0)) PdfArgument::PositiveLength(width, "width");
  PdfArgument::PositiveLength(height, "height");
  if (altText_ && core::text::IsBlank(*altText_)) PdfArgument::ThrowBlank("altText");
}

PdfInlineRule::PdfInlineRule(core::OfficeLength height, const core::OfficeColor& color,
                             std::optional<core::OfficeLength> maximumWidth,
                             core::OfficeLength baselineOffset)
    : PdfInlineElement(std::nullopt, core::OfficeLength(0), height, baselineOffset, true),
      color_(color),
      maximumWidth_(maximumWidth) {
  if (maximumWidth_) PdfArgument::PositiveLength(*maximumWidth_, "maximumWidth");
  // The rule is its own first band, restated in points, so code that walks the bands needs no
  // special case for it.
  bands_.push_back({height.ToPoints(), color, baselineOffset.ToPoints()});
}

// Starts from a full copy of the given rule and appends one band. Height, colour and maximum width
// stay those of the first: a 2 pt rule extended by a 1 pt band has two bands but still a height of
// 2 pt.
PdfInlineRule::PdfInlineRule(const PdfInlineRule& rule, double thickness, const core::OfficeColor& color,
                             double baselineOffset)
    : PdfInlineRule(rule) {
  // A band is a height of rule like the first: refused in the same words.
  PdfArgument::Positive(thickness, "height");
  // Any finite offset is accepted, negative ones included; the test stops NaN and infinity, which
  // a plain double can hold.
  if (!std::isfinite(baselineOffset))
    throw core::ArgumentError("Inline rule band baseline offset must be finite.", "baselineOffset");
  bands_.push_back({thickness, color, baselineOffset});
}

PdfInlineBox::PdfInlineBox(core::OfficeLength width, core::OfficeLength height,
                           core::OfficeLength baselineOffset, Settings settings)
    : PdfInlineElement(std::move(settings.AltText), width, height, baselineOffset, false),
      isTextSpacer_(settings.IsTextSpacer),
      fill_(settings.Fill),
      borderColor_(settings.BorderColor),
      borderWidth_(settings.BorderWidth) {
  if (borderWidth_.Emu() < 0)
    throw core::ArgumentError("Inline box border width must be a non-negative finite value.", "borderWidth");
}

// Takes only height and baseline from the rule, and allows zero width; FromRule adds the fill and
// the link back to the rule.
PdfInlineBox::PdfInlineBox(core::OfficeLength width, const PdfInlineRule& rule)
    : PdfInlineElement(std::nullopt, width, rule.Height(), rule.BaselineOffset(), true) {}

std::shared_ptr<const PdfInlineBox> PdfInlineBox::FromRule(std::shared_ptr<const PdfInlineRule> rule,
                                                           double width) {
  PdfArgument::NotNull(rule, "rule");
  // Comparisons with NaN are false, so the sign test alone would let it through. Zero is a valid
  // width here.
  if (!std::isfinite(width) || width < 0)
    throw core::ArgumentOutOfRangeError("width", PdfArgument::PositiveMessage("width"));
  std::shared_ptr<PdfInlineBox> box(new PdfInlineBox(PointsToLength(width), *rule));
  // Tests the converted length, not the points passed in, so the fill follows the width the box
  // really holds.
  if (box->Width().Emu() > 0) box->fill_ = rule->Color();
  // Moving the pointer has to come last, because the lines above still read the rule through it.
  box->sourceRule_ = std::move(rule);
  return box;
}

}  // namespace marlune::pdf
