/*
 * Checks how header and footer content becomes zone text, page tokens, a text style and extra
 * margin. The first tests fill the zone text directly, and the field tests then turn field
 * instructions into tokens, first from plain strings and then from loaded documents. The style and
 * line count tests build small documents in memory, resolve their defaults and pass both to the
 * functions under test. Several of those functions report through arguments that the caller keeps
 * between calls, so the order of the calls matters there.
 */
#include <gtest/gtest.h>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/headers/NativeHeaderFooterConfiguration.h"
#include "convert/headers/NativeHeaderFooterMarginExpansion.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/headers/text/NativeHeaderFooterTextStyle.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using pdf::PdfPageNumberStyle;
using Zone = NativeHeaderFooterZone;

// Four lines joined plainly would hold three breaks, but the text here has four, because a blank
// line that follows another adds a separator of its own. LineCount still gives 4, so it can't be
// had by counting the breaks in the zone text. A zone that was never appended to has no value,
// which is not the same as an empty text.
TEST(NativeHeaderFooterText, BlankLinesAfterBlankLinesKeepTheirOwnSeparator) {
  NativeHeaderFooterText text;
  for (const char16_t* line : {u"one", u"", u"", u"two"}) text.Append(Zone::Left, line);
  EXPECT_EQ(text.ZoneText(Zone::Left), u"one\r\n\r\n\r\n\r\ntwo");
  EXPECT_EQ(text.LineCount(Zone::Left), 4);
  EXPECT_FALSE(text.ZoneText(Zone::Center));
  EXPECT_TRUE(text.HasContent());
}

// A lone CR, a lone LF and a CRLF pair each come out as one CRLF; the pair must be taken as a
// unit, or d and e would end up two lines apart.
TEST(NativeHeaderFooterText, TabsBecomeSpacesAndBreaksBecomeCrLf) {
  EXPECT_EQ(NormalizeNativeHeaderFooterText(u"a\tb\rc\nd\r\ne"), u"a b\r\nc\r\nd\r\ne");
  EXPECT_EQ(NormalizeNativeHeaderFooterText(u""), u"");
}

// The token is matched without regard to case but is not rewritten, so later readers must accept
// {PAGE} too. Text of spaces alone does not count as content.
TEST(NativeHeaderFooterText, PageTokensInAnyCaseCountAndStayAsWritten) {
  NativeHeaderFooterText text;
  text.AppendRight(u"Page {PAGE}");
  EXPECT_TRUE(text.HasPageNumber());
  EXPECT_EQ(text.ZoneText(Zone::Right), u"Page {PAGE}");
  NativeHeaderFooterText plain;
  plain.AppendLeft(u"   ");
  EXPECT_FALSE(plain.HasPageNumber());
  EXPECT_FALSE(plain.HasContent());
}

// Reading and appending must fall back to the same zone, or text appended under a stray value
// could not be read back under it. The value 7 both reads "left" and adds "more" to it, leaving
// the right zone alone.
TEST(NativeHeaderFooterText, AZoneOutsideTheThreeReadsAsTheLeftOne) {
  NativeHeaderFooterText text;
  text.AppendLeft(u"left");
  text.AppendRight(u"right");
  const auto stray = static_cast<Zone>(7);
  EXPECT_EQ(text.ZoneText(stray), u"left");
  EXPECT_EQ(text.Segments(stray).size(), text.Segments(Zone::Left).size());
  text.Append(stray, u"more");
  EXPECT_EQ(text.ZoneText(Zone::Left), u"left\r\nmore");
  EXPECT_EQ(text.ZoneText(Zone::Right), u"right");
}

