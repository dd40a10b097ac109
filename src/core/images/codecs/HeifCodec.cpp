#include "core/images/codecs/HeifCodec.h"

#include <libheif/heif.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/images/OfficeRasterGuards.h"

namespace marlune::core::images::HeifCodec {
namespace {

struct ContextDeleter {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The container read (without copying the bytes) and its primary image.
struct Primary {
  std::unique_ptr<heif_context, ContextDeleter> Context;
  std::unique_ptr<heif_image_handle, HandleDeleter> Handle;
  std::string Error;
};

Primary Open(ByteSpan bytes) {
  Primary primary;
  primary.Context.reset(heif_context_alloc());
  if (!primary.Context) return primary;
  // The library's own limit is a side length; the pixel limit is checked
  // by the callers.
  heif_context_set_maximum_image_size_limit(
      primary.Context.get(),
      static_cast<int>(std::sqrt(static_cast<double>(OfficeRasterGuards::kMaximumPixels))) + 1);
  heif_error error =
      heif_context_read_from_memory_without_copy(primary.Context.get(), bytes.data(), bytes.size(), nullptr);
  heif_image_handle* handle = nullptr;
  if (error.code == heif_error_Ok)
    error = heif_context_get_primary_image_handle(primary.Context.get(), &handle);
  primary.Handle.reset(handle);
  if (error.code != heif_error_Ok) {
    primary.Handle.reset();
    primary.Error = error.message ? error.message : "";
  }
  return primary;
}

}  // namespace

std::optional<Size> ReadPrimarySize(ByteSpan bytes) {
  const Primary primary = Open(bytes);
  if (!primary.Handle) return std::nullopt;
  const int width = heif_image_handle_get_width(primary.Handle.get());
  const int height = heif_image_handle_get_height(primary.Handle.get());
  if (width <= 0 || height <= 0) return std::nullopt;
  return Size{width, height};
}

Decoded Decode(ByteSpan bytes, std::int64_t maximumPixels, std::int64_t retainedBytes,
               const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Decoded result;
  const Primary primary = Open(bytes);
  if (!primary.Handle) {
    result.Message = "The HEIF container could not be read: " + primary.Error + ".";
    return result;
  }
  const int width = heif_image_handle_get_width(primary.Handle.get());
  const int height = heif_image_handle_get_height(primary.Handle.get());
  std::int64_t pixels = 0;
  // The decoder's planes (up to 16 bits a sample, alpha included) beside
  // its RGBA conversion and the picture.
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels) ||
      retainedBytes + static_cast<std::int64_t>(bytes.size()) + 16 * pixels + 65'536 >
          OfficeRasterGuards::kWorkingSetLimit) {
    result.Message = "The HEIF picture exceeds the configured limits.";
    return result;
  }
  const std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
  options->convert_hdr_to_8bit = 1;
  options->strict_decoding = 1;
  heif_image* decoded = nullptr;
  const heif_error error = heif_decode_image(primary.Handle.get(), &decoded, heif_colorspace_RGB,
                                             heif_chroma_interleaved_RGBA, options.get());
  const std::unique_ptr<heif_image, ImageDeleter> image(decoded);
  token.ThrowIfCancellationRequested();
  if (error.code != heif_error_Ok) {
    result.NoCodec =
        error.code == heif_error_Unsupported_feature && error.subcode == heif_suberror_Unsupported_codec;
    result.Message =
        std::string("The HEIF picture could not be decoded: ") + (error.message ? error.message : "") + ".";
    return result;
  }
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int planeWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int planeHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (!plane || planeWidth != width || planeHeight != height || stride < 4 * width) {
    result.Message = "The HEIF picture decoded to another size than its container states.";
    return result;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
  const std::size_t row = 4 * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + row * static_cast<std::size_t>(y), plane + static_cast<std::size_t>(stride) * y,
                row);
  result.Image = OfficeRasterImage::AdoptRgba32(width, height, std::move(rgba));
  return result;
}

}  // namespace marlune::core::images::HeifCodec
