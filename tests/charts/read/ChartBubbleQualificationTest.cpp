/*
 * Checks the bubble chart predicates: which axes a layer refers to, whether the chart area has a
 * frame, whether data labels are enabled, and whether an outline can be drawn. Each test parses a
 * small fragment through Xml and passes its nodes to a function in Bubbles. The predicates answer
 * with a bool instead of throwing, and some accept a null node for an absent element.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/read/plots/OfficeOpenXmlChartBubbles.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace {

namespace ox = core::ooxml;
namespace Bubbles = OfficeOpenXmlChartBubbles;

class Xml {
 public:
  // The content is placed directly under the plot area root, so a test can put a lone c:spPr or
  // a:ln there without the parents it would have in a real chart.
  explicit Xml(const std::string& content) {
    const std::string xml =
        "<c:plotArea xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
        content + "</c:plotArea>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Root() const { return tree_->Root(); }
  pugi::xml_node Child(const char* name) const { return ox::FirstChild(Root(), ox::QName{name}); }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// The layer's two axis ids must differ and name two value axes, X first.
TEST(ChartBubbleQualification, ReferencedAxesAreTwoDistinctValueAxes) {
  const std::string axes =
      "<c:valAx><c:axId val=\"7\"/></c:valAx><c:valAx><c:axId val=\"8\"/></c:valAx>"
      "<c:catAx><c:axId val=\"9\"/></c:catAx>";
  // Reports the two axes found as "x/y" by their ids, or "none". The nodes are turned into text
  // before the local document goes away.
  const auto read = [&](const std::string& ids) {
    const Xml plot("<c:bubbleChart>" + ids + "</c:bubbleChart>" + axes);
    pugi::xml_node x;
    pugi::xml_node y;
    const bool found = Bubbles::TryGetReferencedBubbleAxes(plot.Root(), plot.Child("c:bubbleChart"), x, y);
    return found ? std::string(ox::FirstChild(x, ox::QName{"c:axId"}).attribute("val").value()) + "/" +
                       ox::FirstChild(y, ox::QName{"c:axId"}).attribute("val").value()
                 : std::string("none");
  };
  // The layer's own order decides which axis is X: id 8 is named first and becomes X, although
  // axis 7 comes first in the plot area.
  EXPECT_EQ(read("<c:axId val=\"8\"/><c:axId val=\"7\"/>"), "8/7");
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"7\"/>"), "none");
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"9\"/>"), "none");  // a category axis
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId/>"), "none");
  // Exactly two references are required. A third is refused even when it only repeats the second.
  EXPECT_EQ(read("<c:axId val=\"7\"/><c:axId val=\"8\"/><c:axId val=\"8\"/>"), "none");
}

TEST(ChartBubbleQualification, FramesLabelsAndOutlines) {
  const Xml frames(
      "<c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>"
      "<c:spPr><a:noFill/><a:ln w=\"0\"><a:noFill/></a:ln></c:spPr>"
      "<c:spPr><a:solidFill/></c:spPr>");
  pugi::xml_node frame = frames.Child("c:spPr");
  EXPECT_TRUE(Bubbles::IsFramelessChartArea(pugi::xml_node()));
  EXPECT_TRUE(Bubbles::IsFramelessChartArea(frame));
  // The assignment moves on to the second c:spPr, so that the next check, one element further,
  // looks at the third.
  EXPECT_FALSE(Bubbles::IsFramelessChartArea(frame = ox::NextElement(frame)));  // an attribute on the line
  EXPECT_FALSE(Bubbles::IsFramelessChartArea(ox::NextElement(frame)));

  const auto labelled = [](const std::string& labels) {
    const Xml layer("<c:bubbleChart><c:ser><c:dLbls>" + labels + "</c:dLbls></c:ser></c:bubbleChart>");
    return Bubbles::HasEnabledBubbleDataLabels(layer.Child("c:bubbleChart"));
  };
  EXPECT_FALSE(labelled("<c:showVal val=\"0\"/><c:showBubbleSize val=\"false\"/>"));
  // A flag without a val attribute counts as on, whereas "0" and "false" both turn it off.
  EXPECT_TRUE(labelled("<c:showBubbleSize/>"));
  // A label for a single point with its own text counts as enabled without any show flag, unless
  // it is also marked as deleted.
  EXPECT_TRUE(labelled("<c:dLbl><c:idx val=\"0\"/><c:tx/></c:dLbl>"));
  EXPECT_FALSE(labelled("<c:dLbl><c:idx val=\"0\"/><c:tx/><c:delete/></c:dLbl>"));

  struct Case {
    const char* line;
    bool unsupported;
  };
  // Zero width is accepted only together with no fill. Caps, alignment, compound lines, miter
  // joins and dashes are each enough to make an outline unsupported.
  for (const Case& c :
       {Case{"<a:ln w=\"12700\"><a:solidFill/><a:round/></a:ln>", false},
        Case{"<a:ln w=\"0\"><a:noFill/></a:ln>", false}, Case{"<a:ln w=\"0\"><a:solidFill/></a:ln>", true},
        Case{"<a:ln cap=\"rnd\"/>", true}, Case{"<a:ln algn=\"in\"/>", true},
        Case{"<a:ln cmpd=\"dbl\"/>", true}, Case{"<a:ln><a:miter lim=\"8\"/></a:ln>", true},
        Case{"<a:ln><a:prstDash val=\"dash\"/></a:ln>", true}}) {
    const Xml line(c.line);
    EXPECT_EQ(Bubbles::HasUnsupportedOutlineFill(line.Child("a:ln")), c.unsupported) << c.line;
  }
  // A missing outline is not an unsupported one.
  EXPECT_FALSE(Bubbles::HasUnsupportedOutlineFill(pugi::xml_node()));
}

}  // namespace
}  // namespace marlune::charts::read
