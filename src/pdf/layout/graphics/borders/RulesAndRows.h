#pragma once

#include <string>

#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/graphics/shapes/PaintGeometry.h"

namespace marlune::pdf {

// The rules and row rectangles of tables, panels and separators. Each
// appends to the content buffer inside its own saved graphics state and,
// when artifact is set, between the layout artifact markers.

inline constexpr const char* kLayoutArtifactBegin = "/Artifact << /Type /Layout >> BDC\n";
inline constexpr const char* kLayoutArtifactEnd = "EMC\n";

// Solid rules.
void DrawHLine(std::string& content, bool artifact, const PdfHorizontalRule& rule, double lineWidth,
               const core::OfficeColor& color);
void DrawVLine(std::string& content, bool artifact, const PdfVerticalRule& rule, double lineWidth,
               const core::OfficeColor& color);

// Rules with a preset dash (and the round cap a dotted style forces).
void DrawStyledHLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                     const PdfHorizontalRule& rule, double lineWidth, const core::OfficeColor& color);
void DrawStyledVLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                     const PdfVerticalRule& rule, double lineWidth, const core::OfficeColor& color);
void DrawStyledLine(std::string& content, core::OfficeStrokeDashStyle dash, bool artifact,
                    const PdfLineSegment& line, double lineWidth, const core::OfficeColor& color);

// A filled and a stroked rectangle.
void DrawRowFill(std::string& content, bool artifact, const PdfPaintBox& box, const core::OfficeColor& color);
void DrawRowRect(std::string& content, bool artifact, const PdfPaintBox& box, double lineWidth,
                 const core::OfficeColor& color);

}  // namespace marlune::pdf
