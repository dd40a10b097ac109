/*
 * Sets form fields inside running text and follows them from the text run through line breaking
 * and painting to the saved PDF. Some tests build a whole document and read its bytes, its
 * extracted text and its unpacked page content; others wrap and paint a line directly to see what
 * is recorded on the page. A painting that captures fields turns them into widgets and keeps their
 * words out of the page content, while one that does not paints them as ordinary text. Wrapping
 * has to come before painting, because the painter works on finished lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "../../writer/WriterTestPages.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/forms/InlineFormCapture.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/writer/forms/PdfInlineFormFields.h"

namespace marlune::pdf {
namespace inline_form_fields_test {
namespace {

// As fields in running text are drawn: no border, no background.
std::shared_ptr<PdfFormFieldStyle> PlainStyle() {
  auto style = std::make_shared<PdfFormFieldStyle>();
  style->SetBorderWidth(core::OfficeLength());
  style->BorderColor.reset();
  style->BackgroundColor.reset();
  return style;
}

// Each call makes a new field object, so two calls with one name give two fields that clash. The
// value 2025-01-14 differs from the display text on purpose, which lets a test tell which one
// reached /V. The position 0, 0 and the width 1 do not decide where the widget goes; that follows
// from the text in the line.
PdfInlineFormFieldPtr DateField(const std::u16string& name) {
  return std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(name, u"2025-01-14", u"14 Ocak 2025", 0, 0, 1, 11, 11, PlainStyle(),
                                   nullptr),
      nullptr, nullptr);
}

PdfTextRunPtr Text(const std::u16string& text) {
  PdfTextRun::Parameters parameters;
  parameters.text = text;
  parameters.fontSize = core::OfficeLength::FromPoints(11);
  return PdfTextRun::Create(parameters);
}

// The runs set as one 11 pt line of the options' default face.
std::vector<RichLine> WrapLine(std::span<const PdfTextRunPtr> runs, PdfCreateOptions& options) {
  // The input only refers to the runs and the options, so both must live until the wrap returns.
  // At 400 pt the short runs of these tests stay on one line.
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = 400;
  input.FontSize = 11;
  input.Font = options.DefaultFont();
  input.LineHeight = 13;
  input.DefaultTabWidth = 36;
  input.Options = &options;
  return WrapRichRunsCore(input).Lines;
}

// Painting those lines onto the page, its fields made into widgets.
RichParagraphPaintRequest CapturingPaint(const std::vector<RichLine>& lines, PdfCreateOptions& options,
                                         std::string& content, PdfWriter::Page& page) {
  // The request holds pointers to all four arguments and owns none of them. Callers keep the
  // lines, content and page in variables of their own and may change the request and paint again.
  RichParagraphPaintRequest paint;
  paint.Content = &content;
  paint.Lines = &lines;
  paint.Options = &options;
  paint.FirstBaseline = 700;
  paint.FontSize = 11;
  paint.DefaultLineHeight = 13;
  paint.Page = &page;
  paint.CaptureFormFields = true;
  return paint;
}

std::string Save(PdfDocument& document) {
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// A larger right margin narrows the frame and so forces a line break; the other three margins stay
// at 72.
std::string Build(const std::vector<PdfTextRunPtr>& runs, double marginRight = 72) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetMargins(
      PdfPageMargins(pdftest::Pt(72), pdftest::Pt(72), pdftest::Pt(marginRight), pdftest::Pt(72)));
  PdfDocument document(options);
  document.AddParagraph([&](PdfParagraph& paragraph) {
    for (const PdfTextRunPtr& run : runs) paragraph.AddRun(run);
  });
  return Save(document);
}

// Steps on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Counts the text-showing operators: Tj takes one string, TJ an array of strings with adjustments.
// The line end in the pattern keeps the match to an operator that closes its line.
std::size_t Shows(const std::string& content) {
  return Count(content, " Tj\n") + Count(content, " TJ\n");
}

// Holds copies of the tools' output, since the temporary files are gone by the time a test reads
// it.
struct Checked {
  std::string Text;
  std::string Info;
  std::string Bounds;
  // The first page's content stream, uncompressed.
  std::string PageContent;
};

// qpdf checks the file; pdftotext gives its page text and word boxes.
std::optional<Checked> Check(const std::string& file, const std::string& name) {
  // No value means that a tool is missing, not that the file is bad; a file qpdf rejects is
  // reported by the expectation below and still yields a result.
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext") ||
      !writertest::ToolAvailable("pdfinfo"))
    return std::nullopt;
  const auto path = writertest::SaveTemporary(file, name);
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  Checked result;
  result.Text = writertest::RunTool("pdftotext " + path.string() + " -").Output;
  result.Info = writertest::RunTool("pdfinfo " + path.string()).Output;
  result.Bounds = writertest::RunTool("pdftotext -bbox " + path.string() + " -").Output;
  const std::string plain = path.string() + ".qdf";
  writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() + " " + plain);
  std::ifstream in(plain, std::ios::binary);
  const std::string qdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // In its QDF form qpdf marks each page's stream with this comment. The slice ends at the first
  // endstream after it, so widget appearances, which are streams of their own, are not counted as
  // page text.
  const std::size_t content = qdf.find("%% Contents for page 1");
  result.PageContent = qdf.substr(content, qdf.find("endstream", content) - content);
  in.close();  // Windows removes no file that is still open
  std::filesystem::remove(path);
  std::filesystem::remove(plain);
  return result;
}

// The x of a word's box in pdftotext's bounding-box listing.
double WordEdge(const std::string& bounds, const std::string& word, const char* edge) {
  // Each word is the text of a <word> element whose attributes hold its box, so the search goes
  // from the text back to the tag and then forward to the attribute. The offset skips the name and
  // the two characters =" to reach the number, and stod stops at the closing quote. The first
  // occurrence of the word is used, and the word must be present.
  const std::size_t at = bounds.find(">" + word + "<");
  const std::size_t start = bounds.rfind("<word", at);
  const std::size_t value = bounds.find(std::string(edge) + "=\"", start) + std::string(edge).size() + 2;
  return std::stod(bounds.substr(value));
}

// The four numbers of the first /Rect after the position.
std::vector<double> RectAfter(const std::string& file, std::size_t from) {
  // 7 is the length of "/Rect [". stod reports how many characters it took, leading blanks
  // included, so adding that to the offset moves on to the next number.
  std::size_t at = file.find("/Rect [", from) + 7;
  std::vector<double> values;
  for (int i = 0; i < 4; ++i) {
    std::size_t used = 0;
    values.push_back(std::stod(file.substr(at), &used));
    at += used;
  }
  return values;
}

TEST(InlineFormFields, DateTextInTheLineBecomesAParentFieldWithOneWidget) {
  const std::string file = Build(
      {Text(u"Tarih: "), Text(u"14 Ocak 2025")->WithFormField(DateField(u"Tarih")), Text(u" tarihinde")});
  // The parent carries name, value and default appearance; its one kid the
  // rectangle and the appearance.
  const std::size_t parent = file.find("/FT /Tx /T <5461726968> /V <323032352D30312D3134>");
  ASSERT_NE(parent, std::string::npos) << file;
  EXPECT_NE(file.find("/Kids [", parent), std::string::npos);
  EXPECT_EQ(Count(file, "/Subtype /Widget"), 1u);
  EXPECT_EQ(Count(file, "/Subtype /Widget /Parent "), 1u);
  const std::size_t acroForm = file.find("<< /Fields [");
  ASSERT_NE(acroForm, std::string::npos);
  // The first reference in the array is also the one directly before the closing bracket, so there
  // is exactly one. The widget must not be listed beside its parent.
  EXPECT_EQ(file.find(" 0 R", acroForm), file.find(" 0 R ]", acroForm)) << "the AcroForm lists one field";

  const auto checked = Check(file, "marlune-inline-date.pdf");
  if (!checked) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo is not installed; the file was not checked";
  EXPECT_NE(checked->Info.find("AcroForm", checked->Info.find("Form:")), std::string::npos) << checked->Info;
  EXPECT_NE(checked->Text.find("Tarih:"), std::string::npos);
  EXPECT_NE(checked->Text.find("tarihinde"), std::string::npos);
  // The page shows "Tarih:", the spaces before the field's words and
  // "tarihinde"; the widget draws the field's words.
  EXPECT_EQ(Shows(checked->PageContent), 4u) << checked->PageContent;
  const std::vector<double> rect = RectAfter(file, file.find("/Parent "));
  // The widget has to lie between its neighbours in the line: it starts no earlier than the end of
  // "Tarih:" and ends no later than the start of "tarihinde", with 0.01 allowed for rounding in
  // the listing.
  EXPECT_GT(rect[0], WordEdge(checked->Bounds, "Tarih:", "xMax") - 0.01);
  EXPECT_LT(rect[2], WordEdge(checked->Bounds, "tarihinde", "xMin") + 0.01);
}

TEST(InlineFormFields, FieldTextWrappingOverTwoLinesGivesOneParentWithTwoKids) {
  // The right margin comes to 523.28 - 72 - 110 = 341.28 pt, which leaves a line too short for the
  // field's text. Both parts come from one run with one field object, so they share a parent
  // instead of clashing by name.
  const std::string file =
      Build({Text(u"Tarih alani "),
             Text(u"on dort Ocak iki bin yirmi bes gunu")->WithFormField(DateField(u"Uzun"))},
            523.28 - 72 - 110);
  ASSERT_EQ(Count(file, "/Subtype /Widget"), 2u);
  const std::size_t parent = file.find("/FT /Tx /T <557A756E>");
  ASSERT_NE(parent, std::string::npos);
  const std::size_t kids = file.find("/Kids [", parent);
  ASSERT_NE(kids, std::string::npos);
  // Counts references only up to the array's closing bracket, so that later ones in the file do
  // not add to the number.
  EXPECT_EQ(Count(file.substr(kids, file.find(']', kids) - kids), " 0 R"), 2u);
  if (const auto checked = Check(file, "marlune-inline-wrap.pdf")) {
    EXPECT_NE(checked->Text.find("Tarih"), std::string::npos);
  }
}

TEST(InlineFormFields, ChoiceFieldCarriesItsOptionsAndValue) {
  const auto choice = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::Choice(u"Liste", {u"Alpha", u"B"}, {u"A", u"B"}, {u"A"}, 0, 0, 1, 11, 11, true,
                                     false, PlainStyle()),
      nullptr, nullptr);
  const std::string file = Build({Text(u"Secim: "), Text(u"Alpha")->WithFormField(choice)});
  const std::size_t parent = file.find("/FT /Ch /T <4C6973746");
  ASSERT_NE(parent, std::string::npos) << file;
  const std::string dictionary = file.substr(parent, file.find(">>\n", parent) - parent);
  EXPECT_NE(dictionary.find("/Ff 131072"), std::string::npos) << dictionary;
  // Each option is a pair of export value and display text: <41> is A and <416C706861> is Alpha.
  // /V holds the export value, although the line shows Alpha.
  EXPECT_NE(dictionary.find("/Opt [ [<41> <416C706861>] [<42> <42>] ]"), std::string::npos) << dictionary;
  EXPECT_NE(dictionary.find("/V <41>"), std::string::npos) << dictionary;
  if (const auto checked = Check(file, "marlune-inline-choice.pdf")) {
    // The label is the one text the page draws; Alpha is left to the widget and would otherwise be
    // painted twice.
    EXPECT_EQ(Shows(checked->PageContent), 1u) << checked->PageContent;
  }
}

TEST(InlineFormFields, TwoFieldObjectsOfOneNameFailTheWrite) {
  // Sharing a name is allowed for the parts of one field object, as in the wrapped field above,
  // but not for two objects, even when their values are equal.
  EXPECT_THROW(Build({Text(u"a "), Text(u"bir")->WithFormField(DateField(u"Ayni")), Text(u" b "),
                      Text(u"iki")->WithFormField(DateField(u"Ayni"))}),
               core::ArgumentError);
}

TEST(InlineFormFields, CapturingWithoutAPageIsRefused) {
  auto options = std::make_shared<PdfCreateOptions>();
  const PdfTextRunPtr runs[] = {Text(u"alan")->WithFormField(DateField(u"x"))};
  const std::vector<RichLine> lines = WrapLine(runs, *options);
  std::string content;
  PdfWriter::Page unused;
  RichParagraphPaintRequest paint = CapturingPaint(lines, *options, content, unused);
  // Only the page is taken away and capture stays on, so the error comes from the missing place to
  // record a widget.
  paint.Page = nullptr;
  try {
    WriteRichParagraph(paint);
    FAIL() << "no error";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Inline form text requires an active output page.");
  }
  // Without capture the text is painted.
  paint.CaptureFormFields = false;
  // Drops whatever the refused call may have written, so the Tj found below must come from the
  // second painting.
  content.clear();
  WriteRichParagraph(paint);
  EXPECT_NE(content.find("Tj"), std::string::npos);
}

// A check box glyph in the line: a widget of the page where widgets are
// made, else its glyph painted as text.
TEST(InlineFormFields, ACheckBoxWidgetIsRecordedOrPaintedAsItsGlyph) {
  auto options = std::make_shared<PdfCreateOptions>();
  const PdfTextRunPtr glyph = Text(u"X");
  const auto field = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::CheckBox(u"Onay", true, u"Yes", u"Yes", 0, 0, 11, 11, nullptr), glyph, nullptr);
  const auto widget = std::make_shared<const PdfInlineFormWidget>(field, 8, 11, -2, glyph);
  const PdfTextRunPtr runs[] = {Text(u"Onay "), PdfTextRun::Inline(widget, glyph)};
  const std::vector<RichLine> lines = WrapLine(runs, *options);
  std::string content;
  PdfWriter::Page page;
  RichParagraphPaintRequest paint = CapturingPaint(lines, *options, content, page);
  WriteRichParagraph(paint);
  ASSERT_EQ(page.FormFields.size(), 1u);
  const PdfWriter::FormFieldAnnotation& record = page.FormFields.front();
  EXPECT_TRUE(record.PlacedAsInlineWidget);
  EXPECT_EQ(record.Kind, PdfWriter::FormFieldKind::CheckBox);
  EXPECT_GE(record.X2 - record.X1, 8);
  EXPECT_GT(record.GlyphBaselineOffset, 0);
  // Text is shown as hex strings and X is 58, so "58>" would be a string ending in X. The run
  // before it ends in a blank and cannot match.
  EXPECT_EQ(content.find("58>"), std::string::npos) << "the widget draws the X";

  // Without capture the glyph is shown as text.
  paint.CaptureFormFields = false;
  content.clear();
  // Emptied so that the next check proves the second painting recorded nothing. The reference
  // taken above points into this vector and must not be read from here on.
  page.FormFields.clear();
  WriteRichParagraph(paint);
  EXPECT_TRUE(page.FormFields.empty());
  EXPECT_NE(content.find("58>"), std::string::npos) << content;
}

// Placing a check box in the line records the glyphs of both its states
// with the embedded subset, though the line shows only one of them.
TEST(InlineFormFields, PlacingACheckBoxRecordsTheGlyphsOfBothStates) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  // Registering the family in place of the default font gives the options an embedded font program
  // that keeps track of the glyphs used; the test reads that record.
  options->RegisterFontFamily(options->DefaultFont(), sans);
  const auto program = options->TryGetEmbeddedStandardFontProgram(options->DefaultFont());
  ASSERT_TRUE(program);
  const PdfTextRunPtr on = Text(u"X");
  const PdfTextRunPtr off = Text(u"O");
  const auto field = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::CheckBox(u"Onay", true, u"Yes", u"Yes", 0, 0, 11, 11, nullptr), on, off);
  // Asks the program anew on each call, so one lambda serves before and after the reset.
  const auto used = [&](char16_t c) {
    const std::vector<std::int32_t> glyphs = program->GetUsedGlyphIds();
    return std::find(glyphs.begin(), glyphs.end(), program->CoveringGlyph(c)) != glyphs.end();
  };

  // This field has no glyph for its checked state, only the O for the other, so the call must cope
  // with a null run and record the O alone.
  PdfWriter::PrepareInlineCheckBoxGlyphUsage(
      PdfInlineFormField(
          PdfCanvasFormFieldItem::CheckBox(u"Yarim", false, u"Yes", u"", 0, 0, 11, 11, nullptr), nullptr,
          off),
      *options);
  EXPECT_TRUE(used(u'O'));
  EXPECT_FALSE(used(u'X')) << "a state without a glyph records nothing";

  const auto widget = std::make_shared<const PdfInlineFormWidget>(field, 8, 11, -2, on);
  const PdfTextRunPtr runs[] = {PdfTextRun::Inline(widget, on)};
  const std::vector<RichLine> lines = WrapLine(runs, *options);
  // The call above has already recorded the O, so without this reset the last check would pass
  // even if painting recorded nothing. It comes after the wrapping, which leaves painting as the
  // one source of the glyphs found below.
  program->ResetGlyphUsage();
  std::string content;
  PdfWriter::Page page;
  WriteRichParagraph(CapturingPaint(lines, *options, content, page));
  ASSERT_EQ(page.FormFields.size(), 1u);
  EXPECT_TRUE(used(u'X'));
  // The O is not in any run of this line. It must be in the subset all the same, because a reader
  // can switch the box to its other state after the file is written.
  EXPECT_TRUE(used(u'O'));
}

// A state glyph that never stood in the line is shrunk into the widget
// about its glyph origin; one that fits is left alone.
TEST(InlineFormFields, AnOtherStateGlyphIsFittedIntoTheWidget) {
  PdfCreateOptions options;
  // A widget 10 wide and 12 high with its baseline at 2 leaves 10 above the baseline and 2 below
  // it; the cases are measured against these.
  PdfWriter::InlineFormAppearance appearance;
  appearance.X2 = 10;
  appearance.Y2 = 12;
  appearance.Baseline = 2;
  // The box gives the glyph's width, its extent above the baseline and its extent below.
  struct Case {
    const char* Name;
    PositionedTextBoxMeasurement Box;
    std::string Expected;
  };
  // The first glyph fits within 10, 10 and 2 and comes back unchanged. The second is 20 wide, so x
  // is scaled by 10 / 20 = 0.5. The third rises 20 above the baseline, so y is scaled by 0.5 and
  // moved by 2 * (1 - 0.5) = 1, which keeps the baseline at 0.5 * 2 + 1 = 2. Each direction is
  // scaled on its own, and q and Q confine the matrix to the glyph.
  const Case cases[] = {
      {"fits", {8, 9, 2}, "C"},
      {"twice too wide", {20, 9, 2}, "q\n0.5 0 0 1 0 0 cm\nCQ\n"},
      {"too tall above the baseline", {8, 20, 2}, "q\n1 0 0 0.5 0 1 cm\nCQ\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PdfWriter::FitInlineCheckBoxAppearance("C", appearance, options, c.Box, 0), c.Expected);
  }
}

}  // namespace
}  // namespace inline_form_fields_test
}  // namespace marlune::pdf
