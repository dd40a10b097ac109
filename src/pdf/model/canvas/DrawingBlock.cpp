/*
 * Builds a flow block around a drawing scene and its optional link. The constructor taking a
 * reference clones the scene and delegates to the owning one, so both apply the same checks. The
 * style is cloned, so later changes to the caller's style do not reach the block.
 */
#include "pdf/model/canvas/DrawingBlock.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

DrawingBlock::DrawingBlock(const core::drawing::OfficeDrawing& drawing, const PdfDrawingStylePtr& style,
                           std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents)
    : DrawingBlock(drawing.Clone(), style, std::move(linkUri), std::move(linkContents)) {}

DrawingBlock::DrawingBlock(std::unique_ptr<core::drawing::OfficeDrawing> drawing,
                           const PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
                           std::optional<std::u16string> linkContents)
    : IPdfBlock(kKind) {
  if (!drawing) PdfArgument::ThrowNull("drawing");
  PdfImageValidation::ValidateLinkUri(linkUri);
  if (linkContents && !linkUri)
    throw core::ArgumentError("Drawing link contents require a link URI.", "linkContents");
  if (linkContents && core::text::IsBlank(*linkContents)) PdfArgument::ThrowBlank("linkContents");
  // Fills in only missing contents; without a URI they stay unset, since contents alone were
  // refused above.
  if (linkUri && !linkContents) linkContents = u"Drawing";
  drawing_ = std::move(drawing);
  style_ = style ? style->Clone() : nullptr;
  linkUri_ = std::move(linkUri);
  linkContents_ = std::move(linkContents);
}

}  // namespace marlune::pdf
