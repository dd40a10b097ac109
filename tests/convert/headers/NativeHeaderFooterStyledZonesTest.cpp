// Styled zone segments, list markers and styled pieces of header and footer
// paragraphs.
#include <gtest/gtest.h>

#include "convert/headers/text/NativeHeaderFooterListMarkers.h"
#include "convert/headers/text/NativeHeaderFooterSpacingReplacements.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/headers/text/NativeHeaderFooterTextBoxReplacements.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/WordFixture.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

using pdf::PdfFooterSegmentKind;
using Zone = NativeHeaderFooterZone;

// A bold run whose text and offset can be recognised again in the segments. The run to use is the
// one WithHorizontalOffset returns, not the one it is called on.
pdf::PdfTextRunPtr Styled(const std::u16string& text, double offset = 0) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = text;
  parameters.bold = true;
  return pdf::PdfTextRun::Create(parameters)->WithHorizontalOffset(offset);
}

// Kind and text of each segment; "#n" for a page number, "*" marking a
// styled segment.
std::vector<std::string> Describe(const pdf::PdfFooterSegmentList& segments) {
  std::vector<std::string> result;
  for (const auto& segment : segments) {
    std::string text;
    // A styled text segment is read from its run, any other from the segment's own text, where an
    // absent text counts as empty.
    const std::u16string value = segment->StyledRun() && segment->Kind() == PdfFooterSegmentKind::Text
                                     ? segment->StyledRun()->Text()
                                     : segment->Text().value_or(u"");
    // Narrowing a UTF-16 unit to char keeps ASCII only, so texts passed through here have to stay
    // within it.
    for (char16_t c : value) text += static_cast<char>(c);
    // The number is the enumerator's value, so the expected lists depend on the order of the enum:
    // {page} gives #1, {pages} #2 and {documentpages} #3.
    if (segment->Kind() != PdfFooterSegmentKind::Text)
      text = "#" + std::to_string(static_cast<int>(segment->Kind()));
    if (segment->StyledRun()) text += "*";
    result.push_back(text);
  }
  return result;
}

TEST(NativeHeaderFooterStyledZones, PlainLinesGiveTextAndPageSegmentsWithoutRichContent) {
  NativeHeaderFooterText text;
  // Known tokens match in any case, as {PAGE} shows, and split the text around them into segments.
  // {sectionpages} is not among them and stays literal text.
  text.Append(Zone::Center, u"Sayfa {PAGE} / {documentpages}");
  // An empty line is not dropped: its line breaks remain as segments of their own.
  text.Append(Zone::Center, u"");
  text.Append(Zone::Center, u"");
  text.Append(Zone::Center, u"{sectionpages}");
  EXPECT_EQ(
      Describe(text.Segments(Zone::Center)),
      (std::vector<std::string>{"Sayfa ", "#1", " / ", "#3", "\r\n", "\r\n\r\n", "\r\n", "{sectionpages}"}));
  EXPECT_FALSE(text.HasRichContent());
  // A zone that got no text gives nothing to call, so a caller has to test the result before
  // invoking it.
  EXPECT_FALSE(text.CreateZone(Zone::Left));
  pdf::PdfFooterSegmentList built;
  pdf::PdfHeaderFooterTextBuilder builder(built);
  // The zone's function replays the stored segments into a builder, in the same order.
  text.CreateZone(Zone::Center)(builder);
  EXPECT_EQ(built, text.Segments(Zone::Center));
}

TEST(NativeHeaderFooterStyledZones, ReplacementsStyleTheirPiecesInOrder) {
  NativeHeaderFooterText text;
  // An entry holds the text to look for, the run that styles it and whether it stands for a page
  // token. Entries are used in order and once each: the first Firma is styled and the second stays
  // plain. An entry whose text does not occur, like "missing", is passed over and does not hold up
  // those after it.
  const NativeHeaderFooterReplacements replacements = {
      {u"Firma", Styled(u"Firma", 12), false},
      {u"missing", Styled(u"missing"), false},
      {u"{page}", Styled(u"{page}"), true},
      {u"{Page}", Styled(u"{Page}"), true},
  };
  text.Append(Zone::Left, u"Firma - {page} {Page} - Firma", std::nullopt, nullptr, nullptr, &replacements);
  EXPECT_TRUE(text.HasRichContent());
  // A capitalised token replacement is styled text, not a page number.
  EXPECT_EQ(Describe(text.Segments(Zone::Left)),
            (std::vector<std::string>{"Firma*", " - ", "#1*", " ", "{Page}*", " - Firma"}));
  const auto& segments = text.Segments(Zone::Left);
  EXPECT_EQ(segments[0]->StyledRun()->HorizontalOffset(), 12);
  // The run of a page number segment carries only the style; the number itself differs from page
  // to page, so the token's text must not remain in it.
  EXPECT_TRUE(segments[2]->StyledRun()->Text().empty());
}

