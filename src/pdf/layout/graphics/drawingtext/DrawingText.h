#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/drawing/OfficeDrawingText.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "pdf/layout/graphics/drawingtext/DrawingTextMetricsState.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// A text element of a scene whose left edge stands at page x `left` and
// whose top edge at page y `top`, as real PDF text. Unwrapped, unpadded,
// top-aligned text is set line by line at its positions; a text that must
// be laid out in its frame (wrapping, stacking, padding, another vertical
// alignment) becomes one rich run in that frame. Text with glyphs shaped
// beforehand is painted as those glyphs. Affine positioned glyphs are a
// NotSupportedError before anything is written.
void DrawDrawingTextAt(LayoutContext& context, const core::drawing::OfficeDrawingText& text, double left,
                       double top, DrawingTextMetricsState& state);

// The lines of the text, one text object each: the first baseline one font
// size (unscaled) plus the baseline offset below the frame's top, the next
// ones a line height lower (1.2 × the font size without one). Each line is
// aligned in the frame by its measured width, or by the element's advance
// width when the text is one line and has one. A turned or flipped frame is
// painted under its transform about the frame's rotation centre.
void DrawDrawingPositionedText(LayoutContext& context, const core::drawing::OfficeDrawingText& text,
                               double left, double top, DrawingTextMetricsState& state);

// Where a positioned line is written and what it is clipped to (page
// points, PDF y upwards).
struct DrawingPositionedLine {
  double BoxLeft = 0;
  double BoxBottom = 0;
  double BoxWidth = 0;
  double BoxHeight = 0;
  // The width the line must take: a line the writer sets wider or narrower
  // is scaled horizontally about its left edge to it.
  double TargetWidth = 0;
  double Baseline = 0;
  double LineLeft = 0;
  bool ClipToBox = true;
};

// One run as a line of real text: translucent text through a fill
// graphics state, or, where the face is emboldened by the writer, as a
// translucent group so that the doubled outline does not darken; the
// decorations in the decoration colour (else the text colour). Glyphs the
// layout prepared for exactly the run's text are written as prepared, in
// the embedded font they were shaped with; a run the writer splits over
// fonts, or without that font, is an InvalidOperationError.
void WriteDrawingPositionedRun(LayoutContext& context, const PdfTextRunPtr& run,
                               const core::text::OfficePreparedTextShaping::Prepared& prepared,
                               const std::optional<core::OfficeColor>& decorationColor,
                               const std::optional<core::OfficeColor>& textColor,
                               const DrawingPositionedLine& line);

// The text elements (grapheme clusters) one per line, carriage returns
// dropped and line feeds kept.
std::u16string StackTextElements(std::u16string_view text);

// The standard face of a drawing text family: the regular face of a
// standard family it names, Helvetica for any other named family, the
// regular face of the options' default font for a blank one.
PdfStandardFont ResolveDrawingTextFont(const PdfCreateOptions& options, std::u16string_view family);

}  // namespace marlune::pdf
