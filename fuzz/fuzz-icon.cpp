// Windows icons as the decoder meets them: the directory read as frames,
// every entry decoded on its own (PNG or DIB with its mask), the
// completeness check and the decoder front end selecting each entry must
// answer within their budgets, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/IcoCodec.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"

namespace images = marlune::core::images;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const images::ByteSpan bytes(data, size);
  constexpr std::int64_t kPixels = 1'000'000;
  constexpr std::size_t kEntries = 8;
  const std::optional<std::vector<images::OfficeRasterFrameInfo>> entries =
      images::IcoCodec::DescribeEntries(bytes);
  const std::size_t count = entries ? std::min(entries->size(), kEntries) : 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<images::OfficeRasterImage> image =
        images::IcoCodec::Decode(bytes, static_cast<std::int32_t>(i), kPixels, 0, {});
    if (image && image->Pixels().size() != static_cast<std::size_t>(image->Width()) * image->Height() * 4)
      __builtin_trap();
    images::OfficeRasterDecodeOptions options;
    options.SetMaximumDecodedPixels(kPixels);
    options.SetFrameIndex(static_cast<std::int32_t>(i));
    images::OfficeRasterDecodeInfo info;
    std::optional<images::OfficeRasterImage> decoded;
    if (images::OfficeRasterImageDecoder::TryDecode(bytes, &options, info, decoded) != decoded.has_value())
      __builtin_trap();
  }
  images::OfficeImageInfo info;
  images::OfficeImageReader::TryValidateContent(bytes, {}, {}, info);
  return 0;
}
