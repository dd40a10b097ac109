/*
 * Works out where an inline picture stands on the page, which clips limit it and which parts of it
 * leave ink. Placement comes first: its unit-square transform then carries both the crop window
 * and the ink rectangles to the page. For the ink, an image stream is chosen, rasterised from the
 * drawing if the picture has one, and its soft mask is split into runs of visible samples. Rasters
 * and decoded masks are kept in context.diagnosticSvgRasters, which is made by whichever function
 * needs it first. What cannot be inspected within the limits ends in a NotSupportedError, not in a
 * guess.
 */
#include "pdf/layout/graphics/paintchecks/InlinePicturePaint.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageProjection.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/writer/images/ImageStreams.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "pdf/writer/images/PngImageData.h"
#include "pdf/writer/images/PngScanlines.h"

namespace marlune::pdf {
namespace {

// Limits on the work for one mask: samples to decode, encoded bytes to read and, below, rectangles
// to hand to a visitor.
constexpr std::int64_t kMaxSamples = 1'048'576;
constexpr std::size_t kMaxEncodedBytes = 4'194'304;
constexpr std::int64_t kMaxRuns = 65'536;

}  // namespace

const PdfWriter::PdfImageStream* DiagnosticSvgRasters::Find(const core::drawing::OfficeDrawing* scene) const {
  for (const auto& [drawing, stream] : entries_)
    if (drawing.get() == scene) return stream.get();
  return nullptr;
}

const PdfWriter::PdfImageStream* DiagnosticSvgRasters::Add(
    std::shared_ptr<const core::drawing::OfficeDrawing> scene,
    std::shared_ptr<const PdfWriter::PdfImageStream> stream) {
  entries_.emplace_back(std::move(scene), std::move(stream));
  // Points at the stream itself, not into entries_, so it stays valid when the vector grows.
  return entries_.back().second.get();
}

const PdfWriter::PdfImageStream& DiagnosticSvgAlphaStream(
    LayoutContext& context, const std::shared_ptr<const core::drawing::OfficeDrawing>& scene) {
  if (!context.diagnosticSvgRasters) context.diagnosticSvgRasters = std::make_shared<DiagnosticSvgRasters>();
  const PdfWriter::PdfImageStream* stream = context.diagnosticSvgRasters->Find(scene.get());
  if (!stream) {
    const PreparedImage raster = PdfImagePreparation::PrepareImageBytesCore(
        core::images::MakeImageBytes(core::drawing::OfficeDrawingRasterRenderer::ToPng(
            *scene, 1, kDiagnosticSvgPixelBudget, context.cancellation)),
        context.cancellation);
    stream = context.diagnosticSvgRasters->Add(scene, raster.ImageStream);
  }
  // Preparing the raster can leave it without a stream, which shows up here as null.
  if (!stream) throw core::NotSupportedError("The inline SVG paint could not be inspected.");
  return *stream;
}

PlacedInlinePicture PlaceInlinePicture(const PdfInlineImage& picture, double x, double baseline) {
  namespace images = core::images;
  const ImageBlock& block = *picture.Image();
  const PdfImageStyle& style = *block.Style();
  const double width = picture.Width().ToPoints();
  const double height = picture.Height().ToPoints();
  const double bottom = baseline + picture.BaselineOffset().ToPoints();
  PlacedInlinePicture placed;
  // For a turned picture the sides are exchanged and the corner moved by half their difference,
  // which keeps the centre. A 100 by 40 box becomes a picture 40 wide and 100 high at x + 30 and
  // bottom - 30; both are centred on x + 50, bottom + 20.
  if (const std::int32_t turn = picture.ProjectedRotation(); turn != 0) {
    placed.Image =
        CreatePageImage(block, style, x + (width - height) / 2, bottom + (height - width) / 2, height, width);
    // Taken off the rotation the image already has, so a rotation of its own is kept.
    placed.Image.Rotation -= turn;
  } else {
    placed.Image = CreatePageImage(block, style, x, bottom, width, height);
  }
  const PdfWriter::PageImage& image = placed.Image;
  // Checked before the transform is built, so that it never starts from an infinite position or an
  // empty size.
  images::OfficeImagePlacement::EnsureFinite(image.X, "x");
  images::OfficeImagePlacement::EnsureFinite(image.Y, "y");
  images::OfficeImagePlacement::EnsurePositive(image.W, "width");
  images::OfficeImagePlacement::EnsurePositive(image.H, "height");
  placed.UnitSquare = images::OfficeImageProjection({image.X, image.Y, image.W, image.H}, {}, image.Rotation,
                                                    image.RotationCenterX, image.RotationCenterY,
                                                    image.FlipHorizontal, image.FlipVertical)
                          .CreateUnitSquareTransform();
  // The upright box around the turned unit square: at an oblique angle it is larger than the
  // picture, and the clips do not reduce it.
  const core::OfficeTransform::Bounds box = placed.UnitSquare.TransformRectangleBounds(0, 0, 1, 1);
  placed.Bounds = {box.minX, box.minY, box.maxX, box.maxY};
  return placed;
}

std::vector<DiagnosticClip> InlinePictureClips(const PlacedInlinePicture& placed,
                                               const core::CancellationToken& cancellation) {
  const PdfWriter::PageImage& image = placed.Image;
  std::vector<DiagnosticClip> clips;
  // Crop amounts are fractions of the picture's sides: Left 0.1 and Right 0.2 leave a window 0.7
  // wide. The window goes through UnitSquare and so turns and flips with the picture.
  if (image.SourceCrop && image.SourceCrop->HasCrop()) {
    const core::images::OfficeImageSourceCrop& crop = *image.SourceCrop;
    clips.push_back(DiagnosticRectangleClip(placed.UnitSquare, crop.Left, 1 - crop.Top,
                                            1 - crop.Left - crop.Right, 1 - crop.Top - crop.Bottom));
  }
  // Placed by the image's box under the identity transform, so the picture's turn and flips do not
  // move it.
  if (image.ClipPath)
    clips.push_back(DiagnosticClipPathClip(*image.ClipPath, image.BoxX, image.BoxY,
                                           core::OfficeTransform::Identity(), cancellation));
  return clips;
}

std::shared_ptr<const DiagnosticAlphaSamples> DiagnosticImageAlphas::Find(
    const PdfWriter::PdfImageStream* alpha) const {
  for (const auto& [stream, samples] : entries_)
    if (stream.get() == alpha) return samples;
  return nullptr;
}

void DiagnosticImageAlphas::Add(std::shared_ptr<const PdfWriter::PdfImageStream> alpha,
                                std::shared_ptr<const DiagnosticAlphaSamples> samples) {
  // Clearing drops only the cache's own handles; a caller still reading a mask keeps its samples
  // alive through the shared pointer.
  if (entries_.size() > kLimit) entries_.clear();
  entries_.emplace_back(std::move(alpha), std::move(samples));
}

std::shared_ptr<const DiagnosticAlphaSamples> DiagnosticImageAlpha(
    LayoutContext& context, const std::shared_ptr<const PdfWriter::PdfImageStream>& alpha) {
  if (!context.diagnosticSvgRasters) context.diagnosticSvgRasters = std::make_shared<DiagnosticSvgRasters>();
  DiagnosticImageAlphas& masks = context.diagnosticSvgRasters->SoftMasks;
  if (auto known = masks.Find(alpha.get())) return known;

  const std::int64_t columns = alpha->Width;
  const std::int64_t rows = alpha->Height;
  const int bits = alpha->BitsPerComponent;
  const core::images::ByteSpan data = core::images::Span(alpha->Data);
  // All limits are tested before memory is reserved. The dictionary suffix must equal the one
  // built for a grey predictor stream of this width and depth, because the row reading below
  // relies on exactly that layout.
  if (columns < 1 || rows < 1 || columns * rows > kMaxSamples || (bits != 8 && bits != 16) ||
      data.size() > kMaxEncodedBytes ||
      alpha->DictionarySuffix != PdfWriter::BuildPngPredictorDictionarySuffix(
                                     "/DeviceGray", 1, bits, static_cast<std::int32_t>(columns)))
    throw core::NotSupportedError("Inline image alpha exceeds the bounded sample inspection contract.");

  auto samples = std::make_shared<DiagnosticAlphaSamples>();
  samples->Width = columns;
  samples->Height = rows;
  samples->BitsPerSample = bits;
  // With 16 bits, 100 columns make rows of 200 bytes. The reader also needs the sample size, since
  // PNG filters refer back by whole pixels.
  const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * bytesPerSample;
  samples->Samples.reserve(rowBytes * static_cast<std::size_t>(rows));
  PdfWriter::PngScanlines::ScanlineReader reader(data);
  reader.StartPass(rowBytes, bytesPerSample);
  for (std::int64_t r = 0; r < rows; ++r) {
    context.cancellation.ThrowIfCancellationRequested();
    // A missing row is put down to a bad filter first, then to corrupt data, and only then to data
    // that simply ends too early.
    if (!reader.NextRow()) {
      if (reader.BadFilter())
        throw core::NotSupportedError("The inline image alpha predictor could not be inspected.");
      if (reader.Finish().Corrupt)
        throw core::NotSupportedError(
            "The inline image alpha filter could not be inspected within its budget.");
      throw core::NotSupportedError("The prepared inline image alpha has incomplete samples.");
    }
    const std::span<const std::uint8_t> row = reader.Row();
    samples->Samples.insert(samples->Samples.end(), row.begin(), row.end());
  }
  // Stored only when every row has been read, so a failed decode leaves no partial mask to be
  // found later.
  masks.Add(alpha, samples);
  return samples;
}

void DiagnosticInlineImagePaint(LayoutContext& context, const PdfInlineImage& picture,
                                const PlacedInlinePicture& placed,
                                const std::function<bool(DiagnosticContours)>& visit) {
  const PdfFileVersion version = context.currentOptions->FileVersion;
  const core::CancellationToken& token = context.cancellation;
  const PreparedImage& prepared = picture.Image()->Image();
  const PdfWriter::PdfImageStream* stream = prepared.ImageStream.get();
  // Declared out here because stream may point to it until the function returns.
  PdfWriter::PdfImageStream built;
  // A drawing takes precedence even when a prepared stream exists.
  if (prepared.Drawing) {
    stream = &DiagnosticSvgAlphaStream(context, prepared.Drawing);
  } else if (!stream) {
    std::string error;
    if (!PdfWriter::TryBuildImageStream(prepared.Data, prepared.Info, built, error, token, placed.Image.W,
                                        placed.Image.H))
      throw core::NotSupportedError("The inline image stream could not be inspected.");
    stream = &built;
  }
  // A raster's pixels stand in its own orientation; an SVG picture's raster
  // is drawn upright.
  const core::OfficeTransform pixels =
      prepared.Drawing ? placed.UnitSquare
                       : PdfWriter::GetImageOrientationTransform(stream->Orientation).Then(placed.UnitSquare);
  // Takes a rectangle in the picture's unit square and moves its points to the page, so a turned
  // picture gives turned rectangles.
  const auto mapped = [&](double x, double y, double width, double height) {
    DiagnosticContours contours = DiagnosticRectangle(x, y, width, height);
    for (auto& contour : contours)
      for (core::OfficePoint& point : contour) point = pixels.TransformPoint(point);
    return contours;
  };
  // Without a mask the whole square is ink; there is nothing further to visit, so the answer is
  // ignored.
  if (!stream->SoftMask) {
    visit(mapped(0, 0, 1, 1));
    return;
  }
  const std::shared_ptr<const DiagnosticAlphaSamples> alpha = DiagnosticImageAlpha(context, stream->SoftMask);
  const std::int64_t columns = alpha->Width;
  const std::int64_t rows = alpha->Height;
  const std::size_t bytesPerSample = static_cast<std::size_t>(alpha->BitsPerSample / 8);
  const bool wide = version != PdfFileVersion::Pdf14;
  const auto visible = [&](std::span<const std::uint8_t> row, std::int64_t i) {
    if (bytesPerSample == 1) return row[static_cast<std::size_t>(i)] != 0;
    const std::uint32_t value = (static_cast<std::uint32_t>(row[static_cast<std::size_t>(2 * i)]) << 8) |
                                row[static_cast<std::size_t>(2 * i + 1)];
    // Below the wider versions the sample is judged after rounding to 8 bits: 128 gives 256 / 257
    // = 0 and is invisible, 129 gives 257 / 257 = 1 and is visible.
    return wide ? value != 0 : (value + 128) / 257 != 0;
  };
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * bytesPerSample;
  // Counted over the whole picture, not per row.
  std::int64_t runs = 0;
  for (std::int64_t r = 0; r < rows; ++r) {
    token.ThrowIfCancellationRequested();
    const std::span<const std::uint8_t> row(alpha->Samples.data() + static_cast<std::size_t>(r) * rowBytes,
                                            rowBytes);
    // The body moves c itself, past one invisible sample or a whole visible run, so each sample is
    // passed once.
    for (std::int64_t c = 0; c < columns;) {
      if ((c & 4095) == 0) token.ThrowIfCancellationRequested();
      if (!visible(row, c)) {
        ++c;
        continue;
      }
      const std::int64_t start = c;
      while (c < columns && visible(row, c)) ++c;
      // Tested before the visit: the visitor may already have had 65,536 rectangles when this
      // throws.
      if (++runs > kMaxRuns)
        throw core::NotSupportedError("Inline image alpha exceeds the bounded run inspection limit.");
      // Rows count from the top while the unit square's y runs upward, hence the 1 minus. In a
      // mask of 10 columns and 4 rows, samples 2 to 5 of the first row give x 0.2, y 0.75, width
      // 0.4 and height 0.25.
      if (!visit(mapped(static_cast<double>(start) / static_cast<double>(columns),
                        1 - static_cast<double>(r + 1) / static_cast<double>(rows),
                        static_cast<double>(c - start) / static_cast<double>(columns),
                        1 / static_cast<double>(rows))))
        return;
    }
  }
}

}  // namespace marlune::pdf
