// The ink of a painted paragraph tested against its frame, its text clip and
// the page: what is cut, what overflows a frame that does not clip, and what
// cannot be measured, once per finding at the frame's box.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace rich_paint_diagnostics_test {
namespace {

std::vector<std::string> Findings(const PdfConversionReport& report) {
  std::vector<std::string> findings;
  for (const auto& warning : *report.Warnings()) {
    std::string line = warning.Code() + " | " + warning.Location() + " | " + warning.Message();
    if (const auto& layout = warning.LayoutDiagnostic())
      line += " | kind " + std::to_string(static_cast<int>(layout->Kind()));
    findings.push_back(line);
  }
  return findings;
}

struct Page {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::unique_ptr<LayoutContext> Context;

  // Without embedded fonts glyphs have no outlines, only nominal boxes.
  explicit Page(bool embedsFonts = false) {
    Options->DefaultFontEmbeddingEnabled = embedsFonts;
    Options->ApplyDefaultFontEmbedding(false);
    Options->ReportDiagnosticsTo(Report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = Options;
    Context = std::make_unique<LayoutContext>(std::move(inputs));
    StartPage(*Context, Options);
  }

  double Height() const { return Options->PageHeight().ToPoints(); }

  // A frame 200 by 100 whose top edge is 100 pt below the page's top.
  std::unique_ptr<RichPaintDiagnostics> Begin(bool clips) {
    RichPaintFrame frame;
    frame.X = 100;
    frame.Top = Height() - 100;
    frame.Width = 200;
    frame.Height = 100;
    frame.Clips = clips;
    auto diagnostics =
        RichPaintDiagnostics::Begin(*Context, "Metin", PaintDiagnosticCodes::Paragraph(), frame);
    diagnostics->Line(100, 200);
    return diagnostics;
  }
};

TEST(RichPaintDiagnostics, BoxesAgainstFrameAndPage) {
  struct Case {
    const char* name;
    bool clips;
    double x, y, width, height;  // from the frame's bottom-left corner
    std::vector<std::string> codes;
  };
  const std::vector<Case> cases = {
      {"inside, edges touching", false, 0, 0, 200, 100, {}},
      {"below a frame that does not clip", false, 10, -30, 50, 10, {"paragraph-paint-overflow"}},
      {"below the frame and the page", false, 10, -2000, 50, 10, {"paragraph-page-bounds-paint-clipped"}},
      {"across a clipping frame's side", true, 190, 10, 50, 10, {"paragraph-paint-clipped"}},
      // What the frame already cut cannot be cut by the page as well.
      {"below a clipping frame and the page", true, 10, -2000, 50, 10, {"paragraph-paint-clipped"}},
  };
  for (const Case& c : cases) {
    Page page;
    auto diagnostics = page.Begin(c.clips);
    const double bottom = page.Height() - 200;
    diagnostics->Box(100 + c.x, bottom + c.y, c.width, c.height, 0, 0);
    diagnostics->Box(100 + c.x, bottom + c.y, c.width, c.height, 0, 0);  // once per finding
    diagnostics->ReportRichPaintDiagnostics();
    const std::vector<std::string> findings = Findings(*page.Report);
    ASSERT_EQ(findings.size(), c.codes.size()) << c.name;
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].substr(0, findings[i].find(" | ")), c.codes[i]) << c.name;
      EXPECT_NE(findings[i].find("Metin on page 1 at 100,100 | "), std::string::npos) << findings[i];
    }
  }
}

TEST(RichPaintDiagnostics, OverflowIsPreservedAndClippingLosesContent) {
  Page page;
  auto diagnostics = page.Begin(false);
  diagnostics->Box(100, page.Height() - 230, 50, 10, 0, 0);
  diagnostics->ReportRichPaintDiagnostics();
  const std::vector<std::string> findings = Findings(*page.Report);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(
      findings[0],
      "paragraph-paint-overflow | Metin on page 1 at 100,100 | Paint extends outside the paragraph frame and "
      "was preserved. | kind 1");

  Page clipped;
  auto cut = clipped.Begin(true);
  cut->Decoration(1, 250, 350, clipped.Height() - 150);
  cut->ReportRichPaintDiagnostics();
  const std::vector<std::string> lost = Findings(*clipped.Report);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].substr(lost[0].find(" at 100,100 | ")),
            " at 100,100 | Paint extends outside the text clip and was clipped or omitted. | kind 0");
}

