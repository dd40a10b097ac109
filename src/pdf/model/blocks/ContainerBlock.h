#pragma once

#include <memory>
#include <vector>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {

class PdfTableStyle;
class TableBlock;

// A panel around child blocks: its style draws the background, borders and
// paddings the layout keeps around the children across frames.
class ContainerBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Container;

  // Null blocks are an ArgumentNullError ("blocks"); the list is copied.
  // Without a style the block gets a default one, and with the switch it
  // asks the layout for the options' default panel style instead.
  ContainerBlock(const PdfBlockList* blocks, bool useDefaultPanelStyle, const PdfPanelStylePtr& style);
  // A table in flow with a border frame: the frame becomes the panel (fill,
  // paddings from the frame's padding, inset and border thicknesses, or from
  // the rows' measured border outsets) around a copy of the table without
  // frame, indents, spacing or keeps, which takes them over. A table
  // without a styled frame is an ArgumentError ("table").
  explicit ContainerBlock(const TableBlock& table);

  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const PdfPanelStylePtr& Style() const noexcept { return style_; }
  bool UsesDefaultPanelStyle() const noexcept { return usesDefaultPanelStyle_; }

  // The wrapped table and its frame (points); null and 0 for a panel.
  const std::shared_ptr<const TableBlock>& Table() const noexcept { return table_; }
  // The wrapped table's style as given, whose width fractions are of the
  // room beside the frame's paddings. The wrapped table itself has them
  // made whole, so that it fills the frame its fractions resolve once.
  const std::shared_ptr<const PdfTableStyle>& FrameWidthStyle() const noexcept { return frameWidthStyle_; }
  const PdfCellBorderPtr& FrameBorder() const noexcept { return frameBorder_; }
  double LeftIndent() const noexcept { return leftIndent_; }
  double HorizontalOffset() const noexcept { return horizontalOffset_; }
  double FrameInsetX() const noexcept { return frameInsetX_; }
  // How far the frame's bottom lies below the table's last row.
  double FrameBottomInset() const noexcept { return frameBottomInset_; }
  // The measured top border outset of each row, when the frame pads by them.
  const std::vector<double>& FrameOutsets() const noexcept { return frameOutsets_; }

 private:
  PdfBlockList blocks_;
  PdfPanelStylePtr style_;
  bool usesDefaultPanelStyle_ = false;
  std::shared_ptr<const TableBlock> table_;
  std::shared_ptr<const PdfTableStyle> frameWidthStyle_;
  PdfCellBorderPtr frameBorder_;
  double leftIndent_ = 0;
  double horizontalOffset_ = 0;
  double frameInsetX_ = 0;
  double frameBottomInset_ = 0;
  std::vector<double> frameOutsets_;
};

}  // namespace marlune::pdf
