#pragma once

#include <optional>
#include <string>

#include "core/drawing/OfficeShape.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf {

// One vector shape in the flow: a private copy of the shape and of its style
// (or none) and an optional link.
class ShapeBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Shape;

  // The link URI is checked, link contents need a link URI ("Shape link
  // contents require a link URI.") and may not be blank; a linked shape
  // without contents has the contents "Shape".
  ShapeBlock(const core::drawing::OfficeShape& shape, const PdfDrawingStylePtr& style,
             std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents);

  const core::drawing::OfficeShape& Shape() const noexcept { return shape_; }
  const PdfDrawingStylePtr& Style() const noexcept { return style_; }
  // The style's alignment, Left without a style.
  PdfAlign Align() const noexcept { return style_ ? style_->Align() : PdfAlign::Left; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }

 private:
  core::drawing::OfficeShape shape_;
  PdfDrawingStylePtr style_;
  std::optional<std::u16string> linkUri_;
  std::optional<std::u16string> linkContents_;
};

}  // namespace marlune::pdf