// A text background padded 1.4 pt around text that starts on the frame's
// left edge: past a frame that does not clip the padding is the
// background's own, a clipping frame cuts it, and a background whose text
// crosses the edge overflows.
TEST(RichPaintDiagnostics, TextBackgroundsAreJudgedByTheirText) {
  struct Case {
    bool clips;
    double textX;
    const char* code;
  };
  const Case cases[] = {
      {false, 100, nullptr}, {true, 100, "paragraph-paint-clipped"}, {false, 98, "paragraph-paint-overflow"}};
  for (const Case& c : cases) {
    Page page;
    auto diagnostics = page.Begin(c.clips);
    diagnostics->Box(c.textX - 1.4, page.Height() - 150, 50 + 2.8, 12, 1.4, 0.45);
    diagnostics->ReportRichPaintDiagnostics();
    const std::vector<std::string> findings = Findings(*page.Report);
    SCOPED_TRACE(c.textX);
    if (c.code == nullptr) {
      EXPECT_TRUE(findings.empty()) << findings.front();
    } else {
      ASSERT_EQ(findings.size(), 1u);
      EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), c.code);
    }
  }
}

TEST(RichPaintDiagnostics, NominalGlyphsUnderATurnedFrameAreNotGuessed) {
  Page page;
  page.Context->canvasTransform = core::OfficeTransform::RotateDegrees(30, 200, page.Height() - 150);
  auto diagnostics = page.Begin(true);
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"Toplam");
  fields.Font = PdfStandardFont::Helvetica;
  fields.FontSize = 10;
  fields.Width = 60;
  const RichSeg segment(std::move(fields));
  const core::fonts::PdfTextShowCommand command(std::string("546F706C616D"), {});
  // Standard Helvetica carries no outlines here: only its nominal box is known.
  diagnostics->Text(segment, segment.Text(), command, 270, page.Height() - 150);
  diagnostics->ReportRichPaintDiagnostics();
  const std::vector<std::string> findings = Findings(*page.Report);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), "paragraph-paint-bounds-unmeasured");
  EXPECT_NE(
      findings[0].find("Only nominal standard-font glyph bounds are available; partial path or transformed "
                       "clipping requires the actual glyph outline."),
      std::string::npos);
}

TEST(RichPaintDiagnostics, InvisiblePaintAndNoReportRecordNothing) {
  Page page;
  auto diagnostics = page.Begin(false);
  diagnostics->Box(100, page.Height() - 150, 0, 10, 0, 0);  // no area
  diagnostics->Decoration(0, 0, 5000, 10);                  // no style
  diagnostics->Decoration(1, 300, 100, 10);                 // no extent
  diagnostics->ReportRichPaintDiagnostics();
  EXPECT_TRUE(Findings(*page.Report).empty());

  LayoutContextInputs inputs;
  inputs.Options = std::make_shared<PdfCreateOptions>();
  LayoutContext unreported(std::move(inputs));
  StartPage(unreported, unreported.options);
  EXPECT_EQ(RichPaintDiagnostics::Begin(unreported, "x", PaintDiagnosticCodes::Paragraph(), {}), nullptr);

  page.Context->invisiblePaint = true;
  EXPECT_EQ(RichPaintDiagnostics::Begin(*page.Context, "x", PaintDiagnosticCodes::Paragraph(), {}), nullptr);
}

