/*
 * Holds the lengths that lay out themed paragraphs, lists, slides, pages and footers as values set
 * at construction. Each constructor takes its values at once and the accessors only read them
 * back, so changing one length means building a new object. The three classes do not refer to each
 * other.
 */
#pragma once

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/themes/OfficeThemeTextStyle.h"

namespace marlune::core {

// Paragraph and list spacing and the margins of slides. None negative.
class OfficeThemeSpacing {
 public:
  // Seven arguments of one type: a swapped pair compiles and passes the checks. The slide margins
  // run clockwise: top, right, bottom, left.
  OfficeThemeSpacing(OfficeLength paragraphBefore, OfficeLength paragraphAfter, OfficeLength listIndent,
                     OfficeLength slideMarginTop, OfficeLength slideMarginRight,
                     OfficeLength slideMarginBottom, OfficeLength slideMarginLeft);

  OfficeLength ParagraphBefore() const noexcept { return paragraphBefore_; }
  OfficeLength ParagraphAfter() const noexcept { return paragraphAfter_; }
  OfficeLength ListIndent() const noexcept { return listIndent_; }
  OfficeLength SlideMarginTop() const noexcept { return slideMarginTop_; }
  OfficeLength SlideMarginRight() const noexcept { return slideMarginRight_; }
  OfficeLength SlideMarginBottom() const noexcept { return slideMarginBottom_; }
  OfficeLength SlideMarginLeft() const noexcept { return slideMarginLeft_; }

 private:
  OfficeLength paragraphBefore_;
  OfficeLength paragraphAfter_;
  OfficeLength listIndent_;
  OfficeLength slideMarginTop_;
  OfficeLength slideMarginRight_;
  OfficeLength slideMarginBottom_;
  OfficeLength slideMarginLeft_;
};

// The page margins of new documents. None negative.
class OfficeThemePage {
 public:
  // Same clockwise order as the slide margins above; lengths given in another order would be
  // accepted silently.
  OfficeThemePage(OfficeLength marginTop, OfficeLength marginRight, OfficeLength marginBottom,
                  OfficeLength marginLeft);

  OfficeLength MarginTop() const noexcept { return marginTop_; }
  OfficeLength MarginRight() const noexcept { return marginRight_; }
  OfficeLength MarginBottom() const noexcept { return marginBottom_; }
  OfficeLength MarginLeft() const noexcept { return marginLeft_; }

 private:
  OfficeLength marginTop_;
  OfficeLength marginRight_;
  OfficeLength marginBottom_;
  OfficeLength marginLeft_;
};

// The running footer of new documents: its rule, text size and colour.
class OfficeThemeFooter {
 public:
  // Throws when fontSize is negative; color is stored as given, so a role colour is kept
  // unresolved.
  OfficeThemeFooter(OfficeThemeRule rule, OfficeLength fontSize, OfficeColor color);

  // The reference lives as long as this footer; copy the rule to keep it longer.
  const OfficeThemeRule& Rule() const noexcept { return rule_; }
  OfficeLength FontSize() const noexcept { return fontSize_; }
  const OfficeColor& Color() const noexcept { return color_; }

 private:
  OfficeThemeRule rule_;
  OfficeLength fontSize_;
  OfficeColor color_;
};

}  // namespace marlune::core
