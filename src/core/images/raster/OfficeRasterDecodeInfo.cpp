/*
 * Turns the outcome of a raster decode into an error text and finds the frame it refers to.
 */
#include "core/images/raster/OfficeRasterDecodeInfo.h"

namespace marlune::core::images {
namespace {

std::string DecodeMessage(const OfficeRasterDecodeInfo& info) {
  const bool unavailable = info.CodecUnavailableReason != OfficeRasterCodecUnavailableReason::None;
  std::string message = unavailable ? "image-codec-unavailable" : "image-decode-failed";
  message += unavailable ? " [NoPlatformCodec]: " : " [None]: ";
  message += info.Message.value_or("");
  return message;
}

}  // namespace

// The pointer leads into Container's own list, so it stays valid only while this info and its
// frames are left unchanged.
const OfficeRasterFrameInfo* OfficeRasterDecodeInfo::SelectedFrame() const noexcept {
  if (!Container || FrameIndex < 0 || static_cast<std::size_t>(FrameIndex) >= Container->Frames.size())
    return nullptr;
  return &Container->Frames[static_cast<std::size_t>(FrameIndex)];
}

// The base is initialised before info_, so the message is built from info before the move empties
// it.
OfficeRasterDecodeException::OfficeRasterDecodeException(OfficeRasterDecodeInfo info)
    : NotSupportedError(DecodeMessage(info)), info_(std::move(info)) {}

}  // namespace marlune::core::images
