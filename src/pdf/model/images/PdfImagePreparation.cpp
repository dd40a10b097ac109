/*
 * Decides how a picture enters the PDF and remembers the outcome. Identification and metadata
 * choose the path: a passable JPEG or a PNG keeps its bytes, another raster format or an unusual
 * JPEG is decoded and turned into a PNG, and an SVG becomes either a rendered PNG or a kept vector
 * scene. Whatever cannot take a path is refused by exception. In front of this stand two caches,
 * one per document keyed by buffer address and one for the process keyed by content digest and
 * guarded by a mutex.
 */
#include "pdf/model/images/PdfImagePreparation.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/images/OfficeImagePdfCompatibility.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/text/Base64.h"
#include "pdf/model/images/PdfSvgImageReader.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/writer/images/ImageStreams.h"
#include "pdf/writer/images/PngImageData.h"

namespace marlune::pdf {
namespace {

namespace images = core::images;
using images::ImageBytes;
using images::OfficeImageFormat;
using images::OfficeImageInfo;

// These reasons start with a space because Refuse appends them directly to the admission prefix.
constexpr const char* kJpegNotNormalized = " JPEG data could not be normalized safely for PDF embedding.";
constexpr const char* kUnverifiedComponents =
    " The tagged JPEG component count cannot be verified; four-component JPEG data cannot be normalized "
    "safely.";
constexpr const char* kFourComponentsWithProfile =
    " A four-component JPEG with an embedded ICC profile cannot be normalized safely.";
constexpr const char* kComponentCount = " JPEG component count is not supported for PDF embedding.";

// Being noreturn, it can end a function that returns a value and keeps the switch below from
// falling into its next case.
[[noreturn]] void Refuse(const std::string& reason) {
  throw core::NotSupportedError(PdfImagePreparation::kAdmissionPrefix + reason);
}

// A JPEG goes into the PDF as its own bytes, so the reader that shows it
// must find them whole: a damaged one, or one whose frame claims more than
// the pixel budget or more blocks than its data can hold, is refused here
// rather than left for the reader to choke on.
void RequirePassableJpeg(images::ByteSpan data, const core::CancellationToken& token) {
  switch (images::OfficeImageReader::CheckJpegPassThrough(data, token)) {
    case images::OfficeImageReader::JpegPassThrough::Passable:
      return;
    case images::OfficeImageReader::JpegPassThrough::Damaged:
      Refuse(
          " The JPEG data is damaged or incomplete: its markers do not lead from a frame and its scans "
          "to an end marker.");
    case images::OfficeImageReader::JpegPassThrough::OverPixelBudget:
      Refuse(" The JPEG frame exceeds the limit of 50000000 pixels.");
    case images::OfficeImageReader::JpegPassThrough::FrameBeyondData:
      Refuse(" The JPEG frame declares more pixels than its scan data can hold.");
  }
}

// One space and the text, or nothing for a blank text.
std::string Suffix(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos ? std::string() : " " + text;
}

// Components, Marker and Precision count only when Read is true; callers test it before they
// refuse or transcode on the strength of them.
struct JpegFrame {
  bool Read = false;
  std::int32_t Components = 0, Marker = 0, Precision = 0;
};

JpegFrame ReadJpegFrame(images::ByteSpan data, const core::CancellationToken& token) {
  JpegFrame frame;
  frame.Read =
      PdfWriter::TryGetJpegFrameMetadata(data, frame.Components, frame.Marker, frame.Precision, token);
  return frame;
}

// Makes the stream immutable and shared, so copies of a PreparedImage in the caches point at one
// stream. Changes such as the orientation must be made before this call.
std::shared_ptr<const PdfWriter::PdfImageStream> Share(PdfWriter::PdfImageStream stream) {
  return std::make_shared<const PdfWriter::PdfImageStream>(std::move(stream));
}

// The stream carries the orientation; for orientations 5 to 8 the record
// describes the picture as displayed, with its sides exchanged.
PreparedImage WithOrientation(ImageBytes data, const OfficeImageInfo& info, PdfWriter::PdfImageStream stream,
                              OfficeImageFormat source, bool normalized, std::int32_t orientation) {
  stream.Orientation = orientation;
  // Orientations 5 to 8 include a quarter turn: a stored 4000 by 3000 picture with orientation 6
  // is recorded as 3000 by 4000, while the stream keeps its stored size.
  const bool transposed = orientation >= 5 && orientation <= 8;
  return {std::move(data), transposed ? info.Transposed() : info, Share(std::move(stream)), source,
          normalized};
}

// Turns a failed PNG parse into a refusal, with the caller's reason first and the parser's own
// message after it when that is not blank.
PdfWriter::PdfImageStream RequirePngStream(images::ByteSpan png, const std::string& reason,
                                           const core::CancellationToken& token) {
  PdfWriter::PdfImageStream stream;
  std::string error;
  if (!PdfWriter::TryGetPngImageData(png, stream, error, token)) Refuse(reason + Suffix(error));
  return stream;
}

// The PNG a picture a PDF cannot carry becomes: decoded in stored order
// (the orientation travels on the stream) within the transcode budget.
struct Normalized {
  // All three members describe the same PNG, and the pixel order is that of the source before its
  // orientation is applied.
  ImageBytes Png;
  OfficeImageInfo Info;
  PdfWriter::PdfImageStream Stream;
};

// There are two ways to fail. An excessive size or an unusable PNG stream refuses at once, while a
// failed decode returns nothing so that the caller words the refusal. With identifiedPngRequired,
// a PNG that cannot be identified also returns nothing.
std::optional<Normalized> TryNormalize(const ImageBytes& data, const OfficeImageInfo& source,
                                       const core::CancellationToken& token, const std::string& failure,
                                       bool identifiedPngRequired) {
  std::string reason;
  // Checked on the identified size before any pixel is decoded, so an oversized picture costs no
  // decoding. With the limit of 8,000,000 pixels, 4000 by 2000 just fits the product.
  if (!images::OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(
          source, PdfImagePreparation::kMaximumTranscodePixels, reason))
    Refuse(" " + reason);
  images::OfficeRasterDecodeOptions options;
  // Callers put the orientation on the stream later; applying it here as well would turn the
  // picture twice.
  options.ApplyOrientation = false;
  options.Cancellation = token;
  images::OfficeRasterDecodeInfo decodeInfo;
  std::vector<std::uint8_t> png;
  if (!images::OfficeImagePngConverter::TryConvertToPng(*data, &options, decodeInfo, png))
    return std::nullopt;
  Normalized result;
  result.Png = images::MakeImageBytes(std::move(png));
  images::PngFrameInfo frames;
  const bool identified =
      images::OfficeImageReader::TryIdentifyCore(*result.Png, {}, token, false, frames, result.Info);
  if (!identified && identifiedPngRequired) return std::nullopt;
  result.Stream = RequirePngStream(*result.Png, failure, token);
  // The size comes from the parsed stream, but the resolution is taken from the source so that the
  // conversion does not lose it.
  if (!identified)
    result.Info = OfficeImageInfo(OfficeImageFormat::Png, result.Stream.Width, result.Stream.Height,
                                  source.HorizontalDpi(), source.VerticalDpi());
  return result;
}

// Fallback for bytes the reader could not identify. The JPEG test needs both the start and the end
// marker, the PNG test only the signature; bytes matching neither are refused.
PreparedImage PrepareUnidentified(const ImageBytes& data, const core::CancellationToken& token) {
  if (PdfImagePreparation::LooksLikeJpeg(*data)) {
    const images::OfficeImageMetadataSnapshot metadata =
        images::OfficeImageMetadataInspector::Inspect(*data, OfficeImageFormat::Jpeg, 0, token);
    const JpegFrame frame = ReadJpegFrame(*data, token);
    if (metadata.Has(images::OfficeImageMetadataKinds::Icc)) {
      // A profile that is declared but could not be assembled is refused. An assembled one also
      // needs a readable frame with a count other than four.
      if (!metadata.IccProfile)
        Refuse(" The embedded JPEG ICC profile cannot be retained or normalized safely.");
      if (!frame.Read) Refuse(kUnverifiedComponents);
      if (frame.Components == 4) Refuse(kFourComponentsWithProfile);
    }
    // The writer builds such a picture's stream from its frame header; one
    // it could not write is refused now, not when the whole file is written.
    if (frame.Read && (frame.Components == 2 || frame.Components > 4)) Refuse(kComponentCount);
    // No size is known, so the record is 0 by 0 with an Unknown format and there is no stream.
    // Code that uses the result must accept a null stream here.
    return {data, OfficeImageInfo(OfficeImageFormat::Unknown, 0, 0, 96, 96), nullptr, OfficeImageFormat::Jpeg,
            false};
  }
  if (PdfImagePreparation::LooksLikePng(*data)) {
    PdfWriter::PdfImageStream stream = RequirePngStream(*data, "", token);
    // Identification gave no usable record, so the size is read from the parsed stream and the
    // resolution is set to 96 dpi.
    const OfficeImageInfo info(OfficeImageFormat::Png, stream.Width, stream.Height, 96, 96);
    stream.Orientation =
        images::OfficeImageMetadataInspector::Inspect(*data, OfficeImageFormat::Png, 0, token).Orientation;
    return {data, info, Share(std::move(stream)), OfficeImageFormat::Png, false};
  }
  Refuse(" The source image header is not recognized.");
}

// Either passes the JPEG through with its own bytes or transcodes it to PNG. Passing through is
// the default, even when the frame cannot be read, unless a profile is present: then the component
// count must be known.
PreparedImage PrepareJpeg(const ImageBytes& data, const OfficeImageInfo& info,
                          const images::OfficeImageMetadataSnapshot& metadata,
                          const core::CancellationToken& token) {
  const bool profile = metadata.Has(images::OfficeImageMetadataKinds::Icc);
  const JpegFrame frame = ReadJpegFrame(*data, token);
  if (profile && !frame.Read) Refuse(kUnverifiedComponents);
  const bool passable = frame.Marker == 0xC0 || frame.Marker == 0xC1 || frame.Marker == 0xC2;
  // Only these three frame markers with 8-bit samples pass. An 8-bit, three-component frame with
  // marker 0xC2 goes through unchanged; the same frame at 12 bits, or with four components, is
  // transcoded. An unread frame is not transcoded, because its fields hold only defaults.
  const bool transcode = frame.Read && (frame.Precision != 8 || !passable || frame.Components == 4);
  if (!transcode) {
    // Four components already went to the transcode branch, so this catches counts such as 2 or 5.
    if (frame.Read && frame.Components != 1 && frame.Components != 3) Refuse(kComponentCount);
    // Runs before the stream is created, so damaged data never gets a prepared stream.
    RequirePassableJpeg(*data, token);
    // A count of 0 tells the stream builder that the frame could not be read.
    PdfWriter::PdfImageStream stream =
        PdfWriter::CreatePreparedJpegStream(data, info, token, frame.Read ? frame.Components : 0);
    return WithOrientation(data, info, std::move(stream), OfficeImageFormat::Jpeg, false,
                           metadata.Orientation);
  }
  // Reached only when transcoding is needed. A JPEG with a profile is refused here rather than
  // converted, and the message depends on whether four components were the cause.
  if (profile) {
    Refuse(frame.Components == 4 ? kFourComponentsWithProfile
                                 : " An arithmetic, lossless or high-precision JPEG with an embedded ICC "
                                   "profile cannot be normalized "
                                   "safely.");
  }
  // Requires that the new PNG can be identified, unlike the path for other formats, which accepts
  // the size found in the stream.
  std::optional<Normalized> png = TryNormalize(data, info, token, kJpegNotNormalized, true);
  if (!png) Refuse(kJpegNotNormalized);
  // The orientation comes from the JPEG's metadata, since the pixels were decoded in stored order.
  // The source format remains Jpeg although the bytes are now a PNG; the normalized flag tells the
  // two cases apart.
  return WithOrientation(png->Png, png->Info, std::move(png->Stream), OfficeImageFormat::Jpeg, true,
                         metadata.Orientation);
}

// Formats other than JPEG, PNG and SVG end here and are always converted. The source format is
// kept in the result, so the caller can still tell what the picture was.
PreparedImage PrepareOther(const ImageBytes& data, const OfficeImageInfo& info,
                           const images::OfficeImageMetadataSnapshot& metadata,
                           const core::CancellationToken& token) {
  const std::string failure = " Detected " + std::string(images::FormatName(info.Format())) + " (" +
                              std::string(info.MimeType()) + "), but it could not be normalized.";
  std::optional<Normalized> png = TryNormalize(data, info, token, failure, false);
  if (!png) Refuse(failure);
  return WithOrientation(png->Png, png->Info, std::move(png->Stream), info.Format(), true,
                         metadata.Orientation);
}

// A picture that must be pixels (a watermark, a scene picture) and is an
// SVG: its scene rendered at its identified pixel size, within the
// transcode budget.
PreparedImage PrepareSvgAsPng(const ImageBytes& data, const OfficeImageInfo& info,
                              const core::CancellationToken& token) {
  const std::string failure = " Detected " + std::string(images::FormatName(info.Format())) + " (" +
                              std::string(info.MimeType()) + "), but it could not be normalized.";
  std::string reason;
  if (!images::OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(
          info, PdfImagePreparation::kMaximumTranscodePixels, reason))
    Refuse(" " + reason);
  const std::shared_ptr<const core::drawing::OfficeDrawing> scene = PdfSvgImageReader::Read(data, token);
  std::vector<std::uint8_t> png;
  try {
    // The factor takes points to pixels at 96 dpi: a scene 300 points wide becomes 400 pixels. The
    // renderer receives the pixel limit too, because the earlier check saw only the identified
    // size and not the scene's.
    png = core::drawing::OfficeDrawingRasterRenderer::ToPng(
        *scene, 96.0 / 72.0, PdfImagePreparation::kMaximumTranscodePixels, token);
  } catch (const core::OperationCanceledError&) {
    // Cancellation must pass through unchanged; the general handler below would report it as a
    // picture that cannot be normalized.
    throw;
  } catch (const std::exception&) {
    Refuse(failure);
  }
  ImageBytes bytes = images::MakeImageBytes(std::move(png));
  PdfWriter::PdfImageStream stream = RequirePngStream(*bytes, failure, token);
  images::PngFrameInfo frames;
  OfficeImageInfo pngInfo;
  if (!images::OfficeImageReader::TryIdentifyCore(*bytes, {}, token, false, frames, pngInfo))
    pngInfo = OfficeImageInfo(OfficeImageFormat::Png, stream.Width, stream.Height, 96, 96);
  // The Svg source format on a PNG result is also the sign by which Prepare knows not to cache it.
  return {std::move(bytes), pngInfo, Share(std::move(stream)), OfficeImageFormat::Svg, true};
}

}  // namespace

// The data must not be null, as it is dereferenced at once. SVG leaves before the metadata
// inspection; every other identified format is inspected first, since the profile and orientation
// decide what follows.
PreparedImage PdfImagePreparation::PrepareImageBytesCore(const ImageBytes& data,
                                                         const core::CancellationToken& token) {
  images::PngFrameInfo frames;
  OfficeImageInfo info;
  if (!images::OfficeImageReader::TryIdentifyCore(*data, {}, token, false, frames, info))
    return PrepareUnidentified(data, token);
  if (info.Format() == OfficeImageFormat::Svg) return PrepareSvgAsPng(data, info, token);
  const images::OfficeImageMetadataSnapshot metadata =
      images::OfficeImageMetadataInspector::Inspect(*data, info.Format(), 0, token);
  // Only JPEG profiles are assembled; any other format that declares one
  // cannot keep it through normalisation.
  if (metadata.Has(images::OfficeImageMetadataKinds::Icc) && !metadata.IccProfile &&
      info.Format() != OfficeImageFormat::Png)
    Refuse(" The embedded ICC profile cannot be retained or normalized safely.");
  if (info.Format() == OfficeImageFormat::Jpeg) return PrepareJpeg(data, info, metadata, token);
  if (info.Format() == OfficeImageFormat::Png) {
    // A PNG is never re-encoded: if its stream cannot be built, the picture is refused with the
    // parser's message alone.
    PdfWriter::PdfImageStream stream = RequirePngStream(*data, "", token);
    return WithOrientation(data, info, std::move(stream), OfficeImageFormat::Png, false,
                           metadata.Orientation);
  }
  return PrepareOther(data, info, metadata, token);
}

bool PdfImagePreparation::IsSvgImage(images::ByteSpan data, OfficeImageInfo& info) {
  images::PngFrameInfo frames;
  if (images::OfficeImageReader::TryIdentifyCore(data, {}, {}, false, frames, info) &&
      info.Format() == OfficeImageFormat::Svg)
    return true;
  // Identification may have filled the record for another format, so it is reset before false is
  // returned.
  info = OfficeImageInfo(OfficeImageFormat::Unknown, 0, 0, 96, 96);
  return false;
}

bool PdfImagePreparation::BytesEqual(const ImageBytes& a, const ImageBytes& b) noexcept {
  const std::size_t sizeA = a ? a->size() : 0;
  const std::size_t sizeB = b ? b->size() : 0;
  if (sizeA != sizeB) return false;
  // The zero test must come first, because either pointer may be null when both sizes are 0. The
  // pointer compare then spares reading the content of a shared buffer.
  return sizeA == 0 || a == b || std::equal(a->begin(), a->end(), b->begin());
}

ImageBytes PdfImagePreparation::CloneWithCancellation(images::ByteSpan data,
                                                      const core::CancellationToken& token) {
  constexpr std::size_t kChunk = 65'536;
  std::vector<std::uint8_t> copy;
  copy.reserve(data.size());
  // For 150,000 bytes the pieces are 65,536, 65,536 and 18,928. Empty data skips the loop, so the
  // token is not tested and an empty buffer results.
  for (std::size_t offset = 0; offset < data.size(); offset += kChunk) {
    token.ThrowIfCancellationRequested();
    const auto piece = data.subspan(offset, std::min(kChunk, data.size() - offset));
    copy.insert(copy.end(), piece.begin(), piece.end());
  }
  return images::MakeImageBytes(std::move(copy));
}

bool PdfImagePreparation::LooksLikeJpeg(images::ByteSpan data) noexcept {
  // The length test comes first and keeps every index in range. Bytes after the end marker make
  // the answer false, even if the start is that of a JPEG.
  return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[data.size() - 2] == 0xFF &&
         data[data.size() - 1] == 0xD9;
}

bool PdfImagePreparation::LooksLikePng(images::ByteSpan data) noexcept {
  return images::HasPngSignature(data);
}

// Looks in three places in order: this document's entries by address, the process-wide cache by
// digest, then the full preparation. A refusal throws before anything is stored, so a refused
// picture is examined again on the next call.
PreparedImage PdfPreparedImageCache::Prepare(const ImageBytes& data, const core::CancellationToken& token) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  token.ThrowIfCancellationRequested();
  // HEIC pictures are converted anew each time, as is whatever may be
  // cancelled.
  if (token.CanBeCanceled() || (images::OfficeImageReader::ProbeHeicSignature(*data, false, token) &&
                                !images::OfficeImageReader::HasAvifSignature(*data, token)))
    return PdfImagePreparation::PrepareImageBytesCore(data, token);
  if (const auto found = entries_.find(data.get()); found != entries_.end()) return found->second.Result;
  // Counts lookups that missed by address, including those the shared cache then answers.
  ++digests_;
  // The digest is 32 raw bytes, which Base64 turns into a key of 44 characters.
  const std::string digest = core::text::EncodeBase64(std::string_view(
      reinterpret_cast<const char*>(core::crypto::Sha256::Hash(images::AsChars(*data)).data()), 32));
  PreparedImageContentCache& shared = PreparedImageContentCache::Shared();
  // The shared cache is not locked between this lookup and Add, so two threads may prepare the
  // same content at once. Both results are valid, and Add keeps the first.
  std::optional<PreparedImage> result = shared.TryGet(digest);
  if (!result) {
    result = PdfImagePreparation::PrepareImageBytesCore(data, token);
    // An SVG rendered to PNG is never kept.
    if (result->SourceFormat == OfficeImageFormat::Svg) return *result;
    shared.Add(digest, *result);
  }
  // After a shared hit the result may hold another buffer with equal content. The entry is
  // therefore keyed by, and keeps alive, the buffer that was passed in, not the one in the result.
  entries_.emplace(data.get(), Entry{data, *result});
  return *result;
}

