// Picture bytes as admission meets them: identification, metadata and
// container inspection, decoding, the writer's PNG path and admission itself
// must answer (true, false or a library error of admission) within their
// budgets, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeRasterContainerScan.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/writer/images/PngImageData.h"

namespace {

namespace images = marlune::core::images;

// The answers are ignored on purpose: any verdict is acceptable here, and what counts is that
// every call returns.
void Inspect(images::ByteSpan bytes) {
  images::PngFrameInfo frames;
  images::OfficeImageInfo info;
  images::OfficeImageReader::TryIdentifyCore(bytes, "picture.png", {}, true, frames, info);
  // The identified format comes first, then five fixed ones, so each metadata reader also meets
  // bytes of a foreign format. An identified JPEG is simply inspected twice.
  for (const images::OfficeImageFormat format :
       {info.Format(), images::OfficeImageFormat::Jpeg, images::OfficeImageFormat::Png,
        images::OfficeImageFormat::Tiff, images::OfficeImageFormat::Gif, images::OfficeImageFormat::Webp}) {
    images::OfficeImageMetadataInspector::Inspect(bytes, format, 0, {});
    bool declared = false;
    images::OfficeImageMetadataInspector::ReadIccProfile(bytes, format, 65'536, {}, declared);
  }
  images::OfficeImageReader::TryValidateContent(bytes, {}, {}, info);
  images::OfficeImageFormat format;
  images::OfficeRasterInspection inspection;
  images::OfficeRasterContainerInspector::TryInspectCore(bytes, nullptr, true, format, inspection);
}

void Decode(images::ByteSpan bytes) {
  images::OfficeRasterDecodeOptions options;
  // Caps the decoded size at four million pixels, for instance 2,000 by 2,000, so that a small
  // input declaring huge dimensions cannot exhaust the fuzzer's memory.
  options.SetMaximumDecodedPixels(4'000'000);
  images::OfficeRasterDecodeInfo info;
  std::optional<images::OfficeRasterImage> image;
  images::OfficeRasterImageDecoder::TryDecode(bytes, &options, info, image);
  // A decoded image must hold four bytes per pixel: 3 by 2 pixels need exactly 24. The trap turns
  // a wrong size into a crash, which the fuzzer reports.
  if (image && (image->Pixels().size() != static_cast<std::size_t>(image->Width()) * image->Height() * 4))
    __builtin_trap();
  marlune::pdf::PdfWriter::PdfImageStream stream;
  std::string error;
  // Refusing the bytes is a valid answer; claiming success with a width of zero or less is not.
  if (marlune::pdf::PdfWriter::TryGetPngImageData(bytes, stream, error, {}) && stream.Width <= 0)
    __builtin_trap();
}

// Admission gets its own copy of the input. A library error counts as a refusal, while any other
// exception escapes and ends the run as a finding.
void Admit(const std::uint8_t* data, std::size_t size) {
  const images::ImageBytes bytes = images::MakeImageBytes(std::vector<std::uint8_t>(data, data + size));
  try {
    const marlune::pdf::PreparedImage prepared =
        marlune::pdf::PdfImagePreparation::PrepareImageBytesCore(bytes, {});
    // Returning normally promises usable data, so a null or empty buffer is trapped.
    if (!prepared.Data || prepared.Data->empty()) __builtin_trap();
  } catch (const marlune::core::Error&) {
    // A refusal: every one is a library error with its message.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const images::ByteSpan bytes(data, size);
  Inspect(bytes);
  Decode(bytes);
  // Empty input skips admission, but the inspection and decoding above still receive the empty
  // span.
  if (size > 0) Admit(data, size);
  return 0;
}
