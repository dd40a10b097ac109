/*
 * Holds the checked style values that runs and segments share, and derives from them what
 * measuring needs. Style bits, effective size and kerning features are computed on each call, so
 * they follow later changes of the size or threshold.
 */
#include "core/text/layout/rich/OfficeRichTextStyle.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::text {

namespace {

// The flag matters only when the style is None, which it turns into Single; an explicit style
// stands even with the flag off. The parameter last sets the highest style allowed, as underline
// and strikethrough accept different ranges.
OfficeTextDecorationStyle Decoration(OfficeTextDecorationStyle style, bool flag,
                                     OfficeTextDecorationStyle last, const char* name) {
  if (style < OfficeTextDecorationStyle::None || style > last)
    throw ArgumentOutOfRangeError(name, "The text decoration style is not defined.");
  return style == OfficeTextDecorationStyle::None && flag ? OfficeTextDecorationStyle::Single : style;
}

}  // namespace

OfficeRichTextStyle::OfficeRichTextStyle(double fontSize, OfficeColor color, bool bold, bool italic,
                                         bool underline, std::u16string fontFamily, bool strikethrough,
                                         std::optional<OfficeColor> backgroundColor,
                                         OfficeTextDecorationStyle underlineStyle,
                                         OfficeTextDecorationStyle strikethroughStyle,
                                         OfficeTextBaseline baseline)
    : fontSize_(fontSize),
      color_(color),
      bold_(bold),
      italic_(italic),
      fontFamily_(IsBlank(fontFamily) ? std::u16string(kDefaultFamily) : std::move(fontFamily)),
      backgroundColor_(backgroundColor),
      underlineStyle_(
          Decoration(underlineStyle, underline, OfficeTextDecorationStyle::Words, "underlineStyle")),
      strikethroughStyle_(Decoration(strikethroughStyle, strikethrough, OfficeTextDecorationStyle::Wavy,
                                     "strikethroughStyle")),
      baseline_(baseline) {
  // Decoration errors come before this one, since those styles are checked in the initializer
  // list.
  if (baseline < OfficeTextBaseline::Normal || baseline > OfficeTextBaseline::Subscript)
    throw ArgumentOutOfRangeError("baseline", "The text baseline is not defined.");
}

std::int32_t OfficeRichTextStyle::FontStyle() const noexcept {
  return (bold_ ? OfficeFontStyle::Bold : 0) | (italic_ ? OfficeFontStyle::Italic : 0);
}

// Super- and subscript share one factor: a size of 20 becomes 13.
double OfficeRichTextStyle::EffectiveFontSize() const noexcept {
  return baseline_ == OfficeTextBaseline::Normal ? fontSize_ : fontSize_ * 0.65;
}

void OfficeRichTextStyle::SetAutomaticPairKerningThreshold(std::optional<double> value) {
  // The negated comparison also refuses NaN. A threshold of 0 is accepted, and passing none clears
  // the threshold.
  if (value && (!(*value >= 0) || !std::isfinite(*value)))
    throw ArgumentOutOfRangeError("value", "A pair-kerning threshold must be finite and nonnegative.");
  kerningThreshold_ = value;
}

// Passes the full size, so a subscript of size 20 is judged as 20 although it is measured at 13.
OfficeTextKerning::Features OfficeRichTextStyle::KerningFeatures() const {
  return OfficeTextKerning::ForThreshold(kerningThreshold_, fontSize_);
}

}  // namespace marlune::core::text
