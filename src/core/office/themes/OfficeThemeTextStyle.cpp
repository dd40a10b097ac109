/*
 * Builds the font sizes, rules, spacings and text looks of a theme and refuses negative lengths
 * and line spacing that is not a positive finite number. Rules and paragraph spacings check
 * themselves, so the text style that takes them in tests only its line spacing. Title and heading
 * spacings sit in one array indexed by heading level, with the deeper levels folded onto the last
 * entry.
 */
#include "core/office/themes/OfficeThemeTextStyle.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

using Values = OfficeThemeValues;

OfficeThemeTypeScale::OfficeThemeTypeScale(OfficeLength title, OfficeLength heading1, OfficeLength heading2,
                                           OfficeLength heading3, OfficeLength heading4,
                                           OfficeLength heading5, OfficeLength heading6, OfficeLength body,
                                           OfficeLength caption)
    : title_(Values::NonNegative(title, "title")),
      headings_{Values::NonNegative(heading1, "heading1"), Values::NonNegative(heading2, "heading2"),
                Values::NonNegative(heading3, "heading3"), Values::NonNegative(heading4, "heading4"),
                Values::NonNegative(heading5, "heading5"), Values::NonNegative(heading6, "heading6")},
      body_(Values::NonNegative(body, "body")),
      caption_(Values::NonNegative(caption, "caption")) {}

OfficeThemeRule::OfficeThemeRule(OfficeColor color, OfficeLength width)
    : color_(color), width_(Values::NonNegative(width, "width")) {}

// One shared instance, built on the first call; later calls return a reference to the same object.
const OfficeThemeRule& OfficeThemeRule::None() {
  static const OfficeThemeRule none{OfficeColor(OfficeColorRole::Text), OfficeLength()};
  return none;
}

OfficeThemeParagraphSpacing::OfficeThemeParagraphSpacing(OfficeLength before, OfficeLength after)
    : before_(Values::NonNegative(before, "before")), after_(Values::NonNegative(after, "after")) {}

namespace {

double PositiveMultiple(double lineSpacing) {
  // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass without
  // it, and so would positive infinity.
  if (!std::isfinite(lineSpacing) || lineSpacing <= 0) {
    throw ArgumentOutOfRangeError("lineSpacing", "Line spacing must be a positive multiple.");
  }
  return lineSpacing;
}

}  // namespace

// The title's spacing must come first in spacings_: GetHeadingSpacing uses the level as the index,
// and level 0 is the title.
OfficeThemeTextStyle::OfficeThemeTextStyle(double lineSpacing, bool boldHeadings, OfficeColor titleColor,
                                           OfficeColor subtitleColor, OfficeColor headingColor,
                                           OfficeColor secondaryColor, OfficeThemeRule titleRule,
                                           OfficeThemeParagraphSpacing titleSpacing,
                                           OfficeThemeParagraphSpacing heading1Spacing,
                                           OfficeThemeParagraphSpacing heading2Spacing,
                                           OfficeThemeParagraphSpacing heading3Spacing)
    : lineSpacing_(PositiveMultiple(lineSpacing)),
      boldHeadings_(boldHeadings),
      titleColor_(titleColor),
      subtitleColor_(subtitleColor),
      headingColor_(headingColor),
      secondaryColor_(secondaryColor),
      titleRule_(titleRule),
      spacings_{titleSpacing, heading1Spacing, heading2Spacing, heading3Spacing} {}

const OfficeThemeParagraphSpacing& OfficeThemeTextStyle::GetHeadingSpacing(int level) const {
  // Checked before indexing, as min only caps the upper end and a negative level would reach
  // outside the array.
  if (level < 0 || level > 6) throw ArgumentOutOfRangeError("level", "Heading levels are 0 (title) to 6.");
  // Level 2 reads entry 2; level 5 becomes min(5, 3) = 3.
  return spacings_[std::min(level, 3)];
}

}  // namespace marlune::core
