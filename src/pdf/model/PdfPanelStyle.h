#pragma once

#include <memory>
#include <optional>

#include "core/office/OfficeColor.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/PdfPanelBorder.h"

namespace marlune::pdf {

// The style of a panel drawn around a flow of blocks: its border, a uniform
// one of BorderWidth in BorderColor with per-side borders that replace it,
// and the corner radius.
class PdfPanelStyle {
 public:
  PdfPanelBorderPtr TopBorder, RightBorder, BottomBorder, LeftBorder;
  std::optional<core::OfficeColor> BorderColor;

  // Negative values are ArgumentErrors naming the property.
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  void SetBorderWidth(core::OfficeLength value);
  core::OfficeLength CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(core::OfficeLength value);

  bool HasSideBorders() const noexcept { return TopBorder || RightBorder || BottomBorder || LeftBorder; }

 private:
  core::OfficeLength borderWidth_{core::OfficeLength::kEmuPerHalfPoint};
  core::OfficeLength cornerRadius_;
};

using PdfPanelStylePtr = std::shared_ptr<PdfPanelStyle>;

}  // namespace marlune::pdf
