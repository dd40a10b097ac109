/*
 * Builds a flow shape from private copies of the shape and style, refusing link contents that have
 * no link before it stores anything of the link.
 */
#include "pdf/model/canvas/ShapeBlock.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

ShapeBlock::ShapeBlock(const core::drawing::OfficeShape& shape, const PdfDrawingStylePtr& style,
                       std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents)
    : IPdfBlock(kKind), shape_(shape.Clone()) {
  PdfImageValidation::ValidateLinkUri(linkUri);
  if (linkContents && !linkUri)
    throw core::ArgumentError("Shape link contents require a link URI.", "linkContents");
  if (linkContents && core::text::IsBlank(*linkContents)) PdfArgument::ThrowBlank("linkContents");
  // Both checks above have passed by now, so the default text goes to a linked shape alone and an
  // unlinked one keeps absent contents.
  if (linkUri && !linkContents) linkContents = u"Shape";
  style_ = style ? style->Clone() : nullptr;
  linkUri_ = std::move(linkUri);
  linkContents_ = std::move(linkContents);
}

}  // namespace marlune::pdf
