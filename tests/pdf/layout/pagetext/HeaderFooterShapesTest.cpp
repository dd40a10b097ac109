// Shapes beside the text of a simple header or footer: where they stand,
// what they paint and what they report.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"
#include "pdf/layout/pagetext/HeaderFooterShapePainting.h"
#include "pdf/layout/pagetext/HeaderFooterShapes.h"
#include "pdf/layout/pagetext/PageTextZones.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/running/PdfHeaderFooterBuilder.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeShape;
using namespace PdfWriter;

constexpr auto kDefault = PdfRunningContentVariant::Default;

// Letter with 1 in margins: the header line at 738, the footer line at 54.
struct Furniture {
  PdfCreateOptionsPtr Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  RunningShapePaintCache Cache;
  Page Sheet;

  Furniture() {
    Options->DefaultFontEmbeddingEnabled = false;
    const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
    Options->SetMargins(PdfPageMargins(inch, inch, inch, inch));
    Options->ReportDiagnosticsTo(Report, "Test");
  }
  void Add(bool header, const OfficeShape& shape, PdfAlign align = PdfAlign::Left,
           std::optional<core::OfficePoint> pagePosition = std::nullopt) {
    Options->AddRunningShape(header, kDefault,
                             std::make_shared<const PdfHeaderFooterShape>(shape, align, pagePosition));
  }
  std::string Paint() {
    return BuildHeaderFooterShapes(Cache, Sheet, *Options,
                                   PlacePageHeaderFooterShapes(*Options, {1, 1, 1}, 1));
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const auto& warning : *Report->Warnings()) codes.push_back(warning.Code());
    return codes;
  }
};

OfficeShape Filled(double width, double height) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = core::OfficeColor(255, 0, 0);
  return shape;
}

std::string Re(double x, double y, double width, double height) {
  using F = ContentStreamBuilder;
  return F::F(x) + " " + F::F(y) + " " + F::F(width) + " " + F::F(height) + " re";
}

TEST(HeaderFooterShapes, ShapesFollowTheZoneTextAndHangBelowTheHeaderLine) {
  Furniture page;
  page.Options->SetRunningZones(true, kDefault, u"Title", std::nullopt, std::nullopt);
  page.Add(true, Filled(30, 12));
  page.Add(true, Filled(20, 10));
  page.Add(false, Filled(40, 8), PdfAlign::Right);
  const double text = MeasureHeaderFooterTextWidth(*page.Options, 1, true, 0, {1, 1, 1});
  ASSERT_GT(text, 0);
  const std::string content = page.Paint();
  // 4 pt after the text, the next shape 4 pt after the first.
  const std::size_t first = content.find(Re(72 + text + 4, 738 - 12, 30, 12));
  const std::size_t second = content.find(Re(72 + text + 4 + 30 + 4, 738 - 10, 20, 10));
  // A footer shape stands on the footer line, its group ending on the margin.
  const std::size_t footer = content.find(Re(540 - 40, 54, 40, 8));
  ASSERT_NE(first, std::string::npos) << content;
  ASSERT_NE(second, std::string::npos) << content;
  ASSERT_NE(footer, std::string::npos) << content;
  EXPECT_LT(first, second);
  EXPECT_LT(second, footer);
  EXPECT_NE(content.find("1 0 0 rg"), std::string::npos);
  // The zone's text makes room for its shapes: the group starts on the
  // frame and is one group wide.
  EXPECT_EQ(ResolveHeaderFooterGroup(*page.Options, 1, true, 0, {1, 1, 1}).ShapesWidth, 30 + 4 + 20);
  EXPECT_TRUE(page.Codes().empty());
}

// A shape anchored to the page stands at its page position on every page:
// it takes no room beside its zone's text, moves no shape after it and is
// no zone's content in the frame checks.
TEST(HeaderFooterShapes, AShapeWithAPagePositionStandsThereApartFromItsZone) {
  Furniture page;
  page.Options->SetRunningZones(true, kDefault, u"Title", std::nullopt, std::nullopt);
  page.Add(true, Filled(612, 80), PdfAlign::Left, core::OfficePoint{0, 0});
  page.Add(true, Filled(30, 12));
  page.Add(false, Filled(72, 18), PdfAlign::Right, core::OfficePoint{396, 700});
  const double text = MeasureHeaderFooterTextWidth(*page.Options, 1, true, 0, {1, 1, 1});
  const std::string content = page.Paint();
  EXPECT_NE(content.find(Re(0, 792 - 80, 612, 80)), std::string::npos) << content;
  EXPECT_NE(content.find(Re(72 + text + 4, 738 - 12, 30, 12)), std::string::npos) << content;
  EXPECT_NE(content.find(Re(396, 792 - 700 - 18, 72, 18)), std::string::npos) << content;
  EXPECT_EQ(ResolveHeaderFooterGroup(*page.Options, 1, true, 0, {1, 1, 1}).ShapesWidth, 30);
  EXPECT_EQ(ResolveHeaderFooterGroup(*page.Options, 1, false, 2, {1, 1, 1}).ShapesWidth, 0);
  EXPECT_TRUE(page.Codes().empty());
  // A position the page cannot hold is refused when the shape is made.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(PdfHeaderFooterShape(Filled(5, 5), PdfAlign::Left, core::OfficePoint{nan, 0}),
               core::ArgumentOutOfRangeError);
}

