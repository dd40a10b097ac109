/*
 * Guards the lengths of a rule style: each setter tests the value before storing it, so a refused
 * one leaves the old in place. Thickness must be above zero, while either spacing may be zero.
 */
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"

#include "core/Errors.h"

namespace marlune::pdf {

void PdfHorizontalRuleStyle::SetThickness(core::OfficeLength value) {
  if (value.Emu() <= 0)
    throw core::ArgumentError("Horizontal rule thickness must be a positive finite value.", "Thickness");
  thickness_ = value;
}

void PdfHorizontalRuleStyle::SetSpacingBefore(core::OfficeLength value) {
  if (value.Emu() < 0)
    throw core::ArgumentError("Horizontal rule spacing before must be a non-negative finite value.",
                              "SpacingBefore");
  spacingBefore_ = value;
}

void PdfHorizontalRuleStyle::SetSpacingAfter(core::OfficeLength value) {
  if (value.Emu() < 0)
    throw core::ArgumentError("Horizontal rule spacing after must be a non-negative finite value.",
                              "SpacingAfter");
  spacingAfter_ = value;
}

// Color and KeepWithNext are public fields without a setter and are assigned directly. A new field
// must be added here too, or clones fall back to its default.
std::shared_ptr<PdfHorizontalRuleStyle> PdfHorizontalRuleStyle::Clone() const {
  auto copy = std::make_shared<PdfHorizontalRuleStyle>();
  copy->SetThickness(thickness_);
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  copy->Color = Color;
  copy->KeepWithNext = KeepWithNext;
  return copy;
}

}  // namespace marlune::pdf