// A word of the embedded Helvetica at 10 pt, shaped glyph by glyph at its
// nominal advances; the last glyph raised by raise thousandths of an em.
struct ShapedWord {
  RichSeg Segment;
  core::fonts::PdfTextShowCommand Command;
};
ShapedWord Shape(Page& page, const std::u16string& text, std::int32_t raise = 0) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(text);
  fields.Font = PdfStandardFont::Helvetica;
  fields.FontSize = 10;
  GlyphPaintFontCache cache;
  const auto font = GetGlyphPaintFont(RichSeg(fields), *page.Options, {}, cache);
  EXPECT_NE(font, nullptr);
  auto glyphs = std::make_shared<std::vector<core::fonts::PdfGlyphInfo>>();
  std::string hex;
  double width = 0;
  for (const char16_t c : text) {
    core::fonts::PdfGlyphInfo& glyph = glyphs->emplace_back();
    glyph.GlyphId = font->GlyphIndex(c);
    glyph.Advance1000 = glyph.NominalAdvance1000 =
        font->AdvanceWidth(glyph.GlyphId) * 1000 / font->UnitsPerEm();
    width += glyph.Advance1000 * fields.FontSize / 1000;
    char code[5];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(glyph.GlyphId));
    hex += code;
  }
  glyphs->back().YOffset1000 = raise;
  fields.Width = width;
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.Glyphs = glyphs;
  return {RichSeg(std::move(fields)), core::fonts::PdfTextShowCommand(hex, settings)};
}

// Shaped glyphs are tested where their own advances and offsets put them:
// a glyph raised past a clipping frame's top is cut, the same glyphs at
// their pens are not.
TEST(RichPaintDiagnostics, ShapedGlyphsAreTestedWhereTheirOffsetsPutThem) {
  for (const std::int32_t raise : {0, 12'000}) {
    Page page(true);
    const ShapedWord word = Shape(page, u"Toplam", raise);
    auto diagnostics = page.Begin(true);
    diagnostics->Text(word.Segment, word.Segment.Text(), word.Command, 110, page.Height() - 150);
    diagnostics->ReportRichPaintDiagnostics();
    const std::vector<std::string> findings = Findings(*page.Report);
    if (raise == 0) {
      EXPECT_TRUE(findings.empty()) << findings.front();
    } else {
      ASSERT_EQ(findings.size(), 1u);
      EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), "paragraph-paint-clipped");
    }
  }
}

// The "j" of Helvetica reaches about a quarter point left of its pen. Past
// a frame that does not clip that is the typeface's own overhang, not
// overflow; a clipping frame cuts it. Text whose advance crosses the frame
// overflows. A line told whole settles the same as its segments tested one
// by one.
TEST(RichPaintDiagnostics, OverflowIsJudgedOnTextAsSet) {
  struct Case {
    const char* name;
    bool clips;
    double offset;   // of the word's pen from the frame's left edge; < 0 past it
    bool fromRight;  // the offset is of the word's end from the right edge
    const char* code;
  };
  const std::vector<Case> cases = {
      {"pen on the left edge, open frame", false, 0, false, nullptr},
      {"pen on the left edge, clipping frame", true, 0, false, "paragraph-paint-clipped"},
      {"advance across the left edge", false, -3, false, "paragraph-paint-overflow"},
      {"end on the right edge", false, 0, true, nullptr},
      {"advance across the right edge", false, 2, true, "paragraph-paint-overflow"},
      {"across the page's left edge", false, -101, false, "paragraph-page-bounds-paint-clipped"},
  };
  for (const Case& c : cases) {
    for (const bool whole : {false, true}) {
      Page page(true);
      const ShapedWord word = Shape(page, u"jest");
      const double x = c.fromRight ? 300 - word.Segment.Width() + c.offset : 100 + c.offset;
      const double baseline = page.Height() - 150;
      auto diagnostics = page.Begin(c.clips);
      if (whole) {
        const std::vector<RichSeg> segments{word.Segment};
        diagnostics->TextLine({&segments, 100, 200, x, x + word.Segment.Width(), baseline});
      }
      diagnostics->Text(word.Segment, word.Segment.Text(), word.Command, x, baseline);
      diagnostics->ReportRichPaintDiagnostics();
      const std::vector<std::string> findings = Findings(*page.Report);
      SCOPED_TRACE(std::string(c.name) + (whole ? ", whole line" : ", segment by segment"));
      if (c.code == nullptr) {
        EXPECT_TRUE(findings.empty()) << findings.front();
      } else {
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), c.code);
      }
    }
  }
}

