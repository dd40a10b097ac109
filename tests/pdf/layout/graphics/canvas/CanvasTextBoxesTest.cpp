/*
 * Checks how canvas text boxes are bounded, measured, painted, clipped and reported. Small
 * builders assemble a box from runs and a style, and a paint helper lays the items out as one
 * canvas block followed by a paragraph. Assertions then read the page's content stream, its link
 * annotations or the warnings gathered in a conversion report. A report must be attached to the
 * options before painting, since the warnings arise during layout. Canvas y runs down from the top
 * while page output runs up from the bottom of a 792 pt page, so the expected numbers are flipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../../PdfTestSupport.h"
#include "../../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/graphics/canvas/CanvasTextBoxes.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {
namespace canvas_text_boxes_test {
namespace {

using namespace layoutflowtest;
using core::drawing::OfficeClipPath;

PdfRunList Text(const std::u16string& text) {
  return {PdfTextRun::Normal(text)};
}

// Zero or less leaves the style's own line height untouched, so plain Style() exercises the
// defaults: 6 pt side paddings, 4 pt top and bottom paddings and a 0.5 pt grey border. Expected
// numbers throughout these tests rest on those defaults.
std::shared_ptr<PdfCanvasTextBoxStyle> Style(double lineHeight = 0) {
  auto style = std::make_shared<PdfCanvasTextBoxStyle>();
  if (lineHeight > 0) style->SetLineHeight(Pt(lineHeight));
  return style;
}

// Rotation comes before the runs, so a test that wants its own text must pass an explicit 0 for an
// upright box. An empty callback means nobody is told when content is clipped.
PdfCanvasItemPtr Box(double x, double y, double width, double height, const PdfCanvasTextBoxStylePtr& style,
                     double rotation = 0, const PdfRunList& runs = Text(u"Box"),
                     PdfCanvasClippedContentCallback callback = {}) {
  return std::make_shared<PdfCanvasTextBoxItem>(x, y, width, height, rotation, runs, style,
                                                std::move(callback));
}

// Layout happens in the FlowLayout constructor, so a rejected item throws from here, and a caller
// that needs only the warnings can drop the returned value.
FlowLayout Paint(PdfCanvasItemList items, PdfCreateOptionsPtr options = LetterOptions()) {
  return FlowLayout({std::make_shared<PdfCanvasBlock>(std::move(items)), Paragraph(u"text")},
                    std::move(options));
}

TEST(CanvasTextBoxes, BoxesAreHeldToThePageOutsideGroups) {
  // The right edge may pass the 612 pt page width by a hair: 500 + 112.0005 = 612.0005 is
  // accepted, while 612.002 below is refused. This call passes simply by not throwing.
  Paint({Box(500, 10, 112.0005, 40, Style())});
  pdftest::ExpectError<core::ArgumentError>([] { Paint({Box(500, 10, 112.002, 40, Style())}); }, "",
                                            "Canvas text box exceeds the current page bounds.");
  // Inside a clip group the same check is not applied: this box reaches x = 700, yet painting must
  // not throw. The 600 by 100 clip itself lies on the page.
  Paint({std::make_shared<PdfCanvasClipItem>(0, 0, PdfCanvasItemList{Box(500, 10, 200, 40, Style())},
                                             OfficeClipPath::Rectangle(600, 100))});
}

TEST(CanvasTextBoxes, TextStandsWhereItsVerticalAlignmentPutsIt) {
  struct Case {
    PdfVerticalAlign align;
    double content;
    // The offset is the free height times the alignment's share: 100 - 30 = 70 at the bottom and
    // half of it, 35, in the middle. Text taller than the area, 120 in 100, would give -20 and is
    // held at 0, so it overflows downwards only.
    double offset;
  } const cases[] = {{PdfVerticalAlign::Bottom, 30, 70},
                     {PdfVerticalAlign::Middle, 30, 35},
                     {PdfVerticalAlign::Top, 30, 0},
                     {PdfVerticalAlign::Bottom, 120, 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GetCanvasTextBoxVerticalOffset(c.align, c.content, 100), c.offset);
}

TEST(CanvasTextBoxes, MeasurementsWrapAsPaintingDoes) {
  PdfCreateOptions options;
  // Theme defaults are switched off so that the bare 11 pt default decides the font size.
  options.UseThemeDefaults = false;
  // The default 11 pt gives lines of 13.2 pt.
  const PreparedCanvasTextBoxText prepared =
      PrepareCanvasTextBoxText(Text(u"one"), {}, options, *Style(), 100);
  EXPECT_DOUBLE_EQ(prepared.FontSize, 11);
  // The line height is 1.2 times the font size: 11 × 1.2 = 13.2.
  EXPECT_DOUBLE_EQ(prepared.LineHeight, 13.2);
  // The wrapping width is the box width less both side paddings: 100 - 2 × 6 = 88.
  EXPECT_DOUBLE_EQ(prepared.TextWidth, 88);
  ASSERT_EQ(prepared.Lines.size(), 1u);

  // A box as wide as its two paddings has nothing to measure.
  EXPECT_FALSE(MeasureCanvasTextBox(Text(u"x"), *Style(), 12, 50, options).has_value());
  // The text area is 100 pt high (4 pt paddings): within 0.01 pt it fits.
  const auto fits = MeasureCanvasTextBox(Text(u"x"), *Style(100.005), 100, 108, options);
  // The optional must be proven filled before it is dereferenced, hence ASSERT and not EXPECT.
  ASSERT_TRUE(fits.has_value());
  // The content height is the text's own height, not cut to the 100 pt area even when it is
  // slightly larger.
  EXPECT_NEAR(fits->ContentHeight, 100.005, 1e-4);
  EXPECT_TRUE(fits->TextFits);
  const auto overflows = MeasureCanvasTextBox(Text(u"x"), *Style(100.02), 100, 108, options);
  ASSERT_TRUE(overflows.has_value());
  // An excess of 0.02 pt is past the 0.01 pt allowance, whereas the 0.005 pt above was within it.
  EXPECT_FALSE(overflows->TextFits);
  // The paint box takes the background and its 0.5 pt border, which
  // holds the text area.
  EXPECT_DOUBLE_EQ(fits->PaintLeft, -0.25);
  EXPECT_DOUBLE_EQ(fits->PaintTop, -0.25);
  // Half of the border's width falls outside each edge, so the origin moves by -0.25 and each side
  // grows by 2 × 0.25: 100 becomes 100.5 and 108 becomes 108.5.
  EXPECT_DOUBLE_EQ(fits->PaintWidth, 100.5);
  EXPECT_DOUBLE_EQ(fits->PaintHeight, 108.5);
  // Measuring keeps no state that changes the answer: equal input gives an equal value.
  EXPECT_EQ(MeasureCanvasTextBox(Text(u"x"), *Style(100.005), 100, 108, options), fits);
}

TEST(CanvasTextBoxes, TextTallerThanItsAreaIsCutAndReportedOnce) {
  const auto report = std::make_shared<PdfConversionReport>();
  PdfCreateOptionsPtr options = LetterOptions();
  options->ReportDiagnosticsTo(report, "test");
  int called = 0;
  // The callback counts into a local by reference, so each layout using it must finish inside this
  // test. It is shared by both paintings below, which lets the second prove that it adds no call.
  const PdfCanvasClippedContentCallback count = [&](const PdfLayoutDiagnostic& diagnostic) {
    ++called;
    EXPECT_EQ(diagnostic.Code(), "PdfCanvasTextBox");
    EXPECT_EQ(diagnostic.X, Pt(72));
  };
  // The line is 100.02 pt high in a 100 pt area, just past the allowance. In page coordinates the
  // clip starts at x = 72 + 6 = 78 and y = 792 - 104 - 100 = 588, and is 100 - 12 = 88 wide.
  const FlowLayout layout(Paint({Box(72, 100, 100, 108, Style(100.02), 0, Text(u"x"), count)}, options));
  // The text is clipped to its area inside the paddings.
  EXPECT_NE(layout.Content(0).find("78 588 88 100 re W n"), std::string::npos) << layout.Content(0);
  int clipped = 0;
  for (const PdfConversionWarning& warning : *report->Warnings())
    if (warning.Code() == "canvas-text-box-content-clipped") {
      ++clipped;
      // The location gives the authored canvas position, measured from the top, not the flipped
      // page coordinate.
      EXPECT_EQ(warning.Location(), "PdfCanvasTextBox on page 1 at 72,100");
    }
  EXPECT_EQ(clipped, 1);
  EXPECT_EQ(called, 1);

  // A fresh report keeps the first painting's warning out of this check.
  const auto quiet = std::make_shared<PdfConversionReport>();
  PdfCreateOptionsPtr fitting = LetterOptions();
  fitting->ReportDiagnosticsTo(quiet, "test");
  Paint({Box(72, 100, 100, 108, Style(100.005), 0, Text(u"x"), count)}, fitting);
  for (const PdfConversionWarning& warning : *quiet->Warnings())
    EXPECT_NE(warning.Code(), "canvas-text-box-content-clipped");
  // Still 1 from the first painting: text within the allowance triggers neither warning nor
  // callback.
  EXPECT_EQ(called, 1);
}

// A line that holds nothing but a filled box shows as much as one of text:
// below the text area it is cut away whole, and said so; nothing is said
// inside an effect that shows nothing.
TEST(CanvasTextBoxes, ALineOfAPaintedBoxLyingBelowTheAreaIsReported) {
  PdfInlineBox::Settings filled;
  filled.Fill = core::OfficeColor(0, 0, 255);
  const auto box = std::make_shared<const PdfInlineBox>(Pt(30), Pt(8), Pt(0), filled);
  // Two breaks put the filled box on the third line. With 10 pt lines in an 18 pt box the text
  // area is 18 - 8 = 10 pt high, so the first line fills it and the third starts 20 pt down,
  // wholly outside.
  const PdfRunList runs{PdfTextRun::Normal(u"x"), PdfTextRun::LineBreak(), PdfTextRun::LineBreak(),
                        PdfTextRun::Inline(box, PdfTextRun::Normal(u"x"))};
  for (const double opacity : {1.0, 0.0}) {
    SCOPED_TRACE(opacity);
    const auto report = std::make_shared<PdfConversionReport>();
    PdfCreateOptionsPtr options = LetterOptions();
    options->ReportDiagnosticsTo(report, "test");
    Paint({std::make_shared<PdfCanvasEffectItem>(
              opacity, PdfCanvasItemList{Box(72, 100, 100, 18, Style(10), 0, runs)},
              core::drawing::OfficeBlendMode::Normal, core::OfficeTransform::Identity())},
          options);
    std::vector<std::string> messages;
    for (const PdfConversionWarning& warning : *report->Warnings())
      if (warning.Code() == "canvas-text-box-content-clipped") messages.push_back(warning.Message());
    // One clipping warning is expected at both opacities; only its wording depends on whether
    // anything was visible.
    ASSERT_EQ(messages.size(), 1u);
    // The comparison works both ways: at opacity 1 the message must be this one, and at 0 it must
    // be a different one.
    EXPECT_EQ(messages[0] ==
                  "A visible composed text line lies wholly outside the authored text frame and was "
                  "clipped.",
              opacity > 0)
        << messages[0];
  }
}

// The paint check follows the box's text into its turned frame: lines
// below the text area are cut there, text that fits records nothing.
TEST(CanvasTextBoxes, PaintCutByTheTextAreaIsReported) {
  struct Case {
    double rotation;
    const char16_t* text;
    bool cut;
  };
  // With default paddings the text area is 88 by 32 pt. The single word fits on one line, while
  // the long text wraps to more lines than the height holds. Turning the box by 90 degrees must
  // not change either outcome.
  const Case cases[] = {{0, u"Kutu", false},
                        {0, u"Bir iki uc dort bes alti yedi sekiz dokuz on", true},
                        {90, u"Kutu", false},
                        {90, u"Bir iki uc dort bes alti yedi sekiz dokuz on", true}};
  for (const Case& c : cases) {
    const auto report = std::make_shared<PdfConversionReport>();
    PdfCreateOptionsPtr options = LetterOptions();
    options->ReportDiagnosticsTo(report, "test");
    Paint({Box(200, 200, 100, 40, Style(), c.rotation, Text(c.text))}, options);
    // Only codes containing "-paint-" are gathered, so the layout warning
    // "canvas-text-box-content-clipped" does not count here.
    std::vector<std::string> paint;
    for (const PdfConversionWarning& warning : *report->Warnings())
      if (warning.Code().find("-paint-") != std::string::npos) paint.push_back(warning.Code());
    SCOPED_TRACE(c.rotation);
    if (c.cut) {
      // Comparing whole vectors also rejects a repeated warning, not just a missing or wrong one.
      EXPECT_EQ(paint, std::vector<std::string>{"canvas-text-box-paint-clipped"});
    } else {
      // The streamed front() is evaluated only when the expectation fails, that is when the vector
      // has an element.
      EXPECT_TRUE(paint.empty()) << paint.front();
    }
  }
}

// Canvas clips around a box cut its text where they cross it; an effect of
// no opacity shows nothing to cut. Under a turned clip the nominal box of a
// standard-font word cannot tell what a partial cut loses; a word the clip
// hides wholly is lost all the same.
TEST(CanvasTextBoxes, PaintCutByACanvasClipIsReported) {
  struct Case {
    const char* name;
    double clipWidth;
    double opacity;
    double turn;
    std::vector<std::string> codes;
  };
  // The clip starts at x = 90 and the text at 100 + 6 = 106. A width of 400 ends at 490, past the
  // box; 30 ends at 120, inside the word; 5 ends at 95, before the box begins.
  const Case cases[] = {
      {"holds the box", 400, 1, 0, {}},
      {"cuts the word", 30, 1, 0, {"canvas-text-box-canvas-clip-paint-clipped"}},
      {"cuts under no opacity", 30, 0, 0, {}},
      {"cuts turned", 30, 1, 30, {"canvas-text-box-paint-bounds-unmeasured"}},
      {"hides turned", 5, 1, 30, {"canvas-text-box-canvas-clip-paint-clipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = std::make_shared<PdfConversionReport>();
    PdfCreateOptionsPtr options = LetterOptions();
    // Standard fonts: only nominal glyph boxes are known.
    options->DefaultFontEmbeddingEnabled = false;
    options->ApplyDefaultFontEmbedding(false);
    options->ReportDiagnosticsTo(report, "test");
    const PdfCanvasItemPtr clip = std::make_shared<PdfCanvasClipItem>(
        90, 90, PdfCanvasItemList{Box(100, 100, 300, 40, Style(), 0, Text(u"Toplam"))},
        OfficeClipPath::Rectangle(c.clipWidth, 100));
    // The effect wraps the clip, so its opacity and its turn about (250, 120) apply to clip and
    // box together.
    Paint({std::make_shared<PdfCanvasEffectItem>(c.opacity, PdfCanvasItemList{clip},
                                                 core::drawing::OfficeBlendMode::Normal,
                                                 core::OfficeTransform::RotateDegrees(c.turn, 250, 120))},
          options);
    std::vector<std::string> codes;
    std::string message;
    for (const PdfConversionWarning& warning : *report->Warnings())
      if (warning.Code().find("-paint-") != std::string::npos) {
        codes.push_back(warning.Code());
        // Keeps the last matching message, which is unambiguous only while a single code is
        // recorded, as the check on the codes demands.
        message = warning.Message();
      }
    EXPECT_EQ(codes, c.codes);
    if (c.codes == std::vector<std::string>{"canvas-text-box-paint-bounds-unmeasured"}) {
      EXPECT_EQ(message,
                "Only nominal standard-font glyph bounds are available; partial path or transformed clipping "
                "requires the actual glyph outline.");
    }
  }
}

TEST(CanvasTextBoxes, ARotatedBoxTurnsItsLinksWithIt) {
  PdfRunList runs{PdfTextRun::Link(u"Link", u"https://example.com/")};
  auto style = Style();
  // Without paddings the text area is the whole box, so box and area share one centre.
  style->SetPaddingX(Pt(0));
  style->SetPaddingY(Pt(0));
  const FlowLayout flat(Paint({Box(100, 100, 200, 20, style, 0, runs)}));
  // Both layouts use the same style and runs, so the flat link serves as the reference for the
  // turned one.
  const FlowLayout turned(Paint({Box(100, 100, 200, 20, style, 90, runs)}));
  ASSERT_EQ(flat.result.Pages[0].Annotations.size(), 1u);
  ASSERT_EQ(turned.result.Pages[0].Annotations.size(), 1u);
  const PdfWriter::LinkAnnotation& a = flat.result.Pages[0].Annotations[0];
  const PdfWriter::LinkAnnotation& b = turned.result.Pages[0].Annotations[0];
  // Turned a quarter about the box's centre (200, 682).
  EXPECT_NEAR(b.X1, 200 - (a.Y2 - 682), 1e-9);
  // A quarter turn maps x to 200 - (y - 682) and y to 682 + (x - 200). The minus sign swaps the
  // order, so the flat link's upper edge gives the new left side and its lower edge the new right
  // side.
  EXPECT_NEAR(b.X2, 200 - (a.Y1 - 682), 1e-9);
  EXPECT_NEAR(b.Y1, 682 + (a.X1 - 200), 1e-9);
  EXPECT_NEAR(b.Y2, 682 + (a.X2 - 200), 1e-9);
  // The same turn as a matrix: x' = -y + 882 and y' = x + 482, from 200 + 682 and 682 - 200.
  EXPECT_NE(turned.Content(0).find("0 1 -1 0 882 482 cm"), std::string::npos) << turned.Content(0);
}

TEST(CanvasTextBoxes, BackgroundAndBorderComeFromTheStyle) {
  auto plain = Style();
  plain->SetBackgroundColor(std::nullopt);
  plain->SetBorderColor(std::nullopt);
  // With neither background nor border there is nothing to draw, so no shape is made at all.
  EXPECT_FALSE(CreateCanvasTextBoxShape(*plain, 50, 20).has_value());
  auto framed = Style();
  framed->SetCornerRadius(Pt(5));
  framed->SetBackgroundOpacity(0.5);
  const auto shape = CreateCanvasTextBoxShape(*framed, 50, 20);
  ASSERT_TRUE(shape.has_value());
  // A positive corner radius selects the rounded kind; the grey stroke and its 0.5 pt width below
  // come from the style's defaults.
  EXPECT_EQ(shape->Kind(), core::drawing::OfficeShapeKind::RoundedRectangle);
  EXPECT_EQ(shape->FillOpacity, 0.5);
  EXPECT_EQ(shape->StrokeColor, core::OfficeColor(128, 128, 128));
  EXPECT_DOUBLE_EQ(shape->StrokeWidth, 0.5);
}

TEST(CanvasTextBoxes, MeasurementsAreValues) {
  const CanvasTextBoxMeasurement measured{30, true, 2.5, 4, 2, 100, 40};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* Name;
    CanvasTextBoxMeasurement Other;
    bool Equal;
  } const cases[] = {{"the same", measured, true},
                     {"another width", {30, true, 2.5, 4, 2, 100.5, 40}, false},
                     {"not fitting", {30, false, 2.5, 4, 2, 100, 40}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Written with == inside EXPECT_EQ so that one table can hold equal and unequal cases.
    EXPECT_EQ(measured == c.Other, c.Equal);
    // Hashes are compared for equal values only, since unequal ones may collide.
    if (c.Equal) {
      EXPECT_EQ(std::hash<CanvasTextBoxMeasurement>()(measured),
                std::hash<CanvasTextBoxMeasurement>()(c.Other));
    }
  }
  // Plain double comparison would call NaN unequal to itself, and -0.0 has other bits than 0.
  // Equality and hash must treat both alike, or equal measurements could land in different hash
  // buckets.
  const CanvasTextBoxMeasurement unknown{nan, false, 0, -0.0, 0, 0, 0};
  EXPECT_EQ(unknown, (CanvasTextBoxMeasurement{nan, false, 0, 0, 0, 0, 0})) << "NaN equals NaN, -0 equals 0";
  EXPECT_EQ(unknown.GetHashCode(), (CanvasTextBoxMeasurement{nan, false, 0, 0, 0, 0, 0}).GetHashCode());
  // The text form is fixed exactly: fields in declaration order, True with a capital, and whole
  // numbers without a decimal point.
  EXPECT_EQ(
      measured.ToString(),
      "CanvasTextBoxMeasurement { ContentHeight = 30, TextFits = True, TextInkTop = 2.5, PaintLeft = 4, "
      "PaintTop = 2, PaintWidth = 100, PaintHeight = 40 }");
}

}  // namespace
}  // namespace canvas_text_boxes_test
}  // namespace marlune::pdf
