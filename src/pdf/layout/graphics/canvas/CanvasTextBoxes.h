#pragma once

#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeShape.h"
#include "pdf/layout/graphics/canvas/CanvasTextBoxMeasurement.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/model/canvas/PdfCanvasTextBoxStyle.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// Text boxes of a page canvas: wrapped text inside the paddings of a box,
// over an optional background and border. Measuring and painting wrap the
// text the same way, so a measured box paints as measured. Sizes in points.

// The text of a box wrapped to the width inside its paddings.
struct PreparedCanvasTextBoxText {
  double FontSize = 0;
  double LineHeight = 0;
  double TextWidth = 0;
  double ContentHeight = 0;
  std::vector<RichLine> Lines;
  std::vector<double> LineHeights;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
};

// The style's size (else the options' default size), its line height (else
// 1.2 × the size) and the regular face of its font (else of the options'
// default font), tab stops every 36 pt.
PreparedCanvasTextBoxText PrepareCanvasTextBoxText(const PdfRunList& runs,
                                                   const core::CancellationToken& cancellation,
                                                   PdfCreateOptions& options,
                                                   const PdfCanvasTextBoxStyle& style, double boxWidth);

// None when the box cannot be measured: sizes not finite, no room inside
// the paddings, text the face cannot write, or results that are not finite.
std::optional<CanvasTextBoxMeasurement> MeasureCanvasTextBox(const PdfRunList& runs,
                                                             const PdfCanvasTextBoxStyle& style, double width,
                                                             double height, PdfCreateOptions& options);

// Neither NaN nor infinite: a size or result a measurement can rest on.
bool IsFiniteCanvasMeasurement(double value) noexcept;

// Where the text starts below the top of the text area: nothing for Top,
// half the free height for Middle, all of it for Bottom (never below 0).
double GetCanvasTextBoxVerticalOffset(PdfVerticalAlign align, double contentHeight, double availableHeight);

// The box's background and border as one shape of the box's size (rounded
// by the corner radius), or none when the style paints neither.
std::optional<core::drawing::OfficeShape> CreateCanvasTextBoxShape(const PdfCanvasTextBoxStyle& style,
                                                                   double width, double height);

// Paints the item with its box's top-left corner at (x, y) (points from the
// page's top-left corner, y down): shape, then the text clipped to its
// area, all turned about the box's centre. Text taller than its area is
// cut there and reported ("canvas-text-box-content-clipped", and to the
// item's callback).
void RenderCanvasTextBox(LayoutContext& context, const PdfCanvasTextBoxItem& item, double x, double y);

}  // namespace marlune::pdf
