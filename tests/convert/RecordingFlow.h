/*
 * Turns the operations that reach it into a list of strings, in the order they arrive. A test
 * hands the recorder to a wrapping flow, runs it and compares Calls with the lines it expects. An
 * operation writes its name and selected arguments; the parameters left unnamed do not show in the
 * text, so a change in them goes unnoticed. Content callbacks are not run, which means that
 * whatever is nested in a panel or continued flow adds no lines. The three queries give fixed
 * answers and record nothing.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "convert/document/INativePdfFlow.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert::testing {

// Writes each operation it receives as one line of text, so tests can
// compare what a wrapping flow forwarded.
class RecordingFlow : public INativePdfFlow {
 public:
  // Nothing here clears the list, so a recorder used twice keeps the lines of the first run in
  // front.
  std::vector<std::string> Calls;

  void ContinuedFlow(const ContentCompose&, const ContentCompose&, const ContentCompose&,
                     const ContentCompose&, bool, bool) override {
    Calls.push_back("ContinuedFlow");
  }
  // The null result means the caller gets no definition to refer to; only the fact of the call is
  // kept.
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(const ContentCompose&,
                                                                   const pdf::PdfFootnoteOptions*) override {
    Calls.push_back("DefineFootnote");
    return nullptr;
  }
  // A fixed answer: a flow that asks before placing a table is told that this one cannot position
  // it.
  bool SupportsPositionedTables() const override { return false; }
  // A default-constructed size and, below, no margins: code under test gets no real page geometry
  // from this recorder.
  pdf::PdfPageSize PageSize() const override { return {}; }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return std::nullopt; }
  // The flag shows in the text, so a forced break and an ordinary one cannot be mistaken for each
  // other.
  void PageBreak(bool forced) override { Calls.push_back(forced ? "PageBreak forced" : "PageBreak"); }
  void ColumnBreak() override { Calls.push_back("ColumnBreak"); }
  // Heights pass through Number, so 12.0 is recorded as "Spacer 12" and 7.25 as "Spacer 7.25".
  void Spacer(double height) override { Calls.push_back("Spacer " + Number(height)); }
  void ParagraphSpacingBefore(double height) override { Calls.push_back("Before " + Number(height)); }
  void ParagraphSpacingAfter(double height) override { Calls.push_back("After " + Number(height)); }
  // Names arrive as UTF-16 and are kept as UTF-8, so that expected lines can be ordinary string
  // literals.
  void Bookmark(const std::u16string& name) override {
    Calls.push_back("Bookmark " + core::text::Utf16ToUtf8(name));
  }
  void TableOfContents(const pdf::PdfTableOfContentsOptions&) override { Calls.push_back("TableOfContents"); }
  // Only the thickness from the style is written. Without a style the line is a bare "HR", even
  // when the separate optional values are set.
  void HR(const pdf::PdfHorizontalRuleStylePtr& style, std::optional<double>,
          std::optional<core::OfficeColor>, std::optional<double>, std::optional<double>) override {
    Calls.push_back(style ? "HR " + Number(style->Thickness().ToPoints()) : "HR");
  }
  // The spacing before stands for the whole style: it shows whether a wrapper passed the style on
  // unchanged or with another spacing. A null style leaves just the name.
  void Panel(const ContentCompose&, const pdf::PdfPanelStylePtr& style) override {
    Calls.push_back(style ? "Panel before " + Number(style->SpacingBefore().ToPoints()) : "Panel");
  }
  // The spacing comes from the panel's style; the paragraph style, the last parameter, is not
  // recorded.
  void PanelParagraph(const ParagraphBuild&, const pdf::PdfPanelStylePtr& panel, pdf::PdfAlign,
                      const std::optional<core::OfficeColor>&, const pdf::PdfParagraphStylePtr&) override {
    Calls.push_back(panel ? "PanelParagraph before " + Number(panel->SpacingBefore().ToPoints())
                          : "PanelParagraph");
  }
  // A style with 6 pt before gives "Paragraph before 6" and a null style gives "Paragraph", so a
  // dropped style can be told from one with zero spacing, which reads "before 0".
  void Paragraph(const ParagraphBuild&, pdf::PdfAlign, const std::optional<core::OfficeColor>&,
                 const pdf::PdfParagraphStylePtr& style) override {
    Calls.push_back(style ? "Paragraph before " + Number(style->SpacingBefore().ToPoints()) : "Paragraph");
  }
  void Heading(int level, const std::u16string& text, const ParagraphBuild&, pdf::PdfAlign,
               const std::optional<core::OfficeColor>&, const pdf::PdfHeadingStylePtr& style) override {
    // Level and text are written in any case and the spacing only with a style, for example
    // "Heading 2 Title before 12".
    std::string call = "Heading " + std::to_string(level) + " " + core::text::Utf16ToUtf8(text);
    if (style) call += " before " + Number(style->SpacingBefore().ToPoints());
    Calls.push_back(std::move(call));
  }
  void Image(const pdf::PreparedImage&, double width, double height, std::optional<pdf::PdfAlign>,
             const pdf::PdfImageStylePtr&) override {
    // The size is the one passed in the call, not one read from the image, so a line such as
    // "Image 100 x 40" shows the size asked for.
    Calls.push_back("Image " + Number(width) + " x " + Number(height));
  }
  void Shape(const core::drawing::OfficeShape& shape, std::optional<pdf::PdfAlign>,
             std::optional<double> before, std::optional<double> after, const pdf::PdfDrawingStylePtr&,
             std::optional<std::u16string>, std::optional<std::u16string>) override {
    // Width and height come from the shape itself. Spacings writes a missing value as "none",
    // which keeps it apart from an explicit 0.
    Calls.push_back("Shape " + Number(shape.Width()) + " x " + Number(shape.Height()) +
                    Spacings(before, after));
  }
  void Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<pdf::PdfAlign>,
               std::optional<double> before, std::optional<double> after, const pdf::PdfDrawingStylePtr&,
               std::optional<std::u16string>, std::optional<std::u16string>) override {
    Calls.push_back("Drawing " + Number(drawing.Width()) + " x " + Number(drawing.Height()) +
                    Spacings(before, after));
  }
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>&) override { Calls.push_back("Canvas"); }
  void Table(const std::shared_ptr<pdf::TableBlock>& table) override {
    // The table is read without a null check, so callers must pass one. The count of rows is all
    // that is kept of its content.
    Calls.push_back("Table " + std::to_string(table->Rows().size()) + " rows");
  }
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign,
                    const std::optional<core::OfficeColor>&, std::int32_t startNumber,
                    const pdf::PdfListStylePtr& style) override {
    // The start number comes first, as in "Numbered 3 items 2 before 6" for two items numbered
    // from 3.
    Calls.push_back("Numbered " + std::to_string(startNumber) + " " + ListCall(items, style));
  }
  void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign,
                   const std::optional<core::OfficeColor>&, const pdf::PdfListStylePtr& style) override {
    Calls.push_back("Bullets " + ListCall(items, style));
  }
  void TextField(const std::u16string& name, double width, double height,
                 const std::optional<std::u16string>& value, pdf::PdfAlign, double fontSize,
                 double spacingBefore, double spacingAfter, const pdf::PdfFormFieldStylePtr&) override {
    // The value is quoted so that an empty one stays visible. A missing value is written as an
    // empty one, so the two read alike. A full line is: TextField name 120 x 18 "text" size 10
    // before 0 after 4.
    Calls.push_back("TextField " + core::text::Utf16ToUtf8(name) + " " + Number(width) + " x " +
                    Number(height) + " \"" + core::text::Utf16ToUtf8(value.value_or(u"")) + "\" size " +
                    Number(fontSize) + Spacing(spacingBefore, spacingAfter));
  }
  void ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                   const std::optional<std::u16string>& value, double width, double height, pdf::PdfAlign,
                   double fontSize, double spacingBefore, double spacingAfter, bool isComboBox,
                   const pdf::PdfFormFieldStylePtr&) override {
    std::string call = (isComboBox ? "ComboBox " : "ListBox ") + core::text::Utf16ToUtf8(name) + " [";
    // The bar goes in front of every option but the first: a and b give "[a|b]", and an empty list
    // gives "[]".
    for (std::size_t i = 0; i < options.size(); ++i)
      call += (i > 0 ? "|" : "") + core::text::Utf16ToUtf8(options[i]);
    call += "] \"" + core::text::Utf16ToUtf8(value.value_or(u"")) + "\" " + Number(width) + " x " +
            Number(height) + " size " + Number(fontSize) + Spacing(spacingBefore, spacingAfter);
    Calls.push_back(std::move(call));
  }
  void CheckBox(const std::u16string& name, bool checked, double size, pdf::PdfAlign, double spacingBefore,
                double spacingAfter, const std::u16string& checkedValueName,
                const pdf::PdfFormFieldStylePtr&) override {
    // The state is followed by the name of the checked value, the size and the spacings, as in
    // "CheckBox agree on Yes 12 before 0 after 4".
    Calls.push_back("CheckBox " + core::text::Utf16ToUtf8(name) + (checked ? " on " : " off ") +
                    core::text::Utf16ToUtf8(checkedValueName) + " " + Number(size) +
                    Spacing(spacingBefore, spacingAfter));
  }

 private:
  // A null list counts as 0 items, so it reads the same as an empty one. The spacing is added only
  // when there is a style.
  static std::string ListCall(const std::vector<pdf::PdfListItemPtr>* items,
                              const pdf::PdfListStylePtr& style) {
    std::string call = "items " + std::to_string(items != nullptr ? items->size() : 0);
    if (style) call += " before " + Number(style->SpacingBefore().ToPoints());
    return call;
  }
  // For spacings that are always given; Spacings below takes optional ones.
  static std::string Spacing(double before, double after) {
    return " before " + Number(before) + " after " + Number(after);
  }
  static std::string Spacings(std::optional<double> before, std::optional<double> after) {
    return " before " + (before ? Number(*before) : "none") + " after " + (after ? Number(*after) : "none");
  }
  // Gives a number its shortest text within six decimals. Values that differ only beyond the sixth
  // decimal therefore read the same.
  static std::string Number(double value) {
    // Handled first because the text that std::to_string gives for NaN can vary between platforms,
    // for example in its sign.
    if (std::isnan(value)) return "nan";
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so 12.5 is "12.500000" and becomes "12.5". For 100 the
    // trimming stops at the point, leaving "100.", so the zeros of the whole part survive; the
    // next line then drops the point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
};

}  // namespace marlune::convert::testing
