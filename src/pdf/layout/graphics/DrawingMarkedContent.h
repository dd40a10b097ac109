#pragma once

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf {

// Opens the marked content of a shape or drawing, starting the page when
// none is open: a figure with the style's alternative text, unless a
// surrounding figure already opened one. Decorations open nothing, since the
// output is untagged. Outside a surrounding figure the page records the
// style's accessibility when recordEntry is set. True when the caller must
// close it with "EMC".
bool AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style, bool recordEntry);

// Whether the drawing's pictures speak for it, so that it records no entry
// of its own: never for a decorative style, one with its own text or an
// empty drawing; otherwise every element must be a picture with
// alternative text or a group whose drawing passes the same test.
bool ChildImagesOwnDrawingAccessibility(const core::drawing::OfficeDrawing& drawing,
                                        const PdfDrawingStyle& style);

// Closes what AppendDrawingMarkedContentBegin opened, also when painting
// fails on the way.
class DrawingMarkedContentScope {
 public:
  DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style, bool recordEntry);
  ~DrawingMarkedContentScope();
  DrawingMarkedContentScope(const DrawingMarkedContentScope&) = delete;
  DrawingMarkedContentScope& operator=(const DrawingMarkedContentScope&) = delete;
  bool Opened() const noexcept { return opened_; }

 private:
  LayoutContext& context_;
  bool opened_;
};

// Keeps what a drawing nests from opening marked content of its own while
// it lives when suppress is set; the flag is restored also on failure.
class NestedMarkedContentScope {
 public:
  NestedMarkedContentScope(LayoutContext& context, bool suppress)
      : context_(context), saved_(context.suppressNestedMarkedContent) {
    if (suppress) context.suppressNestedMarkedContent = true;
  }
  ~NestedMarkedContentScope() { context_.suppressNestedMarkedContent = saved_; }
  NestedMarkedContentScope(const NestedMarkedContentScope&) = delete;
  NestedMarkedContentScope& operator=(const NestedMarkedContentScope&) = delete;

 private:
  LayoutContext& context_;
  bool saved_;
};

}  // namespace marlune::pdf
