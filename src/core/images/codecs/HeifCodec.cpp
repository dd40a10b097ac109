/*
 * Reads the primary image of a HEIF container through libheif, either for its size alone or as
 * RGBA pixels. Both entry points go through Open, which fetches the function table, lets libheif
 * parse the bytes in place and returns the context and image handle with their owners. Decode then
 * checks the size against the limits before libheif unpacks anything, and copies the result into a
 * tightly packed buffer. The caller's bytes must stay alive and unchanged during the call, because
 * the context reads from them directly.
 */
#include "core/images/codecs/HeifCodec.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/images/codecs/HeifLibrary.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::HeifCodec {
namespace {

// The library's releases, through the loaded library.
struct ContextDeleter {
  // The release functions are reached through the table, so each owner carries a pointer to it. A
  // unique_ptr does not call its deleter for a null pointer, so the null tables in Primary's
  // defaults are never used.
  const HeifLibrary* Library;
  void operator()(heif_context* context) const { Library->ContextFree(context); }
};
struct HandleDeleter {
  const HeifLibrary* Library;
  void operator()(heif_image_handle* handle) const { Library->ImageHandleRelease(handle); }
};
struct ImageDeleter {
  const HeifLibrary* Library;
  void operator()(heif_image* image) const { Library->ImageRelease(image); }
};
struct OptionsDeleter {
  const HeifLibrary* Library;
  void operator()(heif_decoding_options* options) const { Library->DecodingOptionsFree(options); }
};

// The container read (without copying the bytes) and its primary image.
struct Primary {
  const HeifLibrary* Library = nullptr;
  std::unique_ptr<heif_context, ContextDeleter> Context{nullptr, {nullptr}};
  // Declared after Context and therefore destroyed before it, so the handle is released while its
  // context still exists.
  std::unique_ptr<heif_image_handle, HandleDeleter> Handle{nullptr, {nullptr}};
  std::string Error;
  // Whether the library itself is missing, rather than the file refused.
  bool NoLibrary = false;
};

Primary Open(ByteSpan bytes) {
  Primary primary;
  const HeifLibrary* library = GetHeifLibrary(primary.Error);
  if (!library) {
    primary.NoLibrary = true;
    return primary;
  }
  primary.Library = library;
  // The assignment replaces the deleter together with the pointer, so from here on the release
  // goes through the loaded table.
  primary.Context = {library->ContextAlloc(), {library}};
  primary.Handle = {nullptr, {library}};
  if (!primary.Context) return primary;
  // The library's own limit is a side length; the pixel limit is checked
  // by the callers.
  library->ContextSetMaximumImageSizeLimit(
      primary.Context.get(),
      static_cast<int>(std::sqrt(static_cast<double>(OfficeRasterGuards::kMaximumPixels))) + 1);
  heif_error error =
      library->ContextReadFromMemoryWithoutCopy(primary.Context.get(), bytes.data(), bytes.size(), nullptr);
  // Stays null if the read failed, so the reset below then leaves Handle empty. An empty Handle is
  // how callers recognise a failure.
  heif_image_handle* handle = nullptr;
  if (error.code == heif_error_Ok)
    error = library->ContextGetPrimaryImageHandle(primary.Context.get(), &handle);
  primary.Handle.reset(handle);
  if (error.code != heif_error_Ok) {
    primary.Handle.reset();
    // Copied into a string, so the text remains valid after the context has been freed; a null
    // message becomes an empty one.
    primary.Error = error.message ? error.message : "";
  }
  return primary;
}

}  // namespace

// Only the container is parsed here; no pixel is decoded.
std::optional<Size> ReadPrimarySize(ByteSpan bytes) {
  const Primary primary = Open(bytes);
  if (!primary.Handle) return std::nullopt;
  const int width = primary.Library->ImageHandleGetWidth(primary.Handle.get());
  const int height = primary.Library->ImageHandleGetHeight(primary.Handle.get());
  if (width <= 0 || height <= 0) return std::nullopt;
  return Size{width, height};
}

Decoded Decode(ByteSpan bytes, std::int64_t maximumPixels, std::int64_t retainedBytes,
               const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Decoded result;
  const Primary primary = Open(bytes);
  if (primary.NoLibrary) {
    result.NoCodec = true;
    result.Message = "The HEIF decoder could not be loaded: " + primary.Error + ".";
    return result;
  }
  if (!primary.Handle) {
    result.Message = "The HEIF container could not be read: " + primary.Error + ".";
    return result;
  }
  const HeifLibrary& library = *primary.Library;
  const int width = library.ImageHandleGetWidth(primary.Handle.get());
  const int height = library.ImageHandleGetHeight(primary.Handle.get());
  // Sixteen bytes a pixel are counted: eight for four 16-bit samples, four for the conversion and
  // four for the picture. A picture of 4,000 by 3,000 thus counts as 192,000,000 bytes, besides
  // the input and the retained bytes.
  std::int64_t pixels = 0;
  // The decoder's planes (up to 16 bits a sample, alpha included) beside
  // its RGBA conversion and the picture.
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels) ||
      retainedBytes + static_cast<std::int64_t>(bytes.size()) + 16 * pixels + 65'536 >
          OfficeRasterGuards::kWorkingSetLimit) {
    result.Message = "The HEIF picture exceeds the configured limits.";
    return result;
  }
  const std::unique_ptr<heif_decoding_options, OptionsDeleter> options(library.DecodingOptionsAlloc(),
                                                                       {&library});
  // The copy below takes four bytes a pixel, so deeper samples have to be reduced to 8 bits by the
  // library.
  options->convert_hdr_to_8bit = 1;
  // Makes libheif report invalid input as an error instead of decoding it as well as it can.
  options->strict_decoding = 1;
  heif_image* decoded = nullptr;
  const heif_error error = library.DecodeImage(primary.Handle.get(), &decoded, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, options.get());
  // Takes ownership before the cancellation check, which may throw, so that the image is released
  // on that path too.
  const std::unique_ptr<heif_image, ImageDeleter> image(decoded, {&library});
  token.ThrowIfCancellationRequested();
  if (error.code != heif_error_Ok) {
    // Set only when libheif names an unsupported codec as the cause; other failures leave it false
    // and are told apart by the message.
    result.NoCodec =
        error.code == heif_error_Unsupported_feature && error.subcode == heif_suberror_Unsupported_codec;
    result.Message =
        std::string("The HEIF picture could not be decoded: ") + (error.message ? error.message : "") + ".";
    return result;
  }
  int stride = 0;
  const std::uint8_t* plane = library.ImageGetPlaneReadonly(image.get(), heif_channel_interleaved, &stride);
  const int planeWidth = library.ImageGetWidth(image.get(), heif_channel_interleaved);
  const int planeHeight = library.ImageGetHeight(image.get(), heif_channel_interleaved);
  // The buffer was sized from the handle's dimensions, so a plane of any other size must not reach
  // the copy.
  if (!plane || planeWidth != width || planeHeight != height || stride < 4 * width) {
    result.Message = "The HEIF picture decoded to another size than its container states.";
    return result;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
  const std::size_t row = 4 * static_cast<std::size_t>(width);
  // Rows are copied singly because the stride may include padding: at a width of 5 a row has 20
  // bytes, while the stride may be 32.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + row * static_cast<std::size_t>(y), plane + static_cast<std::size_t>(stride) * y,
                row);
  result.Image = OfficeRasterImage::AdoptRgba32(width, height, std::move(rgba));
  return result;
}

}  // namespace marlune::core::images::HeifCodec
