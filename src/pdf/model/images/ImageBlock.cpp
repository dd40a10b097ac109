/*
 * Builds a picture block from prepared image data, refusing bad data, sizes or links before the
 * style and link are stored.
 */
#include "pdf/model/images/ImageBlock.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

ImageBlock::ImageBlock(PreparedImage image, double width, double height, const PdfImageStylePtr& style,
                       std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents)
    : IPdfBlock(kKind), image_(std::move(image)), width_(width), height_(height) {
  if (!image_.Data) PdfArgument::ThrowNull("data");
  // Needs the null check above, as it reads through the pointer.
  if (image_.Data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  PdfArgument::Positive(width, "width");
  PdfArgument::Positive(height, "height");
  PdfImageValidation::ValidateLinkUri(linkUri);
  if (linkContents && !linkUri)
    throw core::ArgumentError("Image link contents require a link URI.", "linkContents");
  if (linkContents && core::text::IsBlank(*linkContents)) PdfArgument::ThrowBlank("linkContents");
  // Runs after the checks, so the default is added only where a link exists: a URI alone gives
  // "Image", neither leaves both unset.
  if (linkUri && !linkContents) linkContents = u"Image";
  // Unlike a form field's style, a missing one stays null.
  style_ = style ? style->Clone() : nullptr;
  linkUri_ = std::move(linkUri);
  linkContents_ = std::move(linkContents);
}

}  // namespace marlune::pdf
