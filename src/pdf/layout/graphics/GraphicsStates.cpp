/*
 * Decides whether a paint needs a named graphics state or a colour at all; nullopt from either
 * function means there is nothing to set.
 */
#include "pdf/layout/graphics/GraphicsStates.h"

#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

std::optional<std::string> EnsureGraphicsState(LayoutContext& context,
                                               core::drawing::OfficeBlendMode blendMode, double fillOpacity,
                                               double strokeOpacity) {
  if (fillOpacity >= 1 && strokeOpacity >= 1 && blendMode == core::drawing::OfficeBlendMode::Normal) {
    return std::nullopt;
  }
  // The state is recorded on a page, so one must be open; an opaque normal paint has already
  // returned.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  return context.currentPage->GraphicsStates.Ensure(blendMode, fillOpacity, strokeOpacity);
}

std::optional<core::OfficeColor> ToPdfColor(const std::optional<core::OfficeColor>& color) {
  if (!color || color->A() == 0) return std::nullopt;
  return color;
}

}  // namespace marlune::pdf
