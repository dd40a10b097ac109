#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf {

// A whole drawing scene in the flow: its own copy of the scene (or the one
// the caller handed over), a private copy of its style (or none) and an
// optional link.
class DrawingBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Drawing;

  // The link URI is checked, link contents need a link URI ("Drawing link
  // contents require a link URI.") and may not be blank; a linked drawing
  // without contents has the contents "Drawing".
  DrawingBlock(const core::drawing::OfficeDrawing& drawing, const PdfDrawingStylePtr& style,
               std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents);
  DrawingBlock(std::unique_ptr<core::drawing::OfficeDrawing> drawing, const PdfDrawingStylePtr& style,
               std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents);

  const core::drawing::OfficeDrawing& Drawing() const noexcept { return *drawing_; }
  const PdfDrawingStylePtr& Style() const noexcept { return style_; }
  PdfAlign Align() const noexcept { return style_ ? style_->Align() : PdfAlign::Left; }
  const std::optional<std::u16string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::u16string>& LinkContents() const noexcept { return linkContents_; }

 private:
  std::shared_ptr<const core::drawing::OfficeDrawing> drawing_;
  PdfDrawingStylePtr style_;
  std::optional<std::u16string> linkUri_;
  std::optional<std::u16string> linkContents_;
};

}  // namespace marlune::pdf
