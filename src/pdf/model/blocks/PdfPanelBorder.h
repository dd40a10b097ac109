#pragma once

#include <memory>
#include <optional>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// One side of a panel. It is drawn only with a colour and a width above 0.
class PdfPanelBorder {
 public:
  std::optional<core::OfficeColor> Color;

  // Negative: ArgumentError "Panel border width must be a non-negative
  // finite value." ("Width").
  core::OfficeLength Width() const noexcept { return width_; }
  void SetWidth(core::OfficeLength value);
  // Moves the side outwards and widens the box by the offset (any sign).
  core::OfficeLength Offset() const noexcept { return offset_; }
  void SetOffset(core::OfficeLength value) noexcept { offset_ = value; }

  std::shared_ptr<PdfPanelBorder> Clone() const { return std::make_shared<PdfPanelBorder>(*this); }

 private:
  core::OfficeLength width_{core::OfficeLength::kEmuPerHalfPoint};
  core::OfficeLength offset_;
};

using PdfPanelBorderPtr = std::shared_ptr<PdfPanelBorder>;

}  // namespace marlune::pdf
