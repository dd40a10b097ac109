/*
 * Reuses or adds the page's opacity states by a linear search, so equal opacities share one name.
 */
#include "pdf/layout/graphics/PageGraphicsStates.h"

#include <algorithm>
#include <cmath>

namespace marlune::pdf::PdfWriter {
namespace {

// NaN is unequal to itself, so without the second test a NaN opacity would add another state at
// each call.
bool SameOpacity(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

std::optional<std::string> EnsureHeaderFooterGraphicsState(Page& page, double fillOpacity,
                                                           double strokeOpacity) {
  if (fillOpacity >= 1 && strokeOpacity >= 1) return std::nullopt;
  const auto found = std::ranges::find_if(page.GraphicsStates, [&](const PageGraphicsState& state) {
    return SameOpacity(state.FillOpacity, fillOpacity) && SameOpacity(state.StrokeOpacity, strokeOpacity) &&
           state.BlendMode == core::drawing::OfficeBlendMode::Normal;
  });
  if (found != page.GraphicsStates.end()) return found->Name;
  PageGraphicsState state;
  state.FillOpacity = fillOpacity;
  state.StrokeOpacity = strokeOpacity;
  // Numbered from the size before the push: with two states held, the new one is GS3.
  state.Name = "GS" + std::to_string(page.GraphicsStates.size() + 1);
  page.GraphicsStates.push_back(state);
  return state.Name;
}

}  // namespace marlune::pdf::PdfWriter
