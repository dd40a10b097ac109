// Top-to-bottom drawing text: vertical glyphs set one by one where the
// shaper gives them, stacked lines otherwise, both inside a span that reads
// as the text.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../../tables/flow/TableFlowTestSupport.h"
#include "../DrawingSceneFixture.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"
#include "pdf/layout/graphics/drawingtext/DrawingVerticalText.h"
#include "pdf/layout/logicaltext/LogicalTextAnchors.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingTextSettings;
using core::text::OfficeShapedGlyph;
using core::text::OfficeTextDirection;
using core::text::OfficeTextShapingRequest;
using core::text::OfficeTextShapingResult;
using scenetest::Scene;

// Sets each character of a top-to-bottom text as glyph 42 + its index, one
// em down the page, the way a font's vertical forms would come back; with
// partial, only the first character. Other text is shaped as usual.
class VerticalFormsShaper final : public core::text::IOfficeTextShapingProvider {
 public:
  explicit VerticalFormsShaper(bool partial = false) : partial_(partial) {}
  std::optional<OfficeTextShapingResult> Shape(const OfficeTextShapingRequest& request) const override {
    const auto& values = request.Values();
    if (values.Direction != OfficeTextDirection::TopToBottom) return Default()->Shape(request);
    std::vector<OfficeShapedGlyph> glyphs;
    // One glyph stands for one UTF-16 unit, so the vertical texts here hold no surrogate pairs.
    // With partial and "AB", only "A" at index 0 comes back and index 1 stays uncovered.
    const std::size_t count = partial_ ? 1 : values.Text.size();
    for (std::size_t i = 0; i < count; ++i) {
      // The distances are in font units: at 10 points the quarter em is 2.5 and the full em 10,
      // which the position checks below expect. Glyph 42 is 0x2A, so the first character is
      // written as <002A>.
      glyphs.emplace_back(42 + static_cast<std::int32_t>(i), values.Text.substr(i, 1),
                          static_cast<std::int32_t>(i), 0, values.UnitsPerEm, -values.UnitsPerEm / 4,
                          -values.UnitsPerEm, false);
    }
    return OfficeTextShapingResult(std::move(glyphs), std::nullopt, OfficeTextDirection::TopToBottom,
                                   std::nullopt);
  }
  std::optional<OfficeTextShapingResult> ShapeDiagnosedFallback(
      const OfficeTextShapingRequest& request) const override {
    return Shape(request);
  }
  std::optional<core::text::OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
      const OfficeTextShapingRequest& request) const override {
    return Default()->ShapeDefaultLatinTokens(request);
  }

 private:
  bool partial_;
};

// The frame is 40 wide and 120 high at (10, 20). On the scene's page it covers x 82 to 122 and y
// 580 to 700.
OfficeDrawingTextSettings Vertical(std::u16string text) {
  OfficeDrawingTextSettings settings;
  settings.Text = std::move(text);
  settings.X = 10;
  settings.Y = 20;
  settings.Width = 40;
  settings.Height = 120;
  settings.Font = core::fonts::OfficeFontInfo{u"DejaVu Sans", 10, 0, {}};
  // Centring is a condition of the glyph-by-glyph path: the left-aligned case below changes only
  // this setting and is stacked instead.
  settings.Alignment = core::text::OfficeTextAlignment::Center;
  settings.TextDirection = OfficeTextDirection::TopToBottom;
  return settings;
}

struct VerticalScene {
  // DejaVu Sans registered, and the shaper and a report on the page's options.
  explicit VerticalScene(std::shared_ptr<const core::text::IOfficeTextShapingProvider> shaper) {
    family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
    // Without the font neither the shaper nor the report is attached, so a test has to look at
    // family and skip before it paints.
    if (!family) return;
    PdfCreateOptions& options = *scene.context.currentOptions;
    options.RegisterNamedFontFamily(family);
    // May be null, which is how the case without a shaper is set up.
    options.TextShapingProvider = std::move(shaper);
    options.ReportDiagnosticsTo(report, "Test");
  }
  // The drawing is new on every call but the scene and its report stay, so a second call shows
  // whether a warning is recorded again.
  std::string Paint(const OfficeDrawingTextSettings& settings) {
    OfficeDrawing drawing(200, 200);
    drawing.AddText(settings);
    return scene.Paint(drawing);
  }
  // Code and location must both match; other warnings on the report leave the count alone. A match
  // adds true, that is 1.
  int StackedFallbacks() const {
    int count = 0;
    for (const auto& warning : *report->Warnings())
      count += warning.Code() == "vertical-text-stacked-fallback" &&
               warning.Location() == "PdfDrawingVerticalText";
    return count;
  }
  Scene scene;
  std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> family;
  // Created before the constructor's body runs, so it is ready to be handed to the options there.
  std::shared_ptr<PdfConversionReport> report = std::make_shared<PdfConversionReport>();
};

// X and Y are the text matrix's offsets, with Y growing up the page; Glyph keeps the four hex
// digits as written.
struct Matrix {
  double X = 0;
  double Y = 0;
  std::string Glyph;
};

