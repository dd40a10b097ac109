/*
 * Identifies the bytes of a picture and gives the result the behaviour of a value: equality, hash
 * and text. Get reads size and format in a first pass, runs a second, stricter pass for JPEG 2000,
 * and lets a result out only through EnsureSupportedImageFormat, so the formats listed there bound
 * what it can return.
 */
#include "word/drawings/WordImageCharacteristics.h"

#include <string>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageReader.h"
#include "core/text/RecordText.h"

namespace marlune::word {
namespace {

using core::images::OfficeImageFormat;

// Sets these values apart from other records of two numbers and a format.
constexpr std::int32_t kRecordSeed = 0x494D4348;

}  // namespace

bool operator==(const ImageCharacteristics& a, const ImageCharacteristics& b) noexcept {
  return core::SameDouble(a.Width, b.Width) && core::SameDouble(a.Height, b.Height) && a.Type == b.Type;
}

// Has to draw on the same three fields as operator==, since equal values must hash alike in
// unordered containers.
std::int32_t ImageCharacteristics::GetHashCode() const noexcept {
  const std::int32_t size =
      core::CombineHash(core::CombineHash(kRecordSeed, core::HashDouble(Width)), core::HashDouble(Height));
  return core::CombineHash(size, static_cast<std::int32_t>(Type));
}

std::string ImageCharacteristics::ToString() const {
  return core::text::RecordText("ImageCharacteristics")
      .Add("Width", Width)
      .Add("Height", Height)
      .Add("Type", core::images::FormatName(Type))
      .Finish();
}

namespace WordImageCharacteristics {

OfficeImageFormat EnsureSupportedImageFormat(OfficeImageFormat format) {
  // A list of what is allowed: a format added to the enum is refused until it gets a case here.
  switch (format) {
    case OfficeImageFormat::Png:
    case OfficeImageFormat::Jpeg:
    case OfficeImageFormat::Gif:
    case OfficeImageFormat::Bmp:
    case OfficeImageFormat::Tiff:
    case OfficeImageFormat::Svg:
    case OfficeImageFormat::Emf:
    case OfficeImageFormat::Wmf:
    case OfficeImageFormat::Jpeg2000:
      return format;
    default:
      throw core::NotSupportedError("Word image parts do not support " +
                                    std::string(core::images::FormatName(format)) + " images.");
  }
}

ImageCharacteristics Get(core::images::ByteSpan bytes, std::string_view fileName) {
  // A token of its own, so no caller can cancel the identification.
  const core::CancellationToken token;
  core::images::PngFrameInfo frames;
  core::images::OfficeImageInfo info;
  if (!core::images::OfficeImageReader::TryIdentifyCore(bytes, fileName, token, true, frames, info))
    return {};
  // The size and format returned still come from the first pass; the validated info is only a
  // by-product of the check.
  if (info.Format() == OfficeImageFormat::Jpeg2000) {
    core::images::OfficeImageInfo validated;
    if (!core::images::OfficeImageReader::TryValidateContent(bytes, fileName, token, validated))
      throw core::InvalidDataError("The JPEG 2000 stream is incomplete or malformed.");
  }
  // The format is checked last, so a malformed JPEG 2000 fails as invalid data, and a recognised
  // format without a case fails although its size is known.
  return {static_cast<double>(info.Width()), static_cast<double>(info.Height()),
          EnsureSupportedImageFormat(info.Format())};
}

}  // namespace WordImageCharacteristics
}  // namespace marlune::word
