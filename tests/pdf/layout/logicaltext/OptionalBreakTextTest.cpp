/*
 * Checks the start and end of an ActualText span around a word broken at zero-width spaces.
 * BreaksOnlyAtZeroWidthSpaces judges the runs, TryBeginOptionalBreakText takes that verdict with
 * the laid-out lines and either writes the span and a first invisible anchor or leaves the content
 * alone, and EndOptionalBreakText writes the second anchor and closes the span. The text returned
 * by the start has to be kept and passed to the end, since the anchor is sized from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/logicaltext/OptionalBreakText.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

// Makes one segment per text and sets only text and font size; widths are left out because the
// anchor brings its own.
RichLine LineOf(std::initializer_list<std::u16string> texts) {
  RichLine line;
  for (const std::u16string& text : texts) {
    RichSegFields fields;
    fields.Text = std::make_shared<const std::u16string>(text);
    fields.FontSize = 10;
    line.Segments.emplace_back(std::move(fields));
  }
  return line;
}

// The values show up in the output below: 72 and 700 as the text matrix's position, 60 as the
// width the spaces are stretched over, and 10 as the font size.
const OptionalBreakAnchor kAnchor{72, 700, 60, 10};

TEST(OptionalBreakText, OnlyAWordBrokenAtZeroWidthSpacesOpensASpan) {
  const auto box = std::make_shared<const PdfInlineBox>(core::OfficeLength::FromPoints(5),
                                                        core::OfficeLength::FromPoints(5),
                                                        core::OfficeLength(0), PdfInlineBox::Settings{});
  const std::vector<RichLine> lines{LineOf({u"Fatura\u200B"}), LineOf({u"numaras\u0131"})};
  const std::vector<RichLine> breaksOnly{LineOf({u"\u200B\u200B"})};
  struct Case {
    const char* Name;
    PdfRunList Runs;
    const std::vector<RichLine>* Lines;
    bool AlreadyOpen;
    bool Opens;
  };
  // Most refusals reuse the lines of the case that opens, which do hold a zero-width space. What
  // turns the span down there is therefore the runs or the flag, not the lines' text.
  const Case cases[] = {
      {"zero-width spaces only",
       {PdfTextRun::Normal(u"Fatura\u200B"), PdfTextRun::Normal(u"numaras\u0131")},
       &lines,
       false,
       true},
      {"a span is open already", {PdfTextRun::Normal(u"Fatura\u200Bnumaras\u0131")}, &lines, true, false},
      {"no zero-width space", {PdfTextRun::Normal(u"Faturanumaras\u0131")}, &lines, false, false},
      {"an ordinary space too", {PdfTextRun::Normal(u"Fatura\u200B numaras\u0131")}, &lines, false, false},
      {"a no-break space", {PdfTextRun::Normal(u"Fatura\u200B\u00A0numaras\u0131")}, &lines, false, false},
      {"a tab run", {PdfTextRun::Normal(u"Fatura\u200B"), PdfTextRun::Normal(u"\t")}, &lines, false, false},
      {"an inline element",
       {PdfTextRun::Normal(u"Fatura\u200B"), PdfTextRun::Inline(box, PdfTextRun::Normal(u"x"))},
       &lines,
       false,
       false},
      {"nothing but the breaks", {PdfTextRun::Normal(u"\u200B\u200B")}, &breaksOnly, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PdfCreateOptions options;
    // The content starts non-empty so that a refusal can be seen to neither add to it nor clear
    // it.
    std::string content = "q\n";
    const auto text = TryBeginOptionalBreakText(content, BreaksOnlyAtZeroWidthSpaces(c.Runs), *c.Lines,
                                                c.AlreadyOpen, options, kAnchor);
    EXPECT_EQ(text.has_value(), c.Opens);
    if (!c.Opens) {
      EXPECT_EQ(content, "q\n") << "nothing is written";
    }
  }
}

TEST(OptionalBreakText, TheSpanCarriesTheTextWithoutBreaksOverTwoAnchors) {
  PdfCreateOptions options;
  const PdfRunList runs{PdfTextRun::Normal(u"Fatura\u200Bnumaras\u0131")};
  const std::vector<RichLine> lines{LineOf({u"Fatura\u200B"}), LineOf({u"numaras\u0131"})};
  std::string content;
  const auto text =
      TryBeginOptionalBreakText(content, BreaksOnlyAtZeroWidthSpaces(runs), lines, false, options, kAnchor);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, u"Faturanumaras\u0131");
  const std::string start =
      "/Span << /ActualText " + PdfSyntaxEscaper::TextString(u"Faturanumaras\u0131") + " >> BDC\nq\nBT\n";
  EXPECT_EQ(content.substr(0, start.size()), start) << content;
  // Invisible, in the default family's regular face, one space per
  // character spread over the width: 14 Helvetica spaces at 10 pt are 38.92.
  EXPECT_NE(content.find("/F1 10 Tf\n"), std::string::npos) << content;
  EXPECT_NE(content.find("3 Tr\n"), std::string::npos) << content;
  EXPECT_NE(content.find("1 0 0 1 72 700 Tm\n"), std::string::npos) << content;
  // The stretch is the anchor's width over the natural width of the spaces: 60 / 38.92 = 1.54162,
  // written as a percentage.
  EXPECT_NE(content.find("154.162 Tz\n"), std::string::npos) << content;
  std::string spaces;
  // Each space is the hex byte 20. The word has 6 + 8 = 14 characters once its break is gone,
  // hence 14 of them.
  for (int i = 0; i < 14; ++i) spaces += "20";
  EXPECT_NE(content.find("<" + spaces + ">"), std::string::npos) << content;
  EXPECT_EQ(content.substr(content.size() - 5), "ET\nQ\n") << "the start leaves no state behind";

  const std::size_t begun = content.size();
  EndOptionalBreakText(content, *text, options, kAnchor);
  const std::string end = content.substr(begun);
  EXPECT_EQ(end.substr(0, 5), "q\nBT\n") << end;
  // EMC comes after ET and before Q, so the second anchor's text object lies wholly within the
  // span.
  EXPECT_EQ(end.substr(end.size() - 9), "ET\nEMC\nQ\n") << "the span ends inside the anchor's state";
  // The opening string ends in "q\nBT\n", five characters that already belong to the first anchor,
  // so stepping back by five finds where it begins.
  const std::size_t anchor = start.size() - 5;
  // Both sides are cut right after "ET\n": the end loses the six characters of "EMC\nQ\n", the
  // start the two of "Q\n". What is left must match byte for byte.
  EXPECT_EQ(end.substr(0, end.size() - 6), content.substr(anchor, begun - anchor - 2))
      << "both anchors are the same";
}

// A width of 0 would make the stretch 0 percent. The anchor falls back to a single space at size 1
// with no Tz, even though the text here has two characters.
TEST(OptionalBreakText, AnAnchorWithoutWidthIsOneSpaceAtSizeOne) {
  PdfCreateOptions options;
  const PdfRunList runs{PdfTextRun::Normal(u"a\u200Bb")};
  const std::vector<RichLine> lines{LineOf({u"a\u200Bb"})};
  std::string content;
  ASSERT_TRUE(TryBeginOptionalBreakText(content, BreaksOnlyAtZeroWidthSpaces(runs), lines, false, options,
                                        {72, 700, 0, 10}));
  EXPECT_NE(content.find("/F1 1 Tf\n"), std::string::npos) << content;
  EXPECT_NE(content.find("<20>"), std::string::npos) << content;
  EXPECT_EQ(content.find(" Tz\n"), std::string::npos) << content;
}

}  // namespace
}  // namespace marlune::pdf
