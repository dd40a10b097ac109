/*
 * Builds small WordprocessingML documents in memory and checks the PDF paragraph style that the
 * converter derives from them: spacing, indents, keeps, line height, font size, justification and
 * contextual spacing. A test loads XML, wraps a node in a WordParagraph, collects the document
 * defaults, and passes both with font metrics to CreateNativeParagraphStyle or to one of the
 * narrower resolvers. Most expected values follow from the units of the markup: twentieths of a
 * point for spacing and indents, half-points for w:sz, 240ths of a line for automatic w:line and
 * hundredths of a line for w:beforeLines. Lengths are compared in EMU, sizes and ratios as
 * doubles. Table-driven tests stream a label into their checks, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../StyleSheetFixture.h"
#include "convert/PdfFixture.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;
using testing::ParagraphStyle;

// EMU in one point. Expected values are written as points times this factor, which keeps
// whole-point lengths exact integers.
constexpr std::int64_t kPoint = core::OfficeLength::kEmuPerPoint;
// Both font sizes are 10 points and 1.15 is the single line height as a multiple of the font size,
// so tests that don't care about fonts get an 11.5 point natural line.
const NativeParagraphFontMetrics kTenPoint{10, 10, 1.15};

// A document of one paragraph with the given properties, styles and section.
struct OneParagraph {
  // The fragments are pasted into the XML as they stand, so they must be well formed. An empty
  // section leaves w:sectPr out altogether, which is how a row gets a document without a grid.
  OneParagraph(const std::string& styles, const std::string& properties, const std::string& section = "")
      : document(LoadWithStyles(styles, "<w:p><w:pPr>" + properties +
                                            "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>" +
                                            (section.empty() ? "" : "<w:sectPr>" + section + "</w:sectPr>"))),
        paragraph(*document, document->BodyRoot().child("w:p")),
        defaults(GetNativeDocumentDefaults(*document)) {}

  // Builds a new style on each call. The conversion runs here and not in the constructor, so a
  // test can build the paragraph outside its try block and catch just the conversion's error.
  std::shared_ptr<pdf::PdfParagraphStyle> Style(const NativeParagraphFontMetrics& metrics = kTenPoint) const {
    return CreateNativeParagraphStyle(paragraph, metrics, defaults);
  }

  // Must stay the first member: members are initialised in declaration order, and both paragraph
  // and defaults are built from *document.
  std::unique_ptr<word::WordDocument> document;
  word::WordParagraph paragraph;
  NativeDocumentDefaults defaults;
};

// In points: 10 point text, 8 points after a paragraph, and a line factor of 259/240, about 1.079.
const std::string kDocDefaults =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
    "</w:docDefaults>";

// Each row gives the sources of spacing before and the value expected to win. A value in lines is
// a multiple of the pitch: 150 is 1.5 lines, so 27 points on an 18 point grid (360 twentieths) but
// 18 points where the 12 point line applies, as it does for a grid of type "default". Autospacing
// adds no length of its own: the style's 80 twentieths still give 4 points, and with no other
// source the result is 0.
TEST(NativeParagraphStyle, SpacingBeforeTakesTheFirstRuleThatGivesAValue) {
  struct Case {
    const char* label;
    std::string styles;
    std::string properties;
    std::string section;
    double before;  // points
  };
  const std::string linesStyle =
      ParagraphStyle("Lines", "", "<w:pPr><w:spacing w:beforeLines=\"100\"/></w:pPr>");
  const Case cases[] = {
      // Spacing in lines counts against the grid pitch, else 12 points, not the font size.
      {"style lines at 10 pt, no grid", linesStyle, "<w:pStyle w:val=\"Lines\"/>", "", 12},
      {"direct lines on a line grid", "", "<w:spacing w:beforeLines=\"150\"/>",
       "<w:docGrid w:type=\"lines\" w:linePitch=\"360\"/>", 27},
      {"direct lines on a default grid", "", "<w:spacing w:beforeLines=\"150\"/>",
       "<w:docGrid w:type=\"default\" w:linePitch=\"360\"/>", 18},
      {"lines beat a direct w:before", linesStyle, "<w:pStyle w:val=\"Lines\"/><w:spacing w:before=\"240\"/>",
       "", 12},
      {"direct w:before", "", "<w:spacing w:before=\"120\"/>", "", 6},
      {"autospacing falls to the style",
       ParagraphStyle("S", "", "<w:pPr><w:spacing w:before=\"80\"/></w:pPr>"),
       "<w:pStyle w:val=\"S\"/><w:spacing w:beforeAutospacing=\"1\"/>", "", 4},
      {"autospacing without any other source", "", "<w:spacing w:beforeAutospacing=\"1\"/>", "", 0},
      {"the style", ParagraphStyle("S", "", "<w:pPr><w:spacing w:before=\"200\"/></w:pPr>"),
       "<w:pStyle w:val=\"S\"/>", "", 10},
      {"nothing anywhere", "", "", "", 0},
  };
  for (const Case& c : cases) {
    const OneParagraph one(c.styles, c.properties, c.section);
    // The cast truncates, which is harmless while the expected values are whole points. A
    // fractional row could land one EMU low.
    EXPECT_EQ(one.Style()->SpacingBefore().Emu(), static_cast<std::int64_t>(c.before * kPoint)) << c.label;
  }
}

// A direct w:after of 0 is a value and not an absence, so it overrides the 8 points of the
// defaults. Without any docDefaults the style still carries an explicit spacing of 0, which is why
// the result can be dereferenced in all three cases.
TEST(NativeParagraphStyle, SpacingAfterFallsBackToTheDocumentDefaultsUndeclaredToo) {
  const OneParagraph declared(kDocDefaults, "");
  EXPECT_EQ(declared.Style()->SpacingAfter()->Emu(), 8 * kPoint);
  const OneParagraph direct(kDocDefaults, "<w:spacing w:after=\"0\"/>");
  EXPECT_EQ(direct.Style()->SpacingAfter()->Emu(), 0);
  const OneParagraph bare("", "");
  EXPECT_EQ(bare.Style()->SpacingAfter()->Emu(), 0);
}

// -20 is minus one point. The exact message tells the two sides apart, since both raise the same
// ArgumentError. An exception of another type would pass the catch and be reported by the test
// framework as a failure.
TEST(NativeParagraphStyle, NegativeDirectSpacingIsRefused) {
  const OneParagraph before("", "<w:spacing w:before=\"-20\"/>");
  try {
    before.Style();
    ADD_FAILURE() << "a negative spacing before was accepted";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Paragraph spacing before must be a non-negative finite value.");
  }
  const OneParagraph after("", "<w:spacing w:after=\"-20\"/>");
  try {
    after.Style();
    ADD_FAILURE() << "a negative spacing after was accepted";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Paragraph spacing after must be a non-negative finite value.");
  }
}

// Properties merge one by one between paragraph and style: the direct w:keepNext of 0 switches off
// the style's, while keepLines and the indents, which the paragraph doesn't mention, still come
// from the style. 360, 720 and 240 twentieths are 18, 36 and 12 points.
TEST(NativeParagraphStyle, IndentsKeepsAndWidows) {
  const std::string styles = ParagraphStyle("S", "",
                                            "<w:pPr><w:keepNext/><w:keepLines/><w:ind w:left=\"360\" "
                                            "w:right=\"720\" w:firstLine=\"240\"/></w:pPr>");
  const OneParagraph styled(styles, "<w:pStyle w:val=\"S\"/><w:keepNext w:val=\"0\"/>");
  const auto style = styled.Style();
  EXPECT_EQ(style->LeftIndent().Emu(), 18 * kPoint);
  EXPECT_EQ(style->RightIndent().Emu(), 36 * kPoint);
  EXPECT_EQ(style->FirstLineIndent().Emu(), 12 * kPoint);
  EXPECT_FALSE(style->KeepWithNext());
  EXPECT_TRUE(style->KeepTogether());
  EXPECT_TRUE(style->WidowControl());  // no w:widowControl anywhere: the document defaults decide

  // w:hanging wins over a w:firstLine on the same element and becomes a negative first-line
  // indent, here -18 points instead of +36. The direct left indent of 0 replaces the style's 18
  // points.
  const OneParagraph hanging(
      styles,
      "<w:pStyle w:val=\"S\"/><w:ind w:left=\"0\" w:hanging=\"360\" w:firstLine=\"720\"/>"
      "<w:widowControl w:val=\"0\"/>");
  EXPECT_EQ(hanging.Style()->LeftIndent().Emu(), 0);
  EXPECT_EQ(hanging.Style()->FirstLineIndent().Emu(), -18 * kPoint);
  EXPECT_FALSE(hanging.Style()->WidowControl());
}

// Checks line spacing in two forms: LineHeight, a factor of the font size, and the advance in
// points that the PDF rule gives at that size. Automatic 360 is 1.5 lines, so 1.5 * 1.220703125 =
// 1.8310546875. Exact 240 is 12 points, a factor of 1.2 at 10 points. "At least" 200 asks for 10
// points, less than the natural 12 * 1.15 = 13.8, so the natural height stays.
TEST(NativeParagraphStyle, LineSpacingAndFontSize) {
  struct Case {
    const char* label;
    std::string styles;
    std::string properties;
    NativeParagraphFontMetrics metrics;
    double lineHeight;
    double advance;  // of the PDF rule at the effective size
  };
  const Case cases[] = {
      {"auto 360 in Calibri",
       "",
       "<w:spacing w:line=\"360\"/>",
       {11, 11, 1.220703125},
       1.8310546875,
       11 * 1.8310546875},
      {"exact 240", "", "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>", {10, 10, 1.15}, 1.2, 12},
      {"at least 200 at 12 pt",
       "",
       "<w:spacing w:line=\"200\" w:lineRule=\"atLeast\"/>",
       {12, 12, 1.15},
       1.15,
       13.8},
      {"style over document defaults",
       kDocDefaults + ParagraphStyle("S", "", "<w:pPr><w:spacing w:line=\"480\"/></w:pPr>"),
       "<w:pStyle w:val=\"S\"/>",
       {10, 10, 1.15},
       2.3,
       23},
      {"document defaults", kDocDefaults, "", {10, 10, 1.15}, 259 / 240.0 * 1.15, 10 * 259 / 240.0 * 1.15},
      {"exact without a size falls back to the defaults' factor",
       "",
       "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>",
       {0, 10, 1.15},
       1.15,
       12},
  };
  for (const Case& c : cases) {
    const OneParagraph one(c.styles, c.properties);
    const auto style = one.Style(c.metrics);
    EXPECT_NEAR(*style->LineHeight(), c.lineHeight, 1e-12) << c.label;
    EXPECT_NEAR(
        style->LineSpacing()->GetAdvance(c.metrics.EffectiveFontSize > 0 ? c.metrics.EffectiveFontSize : 10),
        c.advance, 1e-9)
        << c.label;
    EXPECT_EQ(style->FontSize()->Emu(), static_cast<std::int64_t>(c.metrics.LayoutFontSize * kPoint))
        << c.label;
  }
}

// A pitch of 360 twentieths is 18 points. An empty optional means that the paragraph doesn't snap
// to the grid: because it opts out with w:snapToGrid, or, as in the second document, because it
// sits in a table cell although its section has the same grid.
TEST(NativeParagraphStyle, GridPitchAndParagraphFontSize) {
  const std::string grid = "<w:docGrid w:type=\"lines\" w:linePitch=\"360\"/>";
  const OneParagraph body("", "<w:spacing w:line=\"240\"/>", grid);
  EXPECT_EQ(ResolveNativeParagraphLineSpacing(body.paragraph, body.defaults, {}).GridPitch, 18.0);
  const OneParagraph unsnapped("", "<w:snapToGrid w:val=\"0\"/>", grid);
  EXPECT_EQ(ResolveNativeLineGridPitch(unsnapped.paragraph, unsnapped.defaults, {}), std::nullopt);

  auto document = word::fixture::LoadBody("<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sectPr>" + grid +
                                          "</w:sectPr>");
  const word::WordParagraph cell(
      *document, document->BodyRoot().child("w:tbl").child("w:tr").child("w:tc").child("w:p"));
  EXPECT_EQ(ResolveNativeLineGridPitch(cell, {}, {}), std::nullopt);

  // The paragraph object's own run properties give the size first.
  auto sized =
      word::fixture::LoadBody("<w:p><w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr><w:t>x</w:t></w:r></w:p>");
  const pugi::xml_node p = sized->BodyRoot().child("w:p");
  EXPECT_EQ(ResolveNativeParagraphFontSize(word::WordParagraph::ForRun(*sized, p, p.child("w:r")), {}, {}),
            14.0);
  // The style's size stands before the document defaults: 9 wins over the defaults' 10 points, and
  // with empty style defaults the 10 comes through.
  NativeParagraphStyleDefaults styled;
  styled.FontSize = 9;
  const OneParagraph plain(kDocDefaults, "");
  EXPECT_EQ(ResolveNativeParagraphFontSize(plain.paragraph, plain.defaults, styled), 9.0);
  EXPECT_EQ(ResolveNativeParagraphFontSize(plain.paragraph, plain.defaults, {}), 10.0);
}

// Candidates are tried in turn: the metric-bearing runs, the paragraph mark and its style, then
// the document's default family, with 1.15 when none gives a ratio. Among several runs the largest
// ratio wins, so Carlito, which shares Calibri's metrics, beats Arial in the second row.
TEST(NativeParagraphStyle, SingleLineHeightOfTheRunsFonts) {
  // Equals 2500/2048, which a double holds exactly, so the ratios can be compared with EXPECT_EQ.
  constexpr double kCalibri = 1.220703125;
  const std::string arialStyle = ParagraphStyle("Arial", "", "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>");
  const std::string calibriDefault =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts "
      "w:ascii=\"Calibri\"/></w:rPr></w:rPrDefault></w:docDefaults>";
  // Four paragraphs, picked by index in the rows: 0 has an Arial and a Carlito run, 1 has no runs
  // but a font on its mark, 2 gets its family from a style, and 3 is empty.
  const std::string body =
      "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr><w:t>a</w:t></w:r>"
      "<w:r><w:rPr><w:rFonts w:eastAsia=\"Carlito\"/></w:rPr><w:t>b</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Calibri Light\"/></w:rPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Arial\"/></w:pPr></w:p><w:p/>";
  struct Case {
    const char* label;
    bool calibriDefault;
    // Index into the four body paragraphs, 0 to 3. The vector access below is unchecked, so a new
    // row must stay in that range.
    int paragraph;
    // At most 2, the number of runs in the first paragraph; a larger count would walk past the
    // last sibling and wrap an empty node.
    int runs;  // how many of the first paragraph's runs are metric-bearing
    bool defaultRegistered;
    double ratio;
  };
  const Case cases[] = {
      {"an Arial run", false, 0, 1, false, 1.15},
      {"the largest over the runs", false, 0, 2, false, kCalibri},
      {"the paragraph mark's fonts", false, 1, 0, false, kCalibri},
      {"the style's family", false, 2, 0, false, 1.15},
      {"nothing at all", false, 3, 0, false, 1.15},
      // Without a font map Arial gives no ratio, so a later candidate decides.
      {"an Arial run over a Calibri default", true, 0, 1, false, kCalibri},
      {"the document default family", true, 3, 0, false, kCalibri},
      {"a registered default family no longer counts", true, 3, 0, true, 1.15},
  };
  for (const Case& c : cases) {
    auto document = LoadWithStyles((c.calibriDefault ? calibriDefault : "") + arialStyle, body);
    std::vector<pugi::xml_node> paragraphs;
    for (pugi::xml_node node : core::ooxml::ElementChildren(document->BodyRoot(), core::ooxml::names::w::p)) {
      paragraphs.push_back(node);
    }
    const pugi::xml_node node = paragraphs[static_cast<std::size_t>(c.paragraph)];
    std::vector<word::WordParagraph> runs;
    pugi::xml_node run = paragraphs[0].child("w:r");
    for (int i = 0; i < c.runs; ++i, run = run.next_sibling("w:r")) {
      runs.push_back(word::WordParagraph::ForRun(*document, paragraphs[0], run));
    }
    // The map is handed over just in rows that register the default font, and the others pass
    // null. Both situations matter: with the default family registered, the Calibri default is
    // passed over and the result is 1.15.
    NativeFontMap fontMap;
    fontMap.DefaultFontRegistered = c.defaultRegistered;
    const word::WordParagraph paragraph(*document, node);
    EXPECT_EQ(ResolveNativeParagraphSingleLineHeight(
                  paragraph, runs, c.defaultRegistered ? &fontMap : nullptr,
                  GetNativeDocumentDefaults(*document), GetNativeParagraphStyleDefaults(paragraph)),
              c.ratio)
        << c.label;
  }
}

// Three flags and a mode describe justification. "both" turns on Word's spacing and also stretches
// lines that end in a soft break, unless the document sets w:doNotExpandShiftReturn. "distribute"
// ignores that setting and stretches the last line too.
TEST(NativeParagraphStyle, WordJustificationBodyTextAndLayoutRules) {
  struct Case {
    const char* label;
    std::string justification;
    int mode;
    std::string compatibility;
    bool wordSpacing;
    bool softBreakLines;
    bool lastLine;
    pdf::PdfJustificationMode justificationMode;
  };
  using Mode = pdf::PdfJustificationMode;
  const Case cases[] = {
      {"left", "left", 15, "", false, false, false, Mode::InterWord},
      {"both", "both", 15, "", true, true, false, Mode::InterWord},
      {"both without expanded soft breaks", "both", 15, "<w:doNotExpandShiftReturn/>", true, false, false,
       Mode::InterWord},
      {"distribute, whatever the soft-break setting", "distribute", 14, "<w:doNotExpandShiftReturn/>", true,
       true, true, Mode::Distribute},
      {"thaiDistribute leaves the flags alone", "thaiDistribute", 15, "", false, false, false,
       Mode::InterWord},
  };
  for (const Case& c : cases) {
    auto document = testing::LoadLetter(testing::Para("x", "<w:jc w:val=\"" + c.justification + "\"/>"),
                                        testing::kLetterSection, c.mode, "", c.compatibility);
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    const auto style = CreateNativeParagraphStyle(paragraph, kTenPoint, defaults);
    EXPECT_EQ(style->UseWordJustificationSpacing(), c.wordSpacing) << c.label;
    EXPECT_EQ(style->JustifyLinesEndingInLineBreak(), c.softBreakLines) << c.label;
    EXPECT_EQ(style->JustifyLastLine(), c.lastLine) << c.label;
    EXPECT_EQ(style->JustificationMode(), c.justificationMode) << c.label;
    // The layout generation depends on the compatibility mode: 15 gives Modern and 14 gives
    // Legacy. Only the "distribute" row uses 14.
    EXPECT_EQ(style->LayoutGeneration(),
              c.mode > 14 ? pdf::PdfLayoutGeneration::Modern : pdf::PdfLayoutGeneration::Legacy)
        << c.label;
    EXPECT_TRUE(style->BodyText()) << c.label;
    const pdf::PdfRunningContentContext page;
    // Set after the checks above, because a style built with a running content context is no
    // longer body text. The defaults keep a plain pointer to page, so they must not be used once
    // this iteration ends.
    defaults.RunningContentContext = &page;
    EXPECT_FALSE(CreateNativeParagraphStyle(paragraph, kTenPoint, defaults)->BodyText()) << c.label;
  }
}

// A note's paragraphs stand outside the body: the defaults name the section
// whose notes they are.
TEST(NativeParagraphStyle, NoteContentTakesItsSectionsGridAndCountsSeparators) {
  // The mark is 20 points (w:sz 40) while the separator run has no size of its own, so the
  // resulting size shows whether the separator was counted.
  const std::string note =
      "<w:footnote w:id=\"1\"><w:p><w:pPr><w:spacing w:beforeLines=\"150\"/><w:rPr><w:sz w:val=\"40\"/>"
      "</w:rPr></w:pPr><w:r><w:separator/></w:r></w:p></w:footnote>";
  auto document = word::fixture::LoadBody(
      "<w:p/><w:sectPr><w:docGrid w:type=\"lines\" w:linePitch=\"360\"/></w:sectPr>",
      {{"word/footnotes.xml", word::fixture::Story("footnotes", note), "footnotes", "rIdFootnotes"}});
  const word::WordSection* section =
      word::WordParagraph::FindBodySection(*document, document->BodyRoot().child("w:p"));
  // Has to stop the test: a null section is also how the defaults say "not in a note", so the
  // second half would silently repeat the first.
  ASSERT_NE(section, nullptr);
  const pugi::xml_node element =
      word::WordNoteResolver::FindFootnote(document->Package().MainDocumentPart(), 1).child("w:p");
  ASSERT_TRUE(element);
  const word::WordParagraph paragraph(*document, element);
  const std::vector<word::WordParagraph> runs = {
      word::WordParagraph::ForRun(*document, element, element.child("w:r"))};
  NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // Captures defaults by reference and builds a new run style cache on each call, so the second
  // call sees the note section set in between and no styles cached before it.
  const auto metrics = [&] {
    NativeRunStyleCache styles(paragraph, defaults, nullptr);
    return ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, nullptr, styles);
  };
  EXPECT_EQ(metrics().LayoutFontSize, 20) << "outside notes a separator bears no metrics: the mark's size";
  EXPECT_EQ(CreateNativeParagraphStyle(paragraph, kTenPoint, defaults)->SpacingBefore().Emu(), 18 * kPoint);
  // From here the same paragraph counts as note content. The separator run now bears metrics, so
  // the size changes from the mark's 20 points to the document default, and 1.5 lines are measured
  // against the 18 point grid instead of 12 points: 27 instead of 18.
  defaults.NoteContentSection = section;
  EXPECT_EQ(metrics().LayoutFontSize, defaults.FontSize);
  EXPECT_EQ(CreateNativeParagraphStyle(paragraph, kTenPoint, defaults)->SpacingBefore().Emu(), 27 * kPoint)
      << "1.5 lines of the section's 18 pt grid";
}

// The largest visible run decides both sizes; a paragraph whose runs are
// all hidden takes its mark's size for the layout.
TEST(NativeParagraphStyle, TheParagraphsFontSizesComeFromItsVisibleRuns) {
  // The hidden runs are 30 points, larger than anything visible, so counting one by mistake would
  // show. Expected are 20 points from the larger visible run (w:sz 40) and, in the second
  // paragraph, 18 from the mark (w:sz 36).
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:rPr><w:sz w:val=\"20\"/></w:rPr><w:t>a</w:t></w:r>"
      "<w:r><w:rPr><w:sz w:val=\"40\"/></w:rPr><w:t>b</w:t></w:r>"
      "<w:r><w:rPr><w:vanish/><w:sz w:val=\"60\"/></w:rPr><w:t>c</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:rPr><w:sz w:val=\"36\"/></w:rPr></w:pPr>"
      "<w:r><w:rPr><w:vanish/><w:sz w:val=\"60\"/></w:rPr><w:t>c</w:t></w:r></w:p>");
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  const pugi::xml_node first = document->BodyRoot().child("w:p");
  const word::WordParagraph visible(*document, first);
  EXPECT_EQ(ResolveNativeParagraphEffectiveFontSize(visible, defaults, nullptr), 20);
  EXPECT_EQ(ResolveNativeParagraphLayoutFontSize(visible, defaults, nullptr), 20);
  const word::WordParagraph hidden(*document, first.next_sibling("w:p"));
  EXPECT_EQ(ResolveNativeParagraphLayoutFontSize(hidden, defaults, nullptr), 18);
}

// The flag picks the side named in the message: true for spacing before, false for spacing after.
// The length is in points. Both a finite value that is too large and infinity raise
// InvalidDataError, unlike negative spacing in the markup, which raises ArgumentError.
TEST(NativeParagraphStyle, SpacingLengthRange) {
  EXPECT_EQ(NativeSpacingLength(true, 12).Emu(), 12 * kPoint);
  try {
    NativeSpacingLength(true, 1e300);
    ADD_FAILURE();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Initial paragraph spacing exceeds the supported PDF layout range.");
  }
  try {
    NativeSpacingLength(false, std::numeric_limits<double>::infinity());
    ADD_FAILURE();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Paragraph spacing after exceeds the supported PDF layout range.");
  }
}

TEST(NativeParagraphStyle, ContextualSpacingBetweenParagraphsOfOneStyle) {
  // Paragraphs 0 to 2 have the default style Normal without naming it, 3 and 4 have Other. All but
  // paragraph 1 ask for contextual spacing, and 4 also starts a new page.
  auto document = LoadWithStyles(
      ParagraphStyle("Normal", "", "", " w:default=\"1\"") + ParagraphStyle("Other", "", ""),
      "<w:p><w:pPr><w:contextualSpacing/></w:pPr></w:p>"
      "<w:p/>"
      "<w:p><w:pPr><w:contextualSpacing/></w:pPr></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Other\"/><w:contextualSpacing/></w:pPr></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Other\"/><w:contextualSpacing/><w:pageBreakBefore/></w:pPr></w:p>");
  // Filled completely before any element's address is taken, since growth of the vector would
  // invalidate the pointers passed as the next paragraph.
  std::vector<word::WordParagraph> paragraphs;
  for (pugi::xml_node p : core::ooxml::ElementChildren(document->BodyRoot(), core::ooxml::names::w::p)) {
    paragraphs.emplace_back(*document, p);
  }
  // A paragraph without w:pStyle is identified by the default style's id, so it matches its
  // neighbours of the same style.
  EXPECT_EQ(GetNativeParagraphStyleIdentity(paragraphs[0]), "Normal");
  // Each paragraph decides for its own side alone: paragraph 0 drops its space after even though
  // paragraph 1 doesn't ask for contextual spacing, and paragraph 2 likewise drops its space
  // before.
  EXPECT_TRUE(ShouldSuppressNativeContextualSpacingAfter(paragraphs[0], &paragraphs[1]));
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingBefore(paragraphs[1]));  // it does not use it itself
  EXPECT_TRUE(ShouldSuppressNativeContextualSpacingBefore(paragraphs[2]));
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingAfter(paragraphs[2], &paragraphs[3]));  // another style
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingBefore(paragraphs[3]));
  EXPECT_FALSE(
      ShouldSuppressNativeContextualSpacingAfter(paragraphs[3], &paragraphs[4]));  // page break before
  // Same style as its predecessor and contextual spacing set, but the page break before it
  // separates the two, so its space before stays.
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingBefore(paragraphs[4]));
  // Null stands for "no next paragraph", and the space after is then kept.
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingAfter(paragraphs[4], nullptr));
  EXPECT_FALSE(ShouldSuppressNativeContextualSpacingBefore(paragraphs[0]));  // nothing before it
}

}  // namespace
}  // namespace marlune::convert
