#include "pdf/layout/containers/PanelStyleValidation.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::pdf {
namespace {

void RequireNonNegative(core::OfficeLength value, const char* message) {
  if (value.Emu() < 0) throw core::ArgumentError(message);
}

}  // namespace

void ValidatePanelStyle(const PdfPanelStyle& style, double width) {
  const PdfAlign align = NormalizeAlign(style.Align());
  if (align != PdfAlign::Left && align != PdfAlign::Center && align != PdfAlign::Right)
    throw core::ArgumentError("Panel box alignment must be Left, Center, Right, Start, or End.", "Align");
  RequireNonNegative(style.BorderWidth(), "Panel border width must be a non-negative finite value.");
  RequireNonNegative(style.PaddingX(), "Panel horizontal padding must be a non-negative finite value.");
  RequireNonNegative(style.PaddingY(), "Panel vertical padding must be a non-negative finite value.");
  if (style.MaxWidth() && style.MaxWidth()->Emu() <= 0)
    throw core::ArgumentError("Panel maximum width must be a positive finite value.");
  RequireNonNegative(style.SpacingBefore(), "Panel spacing before must be a non-negative finite value.");
  RequireNonNegative(style.SpacingAfter(), "Panel spacing after must be a non-negative finite value.");
  if (!std::isfinite(width) || width - 2 * style.PaddingX().ToPoints() <= 0)
    throw core::ArgumentError("Panel horizontal padding must leave a positive text width.");
}

}  // namespace marlune::pdf
