#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageSourceCrop.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf {

// The fractions of a picture's source cut off at each edge, set through
// the strict fraction check (each from 0 to below 1, leaving a visible area).
class PdfImageSourceCrop {
 public:
  PdfImageSourceCrop() = default;
  PdfImageSourceCrop(double left, double top, double right, double bottom) { Set(left, top, right, bottom); }
  void Set(double left, double top, double right, double bottom);
  double Left() const noexcept { return crop_.Left; }
  double Top() const noexcept { return crop_.Top; }
  double Right() const noexcept { return crop_.Right; }
  double Bottom() const noexcept { return crop_.Bottom; }
  bool HasCrop() const noexcept { return crop_.HasCrop(); }
  // Each fraction checked again ("left", "top", "right", "bottom").
  core::images::OfficeImageSourceCrop ToOfficeImageSourceCrop() const;

 private:
  core::images::OfficeImageSourceCrop crop_;
};

// How a picture sits in the flow and in its box. Setters check before they
// store; Clone copies through them.
class PdfImageStyle {
 public:
  PdfAlign Align() const noexcept { return align_; }
  // Start is stored as Left, End as Right; Justify is refused.
  void SetAlign(PdfAlign value);
  core::images::OfficeImageFit Fit() const noexcept { return fit_; }
  void SetFit(core::images::OfficeImageFit value);
  const std::optional<core::drawing::OfficeClipPath>& ClipPath() const noexcept { return clipPath_; }
  void SetClipPath(std::optional<core::drawing::OfficeClipPath> value) { clipPath_ = std::move(value); }
  const std::optional<PdfImageSourceCrop>& SourceCrop() const noexcept { return sourceCrop_; }
  void SetSourceCrop(std::optional<PdfImageSourceCrop> value) noexcept { sourceCrop_ = value; }
  // The source crop as the image planner takes it; no crop when none is set.
  core::images::OfficeImageSourceCrop OfficeSourceCrop() const {
    return sourceCrop_ ? sourceCrop_->ToOfficeImageSourceCrop() : core::images::OfficeImageSourceCrop();
  }
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  core::OfficeLength SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(core::OfficeLength value);
  bool KeepWithNext() const noexcept { return keepWithNext_; }
  void SetKeepWithNext(bool value) noexcept { keepWithNext_ = value; }
  // The layout may scale the picture down to the frame's width and to the
  // height left on the page.
  bool ShrinkToFit() const noexcept { return shrinkToFit_; }
  void SetShrinkToFit(bool value) noexcept { shrinkToFit_ = value; }
  double RotationAngle() const noexcept { return rotationAngle_; }
  void SetRotationAngle(double degrees);
  bool FlipHorizontal() const noexcept { return flipHorizontal_; }
  void SetFlipHorizontal(bool value) noexcept { flipHorizontal_ = value; }
  bool FlipVertical() const noexcept { return flipVertical_; }
  void SetFlipVertical(bool value) noexcept { flipVertical_ = value; }
  const std::optional<std::u16string>& AltText() const noexcept { return altText_; }
  // None or not blank.
  void SetAltText(std::optional<std::u16string> value);

  std::shared_ptr<PdfImageStyle> Clone() const;

 private:
  PdfAlign align_ = PdfAlign::Left;
  core::images::OfficeImageFit fit_ = core::images::OfficeImageFit::Stretch;
  std::optional<core::drawing::OfficeClipPath> clipPath_;
  std::optional<PdfImageSourceCrop> sourceCrop_;
  core::OfficeLength spacingBefore_;
  core::OfficeLength spacingAfter_;
  bool keepWithNext_ = false;
  bool shrinkToFit_ = false;
  double rotationAngle_ = 0;
  bool flipHorizontal_ = false;
  bool flipVertical_ = false;
  std::optional<std::u16string> altText_;
};

using PdfImageStylePtr = std::shared_ptr<PdfImageStyle>;
// A style that no holder changes, so that copies of options may share it.
using PdfImageStyleView = std::shared_ptr<const PdfImageStyle>;

}  // namespace marlune::pdf
