/*
 * Implements the INativePdfFlow interface on top of one PdfDocument, so code that composes content
 * through the interface need not know where it lands. The constructor fixes all the state, and the
 * inline page queries answer from it without asking the document. The target scope belongs to the
 * document and is not stored here, so whichever scope is open at the time of a call decides where
 * the content goes. A section with another page size or other margins needs a flow object of its
 * own.
 */
#pragma once

#include "convert/document/INativePdfFlow.h"

namespace marlune::pdf {
// The declaration alone is enough for the reference and the pointer used below; a source file that
// calls members of the document needs the full definition.
class PdfDocument;
}

namespace marlune::convert {

// Writes into the document's innermost open block scope: the flow of a
// section body on a composed page. It keeps only the document (not owned)
// and the section's page size and, on a composed page, its margins.
class NativePdfDocumentFlow final : public INativePdfFlow {
 public:
  // Takes the document by reference, so the stored pointer starts out non-null, but the document
  // must outlive this object. Page size and margins are copied, so later changes to the caller's
  // objects do not show here. Leaving out the margins makes PageMargins() return no value, which
  // is not the same as margins of 0.
  NativePdfDocumentFlow(pdf::PdfDocument& document, const pdf::PdfPageSize& pageSize,
                        std::optional<pdf::PdfPageMargins> margins = std::nullopt) noexcept
      : document_(&document), pageSize_(pageSize), margins_(margins) {}

  // The two flags at the end are both plain bools, so the compiler accepts them in either order;
  // check the order at each call.
  void ContinuedFlow(const ContentCompose& build, const ContentCompose& firstDecoration,
                     const ContentCompose& continuedDecoration, const ContentCompose& closingDecoration,
                     bool alwaysReserveClosingDecoration, bool continuedMayUseBottomMargin) override;
  // The result is shared and const: a caller can keep the definition alive but cannot change it
  // through this pointer.
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(
      const ContentCompose& build, const pdf::PdfFootnoteOptions* options) override;
  // A fixed answer that depends neither on the page size nor on whether margins were given.
  bool SupportsPositionedTables() const override { return true; }
  pdf::PdfPageSize PageSize() const override { return pageSize_; }
  // Callers must test for a value before reading the margins.
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return margins_; }
  void PageBreak(bool forced) override;
  // Without columns a column break is a page break that is always taken.
  void ColumnBreak() override;
  void Spacer(double height) override;
  // Only heights above 0 add a spacer; 0, negative and NaN add nothing.
  void ParagraphSpacingBefore(double height) override;
  void ParagraphSpacingAfter(double height) override;
  void Bookmark(const std::u16string& name) override;
  void TableOfContents(const pdf::PdfTableOfContentsOptions& options) override;
  // An empty optional and a value of 0 reach this method as different arguments, so a caller that
  // means "not set" must not pass 0 in its place.
  void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
          std::optional<core::OfficeColor> color, std::optional<double> spacingBefore,
          std::optional<double> spacingAfter) override;
  void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& textColor,
                 const pdf::PdfParagraphStylePtr& style) override;
  void Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) override;
  void PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                      pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                      const pdf::PdfParagraphStylePtr& style) override;
  void Heading(int level, const std::u16string& text, const ParagraphBuild& build, pdf::PdfAlign alignment,
               const std::optional<core::OfficeColor>& textColor,
               const pdf::PdfHeadingStylePtr& style) override;
  // The block gets a copy of the style (of a fresh default one without),
  // aligned when an alignment is given.
  void Image(const pdf::PreparedImage& image, double width, double height,
             std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) override;
  void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign> alignment,
             std::optional<double> spacingBefore, std::optional<double> spacingAfter,
             const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
             std::optional<std::u16string> linkContents) override;
  void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign> alignment,
               std::optional<double> spacingBefore, std::optional<double> spacingAfter,
               const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
               std::optional<std::u16string> linkContents) override;
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) override;
  // Through the document's table entry (a framed table gets its container).
  void Table(const std::shared_ptr<pdf::TableBlock>& table) override;
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                    const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                    const pdf::PdfListStylePtr& style) override;
  void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                   const std::optional<core::OfficeColor>& textColor,
                   const pdf::PdfListStylePtr& style) override;
  // Width and height come before the alignment, font size and the two spacings after it; all five
  // are doubles, so a swap within either group still compiles.
  void TextField(const std::u16string& name, double width, double height,
                 const std::optional<std::u16string>& value, pdf::PdfAlign alignment, double fontSize,
                 double spacingBefore, double spacingAfter, const pdf::PdfFormFieldStylePtr& style) override;
  void ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                   const std::optional<std::u16string>& value, double width, double height,
                   pdf::PdfAlign alignment, double fontSize, double spacingBefore, double spacingAfter,
                   bool isComboBox, const pdf::PdfFormFieldStylePtr& style) override;
  void CheckBox(const std::u16string& name, bool checked, double size, pdf::PdfAlign alignment,
                double spacingBefore, double spacingAfter, const std::u16string& checkedValueName,
                const pdf::PdfFormFieldStylePtr& style) override;

 private:
  // Not deleted by this class; copies of the flow point to the same document.
  pdf::PdfDocument* document_;
  pdf::PdfPageSize pageSize_;
  std::optional<pdf::PdfPageMargins> margins_;
};

}  // namespace marlune::convert
