/*
 * Passes the flow calls of the converter on to a PDF document as blocks, in the order they arrive.
 * Breaks, spacers and bookmarks become block objects here, while paragraphs and headings go
 * through the document's own methods with their build callbacks. The lists are checked for a null
 * item pointer first.
 */
#include "convert/NativePdfDocumentFlow.h"

#include <memory>

#include "core/Errors.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfDocument.h"

namespace marlune::convert {

void NativePdfDocumentFlow::PageBreak(bool forced) {
  document_->AddBlock(std::make_shared<pdf::PageBreakBlock>(forced));
}

// A column break is written as a forced page break, so the text after it starts on a new page.
void NativePdfDocumentFlow::ColumnBreak() {
  PageBreak(true);
}

// Adds a block for whatever height it is given; the two paragraph spacing methods filter the
// height before calling it.
void NativePdfDocumentFlow::Spacer(double height) {
  document_->AddBlock(std::make_shared<pdf::SpacerBlock>(height));
}

void NativePdfDocumentFlow::ParagraphSpacingBefore(double height) {
  // Zero and negative spacing add no block at all, which keeps empty spacers out of the document.
  if (height > 0) Spacer(height);
}

void NativePdfDocumentFlow::ParagraphSpacingAfter(double height) {
  if (height > 0) Spacer(height);
}

void NativePdfDocumentFlow::Bookmark(const std::u16string& name) {
  document_->AddBlock(std::make_shared<pdf::BookmarkBlock>(name));
}

void NativePdfDocumentFlow::Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                                      const std::optional<core::OfficeColor>& textColor,
                                      const pdf::PdfParagraphStylePtr& style) {
  // The document takes the style before the alignment and colour, unlike this method's own
  // parameter order.
  document_->AddParagraph(build, style, alignment, textColor);
}

void NativePdfDocumentFlow::Heading(int level, const std::u16string& text, const ParagraphBuild& build,
                                    pdf::PdfAlign alignment,
                                    const std::optional<core::OfficeColor>& textColor,
                                    const pdf::PdfHeadingStylePtr& style) {
  document_->Heading(level, text, build, alignment, textColor, style);
}

void NativePdfDocumentFlow::RichNumbered(const std::vector<pdf::PdfListItemPtr>* items,
                                         pdf::PdfAlign alignment,
                                         const std::optional<core::OfficeColor>& textColor,
                                         std::int32_t startNumber, const pdf::PdfListStylePtr& style) {
  // Thrown before the block is built, so a failed call leaves the document unchanged.
  if (items == nullptr) throw core::ArgumentNullError("items");
  document_->AddListBlock(
      std::make_shared<pdf::NumberedListBlock>(items, startNumber, style, textColor, alignment));
}

void NativePdfDocumentFlow::RichBullets(const std::vector<pdf::PdfListItemPtr>* items,
                                        pdf::PdfAlign alignment,
                                        const std::optional<core::OfficeColor>& textColor,
                                        const pdf::PdfListStylePtr& style) {
  if (items == nullptr) throw core::ArgumentNullError("items");
  document_->AddListBlock(std::make_shared<pdf::BulletListBlock>(items, style, textColor, alignment));
}

}  // namespace marlune::convert
