#pragma once

#include <memory>
#include <optional>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// The small text style of the theme defaults: a standard font, a size and
// an optional colour.
class PdfTextStyle {
 public:
  PdfStandardFont Font() const noexcept { return font_; }
  // A face above 11 is an ArgumentOutOfRangeError ("Font").
  void SetFont(PdfStandardFont value);
  core::OfficeLength FontSize() const noexcept { return fontSize_; }
  // Must be positive ("FontSize").
  void SetFontSize(core::OfficeLength value);
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  void SetColor(std::optional<core::OfficeColor> value) noexcept { color_ = std::move(value); }

  std::shared_ptr<PdfTextStyle> Clone() const;

 private:
  PdfStandardFont font_ = PdfStandardFont::Helvetica;
  core::OfficeLength fontSize_{11 * core::OfficeLength::kEmuPerPoint};
  std::optional<core::OfficeColor> color_;
};

}  // namespace marlune::pdf
