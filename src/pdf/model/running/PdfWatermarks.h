#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/images/ImageBytes.h"
#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// A text drawn large and faint across a page. Setters check before they
// store; Clone copies through them.
class PdfTextWatermark {
 public:
  // Not blank ("Text").
  explicit PdfTextWatermark(std::u16string text);

  const std::u16string& Text() const noexcept { return text_; }
  void SetText(std::u16string value);
  PdfStandardFont Font() const noexcept { return font_; }
  void SetFont(PdfStandardFont value);
  core::OfficeLength FontSize() const noexcept { return fontSize_; }
  void SetFontSize(core::OfficeLength value);
  bool Bold() const noexcept { return bold_; }
  void SetBold(bool value) noexcept { bold_ = value; }
  bool Italic() const noexcept { return italic_; }
  void SetItalic(bool value) noexcept { italic_ = value; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  void SetColor(std::optional<core::OfficeColor> value) noexcept { color_ = value; }
  double Opacity() const noexcept { return opacity_; }
  void SetOpacity(double value);
  double RotationAngle() const noexcept { return rotationAngle_; }
  void SetRotationAngle(double degrees);

  PdfTextWatermark Clone() const;

 private:
  std::u16string text_;
  PdfStandardFont font_ = PdfStandardFont::Helvetica;
  core::OfficeLength fontSize_{54 * core::OfficeLength::kEmuPerPoint};
  bool bold_ = true;
  bool italic_ = false;
  std::optional<core::OfficeColor> color_;
  double opacity_ = 0.12;
  double rotationAngle_ = -35;
};

// A picture drawn faint across a page, admitted like any picture.
class PdfImageWatermark {
 public:
  // The bytes are prepared at once (a refusal raises); width and height
  // finite and positive ("Width", "Height").
  PdfImageWatermark(const core::images::ImageBytes& data, core::OfficeLength width,
                    core::OfficeLength height);

  const PreparedImage& Image() const noexcept { return image_; }
  // A copy of the prepared bytes.
  std::vector<std::uint8_t> DataSnapshot() const { return *image_.Data; }
  core::OfficeLength Width() const noexcept { return width_; }
  void SetWidth(core::OfficeLength value);
  core::OfficeLength Height() const noexcept { return height_; }
  void SetHeight(core::OfficeLength value);
  double Opacity() const noexcept { return opacity_; }
  void SetOpacity(double value);
  double RotationAngle() const noexcept { return rotationAngle_; }
  void SetRotationAngle(double degrees);

 private:
  PreparedImage image_;
  core::OfficeLength width_;
  core::OfficeLength height_;
  double opacity_ = 0.16;
  double rotationAngle_ = 0;
};

}  // namespace marlune::pdf
