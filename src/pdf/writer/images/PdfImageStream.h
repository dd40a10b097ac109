#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/images/ImageBytes.h"

namespace marlune::pdf::PdfWriter {

// The data of one image XObject as it will be written: the stream bytes
// (already compressed), the dictionary entries after /Height (each preceded
// by one space), the soft mask written as its /SMask, an ICC profile for an
// /ICCBased colour space, the palette of an indexed PNG (kept, never written
// into the dictionary) and the EXIF orientation the draw applies.
struct PdfImageStream {
  core::images::ImageBytes Data;
  std::string DictionarySuffix;
  std::shared_ptr<PdfImageStream> SoftMask;
  core::images::ImageBytes IccProfile;
  core::images::ImageBytes Palette;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitsPerComponent = 8;
  std::int32_t Orientation = 1;
  std::int32_t IccComponents = 0;

  // A copy for one write: byte buffers shared, the soft mask copied too, so
  // changes for one placement never reach the prepared stream.
  PdfImageStream CloneForWrite() const;
};

}  // namespace marlune::pdf::PdfWriter
