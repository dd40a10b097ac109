/*
 * Reads JPEG 2000 data, boxed as JP2 or as a bare codestream, through OpenJPEG, and turns the
 * components into 8-bit RGBA. A Session owns the OpenJPEG objects and feeds them from memory
 * through the stream callbacks. Its ReadHeader must succeed before the size or image is asked for
 * or the samples are decoded. Decode uses the header to refuse oversized pictures before the
 * samples are unpacked, then builds each pixel from the components, which may differ in
 * resolution, depth and sign.
 */
#include "core/images/codecs/Jpeg2000Codec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::Jpeg2000Codec {
namespace {

constexpr std::uint8_t kJp2Signature[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};

bool IsJp2(ByteSpan bytes) noexcept {
  return bytes.size() >= sizeof kJp2Signature &&
         std::memcmp(bytes.data(), kJp2Signature, sizeof kJp2Signature) == 0;
}

bool IsCodestream(ByteSpan bytes) noexcept {
  return bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0x4F && bytes[2] == 0xFF && bytes[3] == 0x51;
}

// The bytes OpenJPEG reads through its stream callbacks.
struct MemoryInput {
  ByteSpan Bytes;
  // Read, Skip and Seek keep this at or below the number of bytes, so the differences computed
  // from it cannot wrap around.
  std::size_t Position = 0;
};

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* data) {
  auto* input = static_cast<MemoryInput*>(data);
  const std::size_t left = input->Bytes.size() - input->Position;
  // OpenJPEG expects -1 for the end of the stream.
  if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t n = std::min<std::size_t>(count, left);
  std::memcpy(buffer, input->Bytes.data() + input->Position, n);
  input->Position += n;
  return n;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* data) {
  auto* input = static_cast<MemoryInput*>(data);
  const auto left = static_cast<OPJ_OFF_T>(input->Bytes.size() - input->Position);
  // A skip beyond the end is refused as a whole and leaves the position where it was.
  if (count < 0 || count > left) return -1;
  input->Position += static_cast<std::size_t>(count);
  return count;
}

OPJ_BOOL Seek(OPJ_OFF_T offset, void* data) {
  auto* input = static_cast<MemoryInput*>(data);
  // Seeking exactly to the end is allowed; the next Read then reports the end of the stream.
  if (offset < 0 || static_cast<std::uint64_t>(offset) > input->Bytes.size()) return OPJ_FALSE;
  input->Position = static_cast<std::size_t>(offset);
  return OPJ_TRUE;
}

// Swallows the library's messages; callers learn of a failure from the return values.
void Quiet(const char*, void*) {}

