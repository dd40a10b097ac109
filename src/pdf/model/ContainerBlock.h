#pragma once

#include "pdf/model/IPdfBlock.h"
#include "pdf/model/PdfPanelStyle.h"

namespace marlune::pdf {

// A panel around child blocks: its style draws the background, borders and
// paddings the layout keeps around the children across frames.
class ContainerBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Container;

  // Null blocks are an ArgumentNullError ("blocks"); the list is copied.
  // Without a style the block gets a default one, and with the switch it
  // asks the layout for the options' default panel style instead.
  ContainerBlock(const PdfBlockList* blocks, bool useDefaultPanelStyle, const PdfPanelStylePtr& style);

  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const PdfPanelStylePtr& Style() const noexcept { return style_; }
  bool UsesDefaultPanelStyle() const noexcept { return usesDefaultPanelStyle_; }

 private:
  PdfBlockList blocks_;
  PdfPanelStylePtr style_;
  bool usesDefaultPanelStyle_ = false;
};

}  // namespace marlune::pdf
