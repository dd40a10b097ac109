/*
 * Prepares picture bytes for embedding in a Word document. WithEmbeddableImage first asks
 * ConvertRasterForWord for a PNG; an empty answer means the payload goes on as it came, and in
 * both cases the final bytes are measured before the image is returned. TryCreateSvgPngFallback is
 * a separate entry that draws an SVG as a PNG and reports its size. No state is kept between
 * calls.
 */
#include "word/drawings/WordImageIntake.h"

#include <string_view>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/drawing/svg/SvgImporter.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/images/raster/OfficeRasterDecodeInfo.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"

namespace marlune::word::WordImageIntake {
namespace {

using core::images::OfficeImageFormat;

// A dot counts as an extension only after the last slash of either kind: "photo.webp" gives
// "photo.png", while "a.b/photo" gives "a.b/photo.png".
std::string WithPngExtension(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? fileName.substr(0, dot) : fileName) + ".png";
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ConvertRasterForWord(core::images::ByteSpan bytes) {
  const core::CancellationToken token;
  core::images::PngFrameInfo frames;
  core::images::OfficeImageInfo info;
  // Unrecognised bytes are no error at this point; WithEmbeddableImage refuses them later if no
  // size is found.
  if (!core::images::OfficeImageReader::TryIdentifyCore(bytes, {}, token, false, frames, info))
    return std::nullopt;
  const OfficeImageFormat format = info.Format();
  // HEIC is decoded like the other two: passing its bytes on unchanged
  // would name a HEIC payload ".png".
  if (format != OfficeImageFormat::Webp && format != OfficeImageFormat::Avif &&
      format != OfficeImageFormat::Heic)
    return std::nullopt;
  const std::string name = format == OfficeImageFormat::Webp   ? "WebP"
                           : format == OfficeImageFormat::Avif ? "AVIF"
                                                               : "HEIC";
  core::images::OfficeRasterDecodeOptions options;
  options.SetFrameLossPolicy(core::images::OfficeRasterFrameLossPolicy::DecodeSelectedFrame);
  // Checked before decoding so that an oversized picture gets its own message instead of the
  // general decoding failure.
  if (bytes.size() > static_cast<std::size_t>(options.MaximumEncodedBytes()))
    throw core::InvalidDataError("The " + name + " image exceeds the supported encoded byte limit.");
  core::images::OfficeRasterDecodeInfo decoded;
  std::vector<std::uint8_t> png;
  if (!core::images::OfficeImagePngConverter::TryConvertToPng(bytes, &options, decoded, png))
    throw core::InvalidDataError("The " + name + " image could not be decoded as a static frame for Word.");
  return png;
}

EmbeddableImage WithEmbeddableImage(std::vector<std::uint8_t> bytes, std::string fileName) {
  EmbeddableImage image;
  // The conversion takes only a view of the bytes, so they are still there to be moved in the
  // other branch.
  if (std::optional<std::vector<std::uint8_t>> converted = ConvertRasterForWord(bytes)) {
    image.Bytes = std::move(*converted);
    image.FileName = WithPngExtension(fileName);
  } else {
    image.Bytes = std::move(bytes);
    image.FileName = std::move(fileName);
  }
  // Measured on the bytes to be stored, so a converted picture is described as the PNG it has
  // become.
  image.Characteristics = WordImageCharacteristics::Get(image.Bytes, image.FileName);
  if (image.Characteristics.Width <= 0 || image.Characteristics.Height <= 0)
    throw core::InvalidDataError("The stream does not contain a supported image payload.");
  return image;
}

std::optional<SvgPngFallback> TryCreateSvgPngFallback(core::images::ByteSpan svg) {
  // The scene is in points, three quarters of a CSS pixel.
  constexpr double kPixelsPerPoint = 4.0 / 3.0;
  constexpr std::int64_t kPixelBudget = 16'000'000;
  const core::CancellationToken token;
  const core::drawing::svg::SvgImportResult imported = core::drawing::svg::ImportSvg(svg, &token);
  if (!imported.Drawing) return std::nullopt;
  SvgPngFallback fallback;
  // Scaling by 4/3 turns a scene 72 points wide into 96 pixels.
  fallback.Png =
      core::drawing::OfficeDrawingRasterRenderer::ToPng(*imported.Drawing, kPixelsPerPoint, kPixelBudget, token);
  core::images::PngFrameInfo frames;
  core::images::OfficeImageInfo info;
  if (!core::images::OfficeImageReader::TryIdentifyCore(fallback.Png, {}, token, false, frames, info))
    return std::nullopt;
  // Read back from the encoded PNG, so this is the pixel size actually drawn rather than one
  // worked out from the SVG.
  fallback.Width = info.Width();
  fallback.Height = info.Height();
  return fallback;
}

}  // namespace marlune::word::WordImageIntake
