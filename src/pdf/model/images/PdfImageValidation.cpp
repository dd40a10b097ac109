/*
 * Checks that throw on the first rule broken and return nothing when the values pass. The style
 * check runs alignment, fit, clip path and spacings in that order, handing the clip to the clip
 * check, which in turn tests path points one by one. Link targets and fit against pixel size are
 * separate entry points, because they need data the style does not hold. Nothing is stored or
 * changed here, so callers must run the checks before they rely on the values.
 */
#include "pdf/model/images/PdfImageValidation.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/UriReference.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf::PdfImageValidation {
namespace {

// The finite test comes first because a NaN coordinate would compare false against the width and
// height below and slip through. A point exactly on the right or bottom edge passes.
void ValidatePointInsideClip(const core::OfficePoint& point, const core::drawing::OfficeClipPath& clip) {
  if (!PdfArgument::IsNonNegativeFinite(point.X) || !PdfArgument::IsNonNegativeFinite(point.Y))
    throw core::ArgumentOutOfRangeError("Commands", PdfArgument::NonNegativeMessage("Commands"));
  if (point.X > clip.Width() || point.Y > clip.Height())
    throw core::ArgumentOutOfRangeError("clipPath",
                                        "Clip path commands must fit inside the clip path width and height.");
}

}  // namespace

// No link at all is valid; a link that is present but blank is not.
void ValidateLinkUri(const std::optional<std::u16string>& linkUri) {
  if (!linkUri) return;
  if (core::text::IsBlank(*linkUri)) PdfArgument::ThrowBlank("linkUri");
  if (PdfArgument::ContainsControl(*linkUri) || !core::text::IsUriReference(*linkUri))
    throw core::ArgumentError("Parameter 'linkUri' must be an absolute URI or a relative URI action target.",
                              "linkUri");
}

void ValidateClipPathInside(const std::optional<core::drawing::OfficeClipPath>& clip,
                            const std::string& parameter, const std::string& message, double width,
                            double height) {
  if (!clip) return;
  using Kind = core::drawing::OfficeClipPathKind;
  // The clip's factories already refused non-finite sizes, radii beyond
  // half a side, empty clips with geometry and paths not starting with a
  // move; what is left is whether the clip fits the box.
  if (clip->Kind() == Kind::Empty) return;
  // Sizes equal to the box pass. A clip of 100 x 50 in a box of 120 x 40 is refused, since 50
  // exceeds 40.
  if (clip->Width() > width || clip->Height() > height)
    throw core::ArgumentOutOfRangeError(parameter, message);
  if (clip->Kind() != Kind::Path) return;
  for (const core::OfficePathCommand& command : clip->Commands()) {
    const auto kind = command.Kind();
    // Points are held against the clip's own size, which was just found to fit the box, so they
    // lie in the box too. Close is skipped as it draws to no new point.
    if (kind != core::OfficePathCommandKind::Close) ValidatePointInsideClip(command.Point(), *clip);
    // A Bezier curve stays within the hull of its end and control points, so testing these is
    // enough to keep the whole curve inside. A control point outside is refused even if the curve
    // itself would stay in.
    if (kind == core::OfficePathCommandKind::QuadraticBezierTo ||
        kind == core::OfficePathCommandKind::CubicBezierTo)
      ValidatePointInsideClip(command.Control1(), *clip);
    if (kind == core::OfficePathCommandKind::CubicBezierTo)
      ValidatePointInsideClip(command.Control2(), *clip);
  }
}

void ValidateImageStyleForBox(const PdfImageStyle& style, double width, double height,
                              const std::string& subject) {
  ValidateBoxAlign(style.Align(), subject, "Align");
  core::images::OfficeImagePlacement::EnsureValidFit(style.Fit(), "Fit");
  ValidateClipPathInside(style.ClipPath(), "clipPath",
                         "Clip paths must fit inside the image width and height.", width, height);
  // Zero spacing is accepted. The value is tested in points, the unit the box is given in.
  if (!PdfArgument::IsNonNegativeFinite(style.SpacingBefore().ToPoints()))
    throw core::ArgumentError("Image spacing before must be a non-negative finite value.", "style");
  if (!PdfArgument::IsNonNegativeFinite(style.SpacingAfter().ToPoints()))
    throw core::ArgumentError("Image spacing after must be a non-negative finite value.", "style");
}

void ValidateImageFitDimensions(const core::images::OfficeImageInfo& info, core::images::OfficeImageFit fit,
                                const std::string& parameter) {
  const bool uniform =
      fit == core::images::OfficeImageFit::Contain || fit == core::images::OfficeImageFit::Cover;
  // A picture reporting 0 x 0 pixels passes with Stretch but is refused with Contain or Cover.
  if (uniform && (info.Width() <= 0 || info.Height() <= 0))
    throw core::ArgumentError("Contain and cover image fitting require image dimensions.", parameter);
}

}  // namespace marlune::pdf::PdfImageValidation