// Each "1 0 0 1 x y Tm" followed by a hex glyph.
std::vector<Matrix> GlyphMatrices(const std::string& content) {
  std::vector<Matrix> matrices;
  // Only upright, unscaled matrices directly followed by a single four-digit code match. Two
  // glyphs shown by one Tj, or a turned matrix, would be left out and make the size check in the
  // test fail.
  static const std::regex kGlyph(R"(1 0 0 1 ([-\d.]+) ([-\d.]+) Tm\n<([0-9A-F]{4})> Tj)");
  for (std::sregex_iterator it(content.begin(), content.end(), kGlyph), end; it != end; ++it)
    matrices.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str()), (*it)[3].str()});
  return matrices;
}

TEST(DrawingVerticalText, VerticalFormsAreSetGlyphByGlyphDownTheFrame) {
  VerticalScene vertical(std::make_shared<VerticalFormsShaper>());
  if (!vertical.family) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::string content = vertical.Paint(Vertical(u"AB"));
  // rfind from position 0 can match only at the very start, so the span has to open before
  // anything else is written. 41 and 42 are the hex codes of A and B.
  EXPECT_EQ(content.rfind("/Span << /ActualText <4142> >> BDC\n", 0), 0u) << content;
  const std::vector<Matrix> glyphs = GlyphMatrices(content);
  ASSERT_EQ(glyphs.size(), 2u) << content;
  EXPECT_EQ(glyphs[0].Glyph, "002A");
  EXPECT_EQ(glyphs[1].Glyph, "002B");
  // The frame's centre line is at 72 + 10 + 20; the glyphs stand a quarter
  // em left of it, one em apart, the first one's ink from the frame's top.
  EXPECT_NEAR(glyphs[0].X, 102 - 2.5, 0.01);
  EXPECT_NEAR(glyphs[1].X, glyphs[0].X, 0.01);
  // The first glyph stands higher and so has the larger y; the difference is one em at 10 points.
  EXPECT_NEAR(glyphs[0].Y - glyphs[1].Y, 10, 0.01);
  EXPECT_LE(glyphs[0].Y, 700 - 10 + 0.01);
  // The clip is the frame itself: 82 is 72 + 10, and 580 is the top edge at 700 less the height of
  // 120.
  EXPECT_NE(content.find("82 580 40 120 re W n\n"), std::string::npos) << "clipped to the frame";
  EXPECT_EQ(vertical.StackedFallbacks(), 0);
}

// Each case departs from the glyph-by-glyph test in one respect, so a failure points to the
// condition that was missed.
TEST(DrawingVerticalText, OtherTextIsStackedWithOneDiagnostic) {
  auto left = Vertical(u"AB");
  left.Alignment = core::text::OfficeTextAlignment::Left;
  auto broken = Vertical(u"A\nB");
  const struct {
    const char* name;
    std::shared_ptr<const core::text::IOfficeTextShapingProvider> shaper;
    OfficeDrawingTextSettings settings;
  } cases[] = {
      {"left aligned", std::make_shared<VerticalFormsShaper>(), left},
      {"a line break", std::make_shared<VerticalFormsShaper>(), broken},
      {"glyphs for part of the text", std::make_shared<VerticalFormsShaper>(true), Vertical(u"AB")},
      {"no shaper", nullptr, Vertical(u"AB")},
      {"no vertical forms", core::text::IOfficeTextShapingProvider::Default(), Vertical(u"AB")},
  };
  for (const auto& c : cases) {
    // A new scene for each case starts with an empty report, so the count of warnings below
    // belongs to this case alone.
    VerticalScene vertical(c.shaper);
    if (!vertical.family) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string content = vertical.Paint(c.settings);
    EXPECT_EQ(content.find("<002A>"), std::string::npos) << c.name << ": no vertical form";
    EXPECT_EQ(content.rfind("/Span << /ActualText ", 0), 0u) << c.name;
    // One character per line, the line break kept once.
    static const std::regex kLine(R"(BT\n)");
    // Counts the text objects: one for A, one for B and one for each of the two anchors make four.
    // A line break stacked as a line of its own would raise the count.
    EXPECT_EQ(
        std::distance(std::sregex_iterator(content.begin(), content.end(), kLine), std::sregex_iterator()),
        2 + 2)
        << c.name << ": two lines and the two anchors\n"
        << content;
    // Painting the same text again must not add a second warning, so the count covers both calls.
    vertical.Paint(c.settings);
    EXPECT_EQ(vertical.StackedFallbacks(), 1) << c.name;
  }
}

