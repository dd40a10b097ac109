/*
 * Holds the border, background, padding and text settings of one canvas text box. Lengths are kept
 * as OfficeLength and leave as points through the effective paddings, where a side's own value
 * goes before the shared horizontal or vertical one. Many fields are optional, and an empty one
 * means that nothing was chosen, which differs from a chosen zero. PdfPageCanvas::TextBox clones
 * the style, measures its paddings and corner against the box and hands its text colour, size and
 * font to the runs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/drawing/OfficeStrokeStyle.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::pdf {

enum class PdfVerticalAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// The look of a text box on a page canvas: its border and background, the
// paddings around its text and the text settings its runs fall back to.
// Every setter checks its value (an ArgumentError naming the field).
class PdfCanvasTextBoxStyle {
 public:
  PdfCanvasTextBoxStyle() = default;

  // The copy constructor carries the fields over, so a new field is cloned without an edit here.
  // The line spacing is copied as a pointer, so the style and its clone share one const object.
  std::shared_ptr<PdfCanvasTextBoxStyle> Clone() const {
    return std::make_shared<PdfCanvasTextBoxStyle>(*this);
  }

  const std::shared_ptr<const PdfLineSpacing>& LineSpacing() const noexcept { return lineSpacing_; }
  // Null is stored as given and is also what a new style starts with, so readers must allow for
  // it.
  void SetLineSpacing(std::shared_ptr<const PdfLineSpacing> value) { lineSpacing_ = std::move(value); }
  // Start is stored as Left and End as Right.
  PdfAlign Align() const noexcept { return align_; }
  void SetAlign(PdfAlign value);
  PdfVerticalAlign VerticalAlign() const noexcept { return verticalAlign_; }
  void SetVerticalAlign(PdfVerticalAlign value);

  core::OfficeStrokeDashStyle BorderDashStyle() const noexcept { return borderDashStyle_; }
  void SetBorderDashStyle(core::OfficeStrokeDashStyle value) { borderDashStyle_ = value; }
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  void SetBorderWidth(core::OfficeLength value);
  const std::optional<core::OfficeColor>& BorderColor() const noexcept { return borderColor_; }
  void SetBorderColor(std::optional<core::OfficeColor> value) { borderColor_ = value; }
  const std::optional<core::drawing::OfficeStrokeLineCap>& BorderLineCap() const noexcept {
    return borderLineCap_;
  }
  void SetBorderLineCap(std::optional<core::drawing::OfficeStrokeLineCap> value) { borderLineCap_ = value; }
  const std::optional<core::drawing::OfficeStrokeLineJoin>& BorderLineJoin() const noexcept {
    return borderLineJoin_;
  }
  void SetBorderLineJoin(std::optional<core::drawing::OfficeStrokeLineJoin> value) {
    borderLineJoin_ = value;
  }

  const std::optional<core::OfficeColor>& BackgroundColor() const noexcept { return backgroundColor_; }
  void SetBackgroundColor(std::optional<core::OfficeColor> value) { backgroundColor_ = value; }
  const std::optional<double>& BackgroundOpacity() const noexcept { return backgroundOpacity_; }
  void SetBackgroundOpacity(std::optional<double> value);
  core::OfficeLength CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(core::OfficeLength value);

  core::OfficeLength PaddingX() const noexcept { return paddingX_; }
  void SetPaddingX(core::OfficeLength value);
  core::OfficeLength PaddingY() const noexcept { return paddingY_; }
  void SetPaddingY(core::OfficeLength value);
  const std::optional<core::OfficeLength>& PaddingLeft() const noexcept { return paddingLeft_; }
  void SetPaddingLeft(std::optional<core::OfficeLength> value);
  const std::optional<core::OfficeLength>& PaddingRight() const noexcept { return paddingRight_; }
  void SetPaddingRight(std::optional<core::OfficeLength> value);
  const std::optional<core::OfficeLength>& PaddingTop() const noexcept { return paddingTop_; }
  void SetPaddingTop(std::optional<core::OfficeLength> value);
  const std::optional<core::OfficeLength>& PaddingBottom() const noexcept { return paddingBottom_; }
  void SetPaddingBottom(std::optional<core::OfficeLength> value);
  // Each side's own padding when set, else the horizontal or vertical one;
  // points.
  double EffectivePaddingLeft() const noexcept { return paddingLeft_.value_or(paddingX_).ToPoints(); }
  // A padding set to 0 is still a value and gives 0; only an empty one falls back. In a new style
  // the right side is empty, so the result is paddingX_, 6 points.
  double EffectivePaddingRight() const noexcept { return paddingRight_.value_or(paddingX_).ToPoints(); }
  // With paddingY_ at 4 points and a top padding of 10, the top gives 10 while an unset bottom
  // still gives 4.
  double EffectivePaddingTop() const noexcept { return paddingTop_.value_or(paddingY_).ToPoints(); }
  double EffectivePaddingBottom() const noexcept { return paddingBottom_.value_or(paddingY_).ToPoints(); }

  // What runs without their own take.
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(std::optional<core::OfficeLength> value);
  const std::optional<core::OfficeLength>& LineHeight() const noexcept { return lineHeight_; }
  void SetLineHeight(std::optional<core::OfficeLength> value);
  const std::optional<PdfStandardFont>& Font() const noexcept { return font_; }
  void SetFont(std::optional<PdfStandardFont> value);
  const std::optional<core::OfficeColor>& TextColor() const noexcept { return textColor_; }
  void SetTextColor(std::optional<core::OfficeColor> value) { textColor_ = value; }

 private:
  std::shared_ptr<const PdfLineSpacing> lineSpacing_;
  PdfAlign align_ = PdfAlign::Left;
  PdfVerticalAlign verticalAlign_ = PdfVerticalAlign::Top;
  core::OfficeStrokeDashStyle borderDashStyle_ = core::OfficeStrokeDashStyle::Solid;
  // The constructor counts in EMU, so half a point is written as kEmuPerPoint / 2.
  core::OfficeLength borderWidth_ = core::OfficeLength(core::OfficeLength::kEmuPerPoint / 2);
  // Filled from the start, so a caller must pass nullopt to SetBorderColor to leave the border
  // without a colour.
  std::optional<core::OfficeColor> borderColor_ = core::OfficeColor(128, 128, 128);
  std::optional<core::drawing::OfficeStrokeLineCap> borderLineCap_;
  std::optional<core::drawing::OfficeStrokeLineJoin> borderLineJoin_;
  std::optional<core::OfficeColor> backgroundColor_ = core::OfficeColor(255, 255, 255);
  std::optional<double> backgroundOpacity_;
  // The upper limit depends on the box, which the style does not know, so it is tested when the
  // box is added: a 100 by 40 point box takes a radius of up to 20.
  core::OfficeLength cornerRadius_;
  core::OfficeLength paddingX_ = core::OfficeLength(6 * core::OfficeLength::kEmuPerPoint);
  // With the 6 points on the left and right, a new style uses up 12 points of width and 8 of
  // height, and a box must be larger than that in both directions.
  core::OfficeLength paddingY_ = core::OfficeLength(4 * core::OfficeLength::kEmuPerPoint);
  // Empty sides look up paddingX_ or paddingY_ at each read, so a later SetPaddingX still moves a
  // side that has no padding of its own.
  std::optional<core::OfficeLength> paddingLeft_, paddingRight_, paddingTop_, paddingBottom_;
  // Size, font and text colour are passed to the runs when the box is added; the line height is
  // not part of that call and stays on the style.
  std::optional<core::OfficeLength> fontSize_;
  std::optional<core::OfficeLength> lineHeight_;
  std::optional<PdfStandardFont> font_;
  std::optional<core::OfficeColor> textColor_;
};

using PdfCanvasTextBoxStylePtr = std::shared_ptr<const PdfCanvasTextBoxStyle>;

}  // namespace marlune::pdf
