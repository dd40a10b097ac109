// The ink a painted glyph is judged by: its outline at the size it is set
// in, so a superscript's smaller letters fit where full-size ones are cut,
// and glyphs without an outline have no ink to cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/glyphs/GlyphPaintFonts.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf {
namespace {

// A page of the embedded default faces and a report; Codes() paints the
// text in Helvetica 10 at (x, baseline), inside a clipping frame 200 by 100
// whose top edge is 100 pt below the page's top, and gives the codes found.
struct Page {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::unique_ptr<LayoutContext> Context;

  Page() {
    Options->DefaultFontEmbeddingEnabled = true;
    Options->ApplyDefaultFontEmbedding(false);
    Options->ReportDiagnosticsTo(Report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = Options;
    Context = std::make_unique<LayoutContext>(std::move(inputs));
    StartPage(*Context, Options);
  }

  double FrameTop() const { return Options->PageHeight().ToPoints() - 100; }

  std::vector<std::string> Codes(const std::u16string& text, PdfTextBaseline script, double x,
                                 double baseline) {
    RichSegFields fields;
    fields.Text = std::make_shared<const std::u16string>(text);
    fields.Font = PdfStandardFont::Helvetica;
    fields.FontSize = 10;
    fields.Baseline = script;
    GlyphPaintFontCache cache;
    const auto font = GetGlyphPaintFont(RichSeg(fields), *Options, {}, cache);
    EXPECT_NE(font, nullptr);
    if (!font) return {"(no outline font)"};
    // Shaped glyph by glyph at the nominal advances.
    auto glyphs = std::make_shared<std::vector<core::fonts::PdfGlyphInfo>>();
    std::string hex;
    for (const char16_t c : text) {
      core::fonts::PdfGlyphInfo& glyph = glyphs->emplace_back();
      glyph.GlyphId = font->GlyphIndex(c);
      glyph.Advance1000 = glyph.NominalAdvance1000 =
          font->AdvanceWidth(glyph.GlyphId) * 1000 / font->UnitsPerEm();
      char code[5];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(glyph.GlyphId));
      hex += code;
    }
    core::fonts::PdfTextShowCommand::Settings settings;
    settings.Glyphs = glyphs;
    const RichSeg segment(std::move(fields));
    const core::fonts::PdfTextShowCommand command(hex, settings);

    RichPaintFrame frame;
    frame.X = 100;
    frame.Top = FrameTop();
    frame.Width = 200;
    frame.Height = 100;
    frame.Clips = true;
    auto diagnostics =
        RichPaintDiagnostics::Begin(*Context, "Metin", PaintDiagnosticCodes::Paragraph(), frame);
    diagnostics->Line(100, 200);
    diagnostics->Text(segment, segment.Text(), command, x, baseline);
    diagnostics->ReportRichPaintDiagnostics();
    std::vector<std::string> codes;
    for (const auto& warning : *Report->Warnings()) codes.push_back(warning.Code());
    return codes;
  }
};

TEST(PaintedGlyphInk, SuperscriptsAreMeasuredAtTheirSizeAndBlankGlyphsHaveNoInk) {
  // An "x" is about 5.3 pt high at 10 pt and 3.4 pt at 65 % of it: on a
  // baseline 4.5 pt below the frame's top only the full-size one is cut.
  const std::vector<std::string> clipped = {"paragraph-paint-clipped"};
  EXPECT_EQ(Page().Codes(u"x", PdfTextBaseline::Normal, 110, Page().FrameTop() - 4.5), clipped);
  EXPECT_TRUE(Page().Codes(u"x", PdfTextBaseline::Superscript, 110, Page().FrameTop() - 4.5).empty());

  // Zero-width spaces and spaces painted far outside the frame and the page.
  EXPECT_TRUE(Page().Codes(u"\u200B \u200B", PdfTextBaseline::Normal, -500, 20).empty());
  EXPECT_FALSE(Page().Codes(u"\u200Bx", PdfTextBaseline::Normal, -500, 20).empty()) << "a letter has ink";
}

}  // namespace
}  // namespace marlune::pdf
