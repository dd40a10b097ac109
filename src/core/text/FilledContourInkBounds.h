#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeFillRule.h"
#include "core/office/OfficePoint.h"

namespace marlune::core::text {

// Closed contours: the last point joins the first.
using InkContours = std::vector<std::vector<OfficePoint>>;

// The extent of filled outlines that survives their clips, y down. An
// unmeasured result (the geometry was too large or not finite) is all zero
// and false: the extent is then unknown, not empty.
struct FilledInkBounds {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  // Some filled area survives every clip.
  bool HasInk = false;
  bool Measured = false;
  // Ink inside the admitted clips that the other clips cut away.
  bool HasAdditionalLoss = false;
};

// A clip given as filled contours of its own fill rule.
struct FilledInkClip {
  std::span<const std::vector<OfficePoint>> Contours;
  drawing::OfficeFillRule FillRule = drawing::OfficeFillRule::NonZero;
};

// The exact bounds of the contours filled with the rule and intersected with
// every clip, by a scanline sweep over the edges and their crossings. The
// first admittedClipCount clips are the admitted ones, whose loss is
// expected. Unmeasured beyond 4,096 edges, 64 clips, 4,000,000 edge pairs
// or 65,536 scanline events.
FilledInkBounds MeasureNominalFilledContourBoundsCore(std::span<const std::vector<OfficePoint>> contours,
                                                      drawing::OfficeFillRule fillRule,
                                                      std::span<const FilledInkClip> clips,
                                                      std::size_t admittedClipCount,
                                                      const CancellationToken* cancellation);

}  // namespace marlune::core::text
