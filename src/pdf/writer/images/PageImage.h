#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageSourceCrop.h"
#include "core/office/OfficeTransform.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter {

struct SvgFormXObject;

// A picture placed on a page. X, Y, W, H is where the whole (uncropped)
// picture lands; the box is what the layout gave it, and the clip path lies
// in the box (its top-left corner is the clip's origin). The writer sets
// the resource name, object number and orientation when it registers the
// image.
struct PageImage {
  core::images::ImageBytes Data;
  core::images::OfficeImageInfo Info;
  std::shared_ptr<const PdfImageStream> PreparedStream;

  double X = 0, Y = 0, W = 0, H = 0;
  double BoxX = 0, BoxY = 0, BoxWidth = 0, BoxHeight = 0;
  double Rotation = 0;
  std::optional<double> RotationCenterX, RotationCenterY;
  bool FlipHorizontal = false, FlipVertical = false;
  bool IsForeground = false;
  // An anchored picture's place in the stack of anchored pictures behind
  // or in front of the text: higher keys are drawn later.
  std::optional<std::int64_t> AnchorOrder;
  std::optional<core::OfficeTransform> ForegroundTransform;
  // The canvas transform a picture drawn from its record was placed under
  // (the groups around it): its clip and drawing are moved by it.
  std::optional<core::OfficeTransform> CapturedTransform;
  // Canvas clips around a captured picture with groups between them and
  // it: each rectangle is in its clip's coordinates, which its transform
  // maps to the page, so it is drawn before the picture's own moves.
  struct CanvasClip {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    core::OfficeTransform Transform;
  };
  std::vector<CanvasClip> CanvasClips;
  // Where the picture lies on the page once the groups and turns it was
  // painted in are applied, when they moved it: (minX, minY, maxX, maxY).
  std::optional<core::OfficeTransform::Bounds> PlacedBounds;
  std::optional<core::drawing::OfficeClipPath> ClipPath;
  std::optional<core::images::OfficeImageSourceCrop> SourceCrop;
  std::string GraphicsStateName;
  std::optional<std::u16string> AltText;
  std::optional<std::int32_t> MarkedContentId;
  // The position of its figure among its page's structure elements (tagged
  // output only).
  std::optional<std::int32_t> StructElementIndex;
  // The figure an outline or link would reach the picture through, and the
  // structure parent it was drawn under: none while output is untagged.
  std::shared_ptr<const PageStructElement> NavigationTarget;
  std::shared_ptr<const PageStructElement> StructureElement;
  // The structure values the picture's creator handed on for its tagging,
  // kept as they came.
  std::array<std::int32_t, 4> StructureValues{};
  // Viewers may smooth the picture when they scale it (a blurred effect's
  // raster, a drawing picture that asks so).
  bool Interpolate = false;
  // Drawn while a soft mask's opacity is painted: its pixels are opacity.
  bool IsOpacityData = false;
  bool IsArtifact = false;
  bool IsBackgroundDecoration = false;
  bool SuppressMarkedContent = false;
  // A debugging outline around the picture; the layout never asks for one.
  bool DebugBox = false;
  std::optional<std::string> InlineDrawToken;
  // An SVG picture kept as vectors: its scene until the page is finished,
  // then the shared form that draws it, or content captured for this one
  // placement (in the scene's space, origin bottom left).
  std::shared_ptr<const core::drawing::OfficeDrawing> SvgScene;
  std::shared_ptr<const SvgFormXObject> SvgForm;
  std::optional<std::string> SvgContent;

  std::string Name;
  std::int32_t ObjectNumber = 0;
  std::int32_t Orientation = 1;
};

}  // namespace marlune::pdf::PdfWriter
