#pragma once

#include <optional>
#include <string>

#include "core/images/OfficeImagePlacement.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf {

// What a caller may say about a picture beside its bytes and box: a base
// style and the overrides applied to a copy of it, and an optional link.
struct PdfImageRequest {
  std::optional<PdfAlign> Align;
  std::optional<core::drawing::OfficeClipPath> ClipPath;
  std::optional<core::images::OfficeImageFit> Fit;
  std::optional<core::OfficeLength> SpacingBefore;
  std::optional<core::OfficeLength> SpacingAfter;
  PdfImageStylePtr Style;
  std::optional<std::u16string> LinkUri;
  std::optional<std::u16string> LinkContents;
  std::optional<std::u16string> AltText;
};

// What adding a picture gave: its alternative text and its box.
struct PdfAddedImage {
  std::optional<std::u16string> AltText;
  core::OfficeLength Width;
  core::OfficeLength Height;
};

}  // namespace marlune::pdf
