/*
 * Checks image links, clip paths, styles and fit modes, throwing at the first broken rule and
 * returning nothing on success. The style check passes its clip path on to the clip check, with
 * the image box as the limit. The fit check is a separate call because it needs the dimensions of
 * the image itself.
 */
#include "pdf/model/PdfImageValidation.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/UriReference.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfArgument.h"

namespace marlune::pdf::PdfImageValidation {
namespace {

void ValidatePointInsideClip(const core::OfficePoint& point, const core::OfficeClipPath& clip) {
  // Finiteness comes first because NaN compares false with everything and would slip past the
  // bounds test below. The bounds are inclusive: in a 100 by 50 clip, (100, 50) passes and (100.5,
  // 10) throws.
  if (!PdfArgument::IsNonNegativeFinite(point.X) || !PdfArgument::IsNonNegativeFinite(point.Y))
    throw core::ArgumentOutOfRangeError("Commands", PdfArgument::NonNegativeMessage("Commands"));
  if (point.X > clip.Width || point.Y > clip.Height)
    throw core::ArgumentOutOfRangeError("clipPath",
                                        "Clip path commands must fit inside the clip path width and height.");
}

}  // namespace

void ValidateLinkUri(const std::optional<std::u16string>& linkUri) {
  // An absent link is valid, but one that is present and blank is an error.
  if (!linkUri) return;
  if (core::text::IsBlank(*linkUri)) PdfArgument::ThrowBlank("linkUri");
  if (PdfArgument::ContainsControl(*linkUri) || !core::text::IsUriReference(*linkUri))
    throw core::ArgumentError("Parameter 'linkUri' must be an absolute URI or a relative URI action target.",
                              "linkUri");
}

void ValidateClipPathInside(const std::optional<core::OfficeClipPath>& clip, const std::string& parameter,
                            const std::string& message, double width, double height) {
  if (!clip) return;
  using Kind = core::OfficeClipPathKind;
  // Handled before the size checks, which would reject the zero width and height that an empty
  // clip must have.
  if (clip->Kind == Kind::Empty) {
    if (clip->Width != 0 || clip->Height != 0 || !clip->Commands.empty())
      throw core::ArgumentError("Empty clip paths cannot contain geometry.", parameter);
    return;
  }
  if (!PdfArgument::IsPositiveFinite(clip->Width) || !PdfArgument::IsPositiveFinite(clip->Height))
    throw core::ArgumentOutOfRangeError(parameter, PdfArgument::PositiveMessage(parameter));
  // A clip exactly as large as the box is accepted. The test above has already ruled out NaN,
  // which this comparison would let through.
  if (clip->Width > width || clip->Height > height) throw core::ArgumentOutOfRangeError(parameter, message);
  switch (clip->Kind) {
    case Kind::RoundedRectangle:
      if (!PdfArgument::IsNonNegativeFinite(clip->CornerRadius))
        throw core::ArgumentOutOfRangeError(parameter, PdfArgument::NonNegativeMessage(parameter));
      // For an 80 by 40 clip the largest radius is 20; beyond that, the corners on the short side
      // would overlap.
      if (clip->CornerRadius > std::min(clip->Width, clip->Height) / 2)
        throw core::ArgumentOutOfRangeError(
            parameter, "Clip path corner radius cannot exceed half of the clip path width or height.");
      return;
    case Kind::Path:
      // The emptiness test must come first, since front() on an empty list is undefined.
      if (clip->Commands.empty() || clip->Commands.front().Kind() != core::OfficePathCommandKind::MoveTo)
        throw core::ArgumentError("Clip paths require commands starting with MoveTo.", parameter);
      for (const core::OfficePathCommand& command : clip->Commands) {
        const auto kind = static_cast<std::int32_t>(command.Kind());
        // Rejects unknown kinds before the numeric tests below choose which points to read. Kind 4
        // has no point checked, kinds 2 and 3 add a first control point, and kind 3 adds a second.
        // Control points obey the same bounds as end points.
        if (kind > 4 || kind < 0)
          throw core::ArgumentOutOfRangeError(parameter, "Unsupported clip path command kind.");
        if (kind != 4) ValidatePointInsideClip(command.Point(), *clip);
        if (kind == 2 || kind == 3) ValidatePointInsideClip(command.Control1(), *clip);
        if (kind == 3) ValidatePointInsideClip(command.Control2(), *clip);
      }
      return;
    case Kind::Rectangle:
      return;
    default:
      throw core::ArgumentOutOfRangeError(parameter, "Unsupported clip path kind.");
  }
}

void ValidateImageStyleForBox(const PdfImageStyle& style, double width, double height,
                              const std::string& subject) {
  // Called only for its check; the alignment it returns is not used here.
  ValidateBoxAlign(style.Align(), subject, "Align");
  core::images::OfficeImagePlacement::EnsureValidFit(style.Fit(), "Fit");
  ValidateClipPathInside(style.ClipPath(), "clipPath",
                         "Clip paths must fit inside the image width and height.", width, height);
  if (!PdfArgument::IsNonNegativeFinite(style.SpacingBefore().ToPoints()))
    throw core::ArgumentError("Image spacing before must be a non-negative finite value.", "style");
  if (!PdfArgument::IsNonNegativeFinite(style.SpacingAfter().ToPoints()))
    throw core::ArgumentError("Image spacing after must be a non-negative finite value.", "style");
}

void ValidateImageFitDimensions(const core::images::OfficeImageInfo& info, core::images::OfficeImageFit fit,
                                const std::string& parameter) {
  // Contain and cover scale both sides by one factor taken from the image's proportions, which a
  // zero side cannot give. Other fits pass even without dimensions.
  const bool uniform =
      fit == core::images::OfficeImageFit::Contain || fit == core::images::OfficeImageFit::Cover;
  if (uniform && (info.Width() <= 0 || info.Height() <= 0))
    throw core::ArgumentError("Contain and cover image fitting require image dimensions.", parameter);
}

}  // namespace marlune::pdf::PdfImageValidation
