#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

inline constexpr std::int64_t kDiagnosticSvgPixelBudget = 8'000'000;

// The rasters of the inline SVG pictures of one pass, one per scene (held,
// so that its address names it for as long as the entry lives).
class DiagnosticSvgRasters {
 public:
  const PdfWriter::PdfImageStream* Find(const core::drawing::OfficeDrawing* scene) const;
  const PdfWriter::PdfImageStream* Add(std::shared_ptr<const core::drawing::OfficeDrawing> scene,
                                       std::shared_ptr<const PdfWriter::PdfImageStream> stream);

 private:
  std::vector<std::pair<std::shared_ptr<const core::drawing::OfficeDrawing>,
                        std::shared_ptr<const PdfWriter::PdfImageStream>>>
      entries_;
};

// The image stream an inline SVG picture is inspected through: the scene
// rasterised within 8,000,000 pixels and prepared as a picture, once per
// scene and pass. No stream: "The inline SVG paint could not be
// inspected." as a NotSupportedError.
const PdfWriter::PdfImageStream& DiagnosticSvgAlphaStream(
    LayoutContext& context, const std::shared_ptr<const core::drawing::OfficeDrawing>& scene);

// Calls visit with the ink of an inline picture placed in the box (PDF page
// space, from its bottom-left corner): the whole box for an opaque picture,
// else one rectangle per run of visible samples of its soft mask, row by
// row from the top, until visit answers false. A 16-bit sample is visible
// when it is not 0, or, at the base file version that writes it as 8 bits,
// when it does not round to 0. An SVG picture is read through its raster;
// a picture without a prepared stream through one built from its bytes. A
// soft mask that is not a one-colour PNG predictor stream of at most
// 1,048,576 samples, alpha data that cannot be read, more than 65,536 runs
// and bytes that give no stream are NotSupportedErrors.
void VisitInlinePicturePaint(LayoutContext& context, const PdfInlineImage& picture, double x, double bottom,
                             double width, double height,
                             const std::function<bool(DiagnosticContours)>& visit);

}  // namespace marlune::pdf