TEST(NativeHeaderFooterStyledZones, IndentsApplyAtLineStartsOnlyAndBaseRunsStyleTheRest) {
  NativeHeaderFooterText text;
  const NativeHeaderFooterReplacements replacements = {{u"b", Styled(u"b", 20), false}};
  // The carriage return starts a new line, so b stands at a line start and keeps its offset of 20.
  text.Append(Zone::Right, u"a\rb", std::nullopt, nullptr, nullptr, &replacements);
  // Here b comes after x on its line, so its offset of 20 becomes 0. The "1. " run goes in front
  // of the line as a segment of its own, and the run with the empty text styles whatever no
  // replacement claims: x, the space and the page number.
  text.Append(Zone::Right, u"x b {pages}", std::nullopt, Styled(u"1. "), Styled(u"", 0), &replacements);
  EXPECT_EQ(Describe(text.Segments(Zone::Right)),
            (std::vector<std::string>{"a\r\n", "b*", "\r\n", "1. *", "x *", "b*", " *", "#2*"}));
  EXPECT_EQ(text.Segments(Zone::Right)[1]->StyledRun()->HorizontalOffset(), 20);
  EXPECT_EQ(text.Segments(Zone::Right)[5]->StyledRun()->HorizontalOffset(), 0);
  // The plain text keeps the marker, writes each line break as CR LF and leaves the page token
  // unresolved.
  EXPECT_EQ(text.ZoneText(Zone::Right), u"a\r\nb\r\n1. x b {pages}");
  // A copy owns its segments.
  NativeHeaderFooterText copy = text;
  copy.Append(Zone::Right, u"more");
  EXPECT_EQ(text.Segments(Zone::Right).size(), 8u);
}

