#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageFormat.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::word {

// What a new picture's bytes are: pixel size and a format a Word image part
// may hold.
struct ImageCharacteristics {
  double Width = 0;
  double Height = 0;
  core::images::OfficeImageFormat Type = core::images::OfficeImageFormat::Png;

  // Widths and heights compare as numbers, a NaN equal to a NaN; the hash
  // combines the record, the width, the height and the type alike.
  friend bool operator==(const ImageCharacteristics& a, const ImageCharacteristics& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "ImageCharacteristics { Width = 40, Height = 20, Type = Png }".
  std::string ToString() const;
};

namespace WordImageCharacteristics {

// The identified size and format (the file name's extension decides when
// the content is not recognised); 0 × 0 Png when nothing identifies it.
// InvalidDataError "The JPEG 2000 stream is incomplete or malformed." for
// a JPEG 2000 that does not validate; NotSupportedError for formats Word
// image parts cannot hold.
ImageCharacteristics Get(core::images::ByteSpan bytes, std::string_view fileName);

// The format when a Word image part may hold it; else NotSupportedError
// "Word image parts do not support <name> images.".
core::images::OfficeImageFormat EnsureSupportedImageFormat(core::images::OfficeImageFormat format);

}  // namespace WordImageCharacteristics
}  // namespace marlune::word

template <>
struct std::hash<marlune::word::ImageCharacteristics> : marlune::core::GetHashCodeHasher {};
