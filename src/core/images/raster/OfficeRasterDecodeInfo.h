#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/images/OfficeImageFormat.h"
#include "core/images/raster/OfficeRasterContainerInfo.h"

namespace marlune::core::images {

enum class OfficeRasterCodecUnavailableReason : std::int32_t { None = 0, NoPlatformCodec = 1 };

// The decoder's status values.
enum class OfficeRasterDecodeStatus : std::int32_t {
  Decoded = 0,
  EmptyInput = 1,
  Malformed = 2,
  TooLarge = 3,
  FrameOutOfRange = 5,
  RejectedByFrameLossPolicy = 6,
  NoCodec = 8,
};

// What one raster decode did.
struct OfficeRasterDecodeInfo {
  std::optional<std::string> Message;
  std::optional<OfficeRasterContainerInfo> Container;
  OfficeRasterCodecUnavailableReason CodecUnavailableReason = OfficeRasterCodecUnavailableReason::None;
  OfficeImageFormat Format = OfficeImageFormat::Unknown;
  std::int32_t FrameCount = 0;
  std::int32_t FrameIndex = 0;
  OfficeRasterDecodeStatus Status = OfficeRasterDecodeStatus::Decoded;
  std::int32_t Orientation = 1;
  bool UsedCallerCodec = false;
  bool Decoded = false;
  bool OrientationApplied = false;

  bool IsAnimated() const noexcept { return Container ? Container->IsAnimated() : FrameCount > 1; }
  bool FramesOrPagesDiscarded() const noexcept { return Decoded && FrameCount > 1; }
  bool AnimationDiscarded() const noexcept { return Decoded && IsAnimated(); }
  // The container's frame at FrameIndex; none outside its frames.
  const OfficeRasterFrameInfo* SelectedFrame() const noexcept;
};

// A failed decode as an error: "image-codec-unavailable" when a codec was
// missing, else "image-decode-failed", then " [", the reason's name, "]: "
// and the decoder's message.
class OfficeRasterDecodeException : public NotSupportedError {
 public:
  explicit OfficeRasterDecodeException(OfficeRasterDecodeInfo info);
  const char* KindName() const noexcept override { return "OfficeRasterDecodeException"; }
  const OfficeRasterDecodeInfo& Info() const noexcept { return info_; }

 private:
  OfficeRasterDecodeInfo info_;
};

}  // namespace marlune::core::images