// An enclosing canvas clip cuts what it crosses, whole lines and segments
// alike; what it hides wholly cannot overflow the frame as well.
TEST(RichPaintDiagnostics, CanvasClipsCutWhatTheyCross) {
  struct Case {
    const char* name;
    double clipLeft;
    double clipRight;
    double offset;  // of the word's pen from the frame's left edge
    const char* code;
  };
  const Case cases[] = {
      {"holds the word", 100, 320, 10, nullptr},
      {"crosses the word", 100, 112, 10, "paragraph-canvas-clip-paint-clipped"},
      {"hides the word past the frame", 200, 320, -3, "paragraph-canvas-clip-paint-clipped"},
  };
  for (const Case& c : cases) {
    for (const bool whole : {false, true}) {
      Page page(true);
      page.Context->paintCanvasClips.push_back(DiagnosticRectangleClip(
          core::OfficeTransform::Identity(), c.clipLeft, page.Height() - 50, c.clipRight - c.clipLeft, 300));
      const ShapedWord word = Shape(page, u"jest");
      const double x = 100 + c.offset;
      const double baseline = page.Height() - 150;
      auto diagnostics = page.Begin(false);
      if (whole) {
        const std::vector<RichSeg> segments{word.Segment};
        diagnostics->TextLine({&segments, 100, 200, x, x + word.Segment.Width(), baseline});
      }
      diagnostics->Text(word.Segment, word.Segment.Text(), word.Command, x, baseline);
      diagnostics->ReportRichPaintDiagnostics();
      const std::vector<std::string> findings = Findings(*page.Report);
      SCOPED_TRACE(std::string(c.name) + (whole ? ", whole line" : ", segment by segment"));
      if (c.code == nullptr) {
        EXPECT_TRUE(findings.empty()) << findings.front();
      } else {
        ASSERT_EQ(findings.size(), 1u) << findings.back();
        EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), c.code);
      }
    }
  }
}

// A slanted canvas edge is no rectangle: the glyphs it may cross are
// judged by their outlines.
TEST(RichPaintDiagnostics, SlantedCanvasClipsJudgeGlyphsByTheirOutlines) {
  for (const bool crosses : {false, true}) {
    SCOPED_TRACE(crosses ? "the edge crosses the word" : "the word lies inside");
    Page page(true);
    const double x = 110;
    const double baseline = page.Height() - 150;
    // A triangle whose slanted edge passes x = 120 at the baseline, or
    // far right of the word.
    const double reach = crosses ? 240 : 600;
    const double height = baseline * reach / (reach - (crosses ? 120 : 480));
    page.Context->paintCanvasClips.push_back({{{{0, 0}, {reach, 0}, {0, height}}}, 1});
    const ShapedWord word = Shape(page, u"jest");
    auto diagnostics = page.Begin(false);
    diagnostics->Text(word.Segment, word.Segment.Text(), word.Command, x, baseline);
    diagnostics->ReportRichPaintDiagnostics();
    const std::vector<std::string> findings = Findings(*page.Report);
    if (!crosses) {
      EXPECT_TRUE(findings.empty()) << findings.front();
    } else {
      ASSERT_EQ(findings.size(), 1u) << findings.back();
      EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), "paragraph-canvas-clip-paint-clipped");
    }
  }
}

