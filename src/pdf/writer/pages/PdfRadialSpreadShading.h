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
std::string BuildRadialSpreadFunction(const PdfRadialSpreadColors& colors,
                                      core::drawing::OfficeGradientSpreadMode spread, int componentIndex,
                                      bool zeroFraction, double x0, double y0, double r0, double x1,
                                      double y1, double r1);

// A type 1 shading over the entry's paint bounds whose calculator functions
// (one, or one per component when the samples are many: more than 32, or
// 256 in the print transform's CMYK) are compressed stream objects; in
// alpha mode it describes the stops' alpha.
std::int32_t AddRadialSpreadShading(IPdfObjectStore& objects, const PageShading& entry, bool alphaMode,
                                    const PdfPrintColorTransform* printTransform = nullptr);

}  // namespace marlune::pdf::PdfWriter
