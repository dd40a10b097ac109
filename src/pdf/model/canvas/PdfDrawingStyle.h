#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf {

// How a shape or a drawing sits in the flow. Setters check before they
// store; Clone copies through them.
class PdfDrawingStyle {
 public:
  // None or not blank.
  const std::optional<std::u16string>& AlternativeText() const noexcept { return alternativeText_; }
  void SetAlternativeText(std::optional<std::u16string> value);
  // Start is stored as Left, End as Right; Justify is refused.
  PdfAlign Align() const noexcept { return align_; }
  void SetAlign(PdfAlign value);
  bool KeepWithNext() const noexcept { return keepWithNext_; }
  void SetKeepWithNext(bool value) noexcept { keepWithNext_ = value; }
  // A drawing wider than its frame may be scaled down to the frame's width.
  bool FitToWidth() const noexcept { return fitToWidth_; }
  void SetFitToWidth(bool value) noexcept { fitToWidth_ = value; }
  // Layout decoration rather than content; it excludes alternative text.
  bool IsArtifact() const noexcept { return isArtifact_; }
  void SetIsArtifact(bool value) noexcept { isArtifact_ = value; }
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  core::OfficeLength SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(core::OfficeLength value);

  std::shared_ptr<PdfDrawingStyle> Clone() const;

 private:
  std::optional<std::u16string> alternativeText_;
  PdfAlign align_ = PdfAlign::Left;
  bool keepWithNext_ = false;
  bool fitToWidth_ = false;
  bool isArtifact_ = false;
  core::OfficeLength spacingBefore_;
  core::OfficeLength spacingAfter_;
};

using PdfDrawingStylePtr = std::shared_ptr<PdfDrawingStyle>;

}  // namespace marlune::pdf
