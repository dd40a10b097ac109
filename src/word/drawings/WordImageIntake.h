#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/images/ImageBytes.h"
#include "word/drawings/WordImageCharacteristics.h"

namespace marlune::word::WordImageIntake {

// WebP, AVIF and HEIC pictures, which Word image parts cannot hold, as PNG;
// none for every other payload (identified by content only).
// InvalidDataError when such a picture exceeds the encoded-byte limit or
// cannot be decoded as one static frame.
std::optional<std::vector<std::uint8_t>> ConvertRasterForWord(core::images::ByteSpan bytes);

// The bytes, converted when Word cannot hold them (the file name then ends
// in ".png"), with their characteristics, handed to the operation.
// InvalidDataError "The stream does not contain a supported image payload."
// when no size is found.
struct EmbeddableImage {
  std::vector<std::uint8_t> Bytes;
  ImageCharacteristics Characteristics;
  std::string FileName;
};
EmbeddableImage WithEmbeddableImage(std::vector<std::uint8_t> bytes, std::string fileName);

// An SVG picture drawn by the library's own rasteriser as the PNG that
// readers without SVG show: at one pixel per CSS pixel, within 16,000,000
// pixels. None when the picture does not import.
struct SvgPngFallback {
  std::vector<std::uint8_t> Png;
  double Width = 0;
  double Height = 0;
};
std::optional<SvgPngFallback> TryCreateSvgPngFallback(core::images::ByteSpan svg);

}  // namespace marlune::word::WordImageIntake