// A decoder with its stream and the header it read; everything is freed
// however the caller's frame ends.
class Session {
 public:
  explicit Session(ByteSpan bytes) : input_{bytes} {}
  // Any of the three may still be null, as ReadHeader can stop before it has created them all.
  ~Session() {
    if (image_) opj_image_destroy(image_);
    if (stream_) opj_stream_destroy(stream_);
    if (codec_) opj_destroy_codec(codec_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // To be called once, before the other methods. True means that image_ is set, has a positive
  // width and height and has at least one component; the accessors rely on this and test nothing
  // themselves.
  bool ReadHeader() {
    const bool jp2 = IsJp2(input_.Bytes);
    if (!jp2 && !IsCodestream(input_.Bytes)) return false;
    codec_ = opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    stream_ = opj_stream_create(65'536, OPJ_TRUE);
    if (!codec_ || !stream_) return false;
    opj_set_info_handler(codec_, Quiet, nullptr);
    opj_set_warning_handler(codec_, Quiet, nullptr);
    opj_set_error_handler(codec_, Quiet, nullptr);
    opj_stream_set_read_function(stream_, Read);
    opj_stream_set_skip_function(stream_, Skip);
    opj_stream_set_seek_function(stream_, Seek);
    // The stream keeps this address, so the session must not move while the stream exists; copying
    // is deleted for that reason. The null argument is the release callback, as the input belongs
    // to the session.
    opj_stream_set_user_data(stream_, &input_, nullptr);
    opj_stream_set_user_data_length(stream_, input_.Bytes.size());
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Strict: a codestream cut short is an error, not a picture decoded in part.
    return opj_setup_decoder(codec_, &parameters) && opj_decoder_set_strict_mode(codec_, OPJ_TRUE) &&
           opj_read_header(stream_, codec_, &image_) && image_ && image_->x1 > image_->x0 &&
           image_->y1 > image_->y0 && image_->numcomps > 0;
  }

  // Fills the samples into the image that ReadHeader produced, so references obtained from Image()
  // before the call stay valid.
  bool Decode() { return opj_decode(codec_, stream_, image_) && opj_end_decompress(codec_, stream_); }

  const opj_image_t& Image() const noexcept { return *image_; }
  // The subtraction is unsigned and relies on x1 > x0 from ReadHeader. The result may exceed the
  // 32-bit signed range, which is why it is returned as 64 bits.
  std::int64_t Width() const noexcept { return image_->x1 - image_->x0; }
  std::int64_t Height() const noexcept { return image_->y1 - image_->y0; }

 private:
  MemoryInput input_;
  opj_codec_t* codec_ = nullptr;
  opj_stream_t* stream_ = nullptr;
  opj_image_t* image_ = nullptr;
};

// One component's sample for the image pixel (x, y), scaled to 8 bits.
std::uint8_t Sample(const opj_image_comp_t& component, std::uint32_t x, std::uint32_t y,
                    const opj_image_t& image) {
  // Converts the pixel to the component's own grid. With offsets of zero and dx = 2, pixel 5 reads
  // sample 2, so neighbouring pixels share a sample. The clamp keeps edge pixels inside the
  // component and needs w and h of at least 1.
  const std::int64_t cx = std::clamp<std::int64_t>((std::int64_t{x} + image.x0) / component.dx - component.x0,
                                                   0, std::int64_t{component.w} - 1);
  const std::int64_t cy = std::clamp<std::int64_t>((std::int64_t{y} + image.y0) / component.dy - component.y0,
                                                   0, std::int64_t{component.h} - 1);
  std::int64_t value = component.data[static_cast<std::size_t>(cy * component.w + cx)];
  // Signed samples are moved up by half their range: at 8 bits, -128 to 127 becomes 0 to 255.
  if (component.sgnd) value += std::int64_t{1} << (component.prec - 1);
  const std::int64_t maximum = (std::int64_t{1} << component.prec) - 1;
  value = std::clamp<std::int64_t>(value, 0, maximum);
  // Scales with rounding: a 12-bit 2048 gives (2048 * 255 + 2047) / 4095 = 128.
  return static_cast<std::uint8_t>(component.prec == 8 ? value : (value * 255 + maximum / 2) / maximum);
}

// Colour conversion can leave the byte range; 250 + 1.402 * 20 is about 278 and becomes 255.
std::uint8_t Clamp(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// Stops after the header, so success says nothing about whether the samples decode.
std::optional<Header> ReadHeader(ByteSpan bytes) {
  Session session(bytes);
  if (!session.ReadHeader() || session.Width() > INT32_MAX || session.Height() > INT32_MAX)
    return std::nullopt;
  return Header{IsJp2(bytes), static_cast<std::int32_t>(session.Width()),
                static_cast<std::int32_t>(session.Height())};
}

std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels,
                                        std::int64_t retainedBytes, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Session session(bytes);
  if (!session.ReadHeader()) return std::nullopt;
  const opj_image_t& header = session.Image();
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(session.Width(), session.Height(), pixels, maximumPixels))
    return std::nullopt;
  // OpenJPEG holds every component as 32-bit samples beside the output.
  std::int64_t working = retainedBytes + static_cast<std::int64_t>(bytes.size()) + 4 * pixels + 65'536;
  for (OPJ_UINT32 i = 0; i < header.numcomps; ++i) {
    const opj_image_comp_t& component = header.comps[i];
    // Sample shifts by the precision and divides by dx and dy, so these values are checked before
    // it can run.
    if (component.prec < 1 || component.prec > 31 || component.dx == 0 || component.dy == 0)
      return std::nullopt;
    // Four bytes for each sample: three full components of 4,000 by 3,000 add 144,000,000 to the
    // 48,000,000 of the output.
    working += 4 * std::int64_t{component.w} * component.h;
    if (working > OfficeRasterGuards::kWorkingSetLimit) return std::nullopt;
  }
  if (!session.Decode()) return std::nullopt;
  token.ThrowIfCancellationRequested();
  const opj_image_t& image = session.Image();
  // Checked again after decoding, since Sample reads the data without a test and needs at least
  // one sample in each direction.
  for (OPJ_UINT32 i = 0; i < image.numcomps; ++i) {
    if (!image.comps[i].data || image.comps[i].w == 0 || image.comps[i].h == 0) return std::nullopt;
  }
  const auto width = static_cast<std::int32_t>(session.Width());
  const auto height = static_cast<std::int32_t>(session.Height());
  const bool colour = image.numcomps >= 3;
  // Only images marked as sYCC are converted; others with three or more components are taken as
  // red, green and blue.
  const bool ycc = colour && image.color_space == OPJ_CLRSPC_SYCC;
  // The component count decides the layout: two mean grey and alpha, four mean colour and alpha.
  // With one or three the picture is opaque, and components after the alpha are ignored.
  const OPJ_UINT32 alphaComponent = colour ? 3 : 1;
  const bool alpha = image.numcomps > alphaComponent;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
  std::size_t at = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    token.ThrowIfCancellationRequested();
    for (std::int32_t x = 0; x < width; ++x, at += 4) {
      const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
      const std::uint8_t first = Sample(image.comps[0], ux, uy, image);
      if (!colour) {
        rgba[at] = rgba[at + 1] = rgba[at + 2] = first;
      } else if (!ycc) {
        rgba[at] = first;
        rgba[at + 1] = Sample(image.comps[1], ux, uy, image);
        rgba[at + 2] = Sample(image.comps[2], ux, uy, image);
      } else {
        // The chroma samples are centred on 128, so a grey pixel has zero for both and keeps its
        // first sample in all three channels.
        const double cb = Sample(image.comps[1], ux, uy, image) - 128.0;
        const double cr = Sample(image.comps[2], ux, uy, image) - 128.0;
        rgba[at] = Clamp(first + 1.402 * cr);
        rgba[at + 1] = Clamp(first - 0.344136 * cb - 0.714136 * cr);
        rgba[at + 2] = Clamp(first + 1.772 * cb);
      }
      rgba[at + 3] = alpha ? Sample(image.comps[alphaComponent], ux, uy, image) : 255;
    }
  }
  return OfficeRasterImage::AdoptRgba32(width, height, std::move(rgba));
}

}  // namespace marlune::core::images::Jpeg2000Codec
