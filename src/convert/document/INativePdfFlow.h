#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {
class PdfCanvasBlock;
class PdfContentBuilder;
class PdfFootnoteDefinition;
class PdfParagraph;
class PdfTableOfContentsOptions;
class TableBlock;
struct PdfFootnoteOptions;
struct PreparedImage;
}  // namespace marlune::pdf

namespace marlune::convert {

// The one target through which every converter stage writes body blocks.
// The flow decides where the blocks land (the document's current scope, a
// column, a container); lengths cross it in points. Block validation is the
// PDF model's and surfaces as its errors.
class INativePdfFlow {
 public:
  using ParagraphBuild = std::function<void(pdf::PdfParagraph&)>;
  // Adds the blocks of a nested story (a panel's content) to the builder.
  using ContentCompose = std::function<void(pdf::PdfContentBuilder&)>;

  virtual ~INativePdfFlow() = default;

  // A story the layout cuts over pages at this place (endnotes after the
  // text), under its first and continued decorations and above its closing
  // one; an empty compose is an absent decoration. The switches are those
  // of pdf::PdfDocument::ContinuedFlow.
  virtual void ContinuedFlow(const ContentCompose& build, const ContentCompose& firstDecoration,
                             const ContentCompose& continuedDecoration,
                             const ContentCompose& closingDecoration, bool alwaysReserveClosingDecoration,
                             bool continuedMayUseBottomMargin) = 0;
  // A footnote whose body build makes, defined on the document the flow
  // writes into, for paragraphs to cite from their runs; without options
  // no decorations and the page-bottom placement.
  virtual std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(
      const ContentCompose& build, const pdf::PdfFootnoteOptions* options) = 0;
  // Whether the flow may receive a positioned (floating) table.
  virtual bool SupportsPositionedTables() const = 0;
  // The page size of the section the flow writes for.
  virtual pdf::PdfPageSize PageSize() const = 0;
  // The page margins of the section the flow writes for, widened for its
  // header and footer lines; none where the flow does not know them.
  virtual std::optional<pdf::PdfPageMargins> PageMargins() const = 0;
  // A forced break is taken even on a page without body content yet.
  virtual void PageBreak(bool forced) = 0;
  virtual void ColumnBreak() = 0;
  virtual void Spacer(double height) = 0;
  virtual void ParagraphSpacingBefore(double height) = 0;
  virtual void ParagraphSpacingAfter(double height) = 0;
  virtual void Bookmark(const std::u16string& name) = 0;
  // A table of contents whose lines the layout writes.
  virtual void TableOfContents(const pdf::PdfTableOfContentsOptions& options) = 0;
  // A full-width rule: the style (or a default one) with each given value
  // set; no style at all when nothing is given. Lengths in points.
  virtual void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
                  std::optional<core::OfficeColor> color, std::optional<double> spacingBefore,
                  std::optional<double> spacingAfter) = 0;
  // The paragraph gives its runs the text colour; the style may be null.
  virtual void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& textColor,
                         const pdf::PdfParagraphStylePtr& style) = 0;
  // A panel of what compose adds; without a style the options' default
  // panel style.
  virtual void Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) = 0;
  // A panel holding one paragraph, whose style gives its spacing to the
  // panel (the paragraph style may be null).
  virtual void PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                              pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                              const pdf::PdfParagraphStylePtr& style) = 0;
  // A heading of level 1 to 9 whose runs build fills; the text is what its
  // outline entry says. The style may be null.
  virtual void Heading(int level, const std::u16string& text, const ParagraphBuild& build,
                       pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                       const pdf::PdfHeadingStylePtr& style) = 0;
  // A picture admitted before, as a block of width x height points; without
  // a style the default Word image style.
  virtual void Image(const pdf::PreparedImage& image, double width, double height,
                     std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) = 0;
  // One vector shape, and a whole drawing scene, as blocks of their own:
  // the style is a copy of the given one (or a new one) with the
  // alignment and spacings (points) given, none when nothing is given;
  // shapes and links are checked by the PDF model.
  virtual void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign> alignment,
                     std::optional<double> spacingBefore, std::optional<double> spacingAfter,
                     const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
                     std::optional<std::u16string> linkContents) = 0;
  virtual void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign> alignment,
                       std::optional<double> spacingBefore, std::optional<double> spacingAfter,
                       const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
                       std::optional<std::u16string> linkContents) = 0;
  // Content at page coordinates, bound to the block that follows it; it
  // takes no room in the flow.
  virtual void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) = 0;
  // A table block, added as it stands.
  virtual void Table(const std::shared_ptr<pdf::TableBlock>& table) = 0;
  // A numbered list from the start number, and a bulleted list; the text
  // colour is the list's, the style may be null. Null items are an
  // ArgumentNullError "items".
  virtual void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                            const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                            const pdf::PdfListStylePtr& style) = 0;
  virtual void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                           const std::optional<core::OfficeColor>& textColor,
                           const pdf::PdfListStylePtr& style) = 0;
  // Interactive field blocks of their own; a null style is the model's
  // default field style. An absent text value is an empty field.
  virtual void TextField(const std::u16string& name, double width, double height,
                         const std::optional<std::u16string>& value, pdf::PdfAlign alignment, double fontSize,
                         double spacingBefore, double spacingAfter,
                         const pdf::PdfFormFieldStylePtr& style) = 0;
  // Always single selection: a present value is the one selected value, an
  // absent one lets the block choose its default.
  virtual void ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                           const std::optional<std::u16string>& value, double width, double height,
                           pdf::PdfAlign alignment, double fontSize, double spacingBefore,
                           double spacingAfter, bool isComboBox, const pdf::PdfFormFieldStylePtr& style) = 0;
  virtual void CheckBox(const std::u16string& name, bool checked, double size, pdf::PdfAlign alignment,
                        double spacingBefore, double spacingAfter, const std::u16string& checkedValueName,
                        const pdf::PdfFormFieldStylePtr& style) = 0;
};

}  // namespace marlune::convert