// Equal styles keep the value, and the first different one clears it. The last LowerRoman shows
// that the conflict is remembered: an empty style alone would look like one not yet set and would
// be filled again.
TEST(NativeHeaderFooterText, TwoDifferentPageStylesLeaveNoneForGood) {
  NativeHeaderFooterText text;
  text.Append(Zone::Left, u"{page}", PdfPageNumberStyle::LowerRoman);
  text.Append(Zone::Left, u"{page}", PdfPageNumberStyle::LowerRoman);
  EXPECT_EQ(text.PageNumberStyle(), PdfPageNumberStyle::LowerRoman);
  text.Append(Zone::Left, u"{page}", PdfPageNumberStyle::UpperRoman);
  text.Append(Zone::Left, u"{page}", PdfPageNumberStyle::LowerRoman);
  EXPECT_FALSE(text.PageNumberStyle());
}

// The field name matches in any case but only as a whole word, so PAGEREF gives no token although
// it starts with PAGE. The case of the format word picks the style: ROMAN is upper and roman
// lower, while Alphabetical, with only its first letter raised, still gives lower letters.
// MERGEFORMAT is passed over on either side of the real format, and an unmapped one such as
// CardText leaves the token without a style.
TEST(NativePageNumberFields, InstructionsGiveTokensAndStyles) {
  struct Case {
    std::u16string Instruction;
    std::optional<std::u16string> Token;
    std::optional<PdfPageNumberStyle> Style;
  };
  const Case cases[] = {
      {u" page \\* ROMAN \\* MERGEFORMAT ", u"{page}", PdfPageNumberStyle::UpperRoman},
      {u"PAGE \\* MERGEFORMAT \\* roman", u"{page}", PdfPageNumberStyle::LowerRoman},
      {u"NUMPAGES", u"{documentpages}", std::nullopt},
      {u"PAGE \\* alphabetic", u"{page}", PdfPageNumberStyle::LowerLetter},
      {u"PAGE \\*ALPHABETIC", u"{page}", PdfPageNumberStyle::UpperLetter},
      {u"PAGE \\* Alphabetical", u"{page}", PdfPageNumberStyle::LowerLetter},
      {u"PAGE \\* Arabic", u"{page}", PdfPageNumberStyle::Arabic},
      {u"PAGE \\* CardText", u"{page}", std::nullopt},
      {u"PAGEREF _Toc1 \\h", std::nullopt, std::nullopt},
      {u"SECTIONPAGES \\* roman", u"{sectionpages}", PdfPageNumberStyle::LowerRoman},
      {u"   ", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto token = TryGetNativeHeaderFooterFieldToken(c.Instruction);
    // The presence check has to stop the test on a mismatch, since the expected token is
    // dereferenced below. The message narrows the instruction unit by unit, which is enough for
    // the ASCII rows here.
    ASSERT_EQ(token.has_value(), c.Token.has_value())
        << std::string(c.Instruction.begin(), c.Instruction.end());
    if (!token) continue;
    EXPECT_EQ(token->Token, *c.Token);
    EXPECT_EQ(token->Style, c.Style) << std::string(c.Instruction.begin(), c.Instruction.end());
  }
}

// A facade that stands for a page field gives that field's token; a zone
// paragraph read through such a facade shows the token where its own runs
// hold no page field.
TEST(NativePageNumberFields, AFieldFacadeGivesItsPageToken) {
  // The four paragraphs hold a simple PAGE field, a NUMPAGES field spread over five runs, a DATE
  // field, and nothing.
  auto document = word::fixture::LoadBody(
      "<w:p><w:fldSimple w:instr=\" PAGE \\* roman \"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>"
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>NUMPAGES</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>3</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
      "<w:p><w:fldSimple w:instr=\"DATE\"><w:r><w:t>today</w:t></w:r></w:fldSimple></w:p><w:p/>");
  std::vector<word::WordParagraph> fields;
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node p : core::ooxml::ElementChildren(
           core::ooxml::FirstChild(document->MainDocumentPartRoot().Root(), core::ooxml::names::w::body))) {
    paragraphs.push_back(p);
    // Each paragraph is split into facades and only the field ones are kept. A count of three
    // proves that the five runs of NUMPAGES yield one field facade and the empty paragraph none.
    std::vector<word::WordParagraph> facades;
    word::WordSection::AppendParagraphToWordParagraphs(*document, p, facades);
    for (word::WordParagraph& facade : facades)
      if (facade.IsField()) fields.push_back(std::move(facade));
  }
  ASSERT_EQ(fields.size(), 3u);
  const auto page = TryGetNativeHeaderFooterFieldToken(fields[0]);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Token, u"{page}");
  EXPECT_EQ(page->Style, PdfPageNumberStyle::LowerRoman);
  const auto pages = TryGetNativeHeaderFooterFieldToken(fields[1]);
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->Token, u"{documentpages}");
  EXPECT_FALSE(pages->Style);
  // DATE is a field but not a page field, so it has no token. The facade of the whole first
  // paragraph has none either, although a PAGE field stands inside it: the token belongs to the
  // facade of the field.
  EXPECT_FALSE(TryGetNativeHeaderFooterFieldToken(fields[2]));
  EXPECT_FALSE(TryGetNativeHeaderFooterFieldToken(word::WordParagraph(*document, paragraphs[0])));

  // The last paragraph is empty: its own walk finds no field.
  const word::WordParagraph view =
      word::WordParagraph::ForInline(*document, paragraphs.back(), fields[0].SimpleField());
  // The view pairs the empty last paragraph with the simple field of the first, so the expected
  // {page} and its lower roman style can come only from the field the view stands for.
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  std::optional<PdfPageNumberStyle> style;
  EXPECT_EQ(GetNativeHeaderFooterParagraphText(view, {defaults}, style), u"{page}");
  EXPECT_EQ(style, PdfPageNumberStyle::LowerRoman);
}

