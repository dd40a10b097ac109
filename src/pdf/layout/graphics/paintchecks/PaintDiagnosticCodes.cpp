#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"

namespace marlune::pdf {
namespace {

PaintDiagnosticCodes CodesOf(const std::string& content) {
  return {content + "-paint-clipped", content + "-canvas-clip-paint-clipped",
          content + "-page-bounds-paint-clipped", content + "-paint-overflow",
          content + "-paint-bounds-unmeasured"};
}

}  // namespace

const PaintDiagnosticCodes& PaintDiagnosticCodes::CanvasTextBox() {
  static const PaintDiagnosticCodes codes = CodesOf("canvas-text-box");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::FreeTextAnnotation() {
  static const PaintDiagnosticCodes codes = CodesOf("free-text-annotation");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::Paragraph() {
  static const PaintDiagnosticCodes codes = CodesOf("paragraph");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::TableCell() {
  static const PaintDiagnosticCodes codes = CodesOf("table-cell");
  return codes;
}

}  // namespace marlune::pdf
