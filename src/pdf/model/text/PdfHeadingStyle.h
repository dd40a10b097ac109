#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

class PdfCanvasBlock;

// What shapes one heading: its size, face, spacing, indents and keep rules.
// Setters check before they store; Clone copies through them and shares the
// line spacing.
class PdfHeadingStyle {
 public:
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(const std::optional<core::OfficeLength>& value);
  // Stored trimmed; a blank name is refused.
  const std::optional<std::u16string>& FontFamily() const noexcept { return fontFamily_; }
  void SetFontFamily(const std::optional<std::u16string>& value);
  const std::optional<PdfStandardFont>& StandardFont() const noexcept { return standardFont_; }
  void SetStandardFont(const std::optional<PdfStandardFont>& value) noexcept { standardFont_ = value; }
  bool Bold() const noexcept { return bold_; }
  void SetBold(bool value) noexcept { bold_ = value; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  void SetColor(const std::optional<core::OfficeColor>& value) noexcept { color_ = value; }
  const std::shared_ptr<const PdfLineSpacing>& LineSpacing() const noexcept { return lineSpacing_; }
  void SetLineSpacing(std::shared_ptr<const PdfLineSpacing> value) { lineSpacing_ = std::move(value); }
  // A multiple of the font size.
  const std::optional<double>& LineHeight() const noexcept { return lineHeight_; }
  void SetLineHeight(const std::optional<double>& value);
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  const std::optional<core::OfficeLength>& SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(const std::optional<core::OfficeLength>& value);
  // Points.
  double LeftIndent() const noexcept { return leftIndent_; }
  void SetLeftIndent(double value) noexcept { leftIndent_ = value; }
  double RightIndent() const noexcept { return rightIndent_; }
  void SetRightIndent(double value) noexcept { rightIndent_ = value; }
  std::vector<PdfTabStop>& TabStops() noexcept { return tabStops_; }
  const std::vector<PdfTabStop>& TabStops() const noexcept { return tabStops_; }
  PdfJustificationMode JustificationMode() const noexcept { return justificationMode_; }
  void SetJustificationMode(PdfJustificationMode value) noexcept { justificationMode_ = value; }
  bool UseWordJustificationSpacing() const noexcept { return useWordJustificationSpacing_; }
  void SetUseWordJustificationSpacing(bool value) noexcept { useWordJustificationSpacing_ = value; }
  bool JustifyLinesEndingInLineBreak() const noexcept { return justifyLinesEndingInLineBreak_; }
  void SetJustifyLinesEndingInLineBreak(bool value) noexcept { justifyLinesEndingInLineBreak_ = value; }
  bool JustifyLastLine() const noexcept { return justifyLastLine_; }
  void SetJustifyLastLine(bool value) noexcept { justifyLastLine_ = value; }
  PdfLayoutGeneration LayoutGeneration() const noexcept { return layoutGeneration_; }
  void SetLayoutGeneration(PdfLayoutGeneration value) noexcept { layoutGeneration_ = value; }
  bool KeepWithNext() const noexcept { return keepWithNext_; }
  void SetKeepWithNext(bool value) noexcept { keepWithNext_ = value; }
  // Keeps SpacingBefore also when the heading starts at the top of a frame
  // of its section's first page.
  bool KeepSpacingBeforeAtTop() const noexcept { return keepSpacingBeforeAtTop_; }
  void SetKeepSpacingBeforeAtTop(bool value) noexcept { keepSpacingBeforeAtTop_ = value; }

  // 24, 18 and 14 pt for levels 1 to 3, 12 pt for every other level.
  static double GetDefaultFontSize(int level) noexcept;
  // Points: the explicit size, else the level's default.
  double GetFontSize(int level) const;
  // The line spacing's advance, else the size times LineHeight, else 1.25 ×
  // the size.
  double GetLeading(double fontSize) const;
  // The explicit spacing in points, else a quarter of the size given (the
  // layout passes the leading).
  double GetSpacingAfter(double size) const;

  // Pictures and shapes anchored to the heading's paragraph, painted where
  // the heading lands; shared by clones.
  const std::shared_ptr<const PdfCanvasBlock>& AnchoredCanvas() const noexcept { return anchoredCanvas_; }
  void SetAnchoredCanvas(std::shared_ptr<const PdfCanvasBlock> value) { anchoredCanvas_ = std::move(value); }

  std::shared_ptr<PdfHeadingStyle> Clone() const;

 private:
  std::optional<core::OfficeLength> fontSize_;
  std::optional<std::u16string> fontFamily_;
  std::optional<PdfStandardFont> standardFont_;
  bool bold_ = true;
  std::optional<core::OfficeColor> color_;
  std::shared_ptr<const PdfLineSpacing> lineSpacing_;
  std::shared_ptr<const PdfCanvasBlock> anchoredCanvas_;
  std::optional<double> lineHeight_;
  core::OfficeLength spacingBefore_;
  std::optional<core::OfficeLength> spacingAfter_;
  double leftIndent_ = 0;
  double rightIndent_ = 0;
  std::vector<PdfTabStop> tabStops_;
  PdfJustificationMode justificationMode_ = PdfJustificationMode::InterWord;
  PdfLayoutGeneration layoutGeneration_ = PdfLayoutGeneration::Modern;
  bool useWordJustificationSpacing_ = false;
  bool justifyLinesEndingInLineBreak_ = false;
  bool justifyLastLine_ = false;
  bool keepWithNext_ = true;
  bool keepSpacingBeforeAtTop_ = false;
};

using PdfHeadingStylePtr = std::shared_ptr<PdfHeadingStyle>;

// The options' heading styles of levels 1 to 3; deeper levels have none.
class PdfHeadingStyles {
 public:
  PdfHeadingStylePtr Heading1;
  PdfHeadingStylePtr Heading2;
  PdfHeadingStylePtr Heading3;

  // The stored style of level 1, 2 or 3 itself; null for other levels.
  const PdfHeadingStylePtr& GetSnapshot(int level) const noexcept;
  // A copy holding clones of the three styles.
  std::shared_ptr<PdfHeadingStyles> Clone() const;
};

using PdfHeadingStylesPtr = std::shared_ptr<PdfHeadingStyles>;

}  // namespace marlune::pdf