TEST(NativeHeaderFooterListMarkers, SuffixesFillTheGapToTheText) {
  using word::WordListLevelAlignment;
  using word::WordListLevelSuffix;
  // Offsets are in points, Spaces is the length of the expected suffix. In the first case the
  // marker ends at 18 + 8.4 = 26.4 and leaves 9.6 pt to the text at 36; 9.6 / 2.8 = 3.43 is
  // rounded up to 4 spaces. With the text at 20 the marker has already passed it and gets none.
  // The far case leaves 14391.6 pt, which is 5139.9 spaces, so 5140.
  struct Case {
    const char* Name;
    std::optional<WordListLevelSuffix> Suffix;
    std::optional<WordListLevelAlignment> Alignment;
    double MarkerOffset, TextOffset;
    std::size_t Spaces;
  };
  // "1." at 10 pt is 8.4 pt wide; a space 2.8 pt.
  const Case cases[] = {
      {"tab to the text", WordListLevelSuffix::Tab, std::nullopt, 18, 36, 4},
      {"no tab stated", std::nullopt, std::nullopt, 18, 36, 4},
      {"tab already reached", WordListLevelSuffix::Tab, std::nullopt, 18, 20, 0},
      {"space", WordListLevelSuffix::Space, std::nullopt, 18, 36, 1},
      {"nothing", WordListLevelSuffix::Nothing, std::nullopt, 18, 36, 0},
      {"centred space", WordListLevelSuffix::Space, WordListLevelAlignment::Center, 18, 20, 1},
      {"right nothing", WordListLevelSuffix::Nothing, WordListLevelAlignment::Right, 18, 36, 4},
      {"far away", WordListLevelSuffix::Tab, std::nullopt, 0, 14400, 5140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An absent suffix acts as a tab. A right-aligned marker gets its 4 spaces of filling even
    // where the level asks for nothing after it.
    EXPECT_EQ(ResolveNativeHeaderFooterListMarkerSuffix(u"1.", c.Suffix, c.Alignment, 10, c.MarkerOffset,
                                                        c.TextOffset, {}),
              std::u16string(c.Spaces, u' '));
  }
}

// LEVEL is a placeholder for a test's own level properties. It stands after w:lvlText because the
// schema puts w:lvlJc and w:pPr there.
const std::string kNumbering =
    "<w:numbering xmlns:w=\"" + word::fixture::kW +
    "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
    "w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>LEVEL</w:lvl></w:abstractNum><w:num "
    "w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";

std::unique_ptr<word::WordDocument> LoadList(const std::string& level,
                                             const std::string& paragraphProperties) {
  // The replacement works on a copy, so the shared text keeps its placeholder for the next call; 5
  // is the length of LEVEL.
  std::string numbering = kNumbering;
  numbering.replace(numbering.find("LEVEL"), 5, level);
  return word::fixture::LoadBody(
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>" + paragraphProperties +
          "</w:pPr><w:r><w:t>Item</w:t></w:r></w:p>",
      {{"word/numbering.xml", numbering, "numbering", "rIdNumbering"}});
}

TEST(NativeHeaderFooterListMarkers, OffsetsComeFromTheParagraphThenTheLevel) {
  struct Case {
    const char* Name;
    std::string Level, Paragraph;
    double Marker, Text;
  };
  // Indents are in twentieths of a point. The level's left 1440 and hanging 720 give text at 72
  // and the marker at 72 - 36 = 36. The paragraph's own 400 and 600 would put the marker at 20 -
  // 30 = -10, which is held at 0. Without any indents the offsets are 18 and 36.
  const Case cases[] = {
      {"no indents", "", "", 18, 36},
      {"level indents", "<w:pPr><w:ind w:left=\"1440\" w:hanging=\"720\"/></w:pPr>", "", 36, 72},
      {"own indents win", "<w:pPr><w:ind w:left=\"1440\" w:hanging=\"720\"/></w:pPr>",
       "<w:ind w:left=\"400\" w:hanging=\"600\"/>", 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = LoadList(c.Level, c.Paragraph);
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    const auto info = word::WordDocumentTraversal::GetListInfo(paragraph);
    // ASSERT rather than EXPECT, because the info is dereferenced right after.
    ASSERT_TRUE(info);
    const NativeHeaderFooterListOffsets offsets = ResolveNativeHeaderFooterListOffsets(paragraph, *info);
    EXPECT_DOUBLE_EQ(offsets.Marker, c.Marker);
    EXPECT_DOUBLE_EQ(offsets.Text, c.Text);
  }
}

TEST(NativeHeaderFooterListMarkers, ACentredMarkerMovesIntoTheMiddleOfItsColumn) {
  auto document = LoadList("<w:lvlJc w:val=\"center\"/>", "");
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  const auto info = word::WordDocumentTraversal::GetListInfo(paragraph);
  ASSERT_TRUE(info);
  NativeResolvedTextStyle style;
  // Both sizes are set alike, so the widths worked out for 10 pt hold whichever of the two is
  // measured with.
  style.FontSize = 10;
  style.EffectiveFontSize = 10;
  // "1." is 8.4 pt wide: (18 - 8.4) / 2 to the right of 18.
  const pdf::PdfTextRunPtr run =
      CreateNativeHeaderFooterListMarkerTextRun(u"1.", *info, style, nullptr, {18, 36});
  EXPECT_NEAR(run->HorizontalOffset(), 22.8, 1e-9);
  // Only the marker itself is compared; what may follow it in the run to reach the text is left
  // open here.
  EXPECT_EQ(run->Text().substr(0, 2), u"1.");
}

TEST(NativeHeaderFooterSpacingReplacements, OnlyParagraphsThatNeedTheirOwnRunsGetPieces) {
  struct Case {
    const char* Name;
    std::string Runs;
    std::vector<std::u16string> Pieces;  // empty: none at all
  };
  // One run with a width or spacing of its own turns the whole paragraph into pieces, which is why
  // the unstyled " text" is listed too. Small caps split where the case changes, and the
  // lower-case b becomes a capital in a piece of its own. A typed {Page} needs a piece so that it
  // stays text instead of turning into a page number. A hidden run shows nothing and so asks for
  // nothing.
  const Case cases[] = {
      {"plain", "<w:r><w:t>Plain</w:t></w:r>", {}},
      {"wide",
       "<w:r><w:rPr><w:w w:val=\"150\"/></w:rPr><w:t>Wide</w:t></w:r><w:r><w:t xml:space=\"preserve\"> "
       "text</w:t></w:r>",
       {u"Wide", u" text"}},
      {"spaced", "<w:r><w:rPr><w:spacing w:val=\"20\"/></w:rPr><w:t>A</w:t></w:r>", {u"A"}},
      {"small caps", "<w:r><w:rPr><w:smallCaps/></w:rPr><w:t>Ab</w:t></w:r>", {u"A", u"B"}},
      {"typed token", "<w:r><w:t>No {Page}</w:t></w:r>", {u"No {Page}"}},
      {"hidden run", "<w:r><w:rPr><w:vanish/><w:w w:val=\"150\"/></w:rPr><w:t>Gone</w:t></w:r>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = word::fixture::LoadBody("<w:p>" + c.Runs + "</w:p>");
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    const auto replacements = CreateNativeHeaderFooterSpacingReplacements(paragraph, defaults, nullptr);
    // A paragraph that needs no pieces gives an absent result, not an empty list.
    if (c.Pieces.empty()) {
      EXPECT_FALSE(replacements);
      continue;
    }
    ASSERT_TRUE(replacements);
    std::vector<std::u16string> pieces;
    for (const auto& replacement : *replacements) pieces.push_back(replacement.Text);
    EXPECT_EQ(pieces, c.Pieces);
  }
}

TEST(NativeHeaderFooterSpacingReplacements, PageFieldsBecomeTokenPiecesStyledByTheirResult) {
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:rPr><w:spacing w:val=\"40\"/></w:rPr><w:t xml:space=\"preserve\">Sayfa </w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>9</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  const auto replacements =
      CreateNativeHeaderFooterSpacingReplacements(paragraph, GetNativeDocumentDefaults(*document), nullptr);
  ASSERT_TRUE(replacements);
  // The whole field, from begin to end, becomes one piece; its stored 9 does not appear as text.
  ASSERT_EQ(replacements->size(), 2u);
  EXPECT_EQ((*replacements)[0].Text, u"Sayfa ");
  // w:spacing counts twentieths of a point: 40 / 20 = 2.
  EXPECT_EQ((*replacements)[0].Run->CharacterSpacing().ToPoints(), 2);
  EXPECT_EQ((*replacements)[1].Text, u"{page}");
  EXPECT_TRUE((*replacements)[1].IsToken);
  // The bold comes from the run of the stored result, although the result's text is dropped.
  EXPECT_TRUE((*replacements)[1].Run->Bold());
}

// A text box's text meets the line's own text, or another box's, with one
// space between them, never none and never two.
TEST(NativeHeaderFooterTextBoxReplacements, ABoxsTextStandsApartFromTheLinesText) {
  const auto box = [](const std::string& text) {
    return "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox><w:txbxContent><w:p>"
           "<w:r><w:t>" +
           text + "</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  };
  const auto text = [](const std::string& value) {
    return "<w:r><w:t xml:space=\"preserve\">" + value + "</w:t></w:r>";
  };
  struct Case {
    const char* Name;
    std::string Runs;
    std::u16string Text;
  };
  // A space is added only where neither side brings one: "Header text", "BOX" and "after" get two,
  // while "Header " and " after" already have theirs. A box alone gets none at either end.
  const Case cases[] = {
      {"text, a box, text", text("Header text") + box("BOX") + text("after"), u"Header text BOX after"},
      {"spaces already there", text("Header ") + box("BOX") + text(" after"), u"Header BOX after"},
      {"two boxes", box("A") + box("B"), u"A B"},
      {"a box alone", box("BOX"), u"BOX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = word::fixture::LoadBody("<w:p>" + c.Runs + "</w:p>");
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    std::u16string joined;
    // joined is filled by the call with the line's text, boxes included; the returned replacements
    // are not looked at here.
    CreateNativeHeaderFooterTextBoxReplacements(paragraph, {defaults}, joined);
    EXPECT_EQ(joined, c.Text);
  }
}

}  // namespace
}  // namespace marlune::convert
