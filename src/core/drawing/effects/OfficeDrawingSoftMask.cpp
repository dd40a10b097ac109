/*
 * Builds masks over a private copy of a scene and derives new masks from old ones. Changes are
 * made on a fresh object before it is returned as const, so a mask already handed out stays as it
 * was.
 */
#include "core/drawing/effects/OfficeDrawingSoftMask.h"

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {

OfficeDrawingSoftMask::OfficeDrawingSoftMask(const OfficeDrawing& drawing, OfficeSoftMaskMode mode,
                                             std::optional<OfficeTransform> transform,
                                             std::optional<OfficeColor> backdrop,
                                             OfficeSoftMaskLuminosityStandard luminosityStandard)
    : mode_(mode),
      luminosityStandard_(luminosityStandard),
      transform_(transform.value_or(OfficeTransform())),
      backdrop_(backdrop.value_or(OfficeColor(0, 0, 0, 0))) {
  // Both enums are checked before the scene is cloned, so a refused argument does not cost a copy.
  if (mode != OfficeSoftMaskMode::Alpha && mode != OfficeSoftMaskMode::Luminosity) {
    throw ArgumentOutOfRangeError("mode", "Specified argument was out of the range of valid values.");
  }
  if (luminosityStandard != OfficeSoftMaskLuminosityStandard::Rec709 &&
      luminosityStandard != OfficeSoftMaskLuminosityStandard::PdfDeviceRgb) {
    throw ArgumentOutOfRangeError("luminosityStandard",
                                  "Specified argument was out of the range of valid values.");
  }
  drawing_ = drawing.Clone();
}

std::shared_ptr<const OfficeDrawingSoftMask> OfficeDrawingSoftMask::WithTransferTable(
    const std::shared_ptr<const OfficeDrawingSoftMask>& mask, TransferTable table) {
  // This compares table pointers, not contents: an equal table in another array still gives a new
  // mask.
  if (mask->table_ == table) return mask;
  // The copy constructor shares the scene pointer, which is cheaper than Clone() and works because
  // the scene is held as const.
  auto copy = std::make_shared<OfficeDrawingSoftMask>(*mask);
  copy->table_ = std::move(table);
  return copy;
}

std::shared_ptr<const OfficeDrawingSoftMask> OfficeDrawingSoftMask::Clone() const {
  auto copy =
      std::make_shared<OfficeDrawingSoftMask>(*drawing_, mode_, transform_, backdrop_, luminosityStandard_);
  // The constructor takes no table, so without this line the clone would lose it. The table itself
  // stays shared.
  copy->table_ = table_;
  return copy;
}

}  // namespace marlune::core::drawing
