#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

class PdfCanvasBlock;

// What shapes a paragraph as a whole. Setters check before they store; Clone
// copies through them and shares the line spacing and the anchored canvas.
class PdfParagraphStyle {
 public:
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(const std::optional<core::OfficeLength>& value);
  const std::shared_ptr<const PdfLineSpacing>& LineSpacing() const noexcept { return lineSpacing_; }
  void SetLineSpacing(std::shared_ptr<const PdfLineSpacing> value) { lineSpacing_ = std::move(value); }
  const std::optional<double>& LineHeight() const noexcept { return lineHeight_; }
  void SetLineHeight(const std::optional<double>& value);
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  // Unset differs from 0: the layout fills an unset value from its defaults.
  const std::optional<core::OfficeLength>& SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(const std::optional<core::OfficeLength>& value);
  core::OfficeLength LeftIndent() const noexcept { return leftIndent_; }
  void SetLeftIndent(core::OfficeLength value) noexcept { leftIndent_ = value; }
  core::OfficeLength RightIndent() const noexcept { return rightIndent_; }
  void SetRightIndent(core::OfficeLength value) noexcept { rightIndent_ = value; }
  // Negative for a hanging indent.
  core::OfficeLength FirstLineIndent() const noexcept { return firstLineIndent_; }
  void SetFirstLineIndent(core::OfficeLength value) noexcept { firstLineIndent_ = value; }
  const std::optional<core::OfficeLength>& DefaultTabStopWidth() const noexcept {
    return defaultTabStopWidth_;
  }
  void SetDefaultTabStopWidth(const std::optional<core::OfficeLength>& value);
  std::vector<PdfTabStop>& TabStops() noexcept { return tabStops_; }
  const std::vector<PdfTabStop>& TabStops() const noexcept { return tabStops_; }
  const std::optional<PdfTextWhitespaceMode>& TextWhitespaceMode() const noexcept {
    return textWhitespaceMode_;
  }
  void SetTextWhitespaceMode(const std::optional<PdfTextWhitespaceMode>& value);
  PdfJustificationMode JustificationMode() const noexcept { return justificationMode_; }
  void SetJustificationMode(PdfJustificationMode value);
  bool UseWordJustificationSpacing() const noexcept { return useWordJustificationSpacing_; }
  void SetUseWordJustificationSpacing(bool value) noexcept { useWordJustificationSpacing_ = value; }
  bool JustifyLinesEndingInLineBreak() const noexcept { return justifyLinesEndingInLineBreak_; }
  void SetJustifyLinesEndingInLineBreak(bool value) noexcept { justifyLinesEndingInLineBreak_ = value; }
  bool JustifyLastLine() const noexcept { return justifyLastLine_; }
  void SetJustifyLastLine(bool value) noexcept { justifyLastLine_ = value; }
  bool KeepTogether() const noexcept { return keepTogether_; }
  void SetKeepTogether(bool value) noexcept { keepTogether_ = value; }
  bool KeepWithNext() const noexcept { return keepWithNext_; }
  // Keeps the spacing before at the top of its section's first page, where
  // a frame top would otherwise drop it.
  bool KeepSpacingBeforeAtTop() const noexcept { return keepSpacingBeforeAtTop_; }
  void SetKeepSpacingBeforeAtTop(bool value) noexcept { keepSpacingBeforeAtTop_ = value; }
  void SetKeepWithNext(bool value) noexcept { keepWithNext_ = value; }
  PdfKeepTogetherOverflowBehavior KeepTogetherOverflowBehavior() const noexcept { return keepOverflow_; }
  void SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior value) noexcept {
    keepOverflow_ = value;
  }
  bool WidowControl() const noexcept { return widowControl_; }
  void SetWidowControl(bool value) noexcept { widowControl_ = value; }
  int MinimumOrphanLines() const noexcept { return minimumOrphanLines_; }
  void SetMinimumOrphanLines(int value);
  int MinimumWidowLines() const noexcept { return minimumWidowLines_; }
  void SetMinimumWidowLines(int value);
  bool AllowFooterOverlap() const noexcept { return allowFooterOverlap_; }
  void SetAllowFooterOverlap(bool value) noexcept { allowFooterOverlap_ = value; }
  // The paragraph runs right to left: its lines take the base level 1, its
  // first-line indent stands at the right and its unstretched justified
  // lines end at the right.
  bool RightToLeft() const noexcept { return rightToLeft_; }
  void SetRightToLeft(bool value) noexcept { rightToLeft_ = value; }
  // The paragraph belongs to the document's body text, not to a running
  // header or footer.
  bool BodyText() const noexcept { return bodyText_; }
  void SetBodyText(bool value) noexcept { bodyText_ = value; }
  // Values outside the enumeration are refused.
  PdfLayoutGeneration LayoutGeneration() const noexcept { return layoutGeneration_; }
  void SetLayoutGeneration(PdfLayoutGeneration value);

  // The explicit count when above 0, else 2 with widow control, else 0.
  int EffectiveMinimumOrphanLines() const noexcept;
  int EffectiveMinimumWidowLines() const noexcept;

  // Pictures and shapes anchored to the paragraph, painted where the
  // paragraph lands; shared by clones, replaced rather than changed.
  const std::shared_ptr<const PdfCanvasBlock>& AnchoredCanvas() const noexcept { return anchoredCanvas_; }
  void SetAnchoredCanvas(std::shared_ptr<const PdfCanvasBlock> value) { anchoredCanvas_ = std::move(value); }

  std::shared_ptr<PdfParagraphStyle> Clone() const;

 private:
  std::optional<core::OfficeLength> fontSize_;
  std::shared_ptr<const PdfLineSpacing> lineSpacing_;
  std::shared_ptr<const PdfCanvasBlock> anchoredCanvas_;
  std::optional<double> lineHeight_;
  core::OfficeLength spacingBefore_;
  std::optional<core::OfficeLength> spacingAfter_;
  core::OfficeLength leftIndent_;
  core::OfficeLength rightIndent_;
  core::OfficeLength firstLineIndent_;
  std::optional<core::OfficeLength> defaultTabStopWidth_;
  std::vector<PdfTabStop> tabStops_;
  std::optional<PdfTextWhitespaceMode> textWhitespaceMode_;
  PdfJustificationMode justificationMode_ = PdfJustificationMode::InterWord;
  bool useWordJustificationSpacing_ = false;
  bool justifyLinesEndingInLineBreak_ = false;
  bool justifyLastLine_ = false;
  bool keepTogether_ = false;
  bool keepWithNext_ = false;
  bool keepSpacingBeforeAtTop_ = false;
  PdfKeepTogetherOverflowBehavior keepOverflow_ = PdfKeepTogetherOverflowBehavior::Reject;
  bool widowControl_ = false;
  int minimumOrphanLines_ = 0;
  int minimumWidowLines_ = 0;
  bool allowFooterOverlap_ = false;
  bool rightToLeft_ = false;
  bool bodyText_ = false;
  PdfLayoutGeneration layoutGeneration_ = PdfLayoutGeneration::Modern;
};

using PdfParagraphStylePtr = std::shared_ptr<PdfParagraphStyle>;

}  // namespace marlune::pdf
