#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing {

class OfficeDrawing;

enum class OfficeSoftMaskMode : std::int32_t { Alpha = 0, Luminosity = 1 };
// Luminance weights: Rec709 0.2126, 0.7152, 0.0722; PdfDeviceRgb 0.3, 0.59, 0.11.
enum class OfficeSoftMaskLuminosityStandard : std::int32_t { Rec709 = 0, PdfDeviceRgb = 1 };

// The mask of an effect group: a scene whose alpha, or luminance times
// alpha, masks the group, over a backdrop colour where the scene is
// transparent, optionally through a transfer table. Immutable once built.
class OfficeDrawingSoftMask {
 public:
  using TransferTable = std::shared_ptr<const std::array<std::uint8_t, 256>>;

  // Keeps its own copy of the scene.
  OfficeDrawingSoftMask(
      const OfficeDrawing& drawing, OfficeSoftMaskMode mode,
      std::optional<OfficeTransform> transform = std::nullopt,
      std::optional<OfficeColor> backdrop = std::nullopt,
      OfficeSoftMaskLuminosityStandard luminosityStandard = OfficeSoftMaskLuminosityStandard::Rec709);

  const OfficeDrawing& Drawing() const noexcept { return *drawing_; }
  OfficeSoftMaskMode Mode() const noexcept { return mode_; }
  OfficeSoftMaskLuminosityStandard LuminosityStandard() const noexcept { return luminosityStandard_; }
  const OfficeTransform& Transform() const noexcept { return transform_; }
  const OfficeColor& Backdrop() const noexcept { return backdrop_; }
  const TransferTable& Table() const noexcept { return table_; }

  // The same mask for the same table; otherwise a mask sharing everything
  // else with this one.
  static std::shared_ptr<const OfficeDrawingSoftMask> WithTransferTable(
      const std::shared_ptr<const OfficeDrawingSoftMask>& mask, TransferTable table);
  std::shared_ptr<const OfficeDrawingSoftMask> Clone() const;

 private:
  std::shared_ptr<const OfficeDrawing> drawing_;
  OfficeSoftMaskMode mode_;
  OfficeSoftMaskLuminosityStandard luminosityStandard_;
  OfficeTransform transform_;
  OfficeColor backdrop_;
  TransferTable table_;
};

}  // namespace marlune::core::drawing