std::optional<PreparedImage> PdfImagePreparation::TryPrepareSvgScene(const ImageBytes& data,
                                                                     const core::CancellationToken& token) {
  OfficeImageInfo info;
  if (!IsSvgImage(*data, info)) return std::nullopt;
  std::shared_ptr<const core::drawing::OfficeDrawing> scene = PdfSvgImageReader::Read(data, token);
  // An SVG without a usable pixel size takes it from its scene, rounded up and held between 1 and
  // the largest 32-bit value: 120.2 gives 121, and 0 gives 1.
  if (info.Width() <= 0 || info.Height() <= 0) {
    auto side = [](double points) {
      return static_cast<std::int32_t>(std::clamp(std::ceil(points), 1.0, 2'147'483'647.0));
    };
    info = OfficeImageInfo(OfficeImageFormat::Svg, side(scene->Width()), side(scene->Height()), 96, 96);
  }
  // The result owns its own bytes, independent of the caller's buffer. Remember must get the copy
  // before the move into the result empties the local pointer.
  ImageBytes copy = CloneWithCancellation(*data, token);
  PdfSvgImageReader::Remember(copy, scene);
  PreparedImage result{std::move(copy), info, nullptr, OfficeImageFormat::Svg, false};
  result.Drawing = std::move(scene);
  return result;
}

PreparedImage PdfPreparedImageCache::PrepareKeepingSvg(const ImageBytes& data,
                                                       const core::CancellationToken& token) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  token.ThrowIfCancellationRequested();
  // The SVG attempt dereferences the data, hence the checks above. An SVG answered here enters
  // neither picture cache; all other pictures go on to Prepare.
  if (std::optional<PreparedImage> svg = PdfImagePreparation::TryPrepareSvgScene(data, token)) return *svg;
  return Prepare(data, token);
}

PreparedImageContentCache& PreparedImageContentCache::Shared() {
  // A function-local static is built once, on first use, even when several threads arrive
  // together.
  static PreparedImageContentCache cache;
  return cache;
}

std::optional<PreparedImage> PreparedImageContentCache::TryGet(const std::string& digest) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(digest);
  if (found == entries_.end()) return std::nullopt;
  // Returns a copy made under the lock, so a later clearing of the cache cannot affect the caller.
  return found->second;
}

