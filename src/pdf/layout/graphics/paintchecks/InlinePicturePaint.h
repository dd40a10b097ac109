#pragma once

#include <cstddef>
#include <cstdint>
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
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

inline constexpr std::int64_t kDiagnosticSvgPixelBudget = 8'000'000;

// The samples of an inline picture's soft mask, rows from the top, each
// one byte or two (high byte first).
struct DiagnosticAlphaSamples {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  int BitsPerSample = 8;
  std::vector<std::uint8_t> Samples;
};

// The soft masks of one pass decoded so far, held with the stream they were
// decoded from; forgotten whole past kLimit masks, since a picture's mask is
// asked for again mostly while its paragraph is checked.
class DiagnosticImageAlphas {
 public:
  static constexpr std::size_t kLimit = 3;

  std::shared_ptr<const DiagnosticAlphaSamples> Find(const PdfWriter::PdfImageStream* alpha) const;
  void Add(std::shared_ptr<const PdfWriter::PdfImageStream> alpha,
           std::shared_ptr<const DiagnosticAlphaSamples> samples);

 private:
  std::vector<std::pair<std::shared_ptr<const PdfWriter::PdfImageStream>,
                        std::shared_ptr<const DiagnosticAlphaSamples>>>
      entries_;
};

// The rasters of the inline SVG pictures of one pass, one per scene (held,
// so that its address names it for as long as the entry lives), and the
// decoded soft masks of its raster pictures.
class DiagnosticSvgRasters {
 public:
  DiagnosticImageAlphas SoftMasks;

  const PdfWriter::PdfImageStream* Find(const core::drawing::OfficeDrawing* scene) const;
  const PdfWriter::PdfImageStream* Add(std::shared_ptr<const core::drawing::OfficeDrawing> scene,
                                       std::shared_ptr<const PdfWriter::PdfImageStream> stream);

 private:
  std::vector<std::pair<std::shared_ptr<const core::drawing::OfficeDrawing>,
                        std::shared_ptr<const PdfWriter::PdfImageStream>>>
      entries_;
};

// The decoded samples of a soft mask, once per mask and pass. A mask that
// is not a one-colour 8- or 16-bit PNG predictor stream of at most
// 1,048,576 samples and 4,194,304 encoded bytes, data that does not
// inflate, a predictor that cannot be undone and too few samples are
// NotSupportedErrors.
std::shared_ptr<const DiagnosticAlphaSamples> DiagnosticImageAlpha(
    LayoutContext& context, const std::shared_ptr<const PdfWriter::PdfImageStream>& alpha);

// The image stream an inline SVG picture is inspected through: the scene
// rasterised within 8,000,000 pixels and prepared as a picture, once per
// scene and pass. No stream: "The inline SVG paint could not be
// inspected." as a NotSupportedError.
const PdfWriter::PdfImageStream& DiagnosticSvgAlphaStream(
    LayoutContext& context, const std::shared_ptr<const core::drawing::OfficeDrawing>& scene);

// An inline picture standing at x on a baseline (PDF page space), placed
// as the painter places it: a quarter-turned picture keeps its own
// proportions, centred on the exchanged box, and turns about its centre.
// UnitSquare takes the picture's unit square to the page through its
// turn and flips; Bounds is the box of what it can paint at most.
struct PlacedInlinePicture {
  PdfWriter::PageImage Image;
  core::OfficeTransform UnitSquare;
  DiagnosticPaintBounds Bounds;
};
// The placement must be finite ("x", "y") and of positive size ("width",
// "height").
PlacedInlinePicture PlaceInlinePicture(const PdfInlineImage& picture, double x, double baseline);

// The clips a placed picture is drawn under: its crop window and its clip
// path, in page space.
std::vector<DiagnosticClip> InlinePictureClips(const PlacedInlinePicture& placed,
                                               const core::CancellationToken& cancellation);

// Calls visit with the ink of a placed inline picture: its whole unit
// square for an opaque picture, else one rectangle per run of visible
// samples of its soft mask, row by row from the top (the picture's own
// orientation applied), until visit answers false. A 16-bit sample is
// visible when it is not 0, or, at the base file version that writes it as
// 8 bits, when it does not round to 0. An SVG picture is read through its
// raster; a picture without a prepared stream through one built from its
// bytes. A soft mask that is not a one-colour PNG predictor stream of at
// most 1,048,576 samples, alpha data that cannot be read, more than 65,536
// runs and bytes that give no stream are NotSupportedErrors.
void DiagnosticInlineImagePaint(LayoutContext& context, const PdfInlineImage& picture,
                                const PlacedInlinePicture& placed,
                                const std::function<bool(DiagnosticContours)>& visit);

}  // namespace marlune::pdf