TEST(DrawingVerticalText, SpansOverEmptyTextAreArtifacts) {
  Scene scene;
  // Later checks read only what was appended from here on, whatever the scene had written before.
  const std::size_t start = scene.context.content.size();
  bool painted = false;
  // The flag is on only while the callback runs, so that what it paints opens no marked content
  // inside this span.
  RenderLogicalText(scene.context, u"", 10, 20, [&] {
    painted = true;
    EXPECT_TRUE(scene.context.suppressNestedMarkedContent);
  });
  EXPECT_TRUE(painted);
  EXPECT_FALSE(scene.context.suppressNestedMarkedContent) << "restored";
  // With no text there are no anchors: just the empty span inside an artifact, closed in reverse
  // order of opening.
  EXPECT_EQ(scene.context.content.substr(start),
            "/Artifact << /Type /Layout >> BDC\n/Span << /ActualText <> >> BDC\nEMC\nEMC\n");

  const std::size_t before = scene.context.content.size();
  // When the callback throws, the error reaches the caller and the context's flags are put back,
  // but content already written stays.
  EXPECT_THROW(
      RenderLogicalText(scene.context, u"x", 10, 20, [] { throw core::InvalidOperationError("paint"); }),
      core::InvalidOperationError);
  EXPECT_FALSE(scene.context.suppressNestedMarkedContent);
  EXPECT_FALSE(scene.context.insideMaskContent);
  const std::string failed = scene.context.content.substr(before);
  EXPECT_NE(failed.find("3 Tr\n"), std::string::npos) << "the first anchor is written";
  EXPECT_EQ(failed.find("EMC"), std::string::npos) << "the span is not closed";
}

// A cluster pairs a piece of text with its offset. Together the clusters must account for the
// whole text and agree with it.
TEST(DrawingVerticalText, ClustersCoverTheTextOnlyWithoutGaps) {
  using Clusters = std::vector<std::pair<std::u16string, std::int32_t>>;
  const struct {
    const char* name;
    std::u16string text;
    Clusters clusters;
    bool covered;
  } cases[] = {
      {"two clusters", u"abcd", {{u"ab", 0}, {u"cd", 2}}, true},
      {"out of order", u"abcd", {{u"cd", 2}, {u"ab", 0}}, true},
      {"a gap", u"abcd", {{u"ab", 0}, {u"d", 3}}, false},
      {"another text", u"abcd", {{u"ab", 0}, {u"cx", 2}}, false},
      {"past the end", u"ab", {{u"ab", 1}}, false},
      {"empty clusters only", u"", {{u"", 0}}, true},
      {"nothing for a text", u"a", {}, false},
  };
  // In "a gap", ab covers 0 and 1 and d covers 3, leaving 2 open. In "past the end", ab at 1 would
  // reach 3 in a text of length 2.
  for (const auto& c : cases) EXPECT_EQ(HasCompleteLogicalCoverage(c.text, c.clusters), c.covered) << c.name;
}

TEST(DrawingVerticalText, BoundedAnchorsSpreadOverTheirWidth) {
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.AdvanceWidth1000 = 500;
  const core::fonts::PdfTextShowCommand command("20", settings);
  // The natural advance is 500 / 1000 * 100 = 50, so filling a width of 100 takes 200 percent.
  // Both arguments are 100, so this check does not tell them apart.
  EXPECT_DOUBLE_EQ(ResolveLogicalAnchorScaling(command, 100, 100), 200);
  settings.AdvanceWidth1000 = 0;
  // No percentage can stretch an advance of zero to a width, so this is an error rather than a
  // division by zero.
  EXPECT_THROW(ResolveLogicalAnchorScaling(core::fonts::PdfTextShowCommand("20", settings), 100, 100),
               core::InvalidOperationError);
  // The emoji is a surrogate pair: four UTF-16 units, but three scalars.
  EXPECT_EQ(CountLogicalAnchorScalars(u"a\U0001F600b"), 3);

  PdfCreateOptions options;
  std::string content;
  ContentStreamBuilder builder(content);
  // Three Helvetica spaces at 10 points advance 8.34: 60 points is 719.424 %.
  WriteLogicalTextAnchor(builder, options, PdfStandardFont::Helvetica, "F1", 700, 72, u"abc", 60, 10);
  EXPECT_NE(content.find("3 Tr\n"), std::string::npos) << content;
  EXPECT_NE(content.find("719.424 Tz\n"), std::string::npos) << content;
  // The anchor shows one space, hex 20, for each character of "abc" rather than the characters
  // themselves; rendering mode 3 keeps it invisible.
  EXPECT_NE(content.find("<202020>"), std::string::npos) << content;
}

TEST(DrawingVerticalText, VerticalTextReadsInItsOrderInThePdf) {
  auto options = flowtest::PageOptions();
  PdfDocument document(options);
  auto scene = std::make_unique<OfficeDrawing>(200, 200);
  auto settings = Vertical(u"Dikey");
  // Helvetica replaces DejaVu Sans, so this test needs no check for an installed family.
  settings.Font = core::fonts::OfficeFontInfo{u"Helvetica", 10, 0, {}};
  scene->AddText(settings);
  document.AddBlock(std::make_shared<DrawingBlock>(std::move(scene), nullptr, std::nullopt, std::nullopt));
  const flowtest::CheckedPdf checked = flowtest::Check(flowtest::Save(document), "vertical-text.pdf");
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  std::string text;
  // Stacked characters may be extracted as separate words. Joining them leaves only their order to
  // be compared.
  for (const flowtest::Word& word : checked.Words) text += word.Text;
  EXPECT_EQ(text, "Dikey");
}

}  // namespace
}  // namespace marlune::pdf
