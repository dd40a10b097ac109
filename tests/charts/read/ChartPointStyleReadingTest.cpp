/*
 * Parses small chart fragments and checks how point styles, pie explosions, the radial layout and
 * the projection notes are read from them. Fragment owns the parsed tree, and the nodes passed to
 * the static readers are handles into it, so a fragment has to outlive their use. Input that
 * cannot be honoured shows up in different ways: as false, as an empty optional, or as an
 * exception, and each test pins the form its reader uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/ChartProjectionNotes.h"
#include "charts/read/plots/OfficeOpenXmlChartExplosions.h"
#include "charts/read/plots/OfficeOpenXmlChartPointStyles.h"
#include "charts/read/plots/OfficeOpenXmlChartRadialLayout.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace {

namespace ox = core::ooxml;

// A parsed chart fragment whose root declares the chart and drawing
// prefixes.
class Fragment {
 public:
  explicit Fragment(const std::string& xml)
      : tree_(ox::XmlTree::Parse(
            Bytes("<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                  "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
                  xml + "</c:chartSpace>"))) {}
  // Skips the c:chartSpace wrapper and returns the first element the caller supplied. The node
  // does not keep the tree alive, so calling this on a temporary Fragment and storing the node
  // would leave it dangling.
  pugi::xml_node First() const { return ox::FirstElement(tree_->Root()); }

 private:
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  std::unique_ptr<ox::XmlTree> tree_;
};

std::string Shape(const std::string& content) {
  return "<c:spPr>" + content + "</c:spPr>";
}
const std::string kRed = "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>";

// Neighbouring cases differ in one detail that tips the result. A zero-width line is refused when
// it has a colour but accepted with noFill, where there is nothing to draw. A width of 20116800 is
// still accepted and 20116801 is not, so the upper bound is inclusive. For hatches the preset
// decides: dnDiag passes, smGrid does not.
TEST(ChartPointStyleReading, ShapesAreSupportedOnlyInTheLooksTheRendererDraws) {
  struct Case {
    std::string shape;
    bool supported;
  } const cases[] = {
      {Shape(kRed), true},
      {Shape("<a:pattFill prst=\"dnDiag\"><a:fgClr><a:srgbClr val=\"000000\"/></a:fgClr><a:bgClr><a:srgbClr "
             "val=\"FFFFFF\"/></a:bgClr></a:pattFill>"),
       true},
      {Shape("<a:pattFill prst=\"smGrid\"><a:fgClr><a:srgbClr val=\"000000\"/></a:fgClr><a:bgClr><a:srgbClr "
             "val=\"FFFFFF\"/></a:bgClr></a:pattFill>"),
       false},
      {Shape("<a:ln w=\"0\">" + kRed + "</a:ln>"), false},
      {Shape("<a:ln w=\"0\"><a:noFill/></a:ln>"), true},
      {Shape("<a:ln w=\"20116800\">" + kRed + "</a:ln>"), true},
      {Shape("<a:ln w=\"20116801\">" + kRed + "</a:ln>"), false},
      {Shape("<a:ln cap=\"rnd\">" + kRed + "</a:ln>"), false},
      {Shape("<a:ln>" + kRed + "<a:prstDash val=\"dash\"/></a:ln>"), false},
      {Shape("<a:gradFill/>"), false},
  };
  for (const Case& c : cases) {
    // The cases have no names, so the shape text identifies the one that failed.
    SCOPED_TRACE(c.shape);
    const Fragment fragment(c.shape);
    EXPECT_EQ(OfficeOpenXmlChartPointStyles::IsSupported(fragment.First(), {}, false), c.supported);
  }
}

// The six colour bytes all differ, so swapped colours or channels would show. The foreground
// becomes the hatch colour, and the background becomes the ordinary fill colour.
TEST(ChartPointStyleReading, HatchesTakeForegroundAndBackground) {
  const Fragment fragment(
      Shape("<a:pattFill prst=\"dnDiag\"><a:fgClr><a:srgbClr val=\"112233\"/></a:fgClr><a:bgClr><a:srgbClr "
            "val=\"445566\"/></a:bgClr></a:pattFill>"));
  const auto style = OfficeOpenXmlChartPointStyles::ReadStyle(fragment.First(), {});
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->Hatch(), OfficeChartHatchPattern::BackwardDiagonal);
  EXPECT_EQ(style->HatchColor(), core::OfficeColor(0x11, 0x22, 0x33));
  EXPECT_EQ(style->FillColor(), core::OfficeColor(0x44, 0x55, 0x66));
}

TEST(ChartPointStyleReading, PointsBeyondTheValuesAreIgnoredOthersRefused) {
  const Fragment fragment(
      "<c:barChart><c:ser><c:dPt><c:idx val=\"5\"/><c:explosion val=\"3\"/></c:dPt>"
      "<c:dPt><c:idx val=\"1\"/>" +
      Shape(kRed) + "</c:dPt></c:ser></c:barChart>");
  const pugi::xml_node series = ox::FirstElement(fragment.First());
  const std::vector<pugi::xml_node> points = OfficeOpenXmlChartPointStyles::GetBoundedPoints(series, 10);
  // With three values the valid indexes are 0 to 2, so the point at index 5 is skipped together
  // with its explosion. With six values below, the same point is in range and its explosion makes
  // the read throw.
  const auto styles = OfficeOpenXmlChartPointStyles::Read(points, 3, false, {});
  ASSERT_TRUE(styles.has_value());
  // The result has a slot for a value without a c:dPt too, and that slot stays empty.
  EXPECT_FALSE((*styles)[0].has_value());
  EXPECT_EQ((*styles)[1]->FillColor(), core::OfficeColor(255, 0, 0));
  // The explosion of a bar point is content the renderer cannot honour.
  EXPECT_THROW(OfficeOpenXmlChartPointStyles::Read(points, 6, false, {}), core::InvalidDataError);
  // The same two points that fit a bound of 10 above exceed a bound of 1, which throws instead of
  // cutting the list short.
  EXPECT_THROW(OfficeOpenXmlChartPointStyles::GetBoundedPoints(series, 1), core::InvalidDataError);
}

// The extension marks the series colour as automatic, so the explicit red fill is dropped and
// FillColor stays empty, while the blue outline is still read.
TEST(ChartPointStyleReading, AutomaticSeriesKeepOnlyTheirOutline) {
  const Fragment fragment(
      "<c:ser>" + Shape(kRed + "<a:ln><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill></a:ln>") +
      "<c:extLst><c:ext uri=\"urn:vantrelox:chart:auto-series-color:1\"/></c:extLst></c:ser>");
  const auto style = OfficeOpenXmlChartPointStyles::ReadSeriesStyle(fragment.First(), {});
  ASSERT_TRUE(style.has_value());
  EXPECT_FALSE(style->FillColor().has_value());
  EXPECT_EQ(style->OutlineColor(), core::OfficeColor(0, 0, 255));
}

TEST(ChartPointStyleReading, ExplosionsOfSeriesAndPoints) {
  const Fragment fragment(
      "<c:pieChart><c:ser><c:explosion val=\"25\"/><c:dPt><c:idx val=\"1\"/><c:explosion val=\"10\"/></c:dPt>"
      "</c:ser><c:ser><c:dPt><c:idx val=\"0\"/><c:explosion val=\"5\"/></c:dPt><c:dPt><c:idx val=\"0\"/>"
      "<c:explosion val=\"6\"/></c:dPt></c:ser><c:ser><c:explosion val=\"401\"/></c:ser></c:pieChart>");
  std::vector<pugi::xml_node> series;
  for (pugi::xml_node child : ox::ElementChildren(fragment.First())) series.push_back(child);
  // One output variable serves all three calls, so after a failed call only the return value is
  // looked at.
  std::optional<std::vector<std::int32_t>> explosions;
  // The series value 25 applies to the three slices and the point at index 1 overrides it with 10,
  // giving 25, 10, 25.
  ASSERT_TRUE(OfficeOpenXmlChartExplosions::TryRead(
      series[0], OfficeOpenXmlChartPointStyles::GetBoundedPoints(series[0], 10), explosions, 3));
  EXPECT_EQ(explosions, (std::vector<std::int32_t>{25, 10, 25}));
  // Two points claim index 0, with 5 and 6; the series is refused instead of letting one of them
  // win.
  EXPECT_FALSE(OfficeOpenXmlChartExplosions::TryRead(
      series[1], OfficeOpenXmlChartPointStyles::GetBoundedPoints(series[1], 10), explosions, 3));
  // No points are passed, so the series value of 401 alone causes the refusal.
  EXPECT_FALSE(OfficeOpenXmlChartExplosions::TryRead(series[2], {}, explosions, 3));
}

TEST(ChartPointStyleReading, RadialLayoutAndProjectionNotes) {
  // The parsed tree is destroyed when the lambda returns, so the callers work with the returned
  // layout and never with nodes.
  const auto layout = [](const std::string& plot) {
    const Fragment fragment("<c:chart><c:plotArea>" + plot + "</c:plotArea></c:chart>");
    return OfficeOpenXmlChartRadialLayout::Read(fragment.First());
  };
  // Defaults apply when the element is absent: a slice angle of 0 here and a doughnut hole of 50
  // percent below. A hole size that is present but too large, such as 95, throws instead of being
  // clamped.
  EXPECT_EQ(layout("<c:pieChart/>").FirstSliceAngleDegrees(), 0);
  EXPECT_EQ(layout("<c:pieChart><c:firstSliceAng val=\"90\"/></c:pieChart>").FirstSliceAngleDegrees(), 90);
  EXPECT_EQ(layout("<c:doughnutChart/>").DoughnutHolePercent(), 50);
  EXPECT_THROW(layout("<c:doughnutChart><c:holeSize val=\"95\"/></c:doughnutChart>"),
               core::ArgumentOutOfRangeError);

  const Fragment stock("<c:stockChart/>");
  // A stock chart needs no note, which is an empty optional and not an empty string. For the
  // surface chart the whole text is compared, so a change of wording in DescribeProjection has to
  // be made here too.
  EXPECT_FALSE(DescribeProjection(stock.First()).has_value());
  const Fragment surface("<c:surfaceChart/>");
  EXPECT_EQ(DescribeProjection(surface.First()),
            "The native surfaceChart is drawn as a flat 2-D chart without surface bands and their colour "
            "scale; the "
            "series are drawn as lines.");
}

}  // namespace
}  // namespace marlune::charts::read
