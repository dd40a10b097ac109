#pragma once

#include <optional>
#include <string_view>

#include "core/fonts/OfficeOpenTypeMetrics.h"

namespace marlune::core::fonts {

// The line metrics of the Office font that a metric-compatible face stands
// in for, where the face matches the original's advance widths but not its
// ascent and descent: Word spaces lines by the original's, so a document
// set in it breaks its pages where Word does. None for every other face.
std::optional<OfficeOpenTypeLineMetrics> FindMetricTwinLineMetrics(std::u16string_view postScriptName);

}  // namespace marlune::core::fonts
