#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"

namespace marlune::pdf::PdfVisualResourceDictionaryBuilder {

// "<< /Type /ExtGState /ca fill /CA stroke [/BM /Mode] >>\n", the blend
// mode written unless Normal. An opacity that is not finite or lies outside
// 0 to 1, and a blend mode above 15, are ArgumentOutOfRangeErrors.
std::string BuildExtGStateObject(core::drawing::OfficeBlendMode blendMode, double strokeOpacity,
                                 double fillOpacity);

// The PDF name of a blend mode ("Normal" ... "Luminosity").
std::string_view BlendModeName(core::drawing::OfficeBlendMode blendMode);

// Turns a finished function's text into what the shading refers to (the
// page writers store it as an object and return its reference); empty: the
// function stands inline.
using FunctionWrapper = std::function<std::string(std::string)>;

// A type 2 (axial) shading from (x0, y0) to (x1, y1) and a type 3 (radial)
// one between two circles, both extended at their ends. Stops are checked by
// ValidateStops; a coordinate that is not finite, a negative radius and two
// equal circles are argument errors.
std::string BuildAxialShadingObject(Stops stops, const FunctionWrapper& wrapper,
                                    const GradientColorMode& mode, double x0, double y0, double x1,
                                    double y1);
std::string BuildRadialShadingObject(Stops stops, const FunctionWrapper& wrapper,
                                     const GradientColorMode& mode, double x0, double y0, double r0,
                                     double x1, double y1, double r1);

// A finite opacity between 0 and 1, else an ArgumentOutOfRangeError on the parameter.
void ValidateOpacity(const char* parameter, double value);

}  // namespace marlune::pdf::PdfVisualResourceDictionaryBuilder
