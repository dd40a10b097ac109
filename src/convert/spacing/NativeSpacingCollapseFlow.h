#pragma once

#include <memory>
#include <optional>

#include "convert/document/INativePdfFlow.h"

namespace marlune::convert {

// Wraps another flow so that the gap between two paragraph-like blocks is
// the larger of the first one's spacing after and the second one's spacing
// before, not their sum: each incoming spacing before is reduced by the
// spacing after of the block written just before it.
class NativeSpacingCollapseFlow final : public INativePdfFlow {
 public:
  explicit NativeSpacingCollapseFlow(std::shared_ptr<INativePdfFlow> inner, bool leadingSpacer = false);

  // Set only for running stories: the first positive spacing before that
  // reaches the collapse step is written as a spacer of its own.
  bool LeadingSpacer;
  // The spacing after (points) of the last paragraph-like block written.
  // Paragraph and list stages set it directly where the next block must
  // collapse against another value.
  std::optional<double> PreviousSpacingAfter;

  // The spacing before x that the next block keeps: max(x - previous after, 0).
  double CollapseSpacingBefore(double spacingBefore);

  // A block of its own: no spacing collapses across it.
  void ContinuedFlow(const ContentCompose& build, const ContentCompose& firstDecoration,
                     const ContentCompose& continuedDecoration, const ContentCompose& closingDecoration,
                     bool alwaysReserveClosingDecoration, bool continuedMayUseBottomMargin) override;
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(
      const ContentCompose& build, const pdf::PdfFootnoteOptions* options) override {
    return inner_->DefineFootnote(build, options);
  }
  bool SupportsPositionedTables() const override { return inner_->SupportsPositionedTables(); }
  pdf::PdfPageSize PageSize() const override { return inner_->PageSize(); }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return inner_->PageMargins(); }
  void PageBreak(bool forced) override;
  void ColumnBreak() override;
  void Spacer(double height) override;
  void ParagraphSpacingBefore(double height) override;
  void ParagraphSpacingAfter(double height) override;
  // A bookmark is no block between paragraphs: the spacing state stays.
  void Bookmark(const std::u16string& name) override { inner_->Bookmark(name); }
  void TableOfContents(const pdf::PdfTableOfContentsOptions& options) override {
    inner_->TableOfContents(options);
  }
  void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
          std::optional<core::OfficeColor> color, std::optional<double> spacingBefore,
          std::optional<double> spacingAfter) override;
  void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& textColor,
                 const pdf::PdfParagraphStylePtr& style) override;
  // The panel's spacing before collapses; its spacing after is carried on
  // (for a panel paragraph the paragraph's own, when it has one).
  void Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) override;
  void PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                      pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                      const pdf::PdfParagraphStylePtr& style) override;
  // Collapsed like a paragraph: the style's spacing before against the
  // previous spacing after, and its own spacing after carried on.
  void Heading(int level, const std::u16string& text, const ParagraphBuild& build, pdf::PdfAlign alignment,
               const std::optional<core::OfficeColor>& textColor,
               const pdf::PdfHeadingStylePtr& style) override;
  void Image(const pdf::PreparedImage& image, double width, double height,
             std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) override;
  // Takes no room, so the spacing between its neighbours still collapses.
  // A shape is forwarded as it is; a drawing collapses its spacing before
  // and leaves its spacing after to the next block.
  void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign> alignment,
             std::optional<double> spacingBefore, std::optional<double> spacingAfter,
             const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
             std::optional<std::u16string> linkContents) override;
  void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign> alignment,
               std::optional<double> spacingBefore, std::optional<double> spacingAfter,
               const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
               std::optional<std::u16string> linkContents) override;
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) override { inner_->Canvas(canvas); }
  // Collapsed like a paragraph through the list style.
  // A table ends the paragraph spacing chain and any leading spacer.
  void Table(const std::shared_ptr<pdf::TableBlock>& table) override;
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                    const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                    const pdf::PdfListStylePtr& style) override;
  void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                   const std::optional<core::OfficeColor>& textColor,
                   const pdf::PdfListStylePtr& style) override;
  // Field blocks end the paragraph spacing chain, as pictures do.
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
  // After a block that is not paragraph-like.
  void Clear() noexcept;
  // A copy of the panel style with its spacing before collapsed.
  pdf::PdfPanelStylePtr CollapsePanel(const pdf::PdfPanelStylePtr& style);
  // A copy with its spacing before collapsed; none stays none.
  pdf::PdfListStylePtr CollapseListStyle(const pdf::PdfListStylePtr& style);
  void RememberListSpacingAfter(const pdf::PdfListStylePtr& style);

  std::shared_ptr<INativePdfFlow> inner_;
};

}  // namespace marlune::convert
