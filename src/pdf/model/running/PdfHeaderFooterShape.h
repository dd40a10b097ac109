#pragma once

#include <memory>

#include "core/drawing/OfficeShape.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {

// A shape of a simple header or footer: its block, built once, holds a copy
// of the shape and a style with the zone (Left, Center or Right) as its
// alignment and no spacing. The shape is checked as any block shape is.
class PdfHeaderFooterShape {
 public:
  PdfHeaderFooterShape(const core::drawing::OfficeShape& shape, PdfAlign alignment);

  const ShapeBlock& Block() const noexcept { return *block_; }
  const core::drawing::OfficeShape& Shape() const noexcept { return block_->Shape(); }
  PdfAlign Alignment() const noexcept { return block_->Align(); }

 private:
  std::shared_ptr<const ShapeBlock> block_;
};

}  // namespace marlune::pdf
