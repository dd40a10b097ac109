/*
 * Checks how positioned radio buttons are joined into groups by field name, and that the writer
 * refuses them in a document. GatherPageFormFields collects pointers to the fields in page order,
 * and ResolvePositionedRadioButtonValues builds one plan per group with its value, options, export
 * values and style. The last test runs the whole writer with a layout step that adds a radio
 * button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WriterTestPages.h"
#include "core/Errors.h"
#include "pdf/writer/forms/PdfPositionedRadioButtons.h"

namespace marlune::pdf {
namespace {

using PdfWriter::FormFieldAnnotation;
using PdfWriter::FormFieldKind;

FormFieldAnnotation Button(const std::u16string& group, const std::u16string& state, bool checked) {
  FormFieldAnnotation field;
  field.Kind = FormFieldKind::RadioGroup;
  field.Name = group;
  field.CheckedValueName = state;
  field.IsChecked = checked;
  return field;
}

TEST(WriterRadioButtons, GroupsTakeTheirValueFromButtonsOnAnyPage) {
  std::vector<PdfWriter::Page> pages(2);
  // This field is not given the RadioGroup kind, so it is gathered with the others but must not
  // form a group.
  FormFieldAnnotation text;
  text.Name = u"ad";
  pages[0].FormFields = {Button(u"renk", u"Kirmizi", false), text, Button(u"boy", u"Kisa", false)};
  // The selected button of "renk" stands on the second page.
  pages[1].FormFields = {Button(u"renk", u"Mavi", true), Button(u"renk", u"Yesil", true)};
  // An export value replaces the state name only in ExportValues; the group's options and value
  // still use Mavi.
  pages[1].FormFields[0].ExportValue = u"mavi-ihracat";
  const std::vector<const FormFieldAnnotation*> fields = PdfWriter::GatherPageFormFields(pages);
  ASSERT_EQ(fields.size(), 5u);
  // The gathered pointers refer to the fields inside `pages`, so those vectors must not be resized
  // or destroyed while the list is in use.
  EXPECT_EQ(fields[3], &pages[1].FormFields[0]);

  const auto groups = PdfWriter::ResolvePositionedRadioButtonValues(fields);
  ASSERT_EQ(groups.size(), 2u);
  const PdfWriter::PositionedRadioButtonSerializationPlan& renk = groups.at(u"renk");
  EXPECT_EQ(renk.Value, u"Mavi") << "the first selected button wins";
  EXPECT_EQ(renk.Options, (std::vector<std::u16string>{u"Kirmizi", u"Mavi", u"Yesil"}));
  EXPECT_EQ(renk.ExportValues, (std::vector<std::u16string>{u"Kirmizi", u"mavi-ihracat", u"Yesil"}));
  // The style comes from the first button of the group, although the selected one is on another
  // page.
  EXPECT_EQ(renk.Style, pages[0].FormFields[0].Style);
  // No button of this group is checked, which gives the value Off.
  EXPECT_EQ(groups.at(u"boy").Value, u"Off");
}

TEST(WriterRadioButtons, AGroupFieldOffersItsOptions) {
  FormFieldAnnotation group = Button(u"secim", u"Yes", false);
  group.Options = {u"evet", u"hayir"};
  // One export value for two options: the missing second one is filled with the option itself,
  // giving 1 and hayir. The state name Yes does not appear in the plan because the field lists its
  // own options.
  group.ExportValues = {u"1"};
  group.RadioWidgets.resize(2);
  group.Value = u"hayir";
  const auto groups = PdfWriter::ResolvePositionedRadioButtonValues({&group});
  const PdfWriter::PositionedRadioButtonSerializationPlan& plan = groups.at(u"secim");
  EXPECT_EQ(plan.Value, u"hayir");
  EXPECT_EQ(plan.ExportValues, (std::vector<std::u16string>{u"1", u"hayir"}));
}

TEST(WriterRadioButtons, TheWriterRefusesRadioGroupsBeforeWritingAnything) {
  writertest::PreparedPages prepared;
  prepared.Contents = {writertest::TextPageContent({u"Bir"}), writertest::TextPageContent({u"Iki"})};
  const PdfWriter::LayoutStep plain = writertest::LayoutOf(prepared);
  // Wraps the ordinary layout and adds the button to its finished result, so the refusal comes
  // from the writer and not from the layout. The button goes on the second page, which is why two
  // page contents are prepared.
  const PdfWriter::LayoutStep withRadio = [plain](PdfDocument& document, const PdfCreateOptions& options,
                                                  const core::CancellationToken& token) {
    PdfWriter::LayoutResult result = plain(document, options, token);
    FormFieldAnnotation button = Button(u"renk", u"Mavi", true);
    button.X1 = 72;
    button.Y1 = 600;
    button.X2 = 84;
    button.Y2 = 612;
    result.Pages[1].FormFields.push_back(button);
    return result;
  };
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  core::MemoryStream stream;
  try {
    PdfWriter::WriteCore(stream, document, withRadio, {});
    FAIL() << "written";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "PDF radio-button groups are not written.");
  }
  // A length of zero shows that the check runs before even the file header is written.
  EXPECT_EQ(stream.Length(), 0);
}

}  // namespace
}  // namespace marlune::pdf
