#pragma once

#include <optional>
#include <string>

#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImagePlacement.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf::PdfImageValidation {

// A link target of a picture: not blank, no control character, an absolute
// or relative URI reference (parameter "linkUri").
void ValidateLinkUri(const std::optional<std::u16string>& linkUri);

// A clip path that fits its box: an empty clip without geometry, a
// rectangle within the box, a rounded rectangle whose radius fits, a path
// starting with a move inside the clip.
void ValidateClipPathInside(const std::optional<core::drawing::OfficeClipPath>& clip, const std::string& parameter,
                            const std::string& message, double width, double height);

// The style checked for a box of width x height points: alignment ("Align",
// the message naming the subject), fit ("Fit"), clip path inside the box
// ("clipPath"), spacings ("style").
void ValidateImageStyleForBox(const PdfImageStyle& style, double width, double height,
                              const std::string& subject = "Image");

// Contain and cover need the picture's pixel size.
void ValidateImageFitDimensions(const core::images::OfficeImageInfo& info, core::images::OfficeImageFit fit,
                                const std::string& parameter);

}  // namespace marlune::pdf::PdfImageValidation
