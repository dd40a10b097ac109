/*
 * Checks which fields are reported when the document stores no result to show for them. Two tests
 * run a full conversion and filter its report by the warning code, which also covers the location
 * text. The others call the recording function directly on paragraphs, with an options object that
 * gathers the warnings. That function also takes a flag and a label for the story, and the flag
 * decides whether page number fields count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fields/NativeFieldResultDiagnostics.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace fixture = word::fixture;

// The pointers lead into the options' own list, so they hold until that list changes or the
// options end.
std::vector<const PdfExportWarning*> FieldWarnings(const WordPdfExportOptions& options) {
  std::vector<const PdfExportWarning*> found;
  for (const PdfExportWarning& warning : options.ExportWarnings)
    if (warning.Code() == "native-field-result-unavailable") found.push_back(&warning);
  return found;
}

TEST(NativeFieldResultDiagnostics, VisibleFieldsWithoutAStoredResultAreReportedOnce) {
  // Of the fields here just DATE is reported: it goes from begin to end without a separator, so it
  // has no result. The IF field has one, the text "a", and its nested PAGE lies in the instruction
  // part.
  const std::string body =
      "<w:p><w:r><w:t xml:space=\"preserve\">Today: </w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE \\@ \"d MMMM\" "
      "</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
      // No result of their own to miss.
      "<w:p><w:fldSimple w:instr=\" SET total 3 \"/><w:fldSimple w:instr=\" XE &quot;entry&quot; \"/>"
      "<w:r><w:t>x</w:t></w:r></w:p>"
      // Inside another field's instruction, which is hidden.
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:instrText> = 1 \"a\" \"b\" </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>a</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
  auto document = fixture::LoadBody(body);
  const auto result = ConvertToPdfWithEvidence(document.get());
  std::vector<pdf::PdfConversionWarning> warnings;
  for (const auto& warning : *result.LiveReport()->Warnings())
    if (warning.Code() == "native-field-result-unavailable") warnings.push_back(warning);
  // The first warning is indexed below, so the count must hold before going on.
  ASSERT_EQ(warnings.size(), 1u);
  // The location joins the story label, the instruction without its outer blanks and the field's
  // position in the paragraph, counted from 0.
  EXPECT_EQ(warnings[0].Location(), "body paragraph DATE \\@ \"d MMMM\" field 0");
  EXPECT_EQ(
      warnings[0].Message(),
      "The visible Date field has no stored display result. PDF conversion does not evaluate this field "
      "here, so its display result is omitted; the Word source is unchanged.");

  // Two facades of one paragraph: the field counts once.
  WordPdfExportOptions again;
  const pugi::xml_node paragraph = document->BodyRoot().child("w:p");
  const word::WordParagraph whole(*document, paragraph);
  // This second object covers one run of the same paragraph node. Both calls write to the same
  // options, so a field counted per object would show up twice.
  const word::WordParagraph run = word::WordParagraph::ForRun(*document, paragraph, paragraph.child("w:r"));
  RecordNativeFieldResultDiagnostics(whole, &again, false, "body paragraph");
  RecordNativeFieldResultDiagnostics(run, &again, false, "body paragraph");
  EXPECT_EQ(FieldWarnings(again).size(), 1u);
}

// The same PAGE field is silent with the flag set and reported without it. Each call has options
// of its own, so the first cannot suppress the warning of the second.
TEST(NativeFieldResultDiagnostics, PageNumberFieldsOfRunningStoriesAreNotReported) {
  auto document = fixture::LoadBody("<w:p><w:fldSimple w:instr=\" PAGE \"/></w:p>");
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  WordPdfExportOptions footer;
  RecordNativeFieldResultDiagnostics(paragraph, &footer, true, "footer paragraph");
  EXPECT_TRUE(FieldWarnings(footer).empty());
  WordPdfExportOptions body;
  RecordNativeFieldResultDiagnostics(paragraph, &body, false, "body paragraph");
  EXPECT_EQ(FieldWarnings(body).size(), 1u);
}

TEST(NativeFieldResultDiagnostics, FooterFieldsAreCheckedWithTheirStoryLabel) {
  const std::string footer =
      fixture::Story("ftr", "<w:p><w:fldSimple w:instr=\" PAGE \"/><w:fldSimple w:instr=\" DATE \"/></w:p>");
  auto document = fixture::LoadBody(
      "<w:p><w:r><w:t>Body</w:t></w:r></w:p><w:sectPr><w:footerReference w:type=\"default\" "
      "r:id=\"rIdFooter\"/></w:sectPr>",
      {{"word/footer1.xml", footer, "footer", "rIdFooter"}});
  const auto result = ConvertToPdfWithEvidence(document.get());
  std::vector<std::string> locations;
  for (const auto& warning : *result.LiveReport()->Warnings())
    if (warning.Code() == "native-field-result-unavailable") locations.push_back(warning.Location());
  // PAGE is not reported but still takes position 0, so DATE is field 1. The label includes the
  // reference type "default".
  EXPECT_EQ(locations, std::vector<std::string>{"default footer DATE field 1"});
}

}  // namespace
}  // namespace marlune::convert
