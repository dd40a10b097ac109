#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/drawing/gradients/OfficeGradientSpreadMode.h"
#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/office/colors/OfficeGradientColorInterpolation.h"

namespace marlune::pdf::PdfWriter {

// One gradient shading a content stream paints by name ("SH" n): its colour
// mode, stops and coordinates (axial: x0 y0 x1 y1 in content space; radial:
// the circles in the shading space whose origin is the end centre), the
// colour outside a radial cone, and the bounds of everything painted with it.
struct PageShading {
  std::string Name;
  bool OpacityData = false;
  bool Radial = false;
  bool Straight = false;
  core::OfficeGradientColorInterpolation Interpolation = core::OfficeGradientColorInterpolation::Srgb;
  core::drawing::OfficeGradientSpreadMode SpreadMode = core::drawing::OfficeGradientSpreadMode::Pad;
  std::vector<core::drawing::OfficeGradientStop> Stops;
  double X0 = 0, Y0 = 0, R0 = 0, X1 = 0, Y1 = 0, R1 = 0;
  std::optional<core::OfficeColor> OutsideColor;
  // Empty until a shape registers its paint bounds.
  bool HasBounds = false;
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  void IncludeBounds(double minX, double minY, double maxX, double maxY) noexcept;
  // Equal coordinates (x0, y0, r0, x1, y1, r1; NaN equals NaN) and stops
  // of equal offsets and colours in order.
  bool MatchesCoordinatesAndStops(const std::vector<core::drawing::OfficeGradientStop>& stops, double x0,
                                  double y0, double r0, double x1, double y1, double r1) const;
  // A radial shading whose outside colour is there exactly when asked for
  // (and then equal) and whose coordinates and stops match.
  bool MatchesRadial(const std::vector<core::drawing::OfficeGradientStop>& stops,
                     const std::optional<core::OfficeColor>& outsideColor, double x0, double y0, double r0,
                     double x1, double y1, double r1) const;
};

// The shadings of one content stream in registration order. Equal gradients
// keep the first name; a hash index over what equality compares keeps the
// lookup constant however many shadings a page holds.
class PageShadings {
 public:
  // The name of the axial shading from (x0, y0) to (x1, y1).
  std::string EnsureAxial(const core::drawing::OfficeLinearGradient& gradient, bool opacityData, double x0,
                          double y0, double x1, double y1);
  // The name of the radial shading of the gradient, in its shading space.
  std::string EnsureRadial(const core::drawing::OfficeRadialGradient& gradient, bool opacityData);

  PageShading* Find(const std::string& name) noexcept;
  const std::vector<PageShading>& Entries() const noexcept { return entries_; }
  std::vector<PageShading>& Entries() noexcept { return entries_; }

 private:
  std::string Ensure(PageShading candidate);

  std::vector<PageShading> entries_;
  std::unordered_multimap<std::size_t, std::size_t> index_;
  std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace marlune::pdf::PdfWriter
