#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf {

// What opening a drawing's marked content gave: whether the caller closes
// it with "EMC", and the structure number of the figure registered for it
// (tagged output only), which links over the drawing refer to.
struct DrawingMarkedContent {
  bool Opened = false;
  std::optional<std::int32_t> StructureIndex;
};

// Opens the marked content of a shape or drawing, starting the page when
// none is open: a figure with the style's alternative text, unless a
// surrounding figure already opened one; on tagged output the figure is
// registered under the current structure parent for the key, and its
// marked content carries the figure's id. Decorations are layout artifacts
// on tagged output and open nothing otherwise. Outside a surrounding
// figure the page records the style's accessibility when recordEntry is
// set.
DrawingMarkedContent AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style,
                                                     bool recordEntry, const void* key);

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
  DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style, bool recordEntry,
                            const void* key);
  ~DrawingMarkedContentScope();
  DrawingMarkedContentScope(const DrawingMarkedContentScope&) = delete;
  DrawingMarkedContentScope& operator=(const DrawingMarkedContentScope&) = delete;
  bool Opened() const noexcept { return opened_.Opened; }
  const std::optional<std::int32_t>& StructureIndex() const noexcept { return opened_.StructureIndex; }

 private:
  LayoutContext& context_;
  DrawingMarkedContent opened_;
};

// Raises a switch of the layout context while it lives when raise is set;
// the switch is put back as it was on every exit.
class RaisedContextSwitch {
 public:
  RaisedContextSwitch(LayoutContext& context, bool LayoutContext::*flag, bool raise)
      : context_(context), flag_(flag), saved_(context.*flag) {
    if (raise) context.*flag = true;
  }
  ~RaisedContextSwitch() { context_.*flag_ = saved_; }
  RaisedContextSwitch(const RaisedContextSwitch&) = delete;
  RaisedContextSwitch& operator=(const RaisedContextSwitch&) = delete;

 private:
  LayoutContext& context_;
  bool LayoutContext::*flag_;
  bool saved_;
};

// Keeps what a drawing nests from opening marked content of its own while
// it lives when suppress is set; the flag is restored also on failure.
class NestedMarkedContentScope : public RaisedContextSwitch {
 public:
  NestedMarkedContentScope(LayoutContext& context, bool suppress)
      : RaisedContextSwitch(context, &LayoutContext::suppressNestedMarkedContent, suppress) {}
};

// Sets the source structure of the drawing being painted aside while it
// lives: what is painted meanwhile (a pattern tile, a captured picture, a
// canvas drawing) is not tagged element by element. Put back on every exit.
class SourceStructureMapScope {
 public:
  explicit SourceStructureMapScope(LayoutContext& context)
      : context_(context), saved_(std::exchange(context.drawingStructureMap, nullptr)) {}
  ~SourceStructureMapScope() { context_.drawingStructureMap = std::move(saved_); }
  SourceStructureMapScope(const SourceStructureMapScope&) = delete;
  SourceStructureMapScope& operator=(const SourceStructureMapScope&) = delete;

 private:
  LayoutContext& context_;
  std::shared_ptr<const PdfWriter::DrawingStructureMap> saved_;
};

}  // namespace marlune::pdf
