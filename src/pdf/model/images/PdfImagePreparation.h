#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// Picture admission: from the bytes alone a picture is embedded unchanged
// (JPEG as DCT data, PNG as a writer-ready stream), normalised once to PNG,
// or refused with a NotSupportedError that starts with kAdmissionPrefix.
namespace PdfImagePreparation {

inline constexpr const char* kAdmissionPrefix =
    "PdfDocument.Image accepts JPEG, supported SVG, and the raster formats decoded by Vantrelox.Drawing. "
    "JPEG and "
    "writer-safe PNG payloads are embedded directly; other supported payloads are normalized to PNG once "
    "before "
    "PDF serialization.";
inline constexpr std::int64_t kMaximumTranscodePixels = 8'000'000;

// The admission decision, uncached.
PreparedImage PrepareImageBytesCore(const core::images::ImageBytes& data,
                                    const core::CancellationToken& token);

// An SVG picture kept as its vector scene (read once per content), with a
// copy of its bytes and no stream; none for any other picture. An SVG the
// importer cannot read is a NotSupportedError.
std::optional<PreparedImage> TryPrepareSvgScene(const core::images::ImageBytes& data,
                                                const core::CancellationToken& token);

// True with the identified record when the bytes are SVG; else false with
// a record of format 0, 0 by 0 at 96 dpi.
bool IsSvgImage(core::images::ByteSpan data, core::images::OfficeImageInfo& info);
// Same length and content; none counts as empty.
bool BytesEqual(const core::images::ImageBytes& a, const core::images::ImageBytes& b) noexcept;
// A copy made 65,536 bytes at a time, the token tested before each piece.
core::images::ImageBytes CloneWithCancellation(core::images::ByteSpan data,
                                               const core::CancellationToken& token);

bool LooksLikeJpeg(core::images::ByteSpan data) noexcept;  // FF D8 ... FF D9, more than 3 bytes
bool LooksLikePng(core::images::ByteSpan data) noexcept;   // the PNG signature

}  // namespace PdfImagePreparation

// The prepared pictures of one document: a picture prepared again from the
// same buffer is found by its identity (buffers never change, so that is a
// pointer compare); a buffer not seen before is hashed once and looked up in
// the process-wide content cache before it is admitted.
class PdfPreparedImageCache {
 public:
  // Null data is an ArgumentNullError, empty data an ArgumentError ("data").
  // A token that can be cancelled prepares uncached.
  PreparedImage Prepare(const core::images::ImageBytes& data, const core::CancellationToken& token);
  // Like Prepare, but an SVG picture stays a vector scene (read once per
  // content by PdfSvgImageReader) with a copy of its bytes and no stream.
  PreparedImage PrepareKeepingSvg(const core::images::ImageBytes& data, const core::CancellationToken& token);
  // How many buffers were hashed so far.
  std::int64_t DigestCount() const noexcept { return digests_; }

 private:
  struct Entry {
    core::images::ImageBytes Array;  // holds the buffer, so its address is never reused
    PreparedImage Result;
  };
  std::unordered_map<const std::vector<std::uint8_t>*, Entry> entries_;
  std::int64_t digests_ = 0;
};

// The process-wide cache of prepared pictures by the Base64 text of their
// SHA-256 digest: at most 32 entries and 32 MiB (emptied whole when either
// would be passed), nothing above 8 MiB.
class PreparedImageContentCache {
 public:
  static PreparedImageContentCache& Shared();
  std::optional<PreparedImage> TryGet(const std::string& digest);
  void Add(const std::string& digest, const PreparedImage& image);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, PreparedImage> entries_;
  std::int64_t totalBytes_ = 0;
};

}  // namespace marlune::pdf
