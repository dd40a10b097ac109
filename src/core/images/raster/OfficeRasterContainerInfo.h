#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/OfficeImageFormat.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::images {

enum class OfficeRasterFrameKind : std::int32_t { Still = 0, AnimationFrame = 1, Page = 2 };
enum class OfficeRasterFrameDisposal : std::int32_t { None = 0, RestoreBackground = 1, RestorePrevious = 2 };
enum class OfficeRasterFrameBlend : std::int32_t { Source = 0, Over = 1 };

// One frame, page or entry of a raster container, as inspection found it.
struct OfficeRasterFrameInfo {
  std::int32_t Index = 0;
  OfficeRasterFrameKind Kind = OfficeRasterFrameKind::Still;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::chrono::milliseconds Duration{0};
  OfficeRasterFrameDisposal Disposal = OfficeRasterFrameDisposal::None;
  OfficeRasterFrameBlend Blend = OfficeRasterFrameBlend::Source;
  bool IsDefaultImage = false;
  std::optional<double> HorizontalResolution;
  std::optional<double> VerticalResolution;
  std::int32_t Orientation = 1;
};

// A raster container before decoding: canvas, frames, loop and play counts
// (play count 0 is forever), and the background it declares (the all-zero
// literal colour when none).
struct OfficeRasterContainerInfo {
  OfficeImageFormat Format = OfficeImageFormat::Unknown;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<OfficeRasterFrameInfo> Frames;
  std::int32_t LoopCount = 1;
  std::int32_t PlayCount = 1;
  OfficeColor BackgroundColor;

  bool IsAnimated() const noexcept {
    for (const OfficeRasterFrameInfo& frame : Frames) {
      if (frame.Kind == OfficeRasterFrameKind::AnimationFrame) return true;
    }
    return false;
  }
  bool IsMultiPage() const noexcept {
    return Frames.size() > 1 && Frames.front().Kind == OfficeRasterFrameKind::Page;
  }

  // One still frame of the stored size at the origin, default image, loop and
  // play counts 1, no background; the canvas is the given size.
  static OfficeRasterContainerInfo CreateStatic(OfficeImageFormat format, std::int32_t canvasWidth,
                                                std::int32_t canvasHeight, std::int32_t storedWidth,
                                                std::int32_t storedHeight, std::int32_t orientation = 1);
};

}  // namespace marlune::core::images
