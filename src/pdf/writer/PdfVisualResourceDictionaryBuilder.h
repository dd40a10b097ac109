#pragma once

#include <string>

#include "core/drawing/OfficeDrawingEffectGroup.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

// "<< /Type /ExtGState /ca fill /CA stroke", " /BM /Name" unless the blend
// mode is normal, " >>\n"; opacities in "0.###". An opacity that is not
// finite is an ArgumentOutOfRangeError "PDF visual resource numbers must be
// finite.", one outside 0 to 1 "PDF graphics-state opacity must be between
// 0 and 1." ("fillOpacity", then "strokeOpacity"); a blend mode outside the
// PDF's sixteen "Unsupported PDF blend mode." ("blendMode").
std::string BuildExtGStateObject(core::drawing::OfficeBlendMode blendMode, double strokeOpacity,
                                 double fillOpacity);

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
