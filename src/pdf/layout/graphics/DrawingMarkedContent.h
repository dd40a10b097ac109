#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/PdfDrawingStyle.h"

namespace marlune::pdf {

// Opens the marked content of a shape or drawing, starting the page when
// none is open: a figure with the style's alternative text, unless a
// surrounding figure already opened one. Decorations open nothing, since the
// output is untagged. True when the caller must close it with "EMC".
bool AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style);

// Closes what AppendDrawingMarkedContentBegin opened, also when painting
// fails on the way.
class DrawingMarkedContentScope {
 public:
  DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style);
  ~DrawingMarkedContentScope();
  DrawingMarkedContentScope(const DrawingMarkedContentScope&) = delete;
  DrawingMarkedContentScope& operator=(const DrawingMarkedContentScope&) = delete;
  bool Opened() const noexcept { return opened_; }

 private:
  LayoutContext& context_;
  bool opened_;
};

}  // namespace marlune::pdf
