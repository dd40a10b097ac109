#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// An object a run carries in place of text, placed on its line as one box
// of its width and height, raised by its baseline offset. Immutable.
class PdfInlineElement {
 public:
  virtual ~PdfInlineElement() = default;

  const std::optional<std::u16string>& AltText() const noexcept { return altText_; }
  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  // Positive raises the element above the baseline.
  core::OfficeLength BaselineOffset() const noexcept { return baselineOffset_; }

 protected:
  // The width must be positive unless zero is allowed and it is exactly 0;
  // the height positive; alt text, when given, not blank.
  PdfInlineElement(std::optional<std::u16string> altText, core::OfficeLength width, core::OfficeLength height,
                   core::OfficeLength baselineOffset, bool allowZeroWidth);

 private:
  std::optional<std::u16string> altText_;
  core::OfficeLength width_;
  core::OfficeLength height_;
  core::OfficeLength baselineOffset_;
};

// A rule band across whatever width its line gives it (at most its maximum
// width), drawn as one or more horizontal strokes. Its own width is 0.
class PdfInlineRule : public PdfInlineElement {
 public:
  // One stroke of the rule. Equal by value (NaN equals NaN, +0 equals -0),
  // with a hash of the same members and a text form naming them in order.
  struct InkBand {
    double Thickness = 0;  // points
    core::OfficeColor Color;
    double BaselineOffset = 0;  // points

    friend bool operator==(const InkBand& a, const InkBand& b) noexcept;
    std::size_t Hash() const noexcept;
    std::string ToString() const;
  };

  // One band of the height's thickness at the baseline offset; a maximum
  // width must be positive.
  PdfInlineRule(core::OfficeLength height, const core::OfficeColor& color,
                std::optional<core::OfficeLength> maximumWidth, core::OfficeLength baselineOffset);
  // The rule with one more band.
  PdfInlineRule(const PdfInlineRule& rule, double thickness, const core::OfficeColor& color,
                double baselineOffset);

  const core::OfficeColor& Color() const noexcept { return color_; }
  const std::optional<core::OfficeLength>& MaximumWidth() const noexcept { return maximumWidth_; }
  const std::vector<InkBand>& Bands() const noexcept { return bands_; }

 private:
  core::OfficeColor color_;
  std::optional<core::OfficeLength> maximumWidth_;
  std::vector<InkBand> bands_;
};

// A box on the line; made from a rule it keeps the rule and is filled with
// its colour unless it has no width.
class PdfInlineBox : public PdfInlineElement {
 public:
  struct Settings {
    std::optional<core::OfficeColor> Fill;
    std::optional<core::OfficeColor> BorderColor;
    // Must be finite and not negative.
    core::OfficeLength BorderWidth = core::OfficeLength(core::OfficeLength::kEmuPerPoint / 2);
    // The box stands for white space in the text.
    bool IsTextSpacer = false;
    std::optional<std::u16string> AltText;
  };
  // A box of its own: positive width and height.
  PdfInlineBox(core::OfficeLength width, core::OfficeLength height, core::OfficeLength baselineOffset,
               Settings settings);

  // A null rule is an ArgumentNullError; a negative width the positive form.
  static std::shared_ptr<const PdfInlineBox> FromRule(std::shared_ptr<const PdfInlineRule> rule,
                                                      double width);

  const std::shared_ptr<const PdfInlineRule>& SourceRule() const noexcept { return sourceRule_; }
  bool IsTextSpacer() const noexcept { return isTextSpacer_; }
  const std::optional<core::OfficeColor>& Fill() const noexcept { return fill_; }
  const std::optional<core::OfficeColor>& BorderColor() const noexcept { return borderColor_; }
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }

 private:
  PdfInlineBox(core::OfficeLength width, const PdfInlineRule& rule);

  std::shared_ptr<const PdfInlineRule> sourceRule_;
  bool isTextSpacer_ = false;
  std::optional<core::OfficeColor> fill_;
  std::optional<core::OfficeColor> borderColor_;
  core::OfficeLength borderWidth_{0};
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfInlineRule::InkBand> {
  std::size_t operator()(const marlune::pdf::PdfInlineRule::InkBand& band) const noexcept {
    return band.Hash();
  }
};
