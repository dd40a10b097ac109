/*
 * Paints text elements into a test scene and compares the PDF operators that come out with literal
 * coordinates, colours and error messages. The tests share one frame, built by a small settings
 * helper, and feed it to the scene or straight to the rich text drawing function; helpers then
 * pull text positions out of the content. Expected numbers therefore depend on that frame and on
 * the page origin 72, 720, so changing either shifts nearly all the literals. Some tests prepare
 * kerned glyphs first and attach them to an element before painting. Two save a whole document and
 * read it back through external tools. Tests that need an installed font family skip when it is
 * not found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../../tables/flow/TableFlowTestSupport.h"
#include "../DrawingSceneFixture.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/text/Utf.h"
#include "core/text/layout/rich/OfficeRichTextSegment.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/drawingtext/DrawingRichText.h"
#include "pdf/layout/graphics/drawingtext/DrawingText.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/model/canvas/DrawingBlock.h"

namespace marlune::pdf {
namespace drawing_text_test {
namespace {

using core::OfficeColor;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingTextSettings;
using flowtest::Check;
using flowtest::CheckedPdf;
using flowtest::PageOptions;
using flowtest::Save;
using flowtest::Word;

using scenetest::Scene;

// The frame most expected values derive from. With the drawing's top left at 72, 720 on the page,
// its left edge is 72 + 10 = 82, its right edge 82 + 150 = 232, its top 720 - 20 = 700 and its
// bottom 700 - 60 = 640. The font is 10 points in style 0, so changing any number here means
// recomputing the literals below.
OfficeDrawingTextSettings Text(std::u16string text, std::u16string family = u"Helvetica") {
  OfficeDrawingTextSettings settings;
  settings.Text = std::move(text);
  settings.X = 10;
  settings.Y = 20;
  settings.Width = 150;
  settings.Height = 60;
  settings.Font = core::fonts::OfficeFontInfo{std::move(family), 10, 0, {}};
  return settings;
}

// Paints one text and returns the refusal message, or a fixed marker when painting succeeds, so a
// caller can compare either outcome as a string. Only NotSupportedError is caught; another
// exception leaves the helper and fails the test.
std::string Failure(Scene& scene, const OfficeDrawingTextSettings& settings) {
  OfficeDrawing drawing(200, 100);
  drawing.AddText(settings);
  // The length is taken before painting because the scene may already hold content; a refusal must
  // leave exactly this length, with no half-written element behind.
  const std::size_t start = scene.context.content.size();
  try {
    scene.Paint(drawing);
  } catch (const core::NotSupportedError& error) {
    EXPECT_EQ(scene.context.content.size(), start) << "nothing of the element is written";
    return error.what();
  }
  return "(painted)";
}

// The text matrices of the content, in order.
std::vector<std::string> Origins(const std::string& content) {
  std::vector<std::string> origins;
  // In this grammar [^] matches any character, line breaks included, and the lazy repeat stops at
  // the first unscaled matrix after BT. A text object that moves several times thus yields one
  // origin. The iterator keeps a pointer to the expression, so it has to be a named object that
  // outlives the loop.
  const std::regex matrix(R"x(BT\n[^]*?1 0 0 1 ([-\d.]+ [-\d.]+) Tm)x");
  for (auto it = std::sregex_iterator(content.begin(), content.end(), matrix); it != std::sregex_iterator();
       ++it)
    origins.push_back((*it)[1]);
  return origins;
}

// CR LF and a lone CR each count as a single break, giving three lines. The first baseline is 700
// - 10 = 690 and the following ones step down by 1.2 x 10 = 12, to 678 and 666.
TEST(DrawingText, LinesAreSetOneBelowTheOtherAtTheFrameTop) {
  Scene scene;
  OfficeDrawing drawing(200, 100);
  drawing.AddText(Text(u"A\r\nB\rC"));
  const std::string content = scene.Paint(drawing);
  EXPECT_EQ(Origins(content), (std::vector<std::string>{"82 690", "82 678", "82 666"}))
      << "one font size below the top, then 1.2 x the size per line";
  EXPECT_NE(content.find("82 640 150 60 re W n\n"), std::string::npos) << "clipped to the frame";
  EXPECT_NE(content.find("0 0 0 rg\n"), std::string::npos) << "opaque black without a colour";
  EXPECT_NE(content.find("<41> Tj"), std::string::npos);

  auto spaced = Text(u"A\n\nB");
  // An explicit line height replaces the 12-point step: the baselines would be 690, 675 and 660,
  // and the empty middle line uses up 675 without writing a text object. Each x is 232 - 6.67 =
  // 225.33.
  spaced.LineHeight = 15;
  spaced.Alignment = core::text::OfficeTextAlignment::Right;
  OfficeDrawing right(200, 100);
  right.AddText(spaced);
  // "A" and "B" are 6.67 points wide in Helvetica 10: right-aligned at 232.
  EXPECT_EQ(Origins(scene.Paint(right)), (std::vector<std::string>{"225.33 690", "225.33 660"}))
      << "the empty line keeps its place";

  auto unclipped = Text(u"A");
  unclipped.Y = 0;
  OfficeDrawing open(200, 100);
  open.AddText(unclipped);
  // Clipping is switched off on the element itself after it was added. The cast holds because the
  // text just added is the last element of the drawing.
  static_cast<core::drawing::OfficeDrawingText&>(*open.Elements().back()).ClipToFrame = false;
  EXPECT_EQ(scene.Paint(open).find(" re W n"), std::string::npos);
}

// The factor is 50 / 22.78 = 2.194908. Keeping the left edge 82 in place needs a shift of 82 x (1
// - 2.194908) = -97.98. The clip is written inside the scaled space, so its width is divided by
// the factor, 150 / 2.194908 = 68.34, and still covers 150 points on the page.
TEST(DrawingText, AnAdvanceWidthScalesTheLineAboutItsLeftEdge) {
  Scene scene;
  auto wide = Text(u"Wide");
  wide.TextAdvanceWidth = 50;  // the writer sets "Wide" 22.78 points wide
  OfficeDrawing drawing(200, 100);
  drawing.AddText(wide);
  const std::string content = scene.Paint(drawing);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // check: the scaling has to come before the clip for the reduced clip width to be right.
  EXPECT_EQ(content.rfind("q\n2.194908 0 0 1 -97.982441 0 cm\nq\n82 640 68.34 60 re W n\n", 0), 0u)
      << content << "\nthe clip seen through the scaling";

  // With two lines the same advance width is ignored and no scaling matrix is written.
  wide.Text = u"Wide\nWider";
  OfficeDrawing twoLines(200, 100);
  twoLines.AddText(wide);
  EXPECT_EQ(scene.Paint(twoLines).find(" cm\n"), std::string::npos) << "the advance is that of one line";
}

// Covers opacity, decoration colour and rotation. The fill alpha of 128 becomes an opacity of 128
// / 255, about 0.502, held in a graphics state of the page, while the opaque underline only sets a
// stroke colour.
TEST(DrawingText, TranslucentTurnedAndDecoratedText) {
  Scene scene;
  auto faded = Text(u"Faded");
  faded.Color = OfficeColor(255, 0, 0, 128);
  faded.UnderlineStyle = core::text::OfficeTextDecorationStyle::Single;
  faded.DecorationColor = OfficeColor(0, 0, 255);
  OfficeDrawing drawing(200, 100);
  drawing.AddText(faded);
  const std::string content = scene.Paint(drawing);
  EXPECT_NE(content.find("/GS1 gs"), std::string::npos) << content;
  const auto& states = scene.context.currentPage->GraphicsStates.Entries();
  ASSERT_EQ(states.size(), 1u) << "the opaque decoration needs no state";
  EXPECT_NEAR(states[0].FillOpacity, 128 / 255.0, 1e-9);
  EXPECT_NE(content.find("0 0 1 RG"), std::string::npos) << "underlined in the decoration colour";

  auto turned = Text(u"Turned");
  // The matrix maps x, y to y - 513, 827 - x. The frame's centre stays where it is: 670 - 513 =
  // 157 and 827 - 157 = 670. A point to the right of the centre moves below it, so a positive
  // angle turns clockwise on the page.
  turned.RotationDegrees = 90;
  OfficeDrawing rotated(200, 100);
  rotated.AddText(turned);
  // Turned about the frame's centre (157, 670 on the page).
  EXPECT_EQ(scene.Paint(rotated).rfind("q\n0 -1 1 0 -513 827 cm\n", 0), 0u);
}

// Paints a single text in a fresh drawing of the usual size, for tests that only need the
// resulting content. Unlike the refusal helper it catches nothing.
std::string PaintOne(Scene& scene, const OfficeDrawingTextSettings& settings) {
  OfficeDrawing drawing(200, 100);
  drawing.AddText(settings);
  return scene.Paint(drawing);
}

// Vertical alignment, wrapping and stacking lead to a different baseline from plain text: it lies
// 9.4 below the top of the 12-point line instead of 10. A first line at the frame top therefore
// sits at 700 - 9.4 = 690.6, not 690.
TEST(DrawingText, TextLaidOutInItsFrameIsSetByTheRichTextLayout) {
  Scene scene;
  // Centred vertically, the 12-point line reaches from 676 down to 664 around the middle 670, and
  // its baseline is 676 - 9.4 = 666.6. The horizontal start 142.275 is the frame's centre 157 less
  // half of 29.45.
  auto middle = Text(u"Middle");
  middle.VerticalAlignment = core::text::OfficeTextVerticalAlignment::Middle;
  middle.Alignment = core::text::OfficeTextAlignment::Center;
  // "Middle" is 33.45 points wide: centred in the frame from 82 to 232, its
  // 12-point line in the middle of the frame from 640 to 700.
  EXPECT_EQ(Origins(PaintOne(scene, middle)), (std::vector<std::string>{"142.275 666.6"}));

  auto wrapped = Text(u"one two three four five six seven eight nine ten eleven twelve");
  wrapped.Wrap = true;
  wrapped.Alignment = core::text::OfficeTextAlignment::Justify;
  const std::string justified = PaintOne(scene, wrapped);
  const std::vector<std::string> origins = Origins(justified);
  // Justified words need their own positions, so the first line gives seven text objects. The five
  // words left over form the last line, which is not spread and is written as one object, making
  // eight. The count has to hold before the first and last origins are read.
  ASSERT_EQ(origins.size(), 8u) << "seven words set one by one, the last line whole\n" << justified;
  EXPECT_EQ(origins.front(), "82 690.6");
  EXPECT_EQ(origins.back(), "82 678.6");

  auto stacked = Text(u"ab\r\nc");
  stacked.Stacked = true;
  // The line break in the text and the breaks added between characters do not add up: "ab", CR LF,
  // "c" becomes the three lines a, b and c, with no empty line between b and c.
  EXPECT_EQ(Origins(PaintOne(scene, stacked)), (std::vector<std::string>{"82 690.6", "82 678.6", "82 666.6"}))
      << "one character per line, the line break kept once";
}

// A tab's drawn leader is filled inside the text area before the text
// after it; a segment's kerning choice reaches its run.
TEST(DrawingText, RichTextPaintsTabLeadersInItsClip) {
  using namespace core::text;
  Scene scene;
  core::drawing::OfficeDrawingRichTextSettings settings;
  settings.X = 10;
  settings.Y = 20;
  settings.Width = 150;
  settings.Height = 60;
  core::drawing::OfficeDrawingRichText text(std::move(settings));
  // The leader is a drawn line rather than repeated characters, so it shows up in the content as a
  // filled path and can be told apart from the text around it.
  const OfficeTextTabLineLeader dotted(OfficeTextTabLineLeaderStyle::Dotted, false, 12700, 0.1, std::nullopt);
  const OfficeTextTabStops stops(
      {OfficeTextTabStop{52, OfficeTextTabAlignment::Left, u"."}.WithLineLeader(dotted)}, 36, 0);
  text.WithParagraphs(
      {OfficeRichTextParagraph({{u"a\tb", 10, OfficeColor(0, 0, 0)}}, OfficeTextAlignment::Left)
           .WithTabStops(stops)});
  // This path bypasses the scene's own painting and calls the drawing function directly, so the
  // test supplies the metrics state and the page position 72, 720 itself.
  DrawingTextMetricsState state(scene.context);
  const std::size_t start = scene.context.content.size();
  DrawDrawingRichTextAt(scene.context, text, std::nullopt, state, 72, 720);
  const std::string content = scene.context.content.substr(start);
  // The clip takes in the ink Helvetica's box may put left of the text.
  const std::size_t clip = content.find("q\n80.34 640 151.66 60 re W n\nq\n");
  // Searching from the clip onwards skips any earlier fill. If the clip was not found, its
  // position is npos and this search fails as well, so the assertions below report it before any
  // positions are compared. The clip starts 1.66 left of 82, at 80.34, and is 1.66 wider, which
  // leaves its right edge at 232.
  const std::size_t fill = content.find(" h f", clip);
  const std::size_t b = content.find("<62> Tj");
  ASSERT_NE(clip, std::string::npos) << content;
  ASSERT_NE(fill, std::string::npos) << content;
  ASSERT_NE(b, std::string::npos) << content;
  EXPECT_LT(content.find("<61> Tj"), clip) << "the text before the tab comes first";
  EXPECT_LT(fill, b);
}

// "AV" in the installed family as the scene's drawing-text canvas prepares
// it: the canvas prepares the glyphs of text it kerns.
core::text::OfficePreparedTextShaping::Prepared PrepareKernedPair(
    Scene& scene, const std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>& family, double size) {
  // Registering the family under its own name lets the run below ask for it by that name. The
  // registration stays in the scene's options, so a later paint of the same scene finds the same
  // family.
  scene.context.currentOptions->RegisterNamedFontFamily(family);
  DrawingTextMetricsState state(scene.context);
  core::text::OfficeRichTextRun kerned(u"", size, OfficeColor(0, 0, 0), false, false, false,
                                       core::text::Utf8ToUtf16(family->Name()));
  // A threshold of 1 lies below the sizes 10 and 12 used by the callers, so pair kerning applies
  // to the run. Callers assert the result before using it, since the returned value can be empty.
  kerned.SetAutomaticPairKerningThreshold(1);
  return state.Metrics().Measurement().Prepare(u"AV", core::text::OfficeRichTextSegment(u"", 0, kerned));
}

// Glyphs the layout shaped for a segment are written as shaped, and only
// for the very text they were shaped for.
TEST(DrawingText, PreparedGlyphsAreWrittenForTheirOwnTextOnly) {
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!installed) GTEST_SKIP() << "Liberation Sans is not installed";
  Scene scene;
  const auto prepared = PrepareKernedPair(scene, installed, 12);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->FamilyName(), u"Liberation Sans");
  // Builds runs that differ from the prepared one only in text or family, at the size of 12 the
  // glyphs were prepared for. That way a refusal can only come from the one thing changed.
  const auto run = [](std::u16string text, std::u16string family = u"Liberation Sans") {
    PdfTextRun::Parameters parameters;
    parameters.text = std::move(text);
    parameters.fontSize = core::OfficeLength::FromPoints(12);
    parameters.fontFamily = std::move(family);
    return PdfTextRun::Create(parameters);
  };
  DrawingPositionedLine line;
  line.BoxLeft = 72;
  line.BoxBottom = 600;
  line.BoxWidth = 100;
  line.BoxHeight = 100;
  line.Baseline = 650;
  line.LineLeft = 72;
  // The target width is the prepared glyphs' own width at 12 points, so there is nothing to
  // stretch. Any other width here could bring in a scaling matrix and break the check for its
  // absence further down.
  line.TargetWidth = prepared->Measure(12);
  const std::size_t start = scene.context.content.size();
  WriteDrawingPositionedRun(scene.context, run(u"AV"), prepared, std::nullopt, std::nullopt, line);
  const std::string content = scene.context.content.substr(start);
  // Two four-digit glyph codes with a positive number between them: in a TJ array a positive
  // adjustment moves the next glyph back, which is how the pair is drawn closer together.
  EXPECT_TRUE(std::regex_search(content, std::regex(R"(\[<[0-9A-F]{4}> \d+<[0-9A-F]{4}>\] TJ)")))
      << "the pair kerned as shaped\n"
      << content;
  EXPECT_EQ(content.find(" cm\n"), std::string::npos) << "drawn at its prepared width\n" << content;
  // Neither another text nor the same text in another family takes them.
  for (const PdfTextRunPtr& other :
       {run(u"AW"), run(u"AV", u"Liberation Serif"), run(u"AV", u"liberation sans")}) {
    try {
      // The match is exact. A different text is refused, and so is the same text under another
      // family or under the same family name in lower case. The exception is a different type from
      // the one thrown when a whole drawing cannot be painted.
      WriteDrawingPositionedRun(scene.context, other, prepared, std::nullopt, std::nullopt, line);
      ADD_FAILURE() << "glyphs shaped for another run were written";
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "Prepared drawing text must retain its exact single-font source slice.");
    }
  }
}

// The outlines of every prepared text of a pass are charged to one budget
// of the pass, not to each text's own.
TEST(DrawingText, PreparedOutlinesOfAPassShareOneCffBudget) {
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!installed) GTEST_SKIP() << "Cantarell (CFF outlines) is not installed";
  Scene scene;
  const auto prepared = PrepareKernedPair(scene, installed, 10);
  ASSERT_TRUE(prepared);
  if (!prepared->FontProgram()->HasCffOutlines()) GTEST_SKIP() << "Cantarell has no CFF outlines here";
  OfficeDrawing drawing(200, 100);
  drawing.AddText(Text(u"AV", u"Cantarell"));
  static_cast<core::drawing::OfficeDrawingText&>(*drawing.Elements().back()).PreparedShaping = prepared;
  // The prepared text may carry a budget of its own or none; its use is read before painting so
  // that the end of the test can show it did not move. A missing budget counts as 0.
  const std::int64_t own = prepared->CffOperationBudget() ? prepared->CffOperationBudget()->Used() : 0;
  scene.Paint(drawing);
  ASSERT_TRUE(scene.context.cffOperationBudget);
  const std::int64_t once = scene.context.cffOperationBudget->Used();
  EXPECT_GT(once, 0);
  EXPECT_EQ(scene.context.cffOperationBudget->Limit(), 1'000'000);
  // Painting the same drawing again in the same scene must raise the count already reached. A
  // budget created anew for each text would show the same use as after the first paint.
  scene.Paint(drawing);
  EXPECT_GT(scene.context.cffOperationBudget->Used(), once)
      << "the second text is charged to the same budget";
  if (prepared->CffOperationBudget()) {
    EXPECT_EQ(prepared->CffOperationBudget()->Used(), own) << "not to the text's own";
  }
}

// On tagged output prepared glyphs read as a span of the structure, unless
// a surrounding figure speaks for them: then the span registers nothing.
TEST(DrawingText, PreparedGlyphsAreASpanOutsideFigures) {
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!installed) GTEST_SKIP() << "Liberation Sans is not installed";
  // Each round builds its own scene, because the element count of 1 and the content identifier 0
  // only hold on a page with no earlier structure.
  for (const bool figure : {false, true}) {
    SCOPED_TRACE(figure ? "inside a figure" : "on its own");
    Scene scene;
    scene.context.tagged = true;
    const auto prepared = PrepareKernedPair(scene, installed, 10);
    ASSERT_TRUE(prepared);
    auto drawing = std::make_unique<OfficeDrawing>(200, 100);
    drawing->AddText(Text(u"AV", u"Liberation Sans"));
    static_cast<core::drawing::OfficeDrawingText&>(*drawing->Elements().back()).PreparedShaping = prepared;
    auto style = std::make_shared<PdfDrawingStyle>();
    // The alternative text is what turns the drawing into a figure. The page then holds one Figure
    // element in place of the Span.
    if (figure) style->SetAlternativeText(u"Chart");
    const DrawingBlock block(std::move(drawing), style, std::nullopt, std::nullopt);
    DrawDrawingAt(scene.context, block, *style, 72, 468, 720);
    const auto& elements = scene.context.currentPage->StructElements;
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->StructureType, figure ? u"Figure" : u"Span");
    const std::string& content = scene.context.content;
    // The hexadecimal text is "AV" in character codes 41 and 56. The span is written in both
    // rounds so the text can still be read, but it carries a content identifier only outside a
    // figure. Within a figure that identifier would tie the glyphs to the structure a second time.
    const std::size_t span = content.find("/Span << /ActualText <4156>");
    ASSERT_NE(span, std::string::npos) << content;
    EXPECT_EQ(content.find("/MCID 0 >> BDC", span) != std::string::npos, !figure) << content;
    // Painting inside a figure may switch structure off for a while; the flag has to be restored,
    // or later content on the page would lose its tags.
    EXPECT_FALSE(scene.context.suppressStructure) << "given back";
  }
}

// Here the prepared glyphs reach the page as filled outlines, not as shown text. Hence neither a
// text string for "A" nor a TJ array may appear, and the actual text of the span is what keeps the
// words readable.
TEST(DrawingText, APlainElementWithPreparedGlyphsIsPaintedAsShapedOnce) {
  const auto installed = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!installed) GTEST_SKIP() << "Liberation Sans is not installed";
  Scene scene;
  const auto prepared = PrepareKernedPair(scene, installed, 10);
  ASSERT_TRUE(prepared);

  OfficeDrawing drawing(200, 100);
  drawing.AddText(Text(u"AV", u"Liberation Sans"));
  auto& element = static_cast<core::drawing::OfficeDrawingText&>(*drawing.Elements().back());
  element.PreparedShaping = prepared;
  const std::string content = scene.Paint(drawing);
  EXPECT_NE(content.find("/ActualText <4156>"), std::string::npos) << content;
  EXPECT_EQ(content.find("<41>"), std::string::npos) << "the text is not shaped and set again\n" << content;
  EXPECT_EQ(content.find(" TJ"), std::string::npos) << content;
  // The outlines of "A" and "V" (with their counters) in one non-zero fill,
  // clipped to the frame, standing on the first line's baseline.
  EXPECT_NE(content.find("82 640 150 60 re W n\n"), std::string::npos) << content;
  // Counts the fill operators. Filling each glyph or contour separately would give more than one,
  // and counters filled on their own would no longer be cut out of their letters.
  std::size_t fills = 0;
  for (std::size_t at = content.find(" f\n"); at != std::string::npos; at = content.find(" f\n", at + 1))
    ++fills;
  EXPECT_EQ(fills, 1u) << content;
  // Looks for a line segment that ends at the height 690, the first baseline 700 - 10, with x from
  // 82 up to just below 100. It proves the outlines were placed on the baseline without fixing the
  // exact shape of the glyphs.
  EXPECT_TRUE(std::regex_search(content, std::regex(R"( (8[2-9]|9\d)(\.\d+)? 690 l )")))
      << "a glyph foot on the baseline 10 below the frame top\n"
      << content;

  // A copy in another face drops glyphs shaped for this one.
  EXPECT_EQ(
      element.CloneWithFont(core::fonts::OfficeFontInfo{u"Liberation Serif", 10, 0, {}})->PreparedShaping,
      nullptr);
  EXPECT_EQ(
      element.CloneWithFont(core::fonts::OfficeFontInfo{u"LIBERATION SANS", 10, 0, {}})->PreparedShaping,
      prepared);

  // Glyphs shaped for one line cannot be wrapped or decorated.
  for (const auto change : {+[](OfficeDrawingTextSettings& s) { s.Wrap = true; },
                            +[](OfficeDrawingTextSettings& s) {
                              s.UnderlineStyle = core::text::OfficeTextDecorationStyle::Single;
                            },
                            +[](OfficeDrawingTextSettings& s) { s.Text = u"VA"; },
                            +[](OfficeDrawingTextSettings& s) { s.Font->FamilyName = u"LIBERATION SANS"; }}) {
    // The four changes are wrapping, an underline, another text and a family name that differs
    // only in case. The plus before each lambda turns it into a plain function pointer; lambdas
    // have distinct types and could not share one braced list otherwise. Copying an element
    // ignores the case of the name, whereas painting refuses it.
    auto settings = Text(u"AV", u"Liberation Sans");
    change(settings);
    OfficeDrawing refused(200, 100);
    refused.AddText(settings);
    static_cast<core::drawing::OfficeDrawingText&>(*refused.Elements().back()).PreparedShaping = prepared;
    const std::size_t start = scene.context.content.size();
    try {
      scene.Paint(refused);
      ADD_FAILURE() << "painted";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(),
                   "Prepared PDF glyphs require one unwrapped positioned horizontal monochrome slice without "
                   "decorations or specialized text geometry.");
      EXPECT_EQ(scene.context.content.size(), start);
    }
  }
}

// Stacking puts a break between characters as a reader sees them, not between code units. A break
// already in the text is normalised to one line feed and not doubled, and a trailing break is
// kept.
TEST(DrawingText, StackingKeepsCharactersWhole) {
  EXPECT_EQ(StackTextElements(u"e\u0301x"), u"e\u0301\nx") << "the accent stays with its letter";
  EXPECT_EQ(StackTextElements(u"a\r\nb\n"), u"a\nb\n");
  EXPECT_EQ(StackTextElements(u""), u"");
}

TEST(DrawingText, AffineGlyphsAreRefused) {
  Scene scene;
  // With no text there is nothing to refuse, so the helper returns its marker for a completed
  // paint.
  EXPECT_EQ(Failure(scene, Text(u"")), "(painted)") << "empty text paints nothing";

  OfficeDrawing drawing(200, 100);
  drawing.AddText(Text(u"Glyphs"));
  // The transform is set on the added element. Even a plain horizontal doubling is refused, and
  // the content keeps its former length.
  static_cast<core::drawing::OfficeDrawingText&>(*drawing.Elements().back()).GlyphTransform =
      core::OfficeTransform::Scale(2, 1);
  const std::size_t start = scene.context.content.size();
  try {
    scene.Paint(drawing);
    ADD_FAILURE() << "painted";
  } catch (const core::NotSupportedError& error) {
    EXPECT_EQ(
        std::string(error.what()),
        "PDF drawing export does not support affine positioned glyphs; render the drawing to an image or "
        "SVG instead.");
  }
  EXPECT_EQ(scene.context.content.size(), start);
}

TEST(DrawingText, DrawingBlocksShowSearchableText) {
  auto options = PageOptions();
  // Turkish letters need an embedded font before the save checks the
  // text: the installed stand-ins of the standard families.
  options->ApplyDefaultFontEmbedding(false);
  PdfDocument document(options);
  auto scene = std::make_unique<OfficeDrawing>(300, 110);
  scene->AddText(Text(u"Fatura Toplamı", u"Calibri"));
  auto second = Text(u"Ödeme Günü", u"");
  // Moves the second frame's top from 20 to 40, so its baseline is 20 points below the first and
  // the two texts do not overlap vertically. The extracted words should then follow in reading
  // order.
  second.Y = 40;
  scene->AddText(second);
  document.AddBlock(std::make_shared<DrawingBlock>(std::move(scene), nullptr, std::nullopt, std::nullopt));
  const CheckedPdf checked = Check(Save(document), "drawing-text.pdf");
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  std::vector<std::string> words;
  for (const Word& word : checked.Words) words.push_back(word.Text);
  EXPECT_EQ(words, (std::vector<std::string>{"Fatura", "Toplamı", "Ödeme", "Günü"}));
  // The word count is asserted before entries are read by index. Vertical positions grow downwards
  // in the extracted words, so the bottom of the first word being less than the top of the third
  // means it stands above it.
  ASSERT_EQ(checked.Words.size(), 4u);
  EXPECT_NEAR(checked.Words[0].XMin, 56.7 + 10, 0.5) << "at the frame's left";
  EXPECT_LT(checked.Words[0].YMax, checked.Words[2].YMin) << "the second text below the first";
}

// Drawn text in an OpenType/CFF family is measured with that font's own
// glyphs, as it is written: centred in its frame, at its natural width (a
// line measured in another font would be scaled to that font's width).
TEST(DrawingText, OpenTypeCffTextIsMeasuredWithItsOwnFont) {
  const auto cantarell = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  auto options = PageOptions();
  options->RegisterNamedFontFamily(cantarell);
  PdfDocument document(options);
  auto scene = std::make_unique<OfficeDrawing>(300, 110);
  const std::u16string text = u"Ödeme Günü Şubat";
  auto centred = Text(text, u"Cantarell");
  centred.Alignment = core::text::OfficeTextAlignment::Center;
  scene->AddText(centred);
  document.AddBlock(std::make_shared<DrawingBlock>(std::move(scene), nullptr, std::nullopt, std::nullopt));
  const CheckedPdf checked = Check(Save(document), "drawing-text-cff.pdf");
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  ASSERT_EQ(checked.Words.size(), 3u);

  PdfTextRun::Parameters parameters;
  parameters.text = text;
  parameters.fontFamily = u"Cantarell";
  parameters.fontSize = core::OfficeLength::FromPoints(10);
  // Measures the whole text, spaces included, with the same options the document was saved with.
  // The result is compared with the distance from the left of the first word to the right of the
  // last one in the saved file.
  const double natural = MeasurePositionedText(PdfTextRun::Create(parameters), *options).value();
  const double left = checked.Words.front().XMin;
  const double right = checked.Words.back().XMax;
  EXPECT_NEAR(right - left, natural, 0.5) << "the line is not scaled";
  // The expected centre is the page margin 56.7, plus the frame's offset 10, plus half its width
  // 75, which is 141.7.
  EXPECT_NEAR((left + right) / 2, 56.7 + 10 + 150 / 2.0, 0.3);
  // Tz is the horizontal scaling operator; its absence shows that the width was not forced by
  // stretching the text.
  EXPECT_EQ(checked.Qdf.find(" Tz"), std::string::npos);
}

// A family the standard fonts do not map is written in Helvetica; a bold
// face drawn emboldened is made translucent as one group, so its stroke
// and fill overlap take the opacity once.
TEST(DrawingText, StandardFacesAndTranslucentSyntheticBold) {
  const PdfCreateOptions defaults;
  struct Case {
    std::u16string family;
    PdfStandardFont font;
  };
  for (const Case& c :
       {Case{u"Times New Roman", PdfStandardFont::TimesRoman}, Case{u"Courier New", PdfStandardFont::Courier},
        Case{u"Unheard Family Sans", PdfStandardFont::Helvetica}})
    EXPECT_EQ(ResolveDrawingTextFont(defaults, c.family), c.font)
        << std::string(c.family.begin(), c.family.end());

  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  Scene scene;
  // Only the regular file: the bold face is drawn emboldened.
  scene.options->RegisterFontFamily(PdfStandardFont::Helvetica,
                                    core::fonts::PdfEmbeddedFontFamily::Create("Body", sans->Regular()));
  auto bold = Text(u"Bold");
  // Style 1 asks for bold, which the family registered above cannot supply from a file. The same
  // number marks bold, and 2 italic, in the test of drawing faces below.
  bold.Font->Style = 1;
  bold.Color = OfficeColor(0, 0, 0, 128);
  OfficeDrawing drawing(200, 100);
  drawing.AddText(bold);
  const std::string content = scene.Paint(drawing);
  const auto& states = scene.context.currentPage->GraphicsStates.Entries();
  // One state carries both opacities and belongs to the group as a whole. If fill and stroke were
  // made translucent one by one inside it, the area where they overlap would come out darker,
  // which is why the group's content must not select a state.
  ASSERT_EQ(states.size(), 1u) << content;
  EXPECT_NEAR(states[0].FillOpacity, 128 / 255.0, 1e-9);
  EXPECT_NEAR(states[0].StrokeOpacity, 128 / 255.0, 1e-9) << "the group's state, not a fill state";
  const auto& groups = scene.context.currentPage->EffectGroups;
  ASSERT_EQ(groups.size(), 1u) << content;
  EXPECT_TRUE(groups[0].GraphicsStateName.has_value());
  const std::string inside = scene.context.contentStore->ReadBytes(groups[0].Content);
  EXPECT_NE(inside.find("<"), std::string::npos) << "the text is inside the group";
  EXPECT_EQ(inside.find(" gs"), std::string::npos) << "no fill state inside the group:\n" << inside;
}

// Drawing faces the options carry restyle a text of a profile family to the
// face found for it, as if it had been written in that face.
TEST(DrawingText, TextIsPaintedInTheDrawingFaceTheOptionsResolve) {
  const auto serif = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");
  if (!serif || !serif->Italic()) GTEST_SKIP() << "Liberation Serif Italic is not installed";
  auto bold = Text(u"Label", u"Times New Roman");
  bold.Font->Style = 1;
  auto italic = bold;
  italic.Font->Style = 2;
  // Uses a new scene for every call, so resource names and options from one paint cannot leak into
  // the next and the contents can be compared as whole strings.
  const auto paint = [&](const OfficeDrawingTextSettings& settings, bool faces) {
    Scene scene;
    if (faces) {
      auto collection = std::make_shared<core::fonts::OfficeFontFaceCollection>();
      // The collection holds just one face, the italic one in style 2, so a request for bold has
      // no exact match and ends up with the same face.
      EXPECT_TRUE(collection->TryAdd(u"Times New Roman", serif->Italic(), 2));
      scene.options->FontFaces = collection;
      scene.options->RegisterRenderingProfileNamedFamily(
          core::fonts::PdfEmbeddedFontFamily::Create("Times New Roman", serif->Italic()));
    }
    OfficeDrawing drawing(200, 100);
    drawing.AddText(settings);
    return scene.Paint(drawing);
  };
  // Without the extra faces bold and italic must differ; otherwise the equality checked next would
  // prove nothing.
  EXPECT_NE(paint(bold, false), paint(italic, false));
  EXPECT_EQ(paint(bold, true), paint(italic, true));
}

// Lays out runs as one wrapped paragraph in the usual frame and returns only what this call
// appended. The runs are taken by value and moved into the paragraph.
std::string PaintRich(Scene& scene, std::vector<core::text::OfficeRichTextRun> runs,
                      core::text::OfficeTextAlignment alignment = core::text::OfficeTextAlignment::Left) {
  core::drawing::OfficeDrawingRichTextSettings settings;
  settings.X = 10;
  settings.Y = 20;
  settings.Width = 150;
  settings.Height = 60;
  settings.Wrap = true;
  core::drawing::OfficeDrawingRichText text(std::move(settings));
  text.WithParagraphs({core::text::OfficeRichTextParagraph(std::move(runs), alignment)});
  DrawingTextMetricsState state(scene.context);
  const std::size_t start = scene.context.content.size();
  DrawDrawingRichTextAt(scene.context, text, std::nullopt, state, 72, 720);
  return scene.context.content.substr(start);
}

// A superscript is set at 65 % of its size and raised by 0.3 of it.
TEST(DrawingText, RichSuperscripts) {
  using core::text::OfficeRichTextRun;
  using core::text::OfficeTextBaseline;
  using core::text::OfficeTextDecorationStyle;
  Scene scene;
  const std::string content =
      PaintRich(scene, {OfficeRichTextRun(u"x", 10, OfficeColor(0, 0, 0)),
                        OfficeRichTextRun(u"2", 10, OfficeColor(0, 0, 0), false, false, false, {}, false,
                                          std::nullopt, OfficeTextDecorationStyle::None,
                                          OfficeTextDecorationStyle::None, OfficeTextBaseline::Superscript)});
  const std::vector<std::string> origins = Origins(content);
  ASSERT_EQ(origins.size(), 2u) << content;
  // The substring starts at the space before the y coordinate, which the number conversion skips.
  // At 10 points the raise is 0.3 x 10 = 3 and the font size 0.65 x 10 = 6.5.
  const double base = std::stod(origins[0].substr(origins[0].find(' ')));
  const double raised = std::stod(origins[1].substr(origins[1].find(' ')));
  EXPECT_NEAR(raised - base, 3, 1e-6) << content;
  EXPECT_NE(content.find(" 6.5 Tf"), std::string::npos) << content;
}

// "mmmmm" is 41.65 points wide in Helvetica 10: three words fill the first
// line of the 150-point frame from 82, the gap shared by both spaces.
TEST(DrawingText, JustifiedWordsShareTheGapBetweenThem) {
  // Three words take 124.95 of the 150 points, leaving 25.05, or 12.525 for each of the two gaps.
  // The second word starts at 82 + 41.65 + 12.525 = 136.175 and the third at 190.35, which ends at
  // 232. A fourth word would need 166.6 points even without spaces, so it wraps.
  Scene scene;
  auto justified = Text(u"mmmmm mmmmm mmmmm mmmmm");
  justified.Wrap = true;
  justified.Alignment = core::text::OfficeTextAlignment::Justify;
  const std::string content = PaintOne(scene, justified);
  EXPECT_EQ(Origins(content),
            (std::vector<std::string>{"82 690.6", "136.175 690.6", "190.35 690.6", "82 678.6"}))
      << "the first line ends on the frame's right edge at 232, the last line is not spread\n"
      << content;
}

// The space between the first two words runs across two runs, so the line
// holds two space tokens there: each takes its share of the gap, and the
// first line still ends on the frame's right edge at 232.
TEST(DrawingText, AJustifiedRichLineEndsOnTheEdgeWhenASpaceSpansTwoRuns) {
  using core::text::OfficeRichTextRun;
  Scene scene;
  const std::string content = PaintRich(scene,
                                        {OfficeRichTextRun(u"mmmmm ", 10, OfficeColor(0, 0, 0), true),
                                         OfficeRichTextRun(u" mmmmm mmmmm mmmmm", 10, OfficeColor(0, 0, 0))},
                                        core::text::OfficeTextAlignment::Justify);
  const std::vector<std::string> origins = Origins(content);
  ASSERT_GE(origins.size(), 3u) << content;
  // Picks out only the positions on the first baseline, 690.6; the wrapped rest of the paragraph
  // sits lower and is left out.
  const std::regex shown(R"x(1 0 0 1 ([-\d.]+) 690.6 Tm)x");
  std::vector<double> starts;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), shown); it != std::sregex_iterator();
       ++it)
    starts.push_back(std::stod((*it)[1]));
  ASSERT_FALSE(starts.empty()) << content;
  // The last start on that line is its third word, so adding the word's width of 41.65 must reach
  // 232. A space token that got no share, or was counted twice, would leave the line short of the
  // edge or past it.
  EXPECT_NEAR(starts.back() + 41.65, 232, 0.01) << content;
}

}  // namespace
}  // namespace drawing_text_test
}  // namespace marlune::pdf