// A page field still open at a paragraph's start skips its stored result
// there; one whose end stands in an insertion, which the view shows, has
// ended before the next paragraph, whose text is its own.
TEST(NativePageNumberFields, AFieldOpenFromAnEarlierParagraphSkipsOnlyItsResult) {
  // This fragment begins a field, gives its instruction and separates it from the result, but does
  // not end it. What follows counts as stored result until an end mark is met, even across a
  // paragraph boundary.
  const std::string begin =
      "<w:r><w:t xml:space=\"preserve\">Page </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
  const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const std::string inserted = "<w:ins w:id=\"1\" w:author=\"A\">" + end + "</w:ins>";
  struct Case {
    const char* Name;
    std::string Body;
    bool Found;
    std::u16string Second;
  };
  // In the first row both 1 and 2 are stored result, so the paragraphs read "Page {page}" and "
  // tail". In the second the inserted end mark closes the field within the first paragraph, so "
  // tail" joins that one. NEXT is then ordinary text without a page field, for which the builder
  // returns false and gives an empty text.
  const Case cases[] = {
      {"the end in the next paragraph",
       "<w:p>" + begin + "<w:r><w:t>1</w:t></w:r></w:p><w:p><w:r><w:t>2</w:t></w:r>" + end +
           "<w:r><w:t xml:space=\"preserve\"> tail</w:t></w:r></w:p>",
       true, u" tail"},
      {"the end alone in an insertion",
       "<w:p>" + begin + "<w:r><w:t>1</w:t></w:r>" + inserted +
           "<w:r><w:t xml:space=\"preserve\"> tail</w:t></w:r></w:p><w:p><w:r><w:t>NEXT</w:t></w:r></w:p>",
       false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = word::fixture::LoadBytes(word::fixture::Docx(
        word::fixture::Document(
            "<w:p/><w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>"),
        {{"word/footer1.xml", word::fixture::Story("ftr", c.Body), "footer", "rIdF"}}));
    const word::WordHeaderFooter* footer = document->Sections().front()->ResolveFooter("default");
    ASSERT_NE(footer, nullptr);
    std::vector<word::WordParagraph> paragraphs;
    // Only the direct w:p children of the footer are taken, in document order, so index 1 is the
    // paragraph that the open field may run into.
    for (pugi::xml_node p : core::ooxml::ElementChildren(footer->Root(), core::ooxml::names::w::p))
      paragraphs.emplace_back(*document, p);
    ASSERT_EQ(paragraphs.size(), 2u);
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    std::u16string text;
    std::optional<PdfPageNumberStyle> style;
    // The same text and style variables serve both calls. In the second row the text still holds
    // "Page {page} tail" before the next call, so the empty result expected there shows that a
    // failing call clears it too.
    ASSERT_TRUE(TryBuildNativeHeaderFooterParagraphText(paragraphs[0], defaults, text, style));
    EXPECT_EQ(text, c.Found ? u"Page {page}" : u"Page {page} tail");
    EXPECT_EQ(TryBuildNativeHeaderFooterParagraphText(paragraphs[1], defaults, text, style), c.Found);
    EXPECT_EQ(text, c.Second);
  }
}

// The zero padding of decimalZero has no style of its own and falls to Arabic. An unmapped format
// and a missing one both give no value, so a caller can't tell them apart.
TEST(NativePageNumberFields, SectionFormatsMapToStyles) {
  EXPECT_EQ(MapNativePageNumberStyle("lowerRoman"), PdfPageNumberStyle::LowerRoman);
  EXPECT_EQ(MapNativePageNumberStyle("upperLetter"), PdfPageNumberStyle::UpperLetter);
  EXPECT_EQ(MapNativePageNumberStyle("decimalZero"), PdfPageNumberStyle::Arabic);
  EXPECT_FALSE(MapNativePageNumberStyle("chicago"));
  EXPECT_FALSE(MapNativePageNumberStyle(std::nullopt));
}

// Null options and a format of blanks both fall back to the default. In a given format the aliases
// {current} and {total} are rewritten to {page} and {pages}, and the text between them is kept.
TEST(NativePageNumberFields, FooterFormatTakesAliasesAndFallsBack) {
  WordPdfExportOptions options;
  EXPECT_EQ(GetNativePageNumberFormat(nullptr), u"{page}/{pages}");
  options.PageNumberFormat = u"  ";
  EXPECT_EQ(GetNativePageNumberFormat(&options), u"{page}/{pages}");
  options.PageNumberFormat = u"{current} of {total}";
  EXPECT_EQ(GetNativePageNumberFormat(&options), u"{page} of {pages}");
}

// The number goes to the right zone, and only if the flag is set and no zone shows a page number
// yet. With no text and the flag set a new text is made; with the flag off the missing text stays
// missing.
TEST(NativeHeaderFooterConfiguration, FooterPageNumberOnlyWhereNoneIsShown) {
  const auto added = WithNativeFooterPageNumber(std::nullopt, true, u"{page}/{pages}");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->ZoneText(Zone::Right), u"{page}/{pages}");
  EXPECT_FALSE(WithNativeFooterPageNumber(std::nullopt, false, u"{page}"));

  NativeHeaderFooterText numbered;
  numbered.Append(Zone::Center, u"Sayfa {page}");
  const auto kept = WithNativeFooterPageNumber(numbered, true, u"{page}/{pages}");
  // The token in the centre zone is enough to keep the right zone empty, so the check covers the
  // whole footer and not just the zone that would be filled.
  EXPECT_FALSE(kept->ZoneText(Zone::Right));

  NativeHeaderFooterText plain;
  plain.AppendLeft(u"Firma");
  const auto appended = WithNativeFooterPageNumber(plain, true, u"{page}");
  EXPECT_EQ(appended->ZoneText(Zone::Right), u"{page}");
  EXPECT_FALSE(plain.ZoneText(Zone::Right));  // the collected text stays as it was
}

