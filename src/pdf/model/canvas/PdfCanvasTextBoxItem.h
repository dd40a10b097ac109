#pragma once

#include <functional>
#include <memory>

#include "pdf/model/canvas/PdfCanvasItem.h"
#include "pdf/model/canvas/PdfCanvasTextBoxStyle.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// Called with a ClippedContent diagnostic when a text box's wrapped text is
// taller than its text area.
using PdfCanvasClippedContentCallback = std::function<void(const PdfLayoutDiagnostic&)>;

// Wrapped text inside the paddings of a box whose top-left corner stands at
// (X, Y), over the style's background and border, turned by the rotation
// (degrees) about the box's centre. Text that does not fit is clipped.
class PdfCanvasTextBoxItem final : public PdfCanvasItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::TextBox;
  // The runs with the style's defaults applied already, at least one.
  PdfCanvasTextBoxItem(double x, double y, double width, double height, double rotationAngle, PdfRunList runs,
                       PdfCanvasTextBoxStylePtr style,
                       PdfCanvasClippedContentCallback clippedContentCallback);
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double RotationAngle() const noexcept { return rotationAngle_; }
  const PdfRunList& Runs() const noexcept { return runs_; }
  const PdfCanvasTextBoxStyle& Style() const noexcept { return *style_; }
  const PdfCanvasClippedContentCallback& ClippedContentCallback() const noexcept {
    return clippedContentCallback_;
  }

 private:
  double width_;
  double height_;
  double rotationAngle_;
  PdfRunList runs_;
  PdfCanvasTextBoxStylePtr style_;
  PdfCanvasClippedContentCallback clippedContentCallback_;
};

}  // namespace marlune::pdf
