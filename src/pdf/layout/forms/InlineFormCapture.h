#pragma once

#include <memory>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/forms/InlineFormAppearance.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/options/PdfCreateOptions.h"

// The widgets of form fields that stand in a line of text. The painter
// hands over each piece of field text instead of drawing it; pieces of one
// field on one baseline grow one widget, and every widget keeps the pieces
// so that its appearance redraws exactly that text.
namespace marlune::pdf::PdfWriter {

// The widget record of the field's description over the rectangle (page
// space), with the field as its inline source.
FormFieldAnnotation CreateInlineFormAnnotation(const PdfInlineFormFieldPtr& field, double top, double right,
                                               double bottom, double left);

// Records the segment (of a run carrying a form field, painted at x on the
// baseline with the leading advance before it) on the page: it continues
// the page's last widget when that shows the same field on the same
// baseline, else it starts a new one. Pieces without width or height are
// ignored. A new widget keeps the structure index of the text it stands
// in (tagged output). The cache keeps the outline fonts measured for the
// caller.
void CaptureInlineFormText(Page& page, const RichSeg& segment, double leadingAdvance,
                           std::optional<std::int32_t> structureIndex, PdfCreateOptions& options,
                           const core::OfficeColor& color, double baseline, double x,
                           GlyphPaintFontCache& fonts);

// Encodes the segment's text once, as the line shows it: encoding records
// its glyphs with the subsets of the fonts it uses.
std::shared_ptr<const core::fonts::PdfTextShowCommand> PrepareInlineAppearanceCommand(
    const RichSeg& segment, PdfCreateOptions& options);

// Records the glyphs of both states of a check box (those present) with
// their fonts, so that either state can be drawn whatever order the
// appearances and fonts are written in.
void PrepareInlineCheckBoxGlyphUsage(const PdfInlineFormField& field, PdfCreateOptions& options);

// Records the widget of a field drawn as a glyph (a check box) whose box
// stands at x on the baseline: its rectangle is the box widened by the ink
// of its source run, and it remembers where that glyph's text starts and
// its baseline lies inside the rectangle. The glyphs of both its states are
// recorded first.
void PlaceInlineFormWidget(Page& page, const PdfInlineFormWidget& widget, PdfCreateOptions& options, double x,
                           double baseline, GlyphPaintFontCache& fonts);

// Widens the bounds by the ink of the segment painted at x on the baseline:
// its glyph outlines when its font has them, and its underline and
// strike-through.
struct InlineFormBounds {
  double Top = 0, Right = 0, Bottom = 0, Left = 0;
};
void IncludeInlineFormPaintBounds(const RichSeg& segment, InlineFormBounds& bounds, PdfCreateOptions& options,
                                  double baseline, double x, GlyphPaintFontCache& fonts);

}  // namespace marlune::pdf::PdfWriter
