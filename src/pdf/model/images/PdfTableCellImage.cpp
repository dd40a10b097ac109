/*
 * Admits the picture, checks box, link and style, and later hands out image blocks built from the
 * stored values. Construction from bytes delegates to construction from a prepared picture, so
 * both keep the same rules. The style is cloned on the way in and again for each block, which
 * keeps the caller, the cell and its blocks from sharing one changeable style.
 */
#include "pdf/model/images/PdfTableCellImage.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// The cache is local to the call, so nothing is shared between cells made from the same bytes.
PreparedImage Admit(const core::images::ImageBytes& data) {
  if (!data) PdfArgument::ThrowNull("data");
  if (data->empty()) throw core::ArgumentError("Parameter 'data' cannot be empty.", "data");
  PdfPreparedImageCache cache;
  return cache.Prepare(data, {});
}

}  // namespace

// Admit runs before the delegated constructor, so null or unreadable data is reported ahead of a
// bad width or link.
PdfTableCellImage::PdfTableCellImage(const core::images::ImageBytes& data, core::OfficeLength width,
                                     core::OfficeLength height, const PdfImageStylePtr& style,
                                     std::optional<std::u16string> linkUri,
                                     std::optional<std::u16string> linkContents)
    : PdfTableCellImage(Admit(data), width, height, style, std::move(linkUri), std::move(linkContents)) {}

PdfTableCellImage::PdfTableCellImage(const PreparedImage& image, core::OfficeLength width,
                                     core::OfficeLength height, const PdfImageStylePtr& style,
                                     std::optional<std::u16string> linkUri,
                                     std::optional<std::u16string> linkContents)
    : image_(image), width_(width), height_(height) {
  PdfArgument::PositiveLength(width, "width");
  PdfArgument::PositiveLength(height, "height");
  PdfImageValidation::ValidateLinkUri(linkUri);
  // Contents describe a link, so they are refused without one, and blank contents are refused too.
  if (linkContents && !linkUri)
    throw core::ArgumentError("Table cell image link contents require a link URI.", "linkContents");
  if (linkContents && core::text::IsBlank(*linkContents)) PdfArgument::ThrowBlank("linkContents");
  if (style) {
    // Cloned first and then checked, so the values checked are those kept.
    style_ = style->Clone();
    PdfImageValidation::ValidateImageStyleForBox(*style_, width.ToPoints(), height.ToPoints(),
                                                 "Table cell image");
    PdfImageValidation::ValidateImageFitDimensions(image_.Info, style_->Fit(), "fit");
  }
  linkUri_ = std::move(linkUri);
  // With a link but no contents the default text is used; without a link the contents stay unset.
  linkContents_ = linkUri_ ? linkContents.value_or(u"Table cell image") : std::optional<std::u16string>();
}

// The alignment counts only when the cell has no style; a stored style keeps its own. In the first
// case Justify is refused by SetAlign.
std::shared_ptr<ImageBlock> PdfTableCellImage::ToImageBlock(PdfAlign alignment) const {
  PdfImageStylePtr style = style_ ? style_->Clone() : std::make_shared<PdfImageStyle>();
  if (!style_) style->SetAlign(alignment);
  return std::make_shared<ImageBlock>(image_, width_.ToPoints(), height_.ToPoints(), style, linkUri_,
                                      linkContents_);
}

}  // namespace marlune::pdf