void PreparedImageContentCache::Add(const std::string& digest, const PreparedImage& image) {
  constexpr std::int64_t kEntryLimit = 8'388'608, kTotalLimit = 33'554'432;
  constexpr std::size_t kEntryCount = 32;
  // The size counts the picture's bytes plus the stream's data, profile, palette and soft mask.
  // Bytes of 5 MiB with a 4 MiB stream come to 9 MiB and are not kept, though each part is below
  // the limit.
  std::int64_t size = static_cast<std::int64_t>(image.Data->size());
  if (const auto& stream = image.ImageStream) {
    size += static_cast<std::int64_t>(images::Span(stream->Data).size() +
                                      images::Span(stream->IccProfile).size() +
                                      images::Span(stream->Palette).size());
    if (stream->SoftMask) size += static_cast<std::int64_t>(images::Span(stream->SoftMask->Data).size());
  }
  if (size > kEntryLimit) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  // Without this test a second thread adding the same digest would raise the total for an entry
  // that was not inserted.
  if (entries_.contains(digest)) return;
  // With 30 MiB held, a new 5 MiB picture would pass 32 MiB, so everything is dropped and the
  // total restarts at 5 MiB. An accepted picture always fits after clearing, as it is at most 8
  // MiB.
  if (entries_.size() >= kEntryCount || totalBytes_ + size > kTotalLimit) {
    entries_.clear();
    totalBytes_ = 0;
  }
  entries_.emplace(digest, image);
  totalBytes_ += size;
}

}  // namespace marlune::pdf