TEST(HeaderFooterShapes, AnEmptyClipIsNeitherMeasuredNorPainted) {
  Furniture page;
  OfficeShape clipped = Filled(900, 10);
  clipped.ClipPath = core::drawing::OfficeClipPath::Empty();
  page.Add(false, clipped);
  EXPECT_EQ(page.Paint(), "");
  EXPECT_TRUE(page.Codes().empty());
  // The same shape without its clip leaves the page and is reported.
  page.Add(false, Filled(900, 10));
  EXPECT_NE(page.Paint(), "");
  EXPECT_EQ(page.Codes(), std::vector<std::string>{"header-footer-page-bounds-clipped"});
}

TEST(HeaderFooterShapes, ALineThenItsArrowOnABoxSharingTheLineBoxTopLeftCorner) {
  Furniture page;
  OfficeShape line = OfficeShape::Line(0, 0, 60, 0);
  line.StrokeColor = core::OfficeColor(0, 0, 0);
  line.StrokeWidth = 2;
  line.EndMarker = core::drawing::OfficeLineMarker(core::drawing::OfficeLineMarkerKind::Triangle, 6, 7);
  page.Add(false, line);
  const std::vector<OfficeShape> markers = CreateLineMarkerShapes(line);
  ASSERT_EQ(markers.size(), 1u);
  const std::string content = page.Paint();
  // The line alone, then the arrow filled on a box whose top-left corner
  // is the line box's.
  OfficeShape bare = line.Clone();
  bare.EndMarker.reset();
  std::string expected;
  Page sheet;
  DrawHeaderFooterShapeGeometryAt(expected, sheet, bare, 72, 54);
  const std::size_t lineEnd = expected.size();
  DrawHeaderFooterShapeGeometryAt(expected, sheet, markers[0], 72, 54 + line.Height() - markers[0].Height());
  EXPECT_EQ(content, expected);
  EXPECT_NE(expected.find(" S\n"), std::string::npos);
  EXPECT_NE(expected.find(" h f", lineEnd), std::string::npos) << expected.substr(lineEnd);
}

TEST(HeaderFooterShapes, OpacitiesShareOnePageGraphicsState) {
  Furniture page;
  OfficeShape half = Filled(10, 10);
  half.FillColor = core::OfficeColor(255, 0, 0, 128);
  page.Add(true, half);
  page.Add(true, half);
  const std::string content = page.Paint();
  ASSERT_EQ(page.Sheet.GraphicsStates.Entries().size(), 1u);
  EXPECT_EQ(page.Sheet.GraphicsStates.Entries()[0].Name, "GS1");
  EXPECT_NE(content.find("/GS1 gs"), std::string::npos) << content;
}

TEST(HeaderFooterShapes, OptionsAndBuilderKeepShapesPerVariant) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetTextEnabled(true, kDefault, false);
  PdfFooterBuilder footer(nullptr, options);
  footer.Shape(Filled(5, 5), PdfAlign::End);
  // A footer shape turns no text on; a header shape the header text switch.
  EXPECT_FALSE(options->DifferentFirstPage);
  ASSERT_EQ(options->GetShapesForPage(false, 1).size(), 1u);
  EXPECT_EQ(options->GetShapesForPage(false, 1)[0]->Alignment(), PdfAlign::Right);
  PdfHeaderBuilder header(nullptr, options);
  header.FirstPageShape(Filled(5, 5), PdfAlign::Center);
  EXPECT_TRUE(options->TextEnabled(true, kDefault));
  EXPECT_TRUE(options->DifferentFirstPage);
  EXPECT_EQ(options->GetShapesForPage(true, 1).size(), 1u);
  EXPECT_TRUE(options->GetShapesForPage(true, 2).empty());
  // Copies share the shapes; shapes alone are no header content.
  EXPECT_EQ(options->Clone()->GetShapesForPage(true, 1)[0], options->GetShapesForPage(true, 1)[0]);
  EXPECT_THROW(header.Shape(Filled(5, 5), PdfAlign::Justify), core::ArgumentError);
  EXPECT_THROW(options->AddRunningShape(true, kDefault, nullptr), core::ArgumentNullError);
}

}  // namespace
}  // namespace marlune::pdf
