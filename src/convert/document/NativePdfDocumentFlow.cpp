/*
 * Writes flow calls into the PdfDocument behind document_, in the order they arrive. Simple
 * content becomes a block passed to AddBlock, while paragraphs, headings, images, tables, lists,
 * panels and text fields go through the document's own methods. Measures arrive in points and are
 * converted to OfficeLength only where the receiving method asks for lengths. The flow has no
 * columns and collapses no spacing, so what a caller sends is what gets added.
 */
#include "convert/document/NativePdfDocumentFlow.h"

#include <memory>
#include <utility>

#include "convert/NativeUnits.h"
#include "convert/panels/NativePanelParagraphStyle.h"
#include "convert/pictures/NativeImageStyle.h"
#include "core/Errors.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/forms/FormFieldBlocks.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert {

void NativePdfDocumentFlow::PageBreak(bool forced) {
  document_->AddBlock(std::make_shared<pdf::PageBreakBlock>(forced));
}

// With no columns to move to, the content continues on a new page. The break is forced, so it is
// taken even on an empty page, just like a page break element.
void NativePdfDocumentFlow::ColumnBreak() {
  PageBreak(true);
}

void NativePdfDocumentFlow::Spacer(double height) {
  document_->AddBlock(std::make_shared<pdf::SpacerBlock>(height));
}

// Zero, negative and NaN heights fail the test and add no block. Spacer itself has no such test
// and passes on whatever it gets.
void NativePdfDocumentFlow::ParagraphSpacingBefore(double height) {
  if (height > 0) Spacer(height);
}

// Nothing is collapsed against the next paragraph: 8 pt after followed by 12 pt before adds two
// spacers, one of 8 and one of 12.
void NativePdfDocumentFlow::ParagraphSpacingAfter(double height) {
  if (height > 0) Spacer(height);
}

// The block takes its place in the order of calls, so the bookmark has to be written before the
// content it should mark.
void NativePdfDocumentFlow::Bookmark(const std::u16string& name) {
  document_->AddBlock(std::make_shared<pdf::BookmarkBlock>(name));
}

void NativePdfDocumentFlow::ContinuedFlow(const ContentCompose& build, const ContentCompose& firstDecoration,
                                          const ContentCompose& continuedDecoration,
                                          const ContentCompose& closingDecoration,
                                          bool alwaysReserveClosingDecoration,
                                          bool continuedMayUseBottomMargin) {
  // The callbacks are neither run nor kept here. The last two arguments are both bool, so swapping
  // them would still compile; keep the order in step with the document's method.
  document_->ContinuedFlow(build, firstDecoration, continuedDecoration, closingDecoration,
                           alwaysReserveClosingDecoration, continuedMayUseBottomMargin);
}

std::shared_ptr<const pdf::PdfFootnoteDefinition> NativePdfDocumentFlow::DefineFootnote(
    const ContentCompose& build, const pdf::PdfFootnoteOptions* options) {
  // Adds no block of its own. Null options are passed on as they are, and the definition goes back
  // to the caller for use where the note is referred to.
  return document_->DefineFootnote(build, options);
}

void NativePdfDocumentFlow::TableOfContents(const pdf::PdfTableOfContentsOptions& options) {
  document_->AddBlock(std::make_shared<pdf::TableOfContentsBlock>(&options));
}

namespace {

// Keeps an absent value absent instead of turning it into a zero length, so the receiver can still
// tell "not given" from "none".
std::optional<core::OfficeLength> Length(std::optional<double> points) {
  return points ? std::optional(ConvertNativePointsToLength(*points)) : std::nullopt;
}

}  // namespace

void NativePdfDocumentFlow::HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
                               std::optional<core::OfficeColor> color, std::optional<double> spacingBefore,
                               std::optional<double> spacingAfter) {
  // The builder is a temporary over the same document, so the rule lands in sequence with the
  // blocks added directly.
  pdf::PdfContentBuilder(document_).HR(style, Length(thickness), color, Length(spacingBefore),
                                       Length(spacingAfter));
}

void NativePdfDocumentFlow::Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) {
  document_->Panel(compose, style);
}

