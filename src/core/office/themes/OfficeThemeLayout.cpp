/*
 * Constructs the spacing, page margin and footer parts of a theme, passing each length through the
 * same non-negative check before it is stored. A failed check throws out of the constructor, so no
 * object with a negative length comes to exist, and the accessors can return the members without
 * testing them.
 */
#include "core/office/themes/OfficeThemeLayout.h"

#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

using Values = OfficeThemeValues;

// Members initialise in declaration order, so with several negative lengths the error names the
// first: paragraphAfter before listIndent. Zero passes.
OfficeThemeSpacing::OfficeThemeSpacing(OfficeLength paragraphBefore, OfficeLength paragraphAfter,
                                       OfficeLength listIndent, OfficeLength slideMarginTop,
                                       OfficeLength slideMarginRight, OfficeLength slideMarginBottom,
                                       OfficeLength slideMarginLeft)
    : paragraphBefore_(Values::NonNegative(paragraphBefore, "paragraphBefore")),
      paragraphAfter_(Values::NonNegative(paragraphAfter, "paragraphAfter")),
      listIndent_(Values::NonNegative(listIndent, "listIndent")),
      slideMarginTop_(Values::NonNegative(slideMarginTop, "slideMarginTop")),
      slideMarginRight_(Values::NonNegative(slideMarginRight, "slideMarginRight")),
      slideMarginBottom_(Values::NonNegative(slideMarginBottom, "slideMarginBottom")),
      slideMarginLeft_(Values::NonNegative(slideMarginLeft, "slideMarginLeft")) {}

OfficeThemePage::OfficeThemePage(OfficeLength marginTop, OfficeLength marginRight, OfficeLength marginBottom,
                                 OfficeLength marginLeft)
    : marginTop_(Values::NonNegative(marginTop, "marginTop")),
      marginRight_(Values::NonNegative(marginRight, "marginRight")),
      marginBottom_(Values::NonNegative(marginBottom, "marginBottom")),
      marginLeft_(Values::NonNegative(marginLeft, "marginLeft")) {}

// The rule checked its own width when it was built, so only the font size is tested here.
OfficeThemeFooter::OfficeThemeFooter(OfficeThemeRule rule, OfficeLength fontSize, OfficeColor color)
    : rule_(std::move(rule)), fontSize_(Values::NonNegative(fontSize, "fontSize")), color_(color) {}

}  // namespace marlune::core
