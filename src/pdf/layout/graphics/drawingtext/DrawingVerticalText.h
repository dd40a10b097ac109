#pragma once

#include <optional>

#include "core/drawing/OfficeDrawingText.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Top-to-bottom text set with the font's vertical glyphs, each glyph at its
// own position down the frame's vertical centre line, the first ink at the
// frame's top. Only one centred, top-aligned line without breaks,
// decorations, script shifts, padding or slant, shaped top to bottom by the
// options' outside shaper so that the glyphs cover the whole text and at
// least one is a vertical form (substituted for vertical setting, or a
// font with vertical metrics). False, writing nothing, for any other text.
bool TryDrawNativeVerticalText(LayoutContext& context, const core::drawing::OfficeDrawingText& text,
                               double left, double top);

// The top of the glyphs' ink below the first pen position (points, y down:
// negative when the ink rises above it), from their outlines at the size;
// none without glyphs, without outlines, beyond the outline budget or when
// the outlines cannot be read.
std::optional<double> TryGetVerticalInkTop(const core::fonts::PdfGlyphRun& run, double size,
                                           const core::fonts::PdfTrueTypeFontProgram& program,
                                           const core::CancellationToken& token);

}  // namespace marlune::pdf
