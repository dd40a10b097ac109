#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/images/OfficeImageProjection.h"
#include "core/text/layout/OfficeTextAlignment.h"
#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/layout/rich/OfficeRichTextParagraph.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"

namespace marlune::core::drawing {

// How a text area narrower than its frame sits in it.
enum class OfficeTextAreaAlignment : std::int32_t { FullWidth = 0, Left = 1, Center = 2, Right = 3 };

// What a rich drawing text element is built from; absent values as for
// OfficeDrawingTextSettings.
struct OfficeDrawingRichTextSettings {
  std::vector<text::OfficeRichTextRun> Runs;
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  text::OfficeTextAlignment Alignment = text::OfficeTextAlignment::Left;
  std::optional<double> LineHeight;
  text::OfficeTextVerticalAlignment VerticalAlignment = text::OfficeTextVerticalAlignment::Top;
  double RotationDegrees = 0;
  std::optional<double> RotationCenterX;
  std::optional<double> RotationCenterY;
  bool Wrap = false;
  bool ShrinkToFit = false;
  bool FlipHorizontal = false;
  bool FlipVertical = false;
  std::optional<text::OfficeTextPadding> Padding;
  std::optional<text::OfficeTextParagraphIndent> ParagraphIndent;
  bool AllowNegativeCoordinates = false;
};

// Formatted runs inside a frame of a drawing scene. With paragraphs, the
// layout uses them instead of the runs.
class OfficeDrawingRichText : public OfficeDrawingElement {
 public:
  // Argument errors name the setting; coordinates must not be negative
  // unless allowed.
  explicit OfficeDrawingRichText(OfficeDrawingRichTextSettings settings);

  const OfficeDrawingRichTextSettings& Settings() const noexcept { return settings_; }
  const std::vector<text::OfficeRichTextRun>& Runs() const noexcept { return settings_.Runs; }
  // The runs' texts one after the other.
  const std::u16string& Text() const noexcept { return text_; }
  const std::vector<text::OfficeRichTextParagraph>& Paragraphs() const noexcept { return paragraphs_; }
  OfficeTextAreaAlignment TextAreaAlignment() const noexcept { return textAreaAlignment_; }

  OfficeDrawingRichText& WithParagraphs(std::vector<text::OfficeRichTextParagraph> paragraphs);
  // An undefined alignment raises an ArgumentOutOfRangeError naming "alignment".
  OfficeDrawingRichText& WithTextAreaAlignment(OfficeTextAreaAlignment alignment);

  bool HasFrameTransform() const noexcept;
  images::OfficeImageFrameTransform CreateFrameTransform() const;

  // A copy that allows negative coordinates.
  std::shared_ptr<OfficeDrawingRichText> Clone() const;
  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

  // Lay the text out narrower so that ink overhanging the line ends stays
  // inside the frame.
  bool KeepHorizontalPaintInside = false;
  // Painted text may show outside the frame.
  bool OverflowVisible = false;

 private:
  OfficeDrawingRichTextSettings settings_;
  std::u16string text_;
  std::vector<text::OfficeRichTextParagraph> paragraphs_;
  OfficeTextAreaAlignment textAreaAlignment_ = OfficeTextAreaAlignment::FullWidth;
};

}  // namespace marlune::core::drawing
