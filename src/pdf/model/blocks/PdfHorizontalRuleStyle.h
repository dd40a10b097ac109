#pragma once

#include <memory>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// The style of a full-width horizontal rule block. Setters refuse bad values
// with an ArgumentError naming the property; Clone re-applies them.
class PdfHorizontalRuleStyle {
 public:
  core::OfficeColor Color{128, 128, 128};
  // The rule stays on the page of the following block.
  bool KeepWithNext = false;

  // Not positive: "Horizontal rule thickness must be a positive finite value."
  core::OfficeLength Thickness() const noexcept { return thickness_; }
  void SetThickness(core::OfficeLength value);
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  core::OfficeLength SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(core::OfficeLength value);

  std::shared_ptr<PdfHorizontalRuleStyle> Clone() const;

 private:
  core::OfficeLength thickness_{core::OfficeLength::kEmuPerHalfPoint};
  core::OfficeLength spacingBefore_{6 * core::OfficeLength::kEmuPerPoint};
  core::OfficeLength spacingAfter_{6 * core::OfficeLength::kEmuPerPoint};
};

using PdfHorizontalRuleStylePtr = std::shared_ptr<PdfHorizontalRuleStyle>;

}  // namespace marlune::pdf
