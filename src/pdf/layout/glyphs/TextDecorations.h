#pragma once

#include <functional>
#include <string>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// An underline or strike-through line under or through a piece of text.
// Style: 0 none, 1 single, 2 double, 3 dotted, 4 dashed, 5 wavy, 6 words
// (drawn as single lines).
struct TextDecoration {
  double X1 = 0, X2 = 0, Y = 0;
  int Style = 0;
  core::OfficeColor Color;
};

// Strokes one decoration line of the thickness: nothing for style 0 or an
// empty extent; a double line as two single lines; a wavy line of more than
// 65,536 steps is a NotSupportedError.
void AppendPageTextDecorationLine(std::string& content, const TextDecoration& line, double thickness);

// Calls visit(start, end) for each run of non-white-space characters of the
// segment's text, with advances from the segment start. A command with
// shaped glyphs or justification is walked glyph by glyph, so the spans
// fall where its glyphs are painted; otherwise the words (soft hyphens left
// out) are measured in the segment's own formatting.
void VisitRichWordDecorationAdvances(const RichSeg& segment, const core::fonts::PdfTextShowCommand& command,
                                     PdfCreateOptions* options,
                                     const std::function<void(double start, double end)>& visit);

}  // namespace marlune::pdf