void NativePdfDocumentFlow::PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                                           pdf::PdfAlign alignment,
                                           const std::optional<core::OfficeColor>& textColor,
                                           const pdf::PdfParagraphStylePtr& style) {
  // The paragraph's style is derived from both its own style and the panel's, and has to exist
  // before the panel is composed, because the callback below uses it.
  const pdf::PdfParagraphStylePtr inner = CreateNativePanelParagraphStyle(style, panel);
  // The callback captures by reference, so it is valid only while this call runs and must not be
  // stored.
  document_->Panel(
      [&](pdf::PdfContentBuilder& content) {
        // Written through the document that the panel's content builder hands over, not through
        // document_, so that the paragraph belongs to the panel.
        content.Document().AddParagraph(build, inner, alignment, textColor);
      },
      panel);
}

void NativePdfDocumentFlow::Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                                      const std::optional<core::OfficeColor>& textColor,
                                      const pdf::PdfParagraphStylePtr& style) {
  // The document takes the style before the alignment and colour, whereas this method receives it
  // last.
  document_->AddParagraph(build, style, alignment, textColor);
}

void NativePdfDocumentFlow::Heading(int level, const std::u16string& text, const ParagraphBuild& build,
                                    pdf::PdfAlign alignment,
                                    const std::optional<core::OfficeColor>& textColor,
                                    const pdf::PdfHeadingStylePtr& style) {
  // A heading carries its plain text as well as the builder of its runs. Unlike in AddParagraph,
  // the style comes last.
  document_->Heading(level, text, build, alignment, textColor, style);
}

void NativePdfDocumentFlow::Image(const pdf::PreparedImage& image, double width, double height,
                                  std::optional<pdf::PdfAlign> alignment,
                                  const pdf::PdfImageStylePtr& style) {
  pdf::PdfImageRequest request;
  // A caller's style is used as it is; a default is created only for a null one. The alignment is
  // set apart from the style, and an absent one stays absent in the request.
  request.Style = style ? style : CreateNativeImageStyle(nullptr, nullptr, "Word image");
  request.Align = alignment;
  document_->AddImageCore(image, width, height, request);
}

void NativePdfDocumentFlow::Shape(const core::drawing::OfficeShape& shape,
                                  std::optional<pdf::PdfAlign> alignment, std::optional<double> spacingBefore,
                                  std::optional<double> spacingAfter, const pdf::PdfDrawingStylePtr& style,
                                  std::optional<std::u16string> linkUri,
                                  std::optional<std::u16string> linkContents) {
  // Checked before anything is added, so a shape or link that fails by throwing leaves the
  // document as it was.
  pdf::PdfDrawingValidation::ValidateShapeDescriptor(shape, linkUri);
  // Combines the style with the alignment and spacings given separately, so the block carries a
  // single style.
  const pdf::PdfDrawingStylePtr resolved =
      pdf::PdfDrawingValidation::CreateDrawingStyle(style, "Shape", alignment, spacingBefore, spacingAfter);
  // The combined style can be null. It then skips this check, and the block is created without a
  // style.
  if (resolved) pdf::PdfDrawingValidation::ValidateDrawingStyle(resolved.get(), "Shape");
  // The link strings are moved only here, after the validation above has read linkUri; moving them
  // earlier would leave it an unspecified value to check.
  document_->AddBlock(
      std::make_shared<pdf::ShapeBlock>(shape, resolved, std::move(linkUri), std::move(linkContents)));
}

void NativePdfDocumentFlow::Drawing(const core::drawing::OfficeDrawing& drawing,
                                    std::optional<pdf::PdfAlign> alignment,
                                    std::optional<double> spacingBefore, std::optional<double> spacingAfter,
                                    const pdf::PdfDrawingStylePtr& style,
                                    std::optional<std::u16string> linkUri,
                                    std::optional<std::u16string> linkContents) {
  // The style, alignment and spacings go to the factory together, so there is no separate step to
  // combine them as in Shape.
  document_->AddBlock(pdf::PdfDrawingValidation::CreateDrawingBlock(drawing, style, alignment, spacingBefore,
                                                                    spacingAfter, std::move(linkUri),
                                                                    std::move(linkContents), false));
}

