#pragma once

#include <string>

namespace marlune::pdf {

// The codes one kind of painted content records its paint findings under:
// cut by its text frame or clip, by an enclosing canvas path, by the page;
// painted outside a frame that does not clip; not measurable.
struct PaintDiagnosticCodes {
  std::string PaintClipped;
  std::string CanvasClipPaintClipped;
  std::string PageBoundsPaintClipped;
  std::string PaintOverflow;
  std::string PaintBoundsUnmeasured;

  static const PaintDiagnosticCodes& CanvasTextBox();
  static const PaintDiagnosticCodes& FreeTextAnnotation();
  static const PaintDiagnosticCodes& Paragraph();
  static const PaintDiagnosticCodes& TableCell();
};

}  // namespace marlune::pdf
