/*
 * Checks the predicates that decide whether a plot area can be drawn: layer settings, axis
 * positions and cached numbers, followed by the bubble-specific readers for axes, frames, labels
 * and outlines. Each case is an XML fragment that PlotArea wraps and parses before handing one
 * element, or the list of layers, to the function under test. The wrapper accepts any child
 * element, so the bubble tests also use it to carry bare shape properties and lines. Most answers
 * are booleans; one axis mismatch raises an error instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartBubbles.h"
#include "charts/read/plots/OfficeOpenXmlChartLayerQualification.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace chart_layer_qualification_test {
namespace {

namespace ox = core::ooxml;
namespace Q = OfficeOpenXmlChartLayerQualification;
namespace Bubbles = OfficeOpenXmlChartBubbles;

// Owns the parsed tree. The nodes returned are handles into it and are valid only while the
// PlotArea lives, so it must be a named object wherever a node is used in a later statement.
class PlotArea {
 public:
  explicit PlotArea(const std::string& content) {
    const std::string xml =
        "<c:plotArea xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
        content + "</c:plotArea>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Node() const { return tree_->Root(); }
  // Returns the first child element whatever its name, so the layer has to come first in the
  // content. The frame and outline cases depend on this to get a c:spPr or a:ln back.
  pugi::xml_node Layer() const { return ox::FirstElement(Node()); }
  // Keeps document order and selects by the end of the local name: barChart and scatterChart are
  // taken, catAx and valAx are passed over.
  std::vector<pugi::xml_node> Layers() const {
    std::vector<pugi::xml_node> layers;
    for (pugi::xml_node child = ox::FirstElement(Node()); child; child = ox::NextElement(child))
      if (std::string_view(ox::LocalName(child)).ends_with("Chart")) layers.push_back(child);
    return layers;
  }
  // The axis groups are built from the whole plot area and then held against its layers. Building
  // them or comparing them may throw, and the error passes through to the caller.
  bool AxesSupported() const {
    return Q::HasSupportedProjectionAxisGroups(Layers(), OfficeOpenXmlChartAxisGroups::Create(Node()));
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// Writes a complete cache: the declared count equals the number of points, and the indexes run
// from 0 without a gap. The text goes in as it is, so a case can pass "abc" as a value that is not
// a number.
std::string Values(const std::vector<std::string>& values) {
  std::string points;
  for (std::size_t i = 0; i < values.size(); ++i)
    points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
  return "<c:val><c:numRef><c:numCache><c:ptCount val=\"" + std::to_string(values.size()) + "\"/>" + points +
         "</c:numCache></c:numRef></c:val>";
}
const std::string kRedFill = "<c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr>";

// invertIfNegative matters just when it is on and a value is negative: {1, 2} is accepted, {1, -2}
// is refused, and -2 with the flag at 0 is accepted.
TEST(ChartLayerQualification, LayerPresentationTheRendererCannotDrawRefuses) {
  const std::string inverted = "<c:invertIfNegative val=\"1\"/>";
  // For a pie with an unfilled series, varyColors must be written with val 1; leaving out the
  // attribute or the element is refused, while an explicit series fill lifts the refusal. The bar
  // limits are tested at their edges: a gap width of 500 and an overlap of -100 pass, 501 and 101
  // do not.
  struct Case {
    std::string layer;
    bool refused;
  } const cases[] = {
      {"<c:barChart><c:ser>" + inverted + Values({"1", "2"}) + "</c:ser></c:barChart>", false},
      {"<c:barChart><c:ser>" + inverted + Values({"1", "-2"}) + "</c:ser></c:barChart>", true},
      {"<c:barChart><c:ser><c:invertIfNegative val=\"0\"/>" + Values({"-2"}) + "</c:ser></c:barChart>",
       false},
      {"<c:pieChart><c:varyColors val=\"1\"/><c:ser/></c:pieChart>", false},
      {"<c:pieChart><c:varyColors/><c:ser/></c:pieChart>", true},
      {"<c:pieChart><c:ser/></c:pieChart>", true},
      {"<c:pieChart><c:varyColors/><c:ser>" + kRedFill + "</c:ser></c:pieChart>", false},
      {"<c:barChart><c:varyColors/><c:ser/></c:barChart>", true},
      {"<c:lineChart><c:ser><c:trendline/></c:ser></c:lineChart>", true},
      {"<c:lineChart><c:hiLowLines/></c:lineChart>", false},
      {"<c:barChart><c:hiLowLines/></c:barChart>", true},
      {"<c:barChart><c:gapWidth val=\"500\"/><c:overlap val=\"-100\"/><c:shape val=\"box\"/></c:barChart>",
       false},
      {"<c:barChart><c:gapWidth val=\"501\"/></c:barChart>", true},
      {"<c:barChart><c:overlap val=\"101\"/></c:barChart>", true},
      {"<c:barChart><c:shape val=\"cylinder\"/></c:barChart>", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Q::HasUnsupportedLayerPresentation(PlotArea(c.layer).Layer()), c.refused) << c.layer;
}

// The category axis id is written before the value axis id, and that order matters to readers that
// assign roles by position. The extra markup comes ahead of the series, as c:barDir must.
std::string Layer(const char* kind, int category, int value, const std::string& extra = "") {
  return std::string("<c:") + kind + ">" + extra + "<c:ser/><c:axId val=\"" + std::to_string(category) +
         "\"/><c:axId val=\"" + std::to_string(value) + "\"/></c:" + kind + ">";
}
// The crosses argument is the id of the partner axis, so a pair has to name each other: axis 1
// crosses 2 and axis 2 crosses 1.
std::string Axis(const char* kind, int id, int crosses, const char* position) {
  return std::string("<c:") + kind + "><c:axId val=\"" + std::to_string(id) + "\"/><c:axPos val=\"" +
         position + "\"/><c:crossAx val=\"" + std::to_string(crosses) + "\"/></c:" + kind + ">";
}

TEST(ChartLayerQualification, AxesMustSitWhereTheRendererDrawsThem) {
  const std::string horizontal = "<c:barDir val=\"bar\"/>";
  // Upright layers need the category axis at the bottom and the value axis on the left; horizontal
  // bars need the two swapped. A second pair must take the opposite sides, top and right, so a
  // second category axis at the bottom is refused. Scatter layers need two value axes, and a date
  // axis is refused even in the right place.
  struct Case {
    std::string plot;
    bool supported;
  } const cases[] = {
      {Layer("barChart", 1, 2) + Axis("catAx", 1, 2, "b") + Axis("valAx", 2, 1, "l"), true},
      {Layer("barChart", 1, 2) + Axis("catAx", 1, 2, "l") + Axis("valAx", 2, 1, "b"), false},
      {Layer("barChart", 1, 2, horizontal) + Axis("catAx", 1, 2, "l") + Axis("valAx", 2, 1, "b"), true},
      {Layer("barChart", 1, 2, horizontal) + Axis("catAx", 1, 2, "b") + Axis("valAx", 2, 1, "l"), false},
      {Layer("lineChart", 1, 2) + Axis("dateAx", 1, 2, "b") + Axis("valAx", 2, 1, "l"), false},
      {Layer("barChart", 1, 2) + Layer("lineChart", 3, 4) + Axis("catAx", 1, 2, "b") +
           Axis("valAx", 2, 1, "l") + Axis("catAx", 3, 4, "t") + Axis("valAx", 4, 3, "r"),
       true},
      {Layer("barChart", 1, 2) + Layer("lineChart", 3, 4) + Axis("catAx", 1, 2, "b") +
           Axis("valAx", 2, 1, "l") + Axis("catAx", 3, 4, "b") + Axis("valAx", 4, 3, "r"),
       false},
      {Layer("scatterChart", 1, 2) + Axis("valAx", 1, 2, "b") + Axis("valAx", 2, 1, "l"), true},
      {Layer("scatterChart", 1, 2) + Axis("catAx", 1, 2, "b") + Axis("valAx", 2, 1, "l"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlotArea(c.plot).AxesSupported(), c.supported) << c.plot;
  // A bar layer whose first id leads to a value axis is an error and not a plain "unsupported"
  // answer.
  EXPECT_THROW(
      PlotArea(Layer("barChart", 1, 2) + Axis("valAx", 1, 2, "b") + Axis("valAx", 2, 1, "l")).AxesSupported(),
      core::InvalidOperationError);
}

TEST(ChartLayerQualification, NumericCachesMustBeCompleteAndAgree) {
  const auto series = [](const std::string& values, const std::string& categories = "") {
    return "<c:ser>" + categories + values + "</c:ser>";
  };
  const auto categories = [](int count) {
    std::string points;
    for (int i = 0; i < count; ++i) points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>c</c:v></c:pt>";
    return "<c:cat><c:strRef><c:strCache><c:ptCount val=\"" + std::to_string(count) + "\"/>" + points +
           "</c:strCache></c:strRef></c:cat>";
  };
  // Declares four points but lists indexes 0, 1 and 3, so the point at index 2 is missing.
  const std::string gap =
      "<c:val><c:numRef><c:numCache><c:ptCount val=\"4\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt>"
      "<c:pt idx=\"1\"><c:v>1</c:v></c:pt><c:pt idx=\"3\"><c:v>1</c:v></c:pt></c:numCache>"
      "</c:numRef></c:val>";
  // A cache can be complete and still be refused: two values against three categories do not
  // agree, and neither do two series of two and three points, although each matches its own
  // categories. A series with no cache at all counts as incomplete.
  struct Case {
    std::string layer;
    bool incomplete;
  } const cases[] = {
      {"<c:barChart>" + series(Values({"1", "2"}), categories(2)) + "</c:barChart>", false},
      {"<c:barChart>" + series(gap, categories(4)) + "</c:barChart>", true},
      {"<c:barChart>" + series(Values({"1", "abc"}), categories(2)) + "</c:barChart>", true},
      {"<c:barChart>" + series(Values({"1", "2"}), categories(3)) + "</c:barChart>", true},
      {"<c:barChart>" + series(Values({"1", "2"}), categories(2)) +
           series(Values({"1", "2", "3"}), categories(3)) + "</c:barChart>",
       true},
      {"<c:barChart><c:ser/></c:barChart>", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Q::HasIncompleteNumericProjectionCaches(PlotArea(c.layer).Layer(), 10'000), c.incomplete)
        << c.layer;
}

// The layer's two axis ids must differ and name two value axes, X first.
TEST(ChartLayerQualification, BubbleReferencedAxesAreTwoDistinctValueAxes) {
  // Ids 7 and 8 are value axes and 9 is a category axis; the reads below vary just the ids the
  // layer refers to.
  const std::string axes =
      "<c:valAx><c:axId val=\"7\"/></c:valAx><c:valAx><c:axId val=\"8\"/></c:valAx>"
      "<c:catAx><c:axId val=\"9\"/></c:catAx>";
  // Returns the ids found as "x/y", or "none". The ids are copied into a string before the local
  // plot, and with it the nodes, goes away.
  const auto read = [&](const std::string& ids) {
    const PlotArea plot("<c:bubbleChart>" + ids + "</c:bubbleChart>" + axes);
    pugi::xml_node x;
    pugi::xml_node y;
    const bool found = Bubbles::TryGetReferencedBubbleAxes(plot.Node(), plot.Layer(), x, y);
    return found ? std::string(ox::FirstChild(x, ox::QName{"c:axId"}).attribute("val").value()) + "/" +
                       ox::FirstChild(y, ox::QName{"c:axId"}).attribute("val").value()
                 : std::string("none");
  };
  // The order comes from the layer and not from the axis elements: 8 is X here although axis 7
  // stands first in the plot area.
  EXPECT_EQ(read("<c:axId val=\"8\"/><c:axId val=\"7\"/>"), "8/7");
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"7\"/>"), "none");
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"9\"/>"), "none");  // a category axis
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId/>"), "none");
  // A third id is refused even when it repeats one already named.
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"8\"/><c:axId val=\"8\"/>"), "none");
}

TEST(ChartLayerQualification, BubbleFramesLabelsAndOutlines) {
  // Three frames stand side by side: Layer gives the first, and NextElement steps to the others.
  const PlotArea frames(
      "<c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>"
      "<c:spPr><a:noFill/><a:ln w=\"0\"><a:noFill/></a:ln></c:spPr>"
      "<c:spPr><a:solidFill/></c:spPr>");
  pugi::xml_node frame = frames.Layer();
  // A missing frame counts as frameless.
  EXPECT_TRUE(Bubbles::IsFramelessChartArea(pugi::xml_node()));
  EXPECT_TRUE(Bubbles::IsFramelessChartArea(frame));
  // The assignment moves frame to the second element, and the next check steps on from there to
  // the third, so these two lines must keep their order.
  EXPECT_FALSE(Bubbles::IsFramelessChartArea(frame = ox::NextElement(frame)));  // an attribute on the line
  EXPECT_FALSE(Bubbles::IsFramelessChartArea(ox::NextElement(frame)));

  const auto labelled = [](const std::string& labels) {
    const PlotArea layer("<c:bubbleChart><c:ser><c:dLbls>" + labels + "</c:dLbls></c:ser></c:bubbleChart>");
    return Bubbles::HasEnabledBubbleDataLabels(layer.Layer());
  };
  EXPECT_FALSE(labelled("<c:showVal val=\"0\"/><c:showBubbleSize val=\"false\"/>"));
  EXPECT_TRUE(labelled("<c:showBubbleSize/>"));
  // A point label with its own text counts as enabled without any show flag, unless it is deleted;
  // c:delete without a val means deleted.
  EXPECT_TRUE(labelled("<c:dLbl><c:idx val=\"0\"/><c:tx/></c:dLbl>"));
  EXPECT_FALSE(labelled("<c:dLbl><c:idx val=\"0\"/><c:tx/><c:delete/></c:dLbl>"));

  struct Case {
    const char* line;
    bool unsupported;
  };
  // A zero width is accepted just with no fill, since a filled line of width 0 is refused. Cap,
  // alignment, compound, miter and dash settings are each refused on their own.
  for (const Case& c :
       {Case{"<a:ln w=\"12700\"><a:solidFill/><a:round/></a:ln>", false},
        Case{"<a:ln w=\"0\"><a:noFill/></a:ln>", false}, Case{"<a:ln w=\"0\"><a:solidFill/></a:ln>", true},
        Case{"<a:ln cap=\"rnd\"/>", true}, Case{"<a:ln algn=\"in\"/>", true},
        Case{"<a:ln cmpd=\"dbl\"/>", true}, Case{"<a:ln><a:miter lim=\"8\"/></a:ln>", true},
        Case{"<a:ln><a:prstDash val=\"dash\"/></a:ln>", true}}) {
    const PlotArea line(c.line);
    EXPECT_EQ(Bubbles::HasUnsupportedOutlineFill(line.Layer()), c.unsupported) << c.line;
  }
  // With no line element there is nothing to refuse.
  EXPECT_FALSE(Bubbles::HasUnsupportedOutlineFill(pugi::xml_node()));
}

}  // namespace
}  // namespace chart_layer_qualification_test
}  // namespace marlune::charts::read