void NativePdfDocumentFlow::Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) {
  document_->AddBlock(canvas);
}

void NativePdfDocumentFlow::Table(const std::shared_ptr<pdf::TableBlock>& table) {
  // Tables have their own entry point in the document, as lists do with AddListBlock; neither goes
  // through the plain AddBlock used for a canvas.
  document_->AddTableBlock(table);
}

void NativePdfDocumentFlow::TextField(const std::u16string& name, double width, double height,
                                      const std::optional<std::u16string>& value, pdf::PdfAlign alignment,
                                      double fontSize, double spacingBefore, double spacingAfter,
                                      const pdf::PdfFormFieldStylePtr& style) {
  // The document's text field takes lengths, so all five measures are converted from points. The
  // choice field and check box blocks below take the plain numbers.
  pdf::PdfDocument::TextFieldLengths lengths;
  lengths.Width = ConvertNativePointsToLength(width);
  lengths.Height = ConvertNativePointsToLength(height);
  lengths.FontSize = ConvertNativePointsToLength(fontSize);
  lengths.SpacingBefore = ConvertNativePointsToLength(spacingBefore);
  lengths.SpacingAfter = ConvertNativePointsToLength(spacingAfter);
  // An absent value and an empty one give the same field, since both arrive as an empty string.
  document_->TextField(name, value.value_or(std::u16string()), alignment, lengths, style);
}

void NativePdfDocumentFlow::ChoiceField(const std::u16string& name,
                                        const std::vector<std::u16string>& options,
                                        const std::optional<std::u16string>& value, double width,
                                        double height, pdf::PdfAlign alignment, double fontSize,
                                        double spacingBefore, double spacingAfter, bool isComboBox,
                                        const pdf::PdfFormFieldStylePtr& style) {
  std::vector<std::u16string> selected;
  // At most one entry is selected. An absent value selects nothing, while a present but empty
  // string is passed on as a selection. Whether the value occurs among the options is not tested
  // here.
  if (value) selected.push_back(*value);
  document_->AddBlock(std::make_shared<pdf::ChoiceFieldBlock>(name, options, selected, width, height,
                                                              alignment, fontSize, spacingBefore,
                                                              spacingAfter, isComboBox, false, style));
}

void NativePdfDocumentFlow::CheckBox(const std::u16string& name, bool checked, double size,
                                     pdf::PdfAlign alignment, double spacingBefore, double spacingAfter,
                                     const std::u16string& checkedValueName,
                                     const pdf::PdfFormFieldStylePtr& style) {
  // One size is passed for the whole box, in points like the spacings, with no conversion to
  // lengths.
  document_->AddBlock(std::make_shared<pdf::CheckBoxBlock>(name, checked, size, alignment, spacingBefore,
                                                           spacingAfter, checkedValueName, style));
}

void NativePdfDocumentFlow::RichNumbered(const std::vector<pdf::PdfListItemPtr>* items,
                                         pdf::PdfAlign alignment,
                                         const std::optional<core::OfficeColor>& textColor,
                                         std::int32_t startNumber, const pdf::PdfListStylePtr& style) {
  // Rejects a null list before a block is built from the pointer. An empty list passes this test,
  // and startNumber goes on unchecked, zero and negative values included.
  if (items == nullptr) throw core::ArgumentNullError("items");
  document_->AddListBlock(
      std::make_shared<pdf::NumberedListBlock>(items, startNumber, style, textColor, alignment));
}

void NativePdfDocumentFlow::RichBullets(const std::vector<pdf::PdfListItemPtr>* items,
                                        pdf::PdfAlign alignment,
                                        const std::optional<core::OfficeColor>& textColor,
                                        const pdf::PdfListStylePtr& style) {
  // Same rule as for numbered lists: null throws before the document is touched, and an empty list
  // is passed on.
  if (items == nullptr) throw core::ArgumentNullError("items");
  document_->AddListBlock(std::make_shared<pdf::BulletListBlock>(items, style, textColor, alignment));
}

}  // namespace marlune::convert
