/*
 * Checks the values of a drawing style before they are stored, so a setter that throws leaves the
 * old value in place.
 */
#include "pdf/model/canvas/PdfDrawingStyle.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

void PdfDrawingStyle::SetAlternativeText(std::optional<std::u16string> value) {
  // An empty optional passes and clears the text.
  if (value && core::text::IsBlank(*value)) PdfArgument::ThrowBlank("AlternativeText");
  alternativeText_ = std::move(value);
}

void PdfDrawingStyle::SetAlign(PdfAlign value) {
  align_ = ValidateBoxAlign(value, "Drawing", "Align");
}

void PdfDrawingStyle::SetSpacingBefore(core::OfficeLength value) {
  // Zero is allowed; a negative, infinite or NaN length is refused.
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints()))
    throw core::ArgumentError("Drawing spacing before must be a non-negative finite value.", "SpacingBefore");
  spacingBefore_ = value;
}

void PdfDrawingStyle::SetSpacingAfter(core::OfficeLength value) {
  if (!PdfArgument::IsNonNegativeFinite(value.ToPoints()))
    throw core::ArgumentError("Drawing spacing after must be a non-negative finite value.", "SpacingAfter");
  spacingAfter_ = value;
}

// Starts from a default style and sets the fields one by one, so a field added to the class must
// be added here too, or clones would fall back to its default.
std::shared_ptr<PdfDrawingStyle> PdfDrawingStyle::Clone() const {
  auto copy = std::make_shared<PdfDrawingStyle>();
  copy->SetAlternativeText(alternativeText_);
  copy->SetAlign(align_);
  copy->SetKeepWithNext(keepWithNext_);
  copy->SetFitToWidth(fitToWidth_);
  copy->SetIsArtifact(isArtifact_);
  copy->SetSpacingBefore(spacingBefore_);
  copy->SetSpacingAfter(spacingAfter_);
  return copy;
}

}  // namespace marlune::pdf
