#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "pdf/writer/images/PdfImageStream.h"

// The kinds of PNG the writer's PNG path tells apart after its chunk walk.
namespace marlune::pdf::PdfWriter {

struct PngHeader {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  int BitDepth = 8;
  int ColourType = -1;
  int Compression = 0;
  int FilterMethod = 0;
  int Interlace = 0;
};

// What the chunk walk collected: the joined image data, the last PLTE and
// tRNS (views into the file).
struct PngPayload {
  core::images::ImageBytes ImageData;
  std::optional<core::images::ByteSpan> Palette;
  std::optional<core::images::ByteSpan> Transparency;
};

// Interlaced data re-laid as plain rows and compressed again; afterwards
// the image counts as not interlaced.
bool TryNormalizeAdam7PngData(PngHeader& header, PngPayload& payload, std::string& error,
                              const core::CancellationToken& token);

// The decision table: pass-through, colour-key or alpha split, indexed,
// packed grey with a key, 16-bit.
bool TryBuildPngStream(const PngHeader& header, const PngPayload& payload, PdfImageStream& stream,
                       std::string& error, const core::CancellationToken& token);

}  // namespace marlune::pdf::PdfWriter