// Inline boxes and pictures are judged by what they paint: a rule's bands
// rather than its box, a picture's visible part rather than all of it.
TEST(RichPaintDiagnostics, InlineElementsAreJudgedByWhatTheyPaint) {
  const core::OfficeColor black(0, 0, 0);
  // A rule of a thin band on the baseline and another 40 pt above it.
  const auto rule = std::make_shared<const PdfInlineRule>(
      PdfInlineRule(core::OfficeLength::FromPoints(1), black, std::nullopt, core::OfficeLength(0)), 1, black,
      40);
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  spec.Samples.assign(6, 0x80);
  const auto picture = [&](const std::function<void(PdfImageStyle&)>& set) {
    auto style = std::make_shared<PdfImageStyle>();
    set(*style);
    return std::make_shared<const PdfInlineImage>(
        core::images::MakeImageBytes(testsupport::images::Png(spec)), core::OfficeLength::FromPoints(20),
        core::OfficeLength::FromPoints(10), style, core::OfficeLength(0), std::nullopt);
  };
  const auto leftHalf =
      picture([](PdfImageStyle& s) { s.SetClipPath(core::drawing::OfficeClipPath::Rectangle(10, 10)); });
  const auto turned = picture([](PdfImageStyle& s) { s.SetRotationAngle(90); });
  struct Case {
    const char* Name;
    std::shared_ptr<const PdfInlineElement> Element;
    double Baseline;  // from the frame's top
    double X;         // of the element from the frame's left edge
    const char* Code;
  };
  const Case cases[] = {
      {"both bands inside", PdfInlineBox::FromRule(rule, 50), 60, 10, nullptr},
      {"the upper band above the frame", PdfInlineBox::FromRule(rule, 50), 20, 10, "paragraph-paint-clipped"},
      // Its box crosses the frame's right edge; its clip keeps it inside.
      {"a picture clipped to its left half", leftHalf, 50, 190, nullptr},
      {"a picture turned up past the frame's top", turned, 12, 10, "paragraph-paint-clipped"},
      {"a turned picture inside", turned, 30, 10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Page page;
    auto diagnostics = page.Begin(true);
    const double top = page.Height() - 100;
    diagnostics->Element(*c.Element, 100 + c.X, top - c.Baseline, std::nullopt);
    diagnostics->ReportRichPaintDiagnostics();
    const std::vector<std::string> findings = Findings(*page.Report);
    if (c.Code == nullptr) {
      EXPECT_TRUE(findings.empty()) << findings.front();
    } else {
      ASSERT_EQ(findings.size(), 1u);
      EXPECT_EQ(findings[0].substr(0, findings[0].find(" | ")), c.Code);
    }
  }
}

// Through the layout: outline glyphs of body text inside the page record
// nothing; text pushed past the page's left edge is cut by the page, and
// then no overflow is recorded besides.
TEST(RichPaintDiagnostics, BodyParagraphsThroughTheLayout) {
  const auto layout = [](double leftIndent) {
    auto options = std::make_shared<PdfCreateOptions>();
    auto report = std::make_shared<PdfConversionReport>();
    options->ReportDiagnosticsTo(report, "Test");
    auto style = std::make_shared<PdfParagraphStyle>();
    style->SetLeftIndent(core::OfficeLength::FromPoints(leftIndent));
    const PdfRunList runs{
        PdfTextRun::Normal(u"Fatura tarihi itibariyla odenmemis bakiyeler icin gecikme faizi "
                           u"uygulanir; ayrintilar sozlesmenin ekinde yer alir.")};
    const PdfBlockList blocks{
        std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Justify, std::nullopt, style)};
    PdfWriter::LayoutResult result = LayoutBlocks(blocks, options, {});
    result.ContentStore->Dispose();
    return Findings(*report);
  };
  EXPECT_TRUE(layout(0).empty());
  const std::vector<std::string> cut = layout(-200);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].substr(0, cut[0].find(" on page")),
            "paragraph-page-bounds-paint-clipped | PdfParagraph[0]");
}

}  // namespace
}  // namespace rich_paint_diagnostics_test
}  // namespace marlune::pdf