// The side's values hold only while every text run agrees: sizes within
// 0.001 pt, colours exactly, and emphasis until the first disagreement,
// for good. Runs of table cells
// count; a run of spaces does not.
TEST(NativeHeaderFooterTextStyle, ValuesHoldWhileEveryRunAgrees) {
  // The text needs xml:space="preserve" because one run below consists of spaces only, which must
  // reach the check as spaces.
  const auto run = [](const std::string& properties, const std::string& text = "x") {
    return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
  };
  // The first paragraph holds a bold blue 10 pt run and then a 20 pt run of spaces without a
  // colour. If the spaces counted, size and colour would disagree even in the row where all agree.
  // The second run sits in a table cell, so a walk over top-level paragraphs alone would miss the
  // disagreement in the other row.
  const auto header = [&](const std::string& second) {
    const std::string content =
        "<w:p>" + run("<w:rFonts w:ascii=\"Arial\"/><w:b/><w:color w:val=\"0000FF\"/><w:sz w:val=\"20\"/>") +
        run("<w:b/><w:sz w:val=\"40\"/>", "   ") + "</w:p><w:tbl><w:tr><w:tc><w:p>" + second +
        "</w:p></w:tc></w:tr></w:tbl>";
    return word::fixture::LoadBody(
        "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr>",
        {{"word/header1.xml", word::fixture::Story("hdr", content), "header", "rIdH1"}});
  };
  // Sizes in w:sz are half points: 20 is 10 pt and 21 is 10.5 pt, which is far beyond the
  // tolerance. An empty Size or Bold means that the runs disagree, not that the value is zero or
  // false.
  struct Case {
    const char* Name;
    std::string Second;  // the run in the table cell
    std::optional<double> Size;
    bool Colour;
    std::optional<bool> Bold;
  } const cases[] = {
      {"all agree", run("<w:rFonts w:ascii=\"arial\"/><w:b/><w:color w:val=\"0000FF\"/><w:sz w:val=\"20\"/>"),
       10, true, true},
      {"another size, no colour, not bold", run("<w:rFonts w:ascii=\"Calibri\"/><w:sz w:val=\"21\"/>"),
       std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = header(c.Second);
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    // The stories fill three slots, and a null one is passed over. Only the first is set here, and
    // the block checks below read it again as stories[0].
    const NativeHeaderFooterStories stories{document->Sections()[0]->ResolveHeader("default"), nullptr,
                                            nullptr};
    EXPECT_EQ(ResolveNativeHeaderFooterFontSize(stories, defaults), c.Size);
    EXPECT_EQ(ResolveNativeHeaderFooterColor(stories, defaults).has_value(), c.Colour);
    EXPECT_EQ(ResolveNativeHeaderFooterEmphasis(stories, defaults).Bold, c.Bold);
    // The table block lists its cell's size; the story both.
    const std::vector<NativeHeaderFooterBlock> blocks = GetNativeHeaderFooterBlocks(stories[0], {});
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(EnumerateNativeHeaderFooterElementFontSizes(blocks[1], *document, defaults).size(), 1u);
    // The paragraph lists 10 alone, so its 20 pt run of spaces is left out here as well. The story
    // lists two sizes even in the row where both are 10, so equal sizes are not merged.
    EXPECT_EQ(EnumerateNativeHeaderFooterParagraphFontSizes(*blocks[0].Paragraph, defaults),
              (std::vector<double>{10}));
    EXPECT_EQ(EnumerateNativeHeaderFooterFontSizes(stories[0], defaults).size(), 2u);
  }

  // An empty value can mean that nothing was seen yet or that runs disagreed, and the separate
  // flag tells the two apart. Here true sets the value, false clears it and raises the flag, and
  // the last true must not set it again.
  std::optional<bool> bold;
  bool conflict = false;
  for (const bool value : {true, false, true}) MergeNativeHeaderFooterEmphasis(bold, conflict, value);
  EXPECT_FALSE(bold);
  EXPECT_TRUE(conflict);
}

// The default run fonts name no ascii font in these rows, so the base font has to come from the
// complex script or East Asian entry. If none of the entries maps to a standard font, the result
// is Helvetica.
TEST(NativeHeaderFooterTextStyle, TheBaseFontFallsBackToEveryDefaultRunFont) {
  struct Case {
    const char* Name;
    std::string Fonts;
    pdf::PdfStandardFont Expected;
  };
  const std::vector<Case> cases = {
      {"complex script only", "<w:rFonts w:cs=\"Times New Roman\"/>", pdf::PdfStandardFont::TimesRoman},
      {"East Asian only", "<w:rFonts w:eastAsia=\"Courier New\"/>", pdf::PdfStandardFont::Courier},
      {"nothing that maps", "<w:rFonts w:cs=\"Nonesuch\"/>", pdf::PdfStandardFont::Helvetica},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = word::fixture::LoadBody(
        "<w:p/>", {{"word/styles.xml",
                    "<w:styles xmlns:w=\"" + word::fixture::kW + "\"><w:docDefaults><w:rPrDefault><w:rPr>" +
                        c.Fonts + "</w:rPr></w:rPrDefault></w:docDefaults></w:styles>",
                    "styles", "rIdStyles"}});
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    EXPECT_EQ(ResolveNativeHeaderFooterBaseFont(*document, defaults, nullptr, nullptr, true), c.Expected);
  }
}

TEST(NativeHeaderFooterMarginExpansion, LinesBeyondTheMarginNeedRoom) {
  // Three 9 pt header lines: one line of 10.8 pt and 2 pt of clearance.
  EXPECT_DOUBLE_EQ(GetNativeHeaderFooterMarginExpansion(2, 10.8), 0);
  EXPECT_DOUBLE_EQ(GetNativeHeaderFooterMarginExpansion(3, 10.8), 12.8);
  // A footer has room for one line where a header has room for two, so the same count gives
  // different results. The second footer line needs 14.4 + 2 = 16.4 pt.
  EXPECT_DOUBLE_EQ(GetNativeFooterMarginExpansion(1, 14.4), 0);
  EXPECT_DOUBLE_EQ(GetNativeFooterMarginExpansion(2, 14.4), 16.4);
  // A missing text has no lines at all. CRLF counts as one break beside a lone CR and a lone LF,
  // so the sample has three breaks and four lines.
  EXPECT_EQ(CountNativeHeaderFooterLines(std::nullopt), 0);
  EXPECT_EQ(CountNativeHeaderFooterLines(u"a\r\nb\rc\nd"), 4);
}

// A table adds its rows up, each row as its fullest cell, a cell its
// paragraphs' lines (an empty paragraph still one).
TEST(NativeHeaderFooterMarginExpansion, ATableCountsItsFullestCellRowByRow) {
  // The w:br makes this paragraph two lines. The first row's cells take 2 + 1 = 3 lines and 1
  // line, so the row counts 3; the second row adds 1, giving 4. Adding up the cells of a row would
  // give 5 instead.
  const std::string broken = "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r></w:p>";
  auto document =
      word::fixture::LoadBody("<w:tbl><w:tr><w:tc>" + broken + "<w:p/></w:tc><w:tc><w:p/></w:tc>" +
                              "</w:tr><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  const pugi::xml_node table = core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::names::w::tbl);
  EXPECT_EQ(GetNativeHeaderFooterTableLineCount(table, *document, defaults), 4);
  const pugi::xml_node paragraph = core::ooxml::FirstDescendant(table, core::ooxml::names::w::p);
  EXPECT_EQ(GetNativeHeaderFooterParagraphLineCount(word::WordParagraph(*document, paragraph), defaults), 2);
  // A block holds either a paragraph or a table element. With no paragraph the table is counted,
  // giving the same 4 as the direct call, and a block with neither counts 0 lines.
  EXPECT_EQ(GetNativeHeaderFooterElementLineCount({std::nullopt, table}, *document, defaults), 4);
  EXPECT_EQ(GetNativeHeaderFooterElementLineCount({}, *document, defaults), 0);
}

}  // namespace
}  // namespace marlune::convert
