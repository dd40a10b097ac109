/*
 * Pins how form fields validate and normalise their arguments as flow blocks, canvas items, table
 * cell fields and fields carried by text runs. Accepted input is read back through getters.
 * Refusals go mostly through ExpectError with the error type, the blamed parameter and usually the
 * exact message, so rewording a message or renaming a parameter breaks these tests. An inline
 * field starts as a canvas item, is wrapped in PdfInlineFormField, and then reaches a run directly
 * or through a widget.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/FormFieldBlocks.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/forms/PdfTableCellFormFields.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {
namespace pdf_form_field_model_test {
namespace {

using core::ArgumentError;
using core::OfficeLength;
using pdftest::ExpectError;
using pdftest::Pt;
using Texts = std::vector<std::u16string>;

// Label, checked state and sizes are fixed valid values, so a throw from here comes from the
// checked value name or the alignment.
std::shared_ptr<CheckBoxBlock> Box(const std::u16string& checkedValueName, PdfAlign align = PdfAlign::Left) {
  return std::make_shared<CheckBoxBlock>(u"Onay", true, 12, align, 0, 6, checkedValueName, nullptr);
}

// The values argument is the wanted selection and may be empty. A style is passed just by the
// cases that need an editable field.
std::shared_ptr<ChoiceFieldBlock> Choice(Texts options, Texts values, bool combo, bool multiple,
                                         const PdfFormFieldStylePtr& style = nullptr) {
  return std::make_shared<ChoiceFieldBlock>(u"Liste", std::move(options), values, 150, 20, PdfAlign::Left, 10,
                                            0, 6, combo, multiple, style);
}

// An unchecked box reports "Off" as its value, so a checked name of "Off" would make the two
// states impossible to tell apart.
TEST(PdfFormFieldModel, CheckBoxesRefuseTheOffStateAsCheckedNameAndNormaliseAlignment) {
  EXPECT_EQ(Box(u"off")->CheckedValueName(), u"off");  // the comparison is ordinal
  ExpectError<ArgumentError>([] { Box(u"Off"); }, "checkedValueName",
                             "Check box selected value name cannot be Off.");
  // The table cell variant makes the same check with its own wording, so the two messages have to
  // be kept apart.
  ExpectError<ArgumentError>([] { PdfTableCellCheckBox(u"c", false, Pt(12), u"Off", nullptr); },
                             "checkedValueName", "Table cell check box selected value name cannot be Off.");
  ExpectError<ArgumentError>([] { Box(u" "); }, "checkedValueName");

  // Start and End are resolved to a side during construction: a block given End reports Right.
  // Justify has no such side and is refused instead of being mapped to Left.
  EXPECT_EQ(Box(u"Yes", PdfAlign::End)->Align(), PdfAlign::Right);
  EXPECT_EQ(Box(u"Yes", PdfAlign::Start)->Align(), PdfAlign::Left);
  ExpectError<ArgumentError>([] { Box(u"Yes", PdfAlign::Justify); }, "align",
                             "Check box alignment must be Left, Center, Right, Start, or End.");
  ExpectError<ArgumentError>([] { TextFieldBlock(u"t", 100, 20, u"", PdfAlign::Justify, 10, 0, 0, nullptr); },
                             "align", "Text field alignment must be Left, Center, Right, Start, or End.");
}

TEST(PdfFormFieldModel, ChoiceSelectionIsNormalisedAgainstTheOptions) {
  // With nothing selected, a scalar list takes its first option, so {A, B} with {} gives {A}.
  EXPECT_EQ(Choice({u"A", u"B"}, {}, false, false)->SelectedValues(), Texts({u"A"}));
  // A multiple selection keeps the caller's order, not the order of the options: {B, A} stays {B,
  // A}.
  EXPECT_EQ(Choice({u"A", u"B"}, {u"B", u"A"}, false, true)->SelectedValues(), Texts({u"B", u"A"}));
  EXPECT_EQ(Choice({u"A", u"B"}, {u"B"}, true, false)->Value(), u"B");

  // An editable combo box may hold typed text, so "Z" is kept although the options are just {A}.
  // The same style is reused below on a list box, where it does not help.
  auto editable = std::make_shared<PdfFormFieldStyle>();
  editable->IsEditable = true;
  EXPECT_EQ(Choice({u"A"}, {u"Z"}, true, false, editable)->Value(), u"Z");

  // A row holds a construction that must throw, the parameter it must blame and the exact message.
  // The inputs are otherwise valid, so the refusal can be traced to one rule.
  struct Refusal {
    std::function<void()> make;
    std::string param;
    std::string message;
  };
  const Refusal refusals[] = {
      {[] {
         // Multiple selection is on and B is an option, which leaves the repeated B as the reason
         // to refuse.
         Choice({u"A", u"B"}, {u"B", u"B"}, false, true);
       },
       "values", "PDF choice field selected values must be unique."},
      {[] { Choice({u"A"}, {u"Z"}, true, false); }, "values",
       "PDF choice field values must match the provided options."},
      {[&] { Choice({u"A"}, {u"Z"}, false, false, editable); }, "values",
       "PDF choice field values must match the provided options."},  // editable matters for combo boxes only
      {[] {
         // A and B are both options and differ, so what is refused is having two values while
         // multiple selection is off.
         Choice({u"A", u"B"}, {u"A", u"B"}, false, false);
       },
       "values", "PDF scalar choice field cannot contain multiple selected values."},
      {[] { Choice({u"A"}, {}, true, true); }, "isComboBox",
       "PDF multi-select choice fields must be list boxes, not combo boxes."},
      {[] {
         // The selection is empty here, which shows that the options are checked for duplicates in
         // their own right.
         Choice({u"A", u"A"}, {}, false, false);
       },
       "options", "PDF choice field options must be unique."},
      {[] { Choice({}, {}, false, false); }, "options", "PDF choice field requires at least one option."},
      {[] {
         Choice({u"A", u" "}, {}, false, false);
       },
       "options", "Parameter 'options' cannot be empty or whitespace."},
  };
  for (const Refusal& refusal : refusals)
    ExpectError<ArgumentError>(refusal.make, refusal.param, refusal.message);
}

TEST(PdfFormFieldModel, StyleSettersValidateAndHoldersKeepTheirOwnCopy) {
  PdfFormFieldStyle style;
  ExpectError<ArgumentError>([&] { style.SetBorderDashPattern(std::vector<OfficeLength>{}); }, "value",
                             "PDF form field border dash pattern must contain at least one value.");
  // Zeros are legal entries, but a pattern made up of nothing but zeros has no length to draw. {0,
  // 3} is therefore accepted further down while {0, 0} is not.
  ExpectError<ArgumentError>(
      [&] {
        style.SetBorderDashPattern(std::vector{Pt(0), Pt(0)});
      },
      "value", "PDF form field border dash pattern must contain at least one positive value.");
  // A positive entry does not make up for a negative one, and the error type changes from
  // ArgumentError to ArgumentOutOfRangeError.
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] {
        style.SetBorderDashPattern(std::vector{Pt(-1), Pt(2)});
      },
      "value",
      "PDF form field border dash pattern values must be non-negative "
      "finite numbers.");
  style.SetBorderDashPattern(std::vector{Pt(0), Pt(3)});
  EXPECT_EQ(style.BorderDashPattern()->size(), 2u);
  ExpectError<core::ArgumentOutOfRangeError>([&] { style.SetMaxLength(0); }, "value",
                                             "PDF text field maximum length must be a positive integer.");
  // The cast yields a value outside the accepted alignments. This setter blames "TextAlignment",
  // whereas the border setters blame "value".
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { style.SetTextAlignment(static_cast<PdfFormFieldTextAlignment>(4)); }, "TextAlignment",
      "PDF form field text alignment must be Left, Center, or Right.");
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { style.SetBorderStyle(static_cast<PdfFormFieldBorderStyle>(5)); }, "value",
      "PDF form field border style must be Solid, Dashed, Underline, Beveled, or Inset.");
  ExpectError<core::ArgumentOutOfRangeError>([&] { style.SetBorderWidth(Pt(-0.5)); }, "value");

  // MappingName is a plain member without a check on assignment, so a single space gets in and is
  // caught when the style is cloned. It has to be reset before the Clone below can succeed.
  style.MappingName.emplace(1, u' ');
  ExpectError<ArgumentError>([&] { style.Clone(); }, "MappingName",
                             "PDF form field metadata must be null or non-empty text.");
  style.MappingName.reset();
  EXPECT_FALSE(style.LogicalOrder);
  style.LogicalOrder = 7;
  EXPECT_EQ(style.Clone()->LogicalOrder, 7);

  // The block must not share the caller's style. Making the original read-only after construction
  // leaves the block's copy unchanged, and the two-entry dash pattern set earlier shows that the
  // copy carries its contents.
  auto shared = std::make_shared<PdfFormFieldStyle>(style);
  const TextFieldBlock block(u"t", 100, 20, u"v", PdfAlign::Center, 10, 0, 0, shared);
  shared->IsReadOnly = true;
  EXPECT_FALSE(block.Style()->IsReadOnly);
  EXPECT_NE(block.Style(), shared);
  EXPECT_EQ(block.Style()->BorderDashPattern()->size(), 2u);
}

TEST(PdfFormFieldModel, CanvasAndCellFieldsTakeTheirValues) {
  // The value follows the state: "Off" when unchecked, the checked name when checked.
  EXPECT_EQ(PdfCanvasFormFieldItem::CheckBox(u"c", false, u"Yes", u"", 0, 0, 12, 12, nullptr)->Value(),
            u"Off");
  EXPECT_EQ(PdfCanvasFormFieldItem::CheckBox(u"c", true, u"Yes", u"", 0, 0, 12, 12, nullptr)->Value(),
            u"Yes");
  // A canvas choice without a selection stays empty, unlike ChoiceFieldBlock, which falls back to
  // its first option.
  EXPECT_EQ(PdfCanvasFormFieldItem::Choice(u"l", {u"a"}, {}, 0, 0, 50, 12, 10, true, false, nullptr)->Value(),
            u"");

  // A blank value counts as no selection in a table cell, so " " resolves to the first option,
  // "Evet". A non-blank value must match an option.
  const auto cell = PdfTableCellFormField::ChoiceField(u"l", {u"Evet", u"Hayır"}, u" ", Pt(150), Pt(20),
                                                       Pt(10), true, nullptr);
  EXPECT_EQ(cell->Value(), u"Evet");
  EXPECT_EQ(cell->SelectedValues(), Texts({u"Evet"}));
  ExpectError<ArgumentError>(
      [] { PdfTableCellFormField::ChoiceField(u"l", {u"a"}, u"b", Pt(150), Pt(20), Pt(10), true, nullptr); },
      "value", "PDF table cell choice field value must match the provided options.");
  ExpectError<ArgumentError>(
      [] {
        PdfTableCellFormField::ChoiceField(u"l", {u"a", u"a"}, u"", Pt(150), Pt(20), Pt(10), true, nullptr);
      },
      "options", "PDF table cell choice field options must be unique.");
  ExpectError<core::ArgumentOutOfRangeError>(
      [] { PdfTableCellFormField::TextField(u"t", u"", Pt(0), Pt(20), Pt(10), nullptr); }, "width");
}

TEST(PdfFormFieldModel, InlineFieldsTravelWithTheirRunsAndRefuseBackgrounds) {
  // The stored value and the displayed text are separate arguments: the field holds 2025-01-14 and
  // shows 14 Ocak 2025.
  const auto text =
      PdfCanvasFormFieldItem::Text(u"d", u"2025-01-14", u"14 Ocak 2025", 0, 0, 1, 1, 10, nullptr, nullptr);
  const auto glyph = PdfTextRun::Normal(u"\u2612");
  ExpectError<ArgumentError>([&] { PdfInlineFormField(text, glyph, nullptr); }, "field",
                             "State glyph appearances require a check box field.");

  const auto field = std::make_shared<PdfInlineFormField>(text, nullptr, nullptr);
  EXPECT_NE(field->Field(), text);  // re-created, not shared
  EXPECT_EQ(field->Field()->DisplayValue(), u"14 Ocak 2025");

  // WithFormField attaches the field to a run, and derived runs such as WithText keep it. The
  // snapshot for an inline appearance is the exception and drops it.
  const auto shown = PdfTextRun::Normal(u"14 Ocak 2025")->WithFormField(field);
  EXPECT_EQ(shown->FormField(), field);
  EXPECT_EQ(shown->WithText(u"14")->FormField(), field);  // derivations keep the field
  EXPECT_EQ(shown->SnapshotForInlineAppearance()->FormField(), nullptr);

  // A background colour is refused at three entry points: attaching a field to a run, giving a
  // check box its state glyph, and giving a widget its source run.
  PdfTextRunFormatting highlighted;
  highlighted.backgroundColor = core::OfficeColor(255, 255, 0);
  const auto marked = PdfTextRun::Normal(u"x", highlighted);
  EXPECT_THROW(marked->WithFormField(field), core::NotSupportedError);
  const auto box = PdfCanvasFormFieldItem::CheckBox(u"c", true, u"Yes", u"", 0, 0, 1, 1, nullptr);
  EXPECT_THROW(PdfInlineFormField(box, marked, nullptr), core::NotSupportedError);

  // A check box may have a glyph for each state. The widget wraps the field, and an inline run
  // made from the widget reports that same field object.
  const auto boxField = std::make_shared<PdfInlineFormField>(box, glyph, glyph);
  EXPECT_EQ(boxField->CheckedStateRun()->Text(), u"\u2612");
  const auto widget = std::make_shared<PdfInlineFormWidget>(boxField, 10, 10, 0, glyph);
  EXPECT_EQ(PdfTextRun::Inline(widget, glyph)->FormField(), boxField);
  EXPECT_THROW(PdfInlineFormWidget(boxField, 10, 10, 0, marked), core::NotSupportedError);
  // The source run supplies line metrics, so an inline run that wraps a widget cannot take its
  // place.
  ExpectError<ArgumentError>(
      [&] { PdfInlineFormWidget(boxField, 10, 10, 0, PdfTextRun::Inline(widget, glyph)); }, "sourceRun",
      "A form widget's source line metrics require a text run.");
}

TEST(PdfFormFieldModel, DocumentTextFieldFillsInTheDefaultLengths) {
  // The first field passes no lengths and gets every default. The second sets two of them, and a
  // zero spacing counts as given: it stays 0 and does not become 6.
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  document.TextField(u"Tarih", u"2025-01-14", PdfAlign::Left);
  PdfDocument::TextFieldLengths lengths;
  lengths.Width = Pt(150);
  lengths.SpacingAfter = Pt(0);
  document.TextField(u"Kısa", u"", PdfAlign::Center, lengths);
  ASSERT_EQ(document.Blocks().size(), 2u);
  const auto first = BlockAs<TextFieldBlock>(document.Blocks()[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 180);
  EXPECT_EQ(first->Height(), 22);
  EXPECT_EQ(first->FontSize(), 10);
  EXPECT_EQ(first->SpacingAfter(), 6);
  const auto second = BlockAs<TextFieldBlock>(document.Blocks()[1]);
  EXPECT_EQ(second->Width(), 150);
  EXPECT_EQ(second->SpacingAfter(), 0);
  EXPECT_EQ(second->Align(), PdfAlign::Center);
}

}  // namespace
}  // namespace pdf_form_field_model_test
}  // namespace marlune::pdf
