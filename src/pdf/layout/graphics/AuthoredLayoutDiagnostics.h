#pragma once

#include <string>
#include <vector>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"

namespace marlune::pdf {

// "0.###": at most three decimals, halves away from zero, "." whatever the
// host's locale.
std::string FormatAuthoredLayoutNumber(double value);

// Records one finding about authored content the page could not show as
// authored, located at the box whose left edge is x and top edge y (PDF page
// space): "<label> on page <n> at <x>,<distance of the top from the page's
// top>" with at most three decimals, whatever the host's locale. Nothing
// when the options carry no report.
void ReportAuthoredLayoutDiagnostic(LayoutContext& context, const std::string& code, const std::string& label,
                                    const std::string& message, PdfLayoutDiagnosticKind kind, double x,
                                    double y, double width, double height);
// The same on a given page (from 1), for findings made after layout.
void ReportAuthoredLayoutDiagnostic(PdfCreateOptions& options, std::int64_t pageNumber, const std::string& code,
                                    const std::string& label, const std::string& message,
                                    PdfLayoutDiagnosticKind kind, double x, double y, double width,
                                    double height);

// The lines of a fixed text frame placed from firstTop down (each line's
// height from the list, the default beyond it).
struct FrameLines {
  const std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Heights = nullptr;
  double FirstTop = 0;
  double DefaultLineHeight = 0;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double FontSize = 0;
};

// Records the code once, at the report box, when a line holding visible
// text lies wholly below or above the frame (0.001 pt of tolerance),
// located at the report box (PDF page space, from its bottom-left corner).
// True when it recorded.
bool ReportFullyClippedFrameLine(LayoutContext& context, const std::string& code, const std::string& label,
                                 const PdfPaintBox& reportBox, double frameBottom, double frameHeight,
                                 const FrameLines& lines);

// Debug outlines (0.6 pt) of a flow object's or a canvas item's box (PDF
// page space, from its bottom-left corner), magenta and sky blue, drawn
// only when the options' debug switch for them is on.
void DrawDebugFlowObjectBox(LayoutContext& context, const PdfPaintBox& box);
void DrawDebugCanvasItemBox(LayoutContext& context, const PdfPaintBox& box);

}  // namespace marlune::pdf
