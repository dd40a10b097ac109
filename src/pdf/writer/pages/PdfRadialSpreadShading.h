#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/gradients/OfficeGradientSpreadMode.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/writer/objects/IPdfObjectStore.h"
#include "pdf/writer/pages/PageShadings.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"

namespace marlune::pdf::PdfWriter {

// The colour tables of a repeated or reflected radial gradient: the samples
// the calculator function looks t up in, the colour where no circle passes
// and the colour at a focal point on the end circle.
struct PdfRadialSpreadColors {
  struct Sample {
    double Offset = 0;
    std::vector<double> Values;
  };
  std::vector<Sample> Samples;
  std::vector<double> Fallback;
  std::vector<double> Focal;

  static PdfRadialSpreadColors Create(PdfVisualResourceDictionaryBuilder::Stops stops,
                                      const PdfVisualResourceDictionaryBuilder::GradientColorMode& mode,
                                      const std::optional<core::OfficeColor>& outsideColor);
  std::size_t ComponentCount() const noexcept { return Fallback.size(); }
};

// The PostScript calculator function of a spread radial gradient over (x, y)
// of its shading space: it solves the two-circle equation for t, folds t by
// the spread and looks the colour up (componentIndex -1: every component).
struct PdfRadialSpreadFunction {
  static std::string Build(const PdfRadialSpreadColors& colors,
                           core::drawing::OfficeGradientSpreadMode spread, int componentIndex,
                           bool zeroFraction, double x0, double y0, double r0, double x1, double y1,
                           double r1);
  // Without colour tables they are made from the stops with straight
  // interpolation and no print transform.
  static std::string Build(PdfVisualResourceDictionaryBuilder::Stops stops,
                           core::drawing::OfficeGradientSpreadMode spread,
                           const PdfRadialSpreadColors* colors, int componentIndex, bool alphaMode,
                           bool zeroFraction, const std::optional<core::OfficeColor>& outsideColor, double x0,
                           double y0, double r0, double x1, double y1, double r1);

  // Replaces the copy of t on top of the stack by the component's value:
  // one search over at most 1,024 samples, else one per range of 1,024.
  static void AppendColor(std::string& text, const PdfRadialSpreadColors& colors, std::size_t component);
  // A binary search over samples lower..upper, 7 levels deep at most,
  // below which the rest is a chain of tests.
  static void AppendStops(std::string& text, const PdfRadialSpreadColors& colors, int depth,
                          std::size_t component, std::size_t upper, std::size_t lower);
  // The linear interpolation of the component between two samples.
  static void AppendSegment(std::string& text, const PdfRadialSpreadColors& colors, std::size_t component,
                            std::size_t upper, std::size_t lower);
};

// A type 1 shading over the entry's paint bounds whose calculator functions
// (one, or one per component when the samples are many: more than 32, or
// 256 in the print transform's CMYK) are compressed stream objects; in
// alpha mode it describes the stops' alpha.
std::int32_t AddRadialSpreadShading(IPdfObjectStore& objects, const PageShading& entry, bool alphaMode,
                                    const PdfPrintColorTransform* printTransform = nullptr);

}  // namespace marlune::pdf::PdfWriter
