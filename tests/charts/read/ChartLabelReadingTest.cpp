/*
 * Parses hand-written chart XML, runs the data label reader over it and checks either the label
 * layout it returns or the refusal it throws. Layer and Labels assemble the plot-area markup, and
 * Chart wraps it in a minimal chart space and passes the c:chart element on. The last test needs
 * series values as well, because whether a label is hidden above the axis maximum depends on the
 * data and not just on the markup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace {

namespace ox = core::ooxml;
namespace LabelReader = OfficeOpenXmlChartLabels;

// Owns the parsed tree, and the nodes it hands out are handles into that tree. A node must not be
// kept longer than its Chart; calls such as Chart(plot).Node() work because the temporary lives
// until the whole expression ends.
class Chart {
 public:
  // The second argument lands beside c:plotArea inside c:chart, which is where c:showDLblsOverMax
  // belongs.
  explicit Chart(const std::string& plotArea, const std::string& afterPlotArea = "") {
    const std::string xml =
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
        plotArea + "</c:plotArea>" + afterPlotArea + "</c:chart></c:chartSpace>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Node() const { return ox::FirstChild(tree_->Root(), ox::QName{"c:chart"}); }
  LabelLayout Read() const {
    return LabelReader::ReadLabels(nullptr, Node(),
                                   OfficeOpenXmlChartTextReader::CreateTextContext(Node(), {}, {}));
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// The labels follow the series and so apply to the whole layer. To test labels of a single series,
// a caller replaces the default empty c:ser with one that has its own c:dLbls.
std::string Layer(const char* kind, const std::string& labels, const std::string& series = "<c:ser/>") {
  return std::string("<c:") + kind + ">" + series + labels + "</c:" + kind + ">";
}
std::string Labels(const std::string& content) {
  return "<c:dLbls>" + content + "</c:dLbls>";
}

// Whether anything is shown is settled by the show flags. A flag without a val attribute counts as
// on, and showPercent counts for a pie but not for bars.
TEST(ChartLabelReading, LayersWithoutShownPartsGiveAnEmptyLayout) {
  EXPECT_FALSE(Chart(Layer("barChart", "")).Read().Visible());
  // Both flags are off, so the number format, the ctr position and the separator in this markup
  // must not reach the layout: the first two checks on them expect unset fields, the last the
  // default position.
  const LabelLayout hidden =
      Chart(Layer("barChart",
                  Labels("<c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/><c:dLblPos val=\"ctr\"/>"
                         "<c:showVal val=\"0\"/><c:showCatName val=\"0\"/><c:separator>; </c:separator>")))
          .Read();
  EXPECT_FALSE(hidden.Visible());
  EXPECT_FALSE(hidden.Separator);
  EXPECT_FALSE(hidden.NumberFormat);
  EXPECT_EQ(hidden.Position, OfficeChartDataLabelPosition::Default);
  EXPECT_TRUE(Chart(Layer("barChart", Labels("<c:showVal/>"))).Read().ShowValue);
  EXPECT_FALSE(Chart(Layer("barChart", Labels("<c:showPercent val=\"1\"/>"))).Read().Visible());
  EXPECT_TRUE(Chart(Layer("pieChart", Labels("<c:showPercent val=\"1\"/>"))).Read().ShowPercent);
}

TEST(ChartLabelReading, RefusalsInCheckOrder) {
  const std::string value = "<c:showVal val=\"1\"/>";
  // Some refusals hold even when no label is shown: an empty separator and a point-level c:dLbl
  // are refused with showVal at 0. Labels on a series are refused when they differ from a layer
  // that shows values, but are read when both are off. The separator limit lies between 64
  // characters, which is read, and 65, which is refused.
  struct Case {
    std::string plot;
    const char* message;  // none: read
  } const cases[] = {
      {Layer("pieChart", Labels(value + "<c:dLblPos val=\"inEnd\"/>")),
       "The native radial data label position cannot be projected."},
      {Layer("pieChart", Labels(value + "<c:dLblPos val=\"outEnd\"/>")), nullptr},
      {Layer("pieChart", Labels(value + "<c:dLblPos val=\"bestFit\"/>")), nullptr},
      {Layer("pieChart", Labels(value + "<c:dLblPos val=\"bestFit\"/><c:showLeaderLines val=\"1\"/>")),
       "The native data label overrides cannot be projected."},
      {Layer("barChart", Labels(value + "<c:dLblPos val=\"middle\"/>")),
       "The native data label position cannot be projected."},
      {Layer("barChart", Labels(value + "<c:separator>" + std::string(64, '-') + "</c:separator>")), nullptr},
      {Layer("barChart", Labels(value + "<c:separator>" + std::string(65, '-') + "</c:separator>")),
       "The native data label separator exceeds the supported rendered-text limit."},
      {Layer("barChart", Labels("<c:showVal val=\"0\"/><c:separator/>")),
       "An empty native data label separator cannot be projected."},
      {Layer("barChart",
             Labels("<c:dLbl><c:idx val=\"0\"/><c:showVal val=\"1\"/></c:dLbl><c:showVal val=\"0\"/>")),
       "The native data label overrides cannot be projected."},
      {Layer("barChart", Labels(value + "<c:dLbl><c:idx val=\"0\"/></c:dLbl>")),
       "The native data label overrides cannot be projected."},
      {Layer("barChart", Labels(value), "<c:ser><c:dLbls><c:showVal val=\"0\"/></c:dLbls></c:ser>"),
       "Series-specific chart labels cannot be projected by this layout reader."},
      {Layer("barChart", Labels("<c:showVal val=\"0\"/>"),
             "<c:ser><c:dLbls><c:showVal val=\"0\"/></c:dLbls></c:ser>"),
       nullptr},
      {Layer("barChart", Labels(value + "<c:spPr/>")),
       "The native data label appearance cannot be projected."},
      {Layer("barChart", Labels(value + "<c:numFmt formatCode=\"0.0E+0\" sourceLinked=\"0\"/>")),
       "The native data label format cannot be projected."},
      {Layer("barChart", Labels(value)) + Layer("lineChart", Labels("<c:showVal val=\"0\"/>")),
       "Different label layouts across chart layers cannot be projected together."},
  };
  // The layout is discarded, since a row checks just whether reading succeeds and with what
  // message it stops. An error of an unrelated type is not caught here and fails the test.
  for (const Case& c : cases) {
    try {
      Chart(c.plot).Read();
      EXPECT_EQ(c.message, nullptr) << c.plot;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.plot;
    }
  }
}

OfficeSeries MakeSeries(std::vector<double> values, OfficeChartType kind) {
  OfficeSeries::Settings settings;
  settings.Name = u"S";
  settings.Values = std::move(values);
  settings.Kind = kind;
  return OfficeSeries(settings);
}

// Three conditions must meet: labels are shown, c:showDLblsOverMax is 0, and a value passes the
// axis maximum. With a maximum of 100, the 120 in the series does so. Setting the element to 1 or
// leaving it out gives false for the same data.
TEST(ChartLabelReading, LabelsHiddenOverTheAxisMaximumAreFound) {
  const std::string plot =
      Layer("barChart", Labels("<c:showVal val=\"1\"/>")) +
      "<c:valAx><c:scaling><c:max val=\"100\"/></c:scaling><c:axPos val=\"l\"/></c:valAx>";
  const std::vector<OfficeSeries> over{MakeSeries({50, 120}, OfficeChartType::ColumnClustered)};
  EXPECT_TRUE(LabelReader::HasSuppressedOverMaximumDataLabels(
      Chart(plot, "<c:showDLblsOverMax val=\"0\"/>").Node(), over, OfficeChartType::ColumnClustered));
  EXPECT_FALSE(LabelReader::HasSuppressedOverMaximumDataLabels(
      Chart(plot, "<c:showDLblsOverMax val=\"1\"/>").Node(), over, OfficeChartType::ColumnClustered));
  EXPECT_FALSE(LabelReader::HasSuppressedOverMaximumDataLabels(Chart(plot).Node(), over,
                                                               OfficeChartType::ColumnClustered));
  // In a 100% stack the values count as shares of their sum: 30 and 70 add up to 100, so the stack
  // reaches 0.3 and then 1.0, which is past the maximum of 0.5.
  const std::string percent =
      Layer("barChart", Labels("<c:showVal val=\"1\"/>")) +
      "<c:valAx><c:scaling><c:max val=\"0.5\"/></c:scaling><c:axPos val=\"l\"/></c:valAx>";
  const std::vector<OfficeSeries> parts{MakeSeries({30}, OfficeChartType::ColumnStacked100),
                                        MakeSeries({70}, OfficeChartType::ColumnStacked100)};
  EXPECT_TRUE(LabelReader::HasSuppressedOverMaximumDataLabels(
      Chart(percent, "<c:showDLblsOverMax val=\"0\"/>").Node(), parts, OfficeChartType::ColumnStacked100));
}

}  // namespace
}  // namespace marlune::charts::read
