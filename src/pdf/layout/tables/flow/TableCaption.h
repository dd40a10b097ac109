#pragma once

#include <string_view>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// A table's caption: one run of its text in the regular face of the
// options' default font, wrapped at the table width with lines 1.25 times
// the caption font size (the style's, else the body font size).
struct TableCaption {
  PdfRunList Runs;
  RichWrapResult Wrapped;
  double FontSize = 0;
  double Height = 0;

  // The caption with the space after it; 0 without lines.
  double Block(const PdfTableStyle& style) const;
  double LineHeight() const noexcept { return 1.25 * FontSize; }
};

// None (no runs) when the caption is absent or blank.
TableCaption WrapTableCaption(LayoutContext& context, const PdfTableStyle& style, double bodyFontSize,
                              double tableWidth);

}  // namespace marlune::pdf
