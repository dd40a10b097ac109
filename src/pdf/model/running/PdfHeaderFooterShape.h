#pragma once

#include <memory>
#include <optional>

#include "core/drawing/OfficeShape.h"
#include "core/office/OfficePoint.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {

// A shape of a simple header or footer: its block, built once, holds a copy
// of the shape and a style with the zone (Left, Center or Right) as its
// alignment and no spacing. The shape is checked as any block shape is.
// With a page position (the top-left corner of its box, in points from the
// page's top-left) it stands there on every page instead of beside its
// zone's text; a position that is not finite is an ArgumentOutOfRangeError
// "pagePosition".
class PdfHeaderFooterShape {
 public:
  PdfHeaderFooterShape(const core::drawing::OfficeShape& shape, PdfAlign alignment,
                       std::optional<core::OfficePoint> pagePosition = std::nullopt);

  const ShapeBlock& Block() const noexcept { return *block_; }
  const core::drawing::OfficeShape& Shape() const noexcept { return block_->Shape(); }
  PdfAlign Alignment() const noexcept { return block_->Align(); }
  const std::optional<core::OfficePoint>& PagePosition() const noexcept { return pagePosition_; }

 private:
  std::shared_ptr<const ShapeBlock> block_;
  std::optional<core::OfficePoint> pagePosition_;
};

}  // namespace marlune::pdf
