#pragma once

#include <cstdint>
#include <memory>

#include "core/CancellationToken.h"
#include "core/images/raster/IOfficeRasterImageCodec.h"

namespace marlune::core::images {

enum class OfficeRasterFrameLossPolicy : std::int32_t {
  DecodeSelectedFrame = 0,  // decode the selected frame and drop the rest
  Reject = 1,               // refuse animated and multi-page pictures
};

// The limits and settings of one raster decode. The setters check their
// value (an ArgumentOutOfRangeError naming the property); Validate checks the
// settings that have no checking setter.
class OfficeRasterDecodeOptions {
 public:
  static constexpr std::int64_t kMaximumPixels = 50'000'000;
  static constexpr std::int32_t kMaximumEncodedBytes = 134'217'728;

  std::int64_t MaximumDecodedPixels() const noexcept { return maximumDecodedPixels_; }
  void SetMaximumDecodedPixels(std::int64_t value);
  std::int32_t MaximumEncodedBytes() const noexcept { return maximumEncodedBytes_; }
  void SetMaximumEncodedBytes(std::int32_t value);
  OfficeRasterFrameLossPolicy FrameLossPolicy() const noexcept { return frameLossPolicy_; }
  void SetFrameLossPolicy(OfficeRasterFrameLossPolicy value);
  std::int32_t FrameIndex() const noexcept { return frameIndex_; }
  void SetFrameIndex(std::int32_t value);

  // Bytes the caller already holds, counted into every working-set limit.
  std::int64_t RetainedManagedBytes = 0;
  // Pixels container inspection may account for over all frames.
  std::int64_t MaximumInspectionWorkPixels = kMaximumPixels;
  // Decoders turn the pixels into display orientation.
  bool ApplyOrientation = true;
  // Subsampled JPEG chroma interpolated (on) or taken from the nearest sample.
  bool SmoothChromaUpsampling = true;
  // TIFF pages decoded and described as if their orientation were 1.
  bool IgnoreTiffOrientation = false;
  CancellationToken Cancellation;
  // The caller's codec for pictures no built-in decoder takes, or none.
  std::shared_ptr<const IOfficeRasterImageCodec> Codecs;

  // A copy charging bytes more to RetainedManagedBytes, so that a decoder's
  // own buffers count against the same limits. Negative bytes are an
  // ArgumentOutOfRangeError ("bytes"), an overflowing sum an OverflowError;
  // the copy goes through the setters, which check the copied values again.
  OfficeRasterDecodeOptions WithAdditionalRetainedManagedBytes(std::int64_t bytes) const;

  // Frame-loss policy, retained bytes, inspection work pixels, in this order.
  void Validate() const;

 private:
  std::int64_t maximumDecodedPixels_ = kMaximumPixels;
  std::int32_t maximumEncodedBytes_ = kMaximumEncodedBytes;
  OfficeRasterFrameLossPolicy frameLossPolicy_ = OfficeRasterFrameLossPolicy::DecodeSelectedFrame;
  std::int32_t frameIndex_ = 0;
};

}  // namespace marlune::core::images
