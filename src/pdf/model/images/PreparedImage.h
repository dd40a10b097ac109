#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageFormat.h"
#include "core/images/OfficeImageInfo.h"
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf {

// A picture as admission left it: the bytes to embed (the input itself, or
// the PNG it was normalised to), what identification learnt (pixel size in
// display orientation), the writer-ready stream when there is one (it
// carries the orientation), the format of the bytes that came in, and
// whether the bytes are a conversion of them. An SVG picture kept as
// vectors has its scene and no stream.
//
// Equal by value: the bytes by content, the stream and the scene by
// identity; the hash combines the same members, and the text form names
// them in the order Data, Info, ImageStream, Drawing, SourceFormat,
// Normalized (the bytes by their count, the objects by their type name).
struct PreparedImage {
  core::images::ImageBytes Data;
  core::images::OfficeImageInfo Info;
  std::shared_ptr<const PdfWriter::PdfImageStream> ImageStream;
  core::images::OfficeImageFormat SourceFormat = core::images::OfficeImageFormat::Unknown;
  bool Normalized = false;
  std::shared_ptr<const core::drawing::OfficeDrawing> Drawing = nullptr;

  friend bool operator==(const PreparedImage& a, const PreparedImage& b) noexcept;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PreparedImage> {
  std::size_t operator()(const marlune::pdf::PreparedImage& image) const noexcept { return image.Hash(); }
};
