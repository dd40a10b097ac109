/*
 * Declares a flow that writes a nested story by forwarding to a document flow built on the same
 * builder's document. The inline overrides pass their arguments on unchanged; the ones defined out
 * of line convert lengths, filter empty spacings or add the column break. Code that writes to an
 * INativePdfFlow can therefore fill a column without knowing it, as long as it asks about
 * positioned tables first. The object keeps no layout state of its own beyond the builder pointer
 * and the wrapped flow.
 */
#pragma once

#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativePdfDocumentFlow.h"

namespace marlune::pdf {
// A forward declaration is enough, because this header uses the builder only by reference and
// pointer.
class PdfContentBuilder;
}

namespace marlune::convert {

// The flow of a nested story written through a content builder (a column of
// a multi-column section, a panel's content): like the document flow on the
// builder's document, except that it takes no positioned tables, a column
// break is a real column break, and the lengths it passes on are whole
// numbers of EMU.
class NativePdfColumnFlow final : public INativePdfFlow {
 public:
  // The builder is not owned; the page size is the section's.
  NativePdfColumnFlow(pdf::PdfContentBuilder& content, const pdf::PdfPageSize& pageSize);

  // The callbacks go to document_, which knows nothing of this object, so the flow they compose
  // into is one that document_ supplies. The same holds for DefineFootnote and Panel, and the
  // overrides of this class do not apply inside them by themselves.
  void ContinuedFlow(const ContentCompose& build, const ContentCompose& firstDecoration,
                     const ContentCompose& continuedDecoration, const ContentCompose& closingDecoration,
                     bool alwaysReserveClosingDecoration, bool continuedMayUseBottomMargin) override {
    document_.ContinuedFlow(build, firstDecoration, continuedDecoration, closingDecoration,
                            alwaysReserveClosingDecoration, continuedMayUseBottomMargin);
  }
  // The options pointer is handed on as given, null included.
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(
      const ContentCompose& build, const pdf::PdfFootnoteOptions* options) override {
    return document_.DefineFootnote(build, options);
  }
  // Callers have to ask this before they send a positioned table, since Table makes no check and
  // forwards the block it gets.
  bool SupportsPositionedTables() const override { return false; }
  // The section's page size, not the width of the column. Code that needs the column width must
  // receive it separately, as the section walk in NativeSectionColumns does with its first width.
  pdf::PdfPageSize PageSize() const override { return document_.PageSize(); }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return document_.PageMargins(); }
  void PageBreak(bool forced) override { document_.PageBreak(forced); }
  void ColumnBreak() override;
  // The height rounded to whole EMU.
  void Spacer(double height) override;
  // Writes a spacer only for a height above 0, so a paragraph without spacing leaves no extra
  // block between its neighbours.
  void ParagraphSpacingBefore(double height) override;
  // Follows the same rule as the spacing before.
  void ParagraphSpacingAfter(double height) override;
  void Bookmark(const std::u16string& name) override { document_.Bookmark(name); }
  void TableOfContents(const pdf::PdfTableOfContentsOptions& options) override {
    document_.TableOfContents(options);
  }
  // Absent values stay absent, which leaves the choice of a fallback to document_. The thickness
  // and spacings go on as plain points, without the conversion used for shapes.
  void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
          std::optional<core::OfficeColor> color, std::optional<double> spacingBefore,
          std::optional<double> spacingAfter) override {
    document_.HR(style, thickness, color, spacingBefore, spacingAfter);
  }
  void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& textColor,
                 const pdf::PdfParagraphStylePtr& style) override {
    document_.Paragraph(build, alignment, textColor, style);
  }
  void Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) override {
    document_.Panel(compose, style);
  }
  void PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                      pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                      const pdf::PdfParagraphStylePtr& style) override {
    document_.PanelParagraph(build, panel, alignment, textColor, style);
  }
  void Heading(int level, const std::u16string& text, const ParagraphBuild& build, pdf::PdfAlign alignment,
               const std::optional<core::OfficeColor>& textColor,
               const pdf::PdfHeadingStylePtr& style) override {
    document_.Heading(level, text, build, alignment, textColor, style);
  }
  // The size as whole EMU.
  void Image(const pdf::PreparedImage& image, double width, double height,
             std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) override;
  // Spacings as whole EMU.
  void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign> alignment,
             std::optional<double> spacingBefore, std::optional<double> spacingAfter,
             const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
             std::optional<std::u16string> linkContents) override;
  // Spacings as whole EMU; an absent one stays absent, while 0 is passed as an explicit 0.
  void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign> alignment,
               std::optional<double> spacingBefore, std::optional<double> spacingAfter,
               const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
               std::optional<std::u16string> linkContents) override;
  // Passes the shared pointer on; the canvas is not cloned here.
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) override { document_.Canvas(canvas); }
  void Table(const std::shared_ptr<pdf::TableBlock>& table) override { document_.Table(table); }
  // The items pointer goes on as it is, null included, and startNumber is not checked here.
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                    const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                    const pdf::PdfListStylePtr& style) override {
    document_.RichNumbered(items, alignment, textColor, startNumber, style);
  }
  void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                   const std::optional<core::OfficeColor>& textColor,
                   const pdf::PdfListStylePtr& style) override {
    document_.RichBullets(items, alignment, textColor, style);
  }
  // Written by document_ with the lengths as they are, whereas the choice field and the check box
  // go to the builder.
  void TextField(const std::u16string& name, double width, double height,
                 const std::optional<std::u16string>& value, pdf::PdfAlign alignment, double fontSize,
                 double spacingBefore, double spacingAfter, const pdf::PdfFormFieldStylePtr& style) override {
    document_.TextField(name, width, height, value, alignment, fontSize, spacingBefore, spacingAfter, style);
  }
  // Every length as whole EMU.
  void ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                   const std::optional<std::u16string>& value, double width, double height,
                   pdf::PdfAlign alignment, double fontSize, double spacingBefore, double spacingAfter,
                   bool isComboBox, const pdf::PdfFormFieldStylePtr& style) override;
  // The size and both spacings as whole EMU.
  void CheckBox(const std::u16string& name, bool checked, double size, pdf::PdfAlign alignment,
                double spacingBefore, double spacingAfter, const std::u16string& checkedValueName,
                const pdf::PdfFormFieldStylePtr& style) override;

 private:
  // Must stay alive as long as this flow. NativeSectionColumns meets this by creating the flow
  // inside the callback that receives the builder.
  pdf::PdfContentBuilder* content_;
  // Wraps the document of that same builder, so blocks sent here and blocks sent through content_
  // belong to one story.
  NativePdfDocumentFlow document_;
};

}  // namespace marlune::convert
