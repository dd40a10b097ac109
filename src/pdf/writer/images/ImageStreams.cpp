/*
 * Turns picture bytes into image streams. PNG goes through its own reader, while other data is
 * embedded unchanged for the DCT filter, with the colour space taken from the JPEG frame header
 * and the embedded ICC profile attached. A placed picture with a prepared stream skips all of this
 * and gets a copy. Failures come back as false with a message, except in the prepared JPEG
 * builder, which throws.
 */
#include "pdf/writer/images/ImageStreams.h"

#include <cmath>

#include "core/Errors.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegSegments.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/math/Rounding.h"
#include "pdf/writer/images/ImageIccAttachment.h"
#include "pdf/writer/images/PngImageData.h"

namespace marlune::pdf::PdfWriter {
namespace {

namespace images = core::images;

std::string JpegSuffix(std::string_view colorSpace) {
  return " /ColorSpace " + std::string(colorSpace) + " /BitsPerComponent 8 /Filter /DCTDecode";
}

// A placed size in whole pixels, halves to even, at least 1.
std::int32_t PixelsFor(std::int32_t known, double placed) {
  if (known > 0) return known;
  const double rounded = std::isnan(placed) ? 0 : core::math::RoundHalfToEven(placed);
  // Large values are capped before the cast, which is undefined for them. A placed 2.5 becomes 2,
  // while 0.3 and NaN become 1.
  if (rounded >= 2147483648.0) return 2147483647;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(rounded));
}

}  // namespace

bool TryGetJpegFrameMetadata(images::ByteSpan bytes, std::int32_t& components, std::int32_t& frameMarker,
                             std::int32_t& precision, const core::CancellationToken& token) {
  // A refusal before any frame header leaves all three outputs at 0.
  components = frameMarker = precision = 0;
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t position = 2;
  while (position < bytes.size()) {
    if (position % 65'536 == 0) token.ThrowIfCancellationRequested();
    const std::optional<std::uint8_t> marker = images::JpegSegments::ReadMarker(bytes, position);
    // End of image, start of scan, a stuffed zero or a second start of image ends the search, as
    // the frame header must come before the scan.
    if (!marker || *marker == 0xD9 || *marker == 0xDA || *marker == 0x00 || *marker == 0xD8) return false;
    // These markers stand alone without a length field, so reading a segment here would take
    // unrelated bytes for a length.
    if (*marker == 0x01 || (*marker >= 0xD0 && *marker <= 0xD7)) continue;
    const auto segment = images::JpegSegments::ReadSegment(bytes, position, bytes.size());
    if (!segment) return false;
    if (images::JpegSegments::IsStartOfFrame(*marker)) {
      // Two length bytes, the precision, two bytes each of height and width, and the component
      // count at payload offset 5 make 8.
      if (segment->Length < 8) return false;
      frameMarker = *marker;
      precision = bytes[segment->PayloadOffset];
      components = bytes[segment->PayloadOffset + 5];
      return precision > 0 && components > 0;
    }
    position = segment->End();
  }
  return false;
}

PdfImageStream CreatePreparedJpegStream(const images::ImageBytes& bytes, const images::OfficeImageInfo& info,
                                        const core::CancellationToken& token, std::int32_t components) {
  PdfImageStream stream;
  stream.Data = bytes;
  stream.Width = info.Width();
  stream.Height = info.Height();
  // The count is the caller's and is not compared with the data: 1 means grey, and any other value
  // means RGB with a three-component profile expected.
  stream.DictionarySuffix = JpegSuffix(components == 1 ? "/DeviceGray" : "/DeviceRGB");
  std::string error;
  if (!TryAttachImageIccProfile(*bytes, images::OfficeImageFormat::Jpeg, stream, components == 1 ? 1 : 3,
                                token, error))
    throw core::NotSupportedError(error);
  return stream;
}

bool TryBuildImageStream(const PageImage& image, PdfImageStream& stream, std::string& error) {
  if (image.PreparedStream) {
    // The prepared stream is held as const, so the caller gets a copy it may change.
    stream = image.PreparedStream->CloneForWrite();
    return true;
  }
  return TryBuildImageStream(image.Data, image.Info, stream, error, {}, image.W, image.H);
}

bool TryBuildImageStream(const images::ImageBytes& bytes, const images::OfficeImageInfo& info,
                         PdfImageStream& stream, std::string& error, const core::CancellationToken& token,
                         double placedWidth, double placedHeight) {
  stream = PdfImageStream();
  error.clear();
  token.ThrowIfCancellationRequested();
  if (info.Format() == images::OfficeImageFormat::Png) {
    if (!TryGetPngImageData(*bytes, stream, error, token)) return false;
    stream.Orientation =
        images::OfficeImageMetadataInspector::Inspect(*bytes, images::OfficeImageFormat::Png, 0, token)
            .Orientation;
    return true;
  }
  images::OfficeImageInfo identified = info;
  images::PngFrameInfo frames;
  images::OfficeImageInfo again;
  // What the bytes say wins over the caller's info, which remains the fallback when they cannot be
  // identified.
  if (images::OfficeImageReader::TryIdentifyCore(*bytes, {}, token, false, frames, again)) identified = again;
  stream.Data = bytes;
  stream.Width = PixelsFor(identified.Width(), placedWidth);
  stream.Height = PixelsFor(identified.Height(), placedHeight);
  std::string_view space = "/DeviceRGB";
  std::int32_t components = 0, marker = 0, precision = 0;
  // Without a readable frame header the picture goes on as RGB. A count other than 1, 3 or 4 is
  // refused, as no colour space here fits it.
  if (TryGetJpegFrameMetadata(*bytes, components, marker, precision, token)) {
    if (components == 1) {
      space = "/DeviceGray";
    } else if (components == 4) {
      space = "/DeviceCMYK";
    } else if (components != 3) {
      stream = PdfImageStream();
      error = "JPEG component count is not supported for PDF embedding.";
      return false;
    }
  }
  stream.Orientation =
      images::OfficeImageMetadataInspector::Inspect(*bytes, images::OfficeImageFormat::Jpeg, 0, token)
          .Orientation;
  stream.DictionarySuffix = JpegSuffix(space);
  token.ThrowIfCancellationRequested();
  const std::int32_t expected = space == "/DeviceGray" ? 1 : space == "/DeviceCMYK" ? 4 : 3;
  // The profile must match the declared space, so a grey JPEG with an RGB profile is refused. The
  // stream is already filled by now and is reset, so that a failure leaves no half-built one.
  if (!TryAttachImageIccProfile(*bytes, images::OfficeImageFormat::Jpeg, stream, expected, token, error)) {
    stream = PdfImageStream();
    return false;
  }
  return true;
}

}  // namespace marlune::pdf::PdfWriter
