#pragma once

#include <memory>
#include <optional>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfPanelBorder.h"

namespace marlune::pdf {

class PdfCanvasBlock;

// The style of a panel drawn around a flow of blocks: background, borders
// (a uniform one of BorderWidth in BorderColor, per-side borders replacing
// it), paddings, spacing around the panel, its width and alignment, and its
// keep rules. Setters refuse bad values with an ArgumentError naming the
// property; Clone copies every field and clones every border.
//
// A panel that continues over frames is painted as fragments. With
// PadFragments every fragment has its top and bottom padding and all four
// edges; without it a continuation has neither top padding nor top edge and
// a continued fragment neither bottom padding nor bottom edge.
class PdfPanelStyle {
 public:
  PdfPanelBorderPtr TopBorder, RightBorder, BottomBorder, LeftBorder;
  // Replaces TopBorder on a fragment that starts at the top of its frame,
  // when PageStartTopPadding is set.
  PdfPanelBorderPtr PageStartTopBorder;
  std::optional<core::OfficeColor> Background;
  // The colour of the uniform border.
  std::optional<core::OfficeColor> BorderColor;
  // Pictures and shapes anchored to the panel's paragraph, painted with the
  // panel where it lands; shared, never changed in place.
  std::shared_ptr<const PdfCanvasBlock> AnchoredCanvas;

  // The spacing after is the smaller of SpacingAfter and the room the
  // layout offers.
  bool LimitSpacingAfter = false;
  // SpacingBefore applies also where the layout drops top spacing on the
  // first page of a section.
  bool ForceSpacingBefore = false;
  // The bottom padding is consumed in full when the panel closes, even when
  // it does not fit below the last content.
  bool SkipClosingAdvance = false;
  bool PadFragments = true;
  bool KeepTogether = false;
  bool KeepWithNext = false;
  // The bottom border may be handed over to a following panel that starts
  // with a page-start top padding (a joined border group).
  bool SharesSeparatorWithNext = false;
  // Content shorter than MinimumContentHeight sits at the bottom of it
  // (the filler goes above the content) instead of at the top.
  bool AnchorContentToBottom = false;

  // Start is stored as Left, End as Right; Justify is refused.
  PdfAlign Align() const noexcept { return align_; }
  void SetAlign(PdfAlign value);

  double MinimumContentHeight() const noexcept { return minimumContentHeight_; }
  void SetMinimumContentHeight(double points);
  // A panel of a fixed size keeps its content to this height (points): what
  // lies below the last block, or the last whole line, that fits is cut off.
  // None lets the panel grow with its content.
  const std::optional<double>& MaximumContentHeight() const noexcept { return maximumContentHeight_; }
  void SetMaximumContentHeight(std::optional<double> points);
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  void SetBorderWidth(core::OfficeLength value);
  core::OfficeLength CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(core::OfficeLength value);
  core::OfficeLength PaddingY() const noexcept { return paddingY_; }
  void SetPaddingY(core::OfficeLength value);
  core::OfficeLength PaddingX() const noexcept { return paddingX_; }
  void SetPaddingX(core::OfficeLength value);
  core::OfficeLength FragmentBottomInset() const noexcept { return fragmentBottomInset_; }
  void SetFragmentBottomInset(core::OfficeLength value);
  const std::optional<core::OfficeLength>& MaxWidth() const noexcept { return maxWidth_; }
  void SetMaxWidth(const std::optional<core::OfficeLength>& value);
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  core::OfficeLength SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(core::OfficeLength value);
  core::OfficeLength LeftIndent() const noexcept { return leftIndent_; }
  void SetLeftIndent(core::OfficeLength value) noexcept { leftIndent_ = value; }
  core::OfficeLength RightIndent() const noexcept { return rightIndent_; }
  void SetRightIndent(core::OfficeLength value) noexcept { rightIndent_ = value; }

  // Padding overrides in points; negative or not finite values are refused.
  const std::optional<double>& TopPaddingOverride() const noexcept { return topPaddingOverride_; }
  void SetTopPaddingOverride(std::optional<double> points);
  const std::optional<double>& ContinuationTopPadding() const noexcept { return continuationTopPadding_; }
  void SetContinuationTopPadding(std::optional<double> points);
  const std::optional<double>& PageStartTopPadding() const noexcept { return pageStartTopPadding_; }
  void SetPageStartTopPadding(std::optional<double> points);
  const std::optional<double>& BottomPaddingOverride() const noexcept { return bottomPaddingOverride_; }
  void SetBottomPaddingOverride(std::optional<double> points);

  // Derived values, in points.
  double TopPadding() const noexcept;
  double BottomPadding() const noexcept;
  bool HasSideBorders() const noexcept { return TopBorder || RightBorder || BottomBorder || LeftBorder; }
  double GetFragmentTopPadding(bool continuation) const noexcept;
  double GetFragmentBottomPadding(bool continues) const noexcept;
  // The bottom padding each fragment keeps free above its frame's bottom.
  double FragmentPaddingReservation() const noexcept;
  double FullFragmentPaddingReservation() const noexcept;
  double InitialFragmentImageReservation() const noexcept;
  double GetActiveFragmentImageReservation(bool continuation) const noexcept;
  // The bottom padding not reserved on the fragments, consumed when a panel
  // that neither pads its fragments nor skips the closing advance closes.
  double UnreservedClosingPadding() const noexcept;
  // Such a panel must close in full below its last content.
  bool RequiresFullClosingAdvance() const noexcept { return !PadFragments && !SkipClosingAdvance; }

  // The style of a fragment that starts at the top of its frame: with a
  // PageStartTopPadding a copy whose top padding and top border are the
  // page-start ones; otherwise null (the style applies unchanged).
  std::shared_ptr<PdfPanelStyle> ForFrameStart() const;

  std::shared_ptr<PdfPanelStyle> Clone() const;

 private:
  PdfAlign align_ = PdfAlign::Left;
  double minimumContentHeight_ = 0;
  std::optional<double> maximumContentHeight_;
  core::OfficeLength borderWidth_{core::OfficeLength::kEmuPerHalfPoint};
  core::OfficeLength cornerRadius_;
  core::OfficeLength paddingY_{6 * core::OfficeLength::kEmuPerPoint};
  core::OfficeLength paddingX_{6 * core::OfficeLength::kEmuPerPoint};
  core::OfficeLength fragmentBottomInset_;
  std::optional<core::OfficeLength> maxWidth_;
  core::OfficeLength spacingBefore_;
  core::OfficeLength spacingAfter_{6 * core::OfficeLength::kEmuPerPoint};
  core::OfficeLength leftIndent_;
  core::OfficeLength rightIndent_;
  std::optional<double> topPaddingOverride_;
  std::optional<double> continuationTopPadding_;
  std::optional<double> pageStartTopPadding_;
  std::optional<double> bottomPaddingOverride_;
};

using PdfPanelStylePtr = std::shared_ptr<PdfPanelStyle>;

}  // namespace marlune::pdf
