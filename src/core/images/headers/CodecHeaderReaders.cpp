#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/Jpeg2000Codec.h"
#include "core/images/headers/JpegXrContainer.h"

// The header readers of JPEG XR, whose container the system reads itself,
// and of the formats whose headers only their codec reads.

namespace marlune::core::images::OfficeImageReader {

bool TryReadJpeg2000(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  token.ThrowIfCancellationRequested();
  const std::optional<Jpeg2000Codec::Header> header = Jpeg2000Codec::ReadHeader(bytes);
  if (!header) return false;
  info = OfficeImageInfo(header->Jp2 ? OfficeImageFormat::Jpeg2000 : OfficeImageFormat::Jpeg2000Codestream,
                         header->Width, header->Height, 96, 96);
  return true;
}

bool TryReadJpegXr(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  token.ThrowIfCancellationRequested();
  const std::optional<JpegXrContainer::Info> container = JpegXrContainer::Read(bytes);
  if (!container) return false;
  info = OfficeImageInfo(OfficeImageFormat::JpegXr, container->Width, container->Height,
                         container->HorizontalDpi.value_or(96), container->VerticalDpi.value_or(96));
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
