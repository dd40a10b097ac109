#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordingFlow.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert::testing {

// A recording flow that also builds each paragraph and heading block, so
// tests can read the runs and the style that reached it.
class CapturingFlow final : public INativePdfFlow {
 public:
  // A paragraph or, with a level above 0, a heading.
  struct Block {
    std::shared_ptr<pdf::PdfParagraph> Paragraph;
    pdf::PdfParagraphStylePtr Style;
    int HeadingLevel = 0;
    std::u16string HeadingText;
    pdf::PdfHeadingStylePtr HeadingStyle;
  };
  RecordingFlow Recorder;
  // Holds ordinary paragraphs, panel paragraphs and headings together in call order, so an index
  // counts all three kinds.
  std::vector<Block> Paragraphs;
  std::vector<pdf::PdfHorizontalRuleStylePtr> Rules;
  // Filled by Panel and by PanelParagraph alike, so its indexes do not match those of Paragraphs.
  std::vector<pdf::PdfPanelStylePtr> Panels;
  // The page size and margins the flow reports.
  pdf::PdfPageSize Page;
  // Left empty, the flow reports that it has no margins, which is different from margins of zero.
  std::optional<pdf::PdfPageMargins> Margins;

  void ContinuedFlow(const ContentCompose& build, const ContentCompose& first,
                     const ContentCompose& continued, const ContentCompose& closing, bool alwaysReserve,
                     bool mayUseMargin) override {
    Recorder.ContinuedFlow(build, first, continued, closing, alwaysReserve, mayUseMargin);
  }
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(
      const ContentCompose& build, const pdf::PdfFootnoteOptions* options) override {
    // The definition returned is the recorder's, so code that refers to the footnote later works
    // with the same object that was recorded.
    return Recorder.DefineFootnote(build, options);
  }
  // A fixed answer: code that asks is told that tables cannot be positioned and has to take its
  // other route.
  bool SupportsPositionedTables() const override { return false; }
  pdf::PdfPageSize PageSize() const override { return Page; }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return Margins; }
  void PageBreak(bool forced) override { Recorder.PageBreak(forced); }
  void ColumnBreak() override { Recorder.ColumnBreak(); }
  void Spacer(double height) override { Recorder.Spacer(height); }
  void ParagraphSpacingBefore(double height) override { Recorder.ParagraphSpacingBefore(height); }
  void ParagraphSpacingAfter(double height) override { Recorder.ParagraphSpacingAfter(height); }
  void Bookmark(const std::u16string& name) override { Recorder.Bookmark(name); }
  void TableOfContents(const pdf::PdfTableOfContentsOptions& options) override {
    Recorder.TableOfContents(options);
  }
  void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double> thickness,
          std::optional<core::OfficeColor> color, std::optional<double> before,
          std::optional<double> after) override {
    Recorder.HR(style, thickness, color, before, after);
    // Only the style is kept here. Thickness, colour and spacing are passed as separate arguments
    // and go to the recorder alone.
    Rules.push_back(style);
  }
  void Panel(const ContentCompose& compose, const pdf::PdfPanelStylePtr& style) override {
    // The content callback is only handed on; this class does not run it itself.
    Recorder.Panel(compose, style);
    Panels.push_back(style);
  }
  void PanelParagraph(const ParagraphBuild& build, const pdf::PdfPanelStylePtr& panel,
                      pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                      const pdf::PdfParagraphStylePtr& style) override {
    Recorder.PanelParagraph(build, panel, alignment, textColor, style);
    // A panel paragraph is captured twice, its panel style here and its text below, so tests can
    // look at either one.
    Panels.push_back(panel);
    auto paragraph = std::make_shared<pdf::PdfParagraph>(alignment, nullptr, textColor);
    // The callback fills the paragraph with its runs. Until it has run, the new paragraph has only
    // its alignment and colour, so it must come before any reading of the text. It should be able
    // to run more than once, since the recorder receives it as well.
    build(*paragraph);
    Paragraphs.push_back({paragraph, style, 0, {}, nullptr});
  }
  void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& textColor,
                 const pdf::PdfParagraphStylePtr& style) override {
    Recorder.Paragraph(build, alignment, textColor, style);
    auto paragraph = std::make_shared<pdf::PdfParagraph>(alignment, nullptr, textColor);
    build(*paragraph);
    Paragraphs.push_back({paragraph, style, 0, {}, nullptr});
  }
  void Heading(int level, const std::u16string& text, const ParagraphBuild& build, pdf::PdfAlign alignment,
               const std::optional<core::OfficeColor>& textColor,
               const pdf::PdfHeadingStylePtr& style) override {
    Recorder.Heading(level, text, build, alignment, textColor, style);
    auto paragraph = std::make_shared<pdf::PdfParagraph>(alignment, nullptr, textColor);
    build(*paragraph);
    // The paragraph style stays null because a heading brings its own kind of style. The plain
    // text is kept beside the built runs, so a test can compare the two.
    Paragraphs.push_back({paragraph, nullptr, level, text, style});
  }
  void Image(const pdf::PreparedImage& image, double width, double height,
             std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) override {
    Recorder.Image(image, width, height, alignment, style);
    // Images is declared further down, which is allowed because member function bodies see the
    // whole class. Alignment and image data are not kept here.
    Images.push_back({width, height, style});
  }
  void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign> alignment,
             std::optional<double> before, std::optional<double> after, const pdf::PdfDrawingStylePtr& style,
             std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents) override {
    Recorder.Shape(shape, alignment, before, after, style, linkUri, linkContents);
    // The shape is stored by value, so the entry does not refer to the caller's object once the
    // call has returned.
    Shapes.push_back({shape, before, after});
  }
  void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign> alignment,
               std::optional<double> before, std::optional<double> after,
               const pdf::PdfDrawingStylePtr& style, std::optional<std::u16string> linkUri,
               std::optional<std::u16string> linkContents) override {
    // Drawings are only forwarded and have no list here, unlike single shapes.
    Recorder.Drawing(drawing, alignment, before, after, style, linkUri, linkContents);
  }
  struct ShapeCall {
    core::drawing::OfficeShape Shape;
    std::optional<double> SpacingBefore;
    std::optional<double> SpacingAfter;
  };
  std::vector<ShapeCall> Shapes;
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>& canvas) override {
    Recorder.Canvas(canvas);
    // The canvas is shared with the caller, not copied, so changes made to it after this call show
    // up in the list. The same holds for tables.
    Canvases.push_back(canvas);
  }

  void Table(const std::shared_ptr<pdf::TableBlock>& table) override {
    Recorder.Table(table);
    Tables.push_back(table);
  }
  std::vector<std::shared_ptr<pdf::TableBlock>> Tables;

  struct ImageCall {
    double Width = 0;
    double Height = 0;
    pdf::PdfImageStylePtr Style;
  };
  std::vector<ImageCall> Images;
  std::vector<std::shared_ptr<pdf::PdfCanvasBlock>> Canvases;

  // A list block as the document flow would build it.
  struct List {
    std::shared_ptr<pdf::PdfListBlock> Block;
    pdf::PdfListStylePtr Style;
  };
  std::vector<List> Lists;
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                    const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                    const pdf::PdfListStylePtr& style) override {
    Recorder.RichNumbered(items, alignment, textColor, startNumber, style);
    Lists.push_back(
        {std::make_shared<pdf::NumberedListBlock>(items, startNumber, style, textColor, alignment), style});
  }
  void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                   const std::optional<core::OfficeColor>& textColor,
                   const pdf::PdfListStylePtr& style) override {
    Recorder.RichBullets(items, alignment, textColor, style);
    Lists.push_back({std::make_shared<pdf::BulletListBlock>(items, style, textColor, alignment), style});
  }
  void TextField(const std::u16string& name, double width, double height,
                 const std::optional<std::u16string>& value, pdf::PdfAlign alignment, double fontSize,
                 double spacingBefore, double spacingAfter, const pdf::PdfFormFieldStylePtr& style) override {
    // Form fields are only forwarded, here and in the next two methods, so tests have to look at
    // the recorder for them.
    Recorder.TextField(name, width, height, value, alignment, fontSize, spacingBefore, spacingAfter, style);
  }
  void ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                   const std::optional<std::u16string>& value, double width, double height,
                   pdf::PdfAlign alignment, double fontSize, double spacingBefore, double spacingAfter,
                   bool isComboBox, const pdf::PdfFormFieldStylePtr& style) override {
    Recorder.ChoiceField(name, options, value, width, height, alignment, fontSize, spacingBefore,
                         spacingAfter, isComboBox, style);
  }
  void CheckBox(const std::u16string& name, bool checked, double size, pdf::PdfAlign alignment,
                double spacingBefore, double spacingAfter, const std::u16string& checkedValueName,
                const pdf::PdfFormFieldStylePtr& style) override {
    Recorder.CheckBox(name, checked, size, alignment, spacingBefore, spacingAfter, checkedValueName, style);
  }

  // The text of every run of paragraph i, joined.
  std::u16string Text(std::size_t i) const {
    // Works for headings too, where it joins the built runs and does not return HeadingText. An
    // index past the end throws, which fails the test with an exception.
    std::u16string text;
    for (const auto& run : *Paragraphs.at(i).Paragraph->Runs()) text += run->Text();
    return text;
  }
  const std::vector<pdf::PdfTextRunPtr>& Runs(std::size_t i) const {
    return *Paragraphs.at(i).Paragraph->Runs();
  }
};

// Renders every body element of the document's sections through the
// element dispatch, as the element walk does.
inline void RenderBody(word::WordDocument& document, INativePdfFlow& flow,
                       WordPdfExportOptions* options = nullptr) {
  // One font map and one set of defaults serve all sections, so what is resolved for one section
  // is available to the next. Both live only until this function returns.
  NativeFontMap fontMap;
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  for (const auto& section : document.Sections()) {
    // Elements are collapsed section by section, and the lookup of the next element uses the same
    // list. The last element of a section is therefore never paired with the first of the
    // following one.
    const NativeElementList elements = CollapseNativeParagraphElements(section->GetWordElements());
    for (std::size_t k = 0; k < elements.size(); ++k) {
      // The value 400.0 is the same for every element and does not follow the Page or Margins set
      // on the flow.
      RenderNativeElement(flow, *elements[k], *section, options, 400.0, defaults, &fontMap,
                          GetNextNativeRenderableElement(elements, k));
    }
  }
}

}  // namespace marlune::convert::testing
