#pragma once

#include <array>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// The font sizes of titles, the six heading levels, body text and captions.
class OfficeThemeTypeScale {
 public:
  // No size may be negative.
  OfficeThemeTypeScale(OfficeLength title, OfficeLength heading1, OfficeLength heading2,
                       OfficeLength heading3, OfficeLength heading4, OfficeLength heading5,
                       OfficeLength heading6, OfficeLength body, OfficeLength caption);

  OfficeLength Title() const noexcept { return title_; }
  OfficeLength Heading1() const noexcept { return headings_[0]; }
  OfficeLength Heading2() const noexcept { return headings_[1]; }
  OfficeLength Heading3() const noexcept { return headings_[2]; }
  OfficeLength Heading4() const noexcept { return headings_[3]; }
  OfficeLength Heading5() const noexcept { return headings_[4]; }
  OfficeLength Heading6() const noexcept { return headings_[5]; }
  OfficeLength Body() const noexcept { return body_; }
  OfficeLength Caption() const noexcept { return caption_; }

 private:
  OfficeLength title_;
  std::array<OfficeLength, 6> headings_;
  OfficeLength body_;
  OfficeLength caption_;
};

// A rule drawn under a title or a header, or beside a footer; width 0 draws none.
class OfficeThemeRule {
 public:
  OfficeThemeRule(OfficeColor color, OfficeLength width);

  const OfficeColor& Color() const noexcept { return color_; }
  OfficeLength Width() const noexcept { return width_; }
  bool IsVisible() const noexcept { return width_.Emu() > 0; }
  // The absence of a rule: the text colour, width 0.
  static const OfficeThemeRule& None();

 private:
  OfficeColor color_;
  OfficeLength width_;
};

class OfficeThemeParagraphSpacing {
 public:
  OfficeThemeParagraphSpacing(OfficeLength before, OfficeLength after);

  OfficeLength Before() const noexcept { return before_; }
  OfficeLength After() const noexcept { return after_; }

 private:
  OfficeLength before_;
  OfficeLength after_;
};

// How themed titles and headings look: colours, weight, rule and spacing.
class OfficeThemeTextStyle {
 public:
  // lineSpacing is a finite multiple above 0.
  OfficeThemeTextStyle(double lineSpacing, bool boldHeadings, OfficeColor titleColor,
                       OfficeColor subtitleColor, OfficeColor headingColor, OfficeColor secondaryColor,
                       OfficeThemeRule titleRule, OfficeThemeParagraphSpacing titleSpacing,
                       OfficeThemeParagraphSpacing heading1Spacing,
                       OfficeThemeParagraphSpacing heading2Spacing,
                       OfficeThemeParagraphSpacing heading3Spacing);

  double LineSpacing() const noexcept { return lineSpacing_; }
  // Set: themed titles and headings are bold; clear: bold is switched off.
  bool BoldHeadings() const noexcept { return boldHeadings_; }
  const OfficeColor& TitleColor() const noexcept { return titleColor_; }
  const OfficeColor& SubtitleColor() const noexcept { return subtitleColor_; }
  const OfficeColor& HeadingColor() const noexcept { return headingColor_; }
  const OfficeColor& SecondaryColor() const noexcept { return secondaryColor_; }
  const OfficeThemeRule& TitleRule() const noexcept { return titleRule_; }
  const OfficeThemeParagraphSpacing& TitleSpacing() const noexcept { return spacings_[0]; }
  const OfficeThemeParagraphSpacing& Heading1Spacing() const noexcept { return spacings_[1]; }
  const OfficeThemeParagraphSpacing& Heading2Spacing() const noexcept { return spacings_[2]; }
  const OfficeThemeParagraphSpacing& Heading3Spacing() const noexcept { return spacings_[3]; }
  // Level 0 is the title; levels 3 to 6 share the third heading's spacing.
  const OfficeThemeParagraphSpacing& GetHeadingSpacing(int level) const;

 private:
  double lineSpacing_;
  bool boldHeadings_;
  OfficeColor titleColor_;
  OfficeColor subtitleColor_;
  OfficeColor headingColor_;
  OfficeColor secondaryColor_;
  OfficeThemeRule titleRule_;
  std::array<OfficeThemeParagraphSpacing, 4> spacings_;
};

}  // namespace marlune::core
