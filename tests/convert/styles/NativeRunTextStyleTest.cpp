/*
 * Builds small documents from style and body XML, renders them into a capturing flow and reads the
 * finished text runs back, so the whole way from Word run properties to PDF run attributes is
 * covered at once. The case tables pair XML with an expectation, and each case loads a document
 * and makes a flow of its own, so nothing carries over between cases. Direct properties, character
 * styles, paragraph styles and document defaults are set against each other, then hidden text and
 * capitals that split one run into several.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../CapturingFlow.h"
#include "../StyleSheetFixture.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::CharacterStyle;
using testing::LoadWithStyles;
using testing::ParagraphStyle;
using testing::RenderBody;

const core::OfficeColor kRed{255, 0, 0, 255};
// Insertions and deletions are both expected in this dark red (192 of 255), so only the underline
// or the strike tells the two apart.
const core::OfficeColor kRevision{0xC0, 0, 0, 255};

// One row of the table: style definitions, body and a check. The check takes a reference and runs
// only after the run was found, so it need not test for a missing one.
struct FormattingCase {
  const char* name;
  std::string styles;
  std::string body;
  std::function<void(const pdf::PdfTextRun&)> check;
};

// Each case renders one paragraph and looks at the run holding "x".
TEST(NativeRunTextStyle, FormattingReachesTheRuns) {
  const std::string boldStyle = ParagraphStyle("Bold", "", "<w:rPr><w:b/></w:rPr>");
  const std::string redStyle = ParagraphStyle("Red", "", "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>");
  // Most override rows put opposite values in the style and the run, so a wrong order of
  // precedence flips the result. The size row relies on w:sz counting half-points: 21 gives 10.5,
  // which a whole-point rounding would lose.
  const FormattingCase cases[] = {
      {"explicit bold off in a bold style", boldStyle,
       "<w:p><w:pPr><w:pStyle w:val=\"Bold\"/></w:pPr><w:r><w:rPr><w:b "
       "w:val=\"0\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_FALSE(run.Bold()); }},
      {"no bold of its own in a bold style", boldStyle,
       "<w:p><w:pPr><w:pStyle w:val=\"Bold\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_TRUE(run.Bold()); }},
      {"character style italic over paragraph style italic off",
       ParagraphStyle("Upright", "", "<w:rPr><w:i w:val=\"0\"/></w:rPr>") +
           CharacterStyle("Em", "", "<w:rPr><w:i/></w:rPr>"),
       "<w:p><w:pPr><w:pStyle w:val=\"Upright\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"Em\"/></w:rPr>"
       "<w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_TRUE(run.Italic()); }},
      {"underline none stops a style underline",
       ParagraphStyle("U", "", "<w:rPr><w:u w:val=\"single\"/></w:rPr>"),
       "<w:p><w:pPr><w:pStyle w:val=\"U\"/></w:pPr><w:r><w:rPr><w:u "
       "w:val=\"none\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(run.UnderlineStyle(), pdf::PdfUnderlineStyle::None); }},
      {"thick underline draws single", "",
       "<w:p><w:r><w:rPr><w:u w:val=\"thick\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(run.UnderlineStyle(), pdf::PdfUnderlineStyle::Single); }},
      {"double strike", "", "<w:p><w:r><w:rPr><w:dstrike/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(run.StrikeStyle(), pdf::PdfStrikeStyle::Double); }},
      {"auto colour in a red paragraph style", redStyle,
       "<w:p><w:pPr><w:pStyle w:val=\"Red\"/></w:pPr><w:r><w:rPr><w:color w:val=\"auto\"/></w:rPr>"
       "<w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_NE(run.Color(), kRed); }},
      {"red paragraph style colours its runs", redStyle,
       "<w:p><w:pPr><w:pStyle w:val=\"Red\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(run.Color(), kRed); }},
      {"yellow highlight fills behind default-coloured text", "",
       "<w:p><w:r><w:rPr><w:highlight w:val=\"yellow\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) {
         // The outer parentheses keep the commas inside the braces from being read as further
         // macro arguments.
         EXPECT_EQ(run.BackgroundColor(), (core::OfficeColor{255, 255, 0, 255}));
         // A highlight sets only the background; the text colour must stay unset rather than
         // become an explicit black.
         EXPECT_FALSE(run.Color().has_value());
       }},
      {"superscript", "",
       "<w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_EQ(run.Baseline(), pdf::PdfTextBaseline::Superscript); }},
      {"size from w:sz, else the document default", "",
       "<w:p><w:r><w:rPr><w:sz w:val=\"21\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) { EXPECT_DOUBLE_EQ(run.FontSize()->ToPoints(), 10.5); }},
      {"heading without colour is black", ParagraphStyle("Heading2", "", "<w:rPr><w:b/></w:rPr>"),
       "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
       [](const pdf::PdfTextRun& run) {
         // Unlike plain text, whose colour stays unset, a heading style that names no colour
         // yields an explicit black.
         EXPECT_EQ(run.Color(), (core::OfficeColor{0, 0, 0, 255}));
       }},
      {"insertion shows in revision colour, underlined", "",
       "<w:p><w:ins w:id=\"1\" w:author=\"a\"><w:r><w:t>x</w:t></w:r></w:ins></w:p>",
       [](const pdf::PdfTextRun& run) {
         EXPECT_EQ(run.Color(), kRevision);
         EXPECT_EQ(run.UnderlineStyle(), pdf::PdfUnderlineStyle::Single);
       }},
      {"deletion shows its text struck", "",
       "<w:p><w:r><w:t xml:space=\"preserve\">kept </w:t></w:r><w:del w:id=\"1\" w:author=\"a\"><w:r>"
       "<w:delText>x</w:delText></w:r></w:del></w:p>",
       [](const pdf::PdfTextRun& run) {
         EXPECT_EQ(run.Color(), kRevision);
         EXPECT_EQ(run.StrikeStyle(), pdf::PdfStrikeStyle::Single);
       }},
  };
  // A failed ASSERT leaves the whole test, so the rows after it do not run; a failed EXPECT inside
  // a check lets the loop go on.
  for (const FormattingCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = LoadWithStyles(c.styles, c.body);
    CapturingFlow flow;
    RenderBody(*document, flow);
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    const pdf::PdfTextRun* found = nullptr;
    // The whole run text must equal "x". In the deletion row a merged "kept x" would not match, so
    // that row also shows that deleted text gets a run of its own.
    for (const auto& run : flow.Runs(0)) {
      if (run->Text() == u"x") found = run.get();
    }
    // Has to come before the dereference below; on failure it prints the paragraph's full text to
    // show what was rendered instead.
    ASSERT_NE(found, nullptr) << core::text::Utf16ToUtf8(flow.Text(0));
    c.check(*found);
  }
}

TEST(NativeRunTextStyle, HiddenTextFollowsRunStyleAndDefaults) {
  struct Case {
    const char* name;
    std::string styles;
    std::string runProperties;
    // Whether the "x" of the second run is expected in the output; the first run carries no
    // properties of its own.
    bool shown;
  } const cases[] = {
      {"vanish in the run defaults hides",
       "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish/></w:rPr></w:rPrDefault>"
       "</w:docDefaults>",
       "", false},
      {"vanish off over a hidden character style shows",
       CharacterStyle("Hid", "", "<w:rPr><w:vanish/></w:rPr>"),
       "<w:rStyle w:val=\"Hid\"/><w:vanish w:val=\"0\"/>", true},
      {"a hidden character style hides", CharacterStyle("Hid", "", "<w:rPr><w:vanish/></w:rPr>"),
       "<w:rStyle w:val=\"Hid\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = LoadWithStyles(c.styles, "<w:p><w:r><w:t>seen </w:t></w:r><w:r><w:rPr>" +
                                                 c.runProperties + "</w:rPr><w:t>x</w:t></w:r></w:p>");
    CapturingFlow flow;
    RenderBody(*document, flow);
    // With vanish in the run defaults the first run is hidden too, so the flow may receive no
    // paragraph at all. That counts as hidden only where hiding is expected; a shown case must
    // still deliver its paragraph.
    if (!c.shown && flow.Paragraphs.empty()) continue;  // everything was hidden
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    // "seen " holds no x, so finding one can only come from the second run.
    EXPECT_EQ(flow.Text(0).find(u'x') != std::u16string::npos, c.shown)
        << core::text::Utf16ToUtf8(flow.Text(0));
  }
}

TEST(NativeRunTextStyle, CapitalsCutTextIntoSizedPieces) {
  auto document = LoadWithStyles(
      "",
      "<w:p><w:r><w:rPr><w:smallCaps/><w:sz w:val=\"22\"/></w:rPr><w:t>Hello World</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:caps/><w:lang w:val=\"tr-TR\"/></w:rPr><w:t>istanbul</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 2u);
  std::vector<std::pair<std::u16string, double>> pieces;
  for (const auto& run : flow.Runs(0)) pieces.emplace_back(run->Text(), run->FontSize()->ToPoints());
  // The size of 22 half-points is 11 points. Capitals of the source keep it, while raised small
  // letters drop to 9, and the space stays with the small piece before it, so "Hello World"
  // becomes four runs.
  const std::vector<std::pair<std::u16string, double>> expected{
      {u"H", 11}, {u"ELLO ", 9}, {u"W", 11}, {u"ORLD", 9}};
  EXPECT_EQ(pieces, expected);
  // The run's language picks the case mapping: in Turkish a small i becomes a dotted capital İ,
  // where the general mapping would give a plain I.
  EXPECT_EQ(flow.Text(1), u"İSTANBUL");
}

}  // namespace
}  // namespace marlune::convert
