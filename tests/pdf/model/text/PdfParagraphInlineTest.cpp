/*
 * Adds inline elements to a paragraph and checks the run that each one becomes. AddInline wraps an
 * existing element in a run and picks the run's style by the kind of element: the paragraph's
 * defaults, the style of a source run, or none. AddInlineBox builds the box itself, checks its
 * measures first, and returns the run it has appended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfParagraph.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentNullError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeColor;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

namespace {

// The 17 pt bold defaults are set apart from a plain run, so a test can tell whether a run took
// its style from the paragraph.
PdfParagraph StyledParagraph() {
  PdfParagraph paragraph(PdfAlign::Left, nullptr, OfficeColor(1, 2, 3));
  paragraph.Defaults().SetFontSize(Pt(17));
  paragraph.Defaults().SetBold(true);
  return paragraph;
}

}  // namespace

TEST(PdfParagraphInline, EachElementKindTakesItsOwnStyleSource) {
  PdfParagraph paragraph = StyledParagraph();
  // A null element is refused before anything is added; the run count at the end of the test
  // includes no run for it.
  ExpectError<ArgumentNullError>([&] { paragraph.AddInline(nullptr); }, "element");

  // A rule is measured like the paragraph's text.
  const auto rule = std::make_shared<const PdfInlineRule>(Pt(1), OfficeColor(0, 0, 0), std::nullopt, Pt(0));
  const auto ruled = paragraph.AddInline(rule);
  EXPECT_EQ(ruled->InlineElement(), rule);
  EXPECT_EQ(ruled->FontSize(), Pt(17));
  EXPECT_TRUE(ruled->Bold());

  // A form widget takes its source run's style.
  PdfTextRunFormatting glyphStyle;
  // Differs from the paragraph's 17 pt, so the size of the widget's run shows which of the two
  // styles was used.
  glyphStyle.fontSize = Pt(9);
  const auto glyph = PdfTextRun::Normal(u"\u2612", glyphStyle);
  const auto box = PdfCanvasFormFieldItem::CheckBox(u"c", true, u"Yes", u"", 0, 0, 1, 1, nullptr);
  const auto field = std::make_shared<PdfInlineFormField>(box, glyph, glyph);
  const auto widget = std::make_shared<PdfInlineFormWidget>(field, 10, 10, 0, glyph);
  const auto checked = paragraph.AddInline(widget);
  EXPECT_EQ(checked->FontSize(), Pt(9));
  EXPECT_EQ(checked->FormField(), field);

  // Any other element has no style source.
  const auto plain = paragraph.AddInline(
      std::make_shared<const PdfInlineBox>(Pt(4), Pt(4), Pt(0), PdfInlineBox::Settings{}));
  // The paragraph is bold at 17 pt, yet none of it reaches this run: its size is empty, not a
  // default number.
  EXPECT_FALSE(plain->Bold());
  EXPECT_EQ(plain->FontSize(), std::nullopt);

  // One run each for the rule, the widget and the box.
  EXPECT_EQ(paragraph.Runs()->size(), 3u);
}

TEST(PdfParagraphInline, InlineBoxDefaultsAndChecks) {
  PdfParagraph paragraph = StyledParagraph();
  const auto run = paragraph.AddInlineBox(u"logo", Pt(20), Pt(10), OfficeColor(255, 0, 0));
  // A plain pointer into the element that the run owns; it stays valid while the run is held.
  const auto* box = dynamic_cast<const PdfInlineBox*>(run->InlineElement().get());
  ASSERT_NE(box, nullptr);
  // Neither border width nor baseline offset was passed, so these are the defaults: 0.5 pt and 0.
  EXPECT_EQ(box->BorderWidth(), Pt(0.5));
  EXPECT_EQ(box->BaselineOffset(), Pt(0));
  EXPECT_EQ(box->AltText(), u"logo");
  EXPECT_EQ(box->Fill(), OfficeColor(255, 0, 0));
  EXPECT_FALSE(box->IsTextSpacer());
  EXPECT_EQ(box->SourceRule(), nullptr);
  // The caller gets the very run stored in the paragraph, not a copy.
  EXPECT_EQ(paragraph.Runs()->back(), run);

  // An explicit border width of zero is kept and does not fall back to 0.5. The empty alternative
  // text is accepted too.
  const auto raised = paragraph.AddInlineBox({}, Pt(5), Pt(5), {}, OfficeColor(0, 0, 255), Pt(0), Pt(3));
  const auto* raisedBox = dynamic_cast<const PdfInlineBox*>(raised->InlineElement().get());
  EXPECT_EQ(raisedBox->BorderWidth(), Pt(0));
  EXPECT_EQ(raisedBox->BaselineOffset(), Pt(3));

  // Width must be above zero, whereas the border width is refused only below zero.
  ExpectError<ArgumentOutOfRangeError>([&] { paragraph.AddInlineBox({}, Pt(0), Pt(5)); }, "width");
  ExpectError<ArgumentError>([&] { paragraph.AddInlineBox({}, Pt(5), Pt(5), {}, {}, Pt(-1)); }, "borderWidth",
                             "Inline box border width must be a non-negative finite value.");
  EXPECT_EQ(paragraph.Runs()->size(), 2u);  // refused boxes add nothing
}
