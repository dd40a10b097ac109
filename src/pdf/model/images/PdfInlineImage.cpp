/*
 * Builds inline pictures by checking the style against the box, preparing the bytes if needed, and
 * wrapping the result in an immutable image block. The two public creation paths differ in where
 * the prepared picture comes from and then meet in CreateBlock. The rotated copy skips the checks
 * and shares the block of the picture it came from.
 */
#include "pdf/model/images/PdfInlineImage.h"

#include <utility>

#include "core/Errors.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

// Runs while the base class is being initialised, before the constructor body has tested the
// style, so it must accept null. The null is then refused by CheckedStyle.
std::optional<std::u16string> AltTextOf(const PdfImageStylePtr& style) {
  return style ? style->AltText() : std::nullopt;
}

// The returned reference is to the caller's own style, so it is valid only while that style lives;
// the constructors read the fit from it at once.
const PdfImageStyle& CheckedStyle(const PdfImageStylePtr& style, core::OfficeLength width,
                                  core::OfficeLength height) {
  if (!style) PdfArgument::ThrowNull("style");
  PdfImageValidation::ValidateImageStyleForBox(*style, width.ToPoints(), height.ToPoints());
  return *style;
}

// Dereferences the style without a test, so CheckedStyle must have run first.
std::shared_ptr<const ImageBlock> CreateBlock(const PreparedImage& prepared, core::OfficeLength width,
                                              core::OfficeLength height, const PdfImageStylePtr& style,
                                              std::optional<std::u16string> linkUri) {
  PdfImageValidation::ValidateImageFitDimensions(prepared.Info, style->Fit(), "fit");
  // Must stay ahead of the move of linkUri below. Without a link the block gets no contents, even
  // if the style has alternative text.
  std::optional<std::u16string> contents = linkUri ? style->AltText() : std::nullopt;
  return std::make_shared<const ImageBlock>(prepared, width.ToPoints(), height.ToPoints(), style,
                                            std::move(linkUri), std::move(contents));
}

}  // namespace

PdfInlineImage::PdfInlineImage(const core::images::ImageBytes& imageBytes, core::OfficeLength width,
                               core::OfficeLength height, const PdfImageStylePtr& style,
                               core::OfficeLength baselineOffset, std::optional<std::u16string> linkUri,
                               Switches switches)
    : PdfInlineElement(AltTextOf(style), width, height, baselineOffset, false), switches_(switches) {
  // Done before the bytes are looked at, so a bad style is reported ahead of null or empty bytes
  // and no picture is prepared for nothing.
  fit_ = CheckedStyle(style, width, height).Fit();
  if (!imageBytes) PdfArgument::ThrowNull("imageBytes");
  if (imageBytes->empty()) throw core::ArgumentError("Parameter 'imageBytes' cannot be empty.", "imageBytes");
  image_ = CreateBlock(PdfImagePreparation::PrepareImageBytesCore(imageBytes, {}), width, height, style,
                       std::move(linkUri));
}

PdfInlineImage::PdfInlineImage(const PreparedImage& image, core::OfficeLength width,
                               core::OfficeLength height, const PdfImageStylePtr& style,
                               core::OfficeLength baselineOffset, std::optional<std::u16string> linkUri,
                               Switches switches)
    : PdfInlineElement(AltTextOf(style), width, height, baselineOffset, false), switches_(switches) {
  fit_ = CheckedStyle(style, width, height).Fit();
  image_ = CreateBlock(image, width, height, style, std::move(linkUri));
}

// Height is passed where the base takes width, so a 200 x 100 picture becomes 100 x 200 in the
// line. The shared block keeps its unrotated 200 x 100 size, and the drawing side has to apply the
// recorded rotation.
PdfInlineImage::PdfInlineImage(const PdfInlineImage& image, std::int32_t projectedRotation)
    : PdfInlineElement(image.AltText(), image.Height(), image.Width(), image.BaselineOffset(), false),
      image_(image.image_),
      projectedRotation_(projectedRotation),
      fit_(image.fit_),
      switches_(image.switches_) {}

}  // namespace marlune::pdf
