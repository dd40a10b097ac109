/*
 * Appends the PDF operators for straight rules and for filled or stroked rectangles to the
 * caller's content buffer. The line functions all reduce to one helper that takes a segment and an
 * optional dash, while the two rectangle functions write the same bracket themselves. That bracket
 * is ordered: artifact marker, saved state, paint settings, path, paint operator, restored state,
 * end marker. Nothing is kept between calls, so the buffer is the only thing they share.
 */
#include "pdf/layout/graphics/borders/RulesAndRows.h"

#include <optional>

#include "pdf/layout/graphics/shapes/StrokeDash.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

// A stroked line from (x1, y1) to (x2, y2), dashed when a style is given.
void StrokeLine(std::string& content, std::optional<core::OfficeStrokeDashStyle> dash, bool artifact,
                const PdfLineSegment& line, double lineWidth, const core::OfficeColor& color) {
  if (artifact) content.append(kLayoutArtifactBegin);
  ContentStreamBuilder builder(content);
  // Colour, width and dash belong to the graphics state, so they are set after the save; otherwise
  // they would leak into whatever is painted next.
  builder.SaveState().StrokeColor(color).LineWidth(lineWidth);
  // Without a style no dash operator is written, and the line takes the dash already in force in
  // the content.
  if (dash) ApplyStrokeDashStyle(builder, *dash, false, lineWidth);
  builder.MoveTo(line.X1, line.Y1).LineTo(line.X2, line.Y2).StrokePath();
  builder.RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

PdfLineSegment Segment(const PdfHorizontalRule& rule) {
  return {rule.X1, rule.Y, rule.X2, rule.Y};
}

PdfLineSegment Segment(const PdfVerticalRule& rule) {
  return {rule.X, rule.Y1, rule.X, rule.Y2};
}

}  // namespace

void DrawHLine(std::string& content, bool artifact, const PdfHorizontalRule& rule, double lineWidth,
               const core::OfficeColor& color) {
  StrokeLine(content, std::nullopt, artifact, Segment(rule), lineWidth, color);
}

void DrawVLine(std::string& content, bool artifact, const PdfVerticalRule& rule, double lineWidth,
               const core::OfficeColor& color) {
  StrokeLine(content, std::nullopt, artifact, Segment(rule), lineWidth, color);
}

void DrawStyledHLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                     const PdfHorizontalRule& rule, double lineWidth, const core::OfficeColor& color) {
  StrokeLine(content, dash, artifact, Segment(rule), lineWidth, color);
}

void DrawStyledVLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                     const PdfVerticalRule& rule, double lineWidth, const core::OfficeColor& color) {
  StrokeLine(content, dash, artifact, Segment(rule), lineWidth, color);
}

void DrawStyledLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                    const PdfLineSegment& line, double lineWidth, const core::OfficeColor& color) {
  StrokeLine(content, dash, artifact, line, lineWidth, color);
}

void DrawRowFill(std::string& content, bool artifact, const PdfPaintBox& box,
                 const core::OfficeColor& color) {
  if (artifact) content.append(kLayoutArtifactBegin);
  ContentStreamBuilder builder(content);
  builder.SaveState().FillColor(color).Rectangle(box.X, box.Y, box.Width, box.Height).FillPath();
  builder.RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

void DrawRowRect(std::string& content, bool artifact, const PdfPaintBox& box, double lineWidth,
                 const core::OfficeColor& color) {
  if (artifact) content.append(kLayoutArtifactBegin);
  ContentStreamBuilder builder(content);
  builder.SaveState().StrokeColor(color).LineWidth(lineWidth);
  // PDF centres a stroke on its path, so half the width lies outside the box: a 2 point stroke on
  // a box from 0 to 100 paints from -1 to 101.
  builder.Rectangle(box.X, box.Y, box.Width, box.Height).StrokePath();
  builder.RestoreState();
  if (artifact) content.append(kLayoutArtifactEnd);
}

}  // namespace marlune::pdf
