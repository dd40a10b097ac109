/*
 * Runs the chart layout reader over small chart documents and checks its refusals, the fields it
 * fills and the fallbacks of its single-axis readers. Plot and the bar builders assemble a plot
 * area in which the axes have ids 1 and 2 and the layers refer to those ids. Chart parses the
 * result and passes it to the reader together with series data. The data matters as much as the
 * markup, because the same XML can be read for positive values and refused for negative ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/OfficeOpenXmlChartLayoutReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace chart_layout_reading_test {
namespace {

namespace ox = core::ooxml;

// The series kind stays unset, so the kind given to Read is the only one stated.
OfficeSeries Values(std::vector<double> values, OfficeChartAxisGroup group = OfficeChartAxisGroup::Primary) {
  OfficeSeries::Settings settings;
  settings.Name = u"S";
  settings.Values = std::move(values);
  settings.AxisGroup = group;
  return OfficeSeries(settings);
}

// Owns the parsed tree that Element points into, so a Chart must outlive the nodes taken from it.
class Chart {
 public:
  // The tail goes after c:chart and directly under c:chartSpace, where c:externalData belongs.
  explicit Chart(const std::string& content, const std::string& chartSpaceTail = "") {
    const std::string xml =
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart>" +
        content + "</c:chart>" + chartSpaceTail + "</c:chartSpace>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Element() const { return ox::FirstChild(tree_->Root(), ox::QName{"c:chart"}); }
  OfficeChartLayout Read(OfficeChartType kind, const std::vector<OfficeSeries>& series = {}) const {
    const pugi::xml_node chart = Element();
    // An empty series list is replaced by one series holding 1, so rows with {} test the markup
    // against positive data. There is a single category, and the series passed in by these tests
    // hold one value each to match it.
    const OfficeChartData data({u"a"}, series.empty() ? std::vector<OfficeSeries>{Values({1})} : series);
    return OfficeOpenXmlChartLayoutReader::ReadLayout(
        nullptr, chart, kind, OfficeOpenXmlChartTextReader::CreateTextContext(chart, {}, {}), std::nullopt,
        data);
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// The extra markup is placed inside its axis, right after the id. The category axis can change its
// element name, for example to dateAx, while the value axis stays a valAx.
std::string Plot(const std::string& layer, const std::string& category = "", const std::string& value = "",
                 const char* categoryKind = "catAx") {
  return "<c:plotArea>" + layer + "<c:" + categoryKind + "><c:axId val=\"1\"/>" + category +
         "</c:" + categoryKind + "><c:valAx><c:axId val=\"2\"/>" + value + "</c:valAx></c:plotArea>";
}
// Settings come before the series, where the bar direction, gap width and overlap belong.
std::string Bars(const std::string& settings = "") {
  return "<c:barChart>" + settings + "<c:ser/><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>";
}
const std::string kHorizontal = "<c:barDir val=\"bar\"/>";
// Puts one category label into the string cache, so a test can compare a word with text that looks
// like a number.
std::string LabelledBars(const char* label) {
  return std::string("<c:barChart><c:ser><c:cat><c:strRef><c:strCache><c:pt idx=\"0\"><c:v>") + label +
         "</c:v></c:pt></c:strCache></c:strRef></c:cat></c:ser><c:axId val=\"1\"/><c:axId "
         "val=\"2\"/></c:barChart>";
}

// Several rows sit right beside a limit or default: a label offset of 100 is read and 99 is
// refused, and centred alignment is read while left is refused. A third axis id on a layer is
// refused, as is a scatter layer whose first id leads to a category axis.
TEST(ChartLayoutReading, RefusalsInCheckOrder) {
  struct Case {
    std::string chart;
    OfficeChartType kind;
    // A value of -1 is refused for columns and for horizontal bars while the axes cross at the
    // default place, each with its own message, but is read once the value axis has crosses set to
    // min. A negative value on the secondary group alone does not trigger the column refusal.
    std::vector<OfficeSeries> series;
    // The 0.0E+0 format on a category axis is read when the cached label is "North", which the
    // format cannot change, and refused when it is "12". On a date axis, or on horizontal bars
    // without cached labels, it is refused as well.
    const char* message;  // none: read
  } const cases[] = {
      {Plot(Bars()) + "<c:legend><c:legendPos val=\"tr\"/></c:legend>",
       OfficeChartType::ColumnClustered,
       {},
       "Manual or overlaid axis-title layouts and top-right legends cannot be projected."},
      {Plot(Bars(), "<c:lblOffset val=\"100\"/><c:lblAlgn val=\"ctr\"/>"),
       OfficeChartType::ColumnClustered,
       {},
       nullptr},
      {Plot(Bars(), "<c:lblOffset val=\"99\"/>"),
       OfficeChartType::ColumnClustered,
       {},
       "Independent category label offsets cannot be projected."},
      {Plot(Bars(), "<c:lblAlgn val=\"l\"/>"),
       OfficeChartType::ColumnClustered,
       {},
       "Non-centered category label alignment cannot be projected."},
      {Plot("<c:barChart><c:axId val=\"1\"/><c:axId val=\"2\"/><c:axId val=\"3\"/></c:barChart>"),
       OfficeChartType::ColumnClustered,
       {},
       "Chart axes must resolve to two distinct supported axes."},
      {Plot("<c:scatterChart><c:axId val=\"1\"/><c:axId val=\"2\"/></c:scatterChart>"),
       OfficeChartType::Scatter,
       {},
       "The chart axis roles cannot be projected."},
      {Plot(Bars()),
       OfficeChartType::ColumnClustered,
       {Values({-1})},
       "A zero-crossing category axis cannot be projected at the plot edge."},
      {Plot(Bars(), "", "<c:crosses val=\"min\"/>"),
       OfficeChartType::ColumnClustered,
       {Values({-1})},
       nullptr},
      {Plot(Bars()),
       OfficeChartType::ColumnClustered,
       {Values({1}), Values({-1}, OfficeChartAxisGroup::Secondary)},
       nullptr},
      {Plot(Bars(kHorizontal)),
       OfficeChartType::BarClustered,
       {Values({-1})},
       "A horizontal bar axis crossing through negative values cannot be projected."},
      {Plot(Bars(kHorizontal), "", "<c:crosses val=\"min\"/>"),
       OfficeChartType::BarClustered,
       {Values({-1})},
       nullptr},
      {Plot(Bars(), "", "<c:scaling><c:logBase val=\"10\"/></c:scaling>"),
       OfficeChartType::ColumnClustered,
       {},
       "Logarithmic chart axes cannot be projected."},
      {Plot(Bars(), "", "<c:scaling><c:orientation val=\"maxMin\"/></c:scaling>"),
       OfficeChartType::ColumnClustered,
       {},
       "Reversed numeric chart axes cannot be projected."},
      {Plot(LabelledBars("North"), "<c:numFmt formatCode=\"0.0E+0\" sourceLinked=\"0\"/>"),
       OfficeChartType::ColumnClustered,
       {},
       nullptr},
      {Plot(LabelledBars("12"), "<c:numFmt formatCode=\"0.0E+0\" sourceLinked=\"0\"/>"),
       OfficeChartType::ColumnClustered,
       {},
       "The native axis format cannot be projected."},
      {Plot(Bars(), "<c:numFmt formatCode=\"0.0E+0\" sourceLinked=\"0\"/>", "", "dateAx"),
       OfficeChartType::ColumnClustered,
       {},
       "The native axis format cannot be projected."},
      {Plot(Bars(kHorizontal), "<c:numFmt formatCode=\"0.0E+0\" sourceLinked=\"0\"/>"),
       OfficeChartType::BarClustered,
       {},
       "The native axis format cannot be projected."},
  };
  // The layout itself is not looked at; a row passes if reading succeeds where message is null, or
  // stops with exactly the given text.
  for (const Case& c : cases) {
    try {
      Chart(c.chart).Read(c.kind, c.series);
      EXPECT_EQ(c.message, nullptr) << c.chart;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.chart;
    }
  }
}

// A value axis linked to the workbook draws only where "General" is what the
// linked cells show: the linked code and every cached code of its series.
TEST(ChartLayoutReading, LinkedValueAxisFormatDrawsOnlyAsGeneral) {
  // The cache argument becomes the content of c:numCache, so a case controls both the series
  // format code and the codes of single points.
  const auto bars = [](const std::string& cache) {
    return "<c:barChart><c:ser><c:val><c:numRef><c:f>Sheet1!$B$2</c:f><c:numCache>" + cache +
           "</c:numCache></c:numRef></c:val></c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>";
  };
  const std::string general = "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>";
  const std::string point = "<c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>0.25</c:v></c:pt>";
  // A cache without a format code is treated like General. One code of 0.0% is enough to refuse,
  // whether it belongs to the series or to a single point under a General series, and so is a
  // linked axis code of 0.0 over a General cache.
  const struct Case {
    std::string cache;
    std::string axisFormat;
    const char* message;  // none: read
  } cases[] = {
      {"<c:formatCode>General</c:formatCode>" + point, general, nullptr},
      {point, general, nullptr},
      {"<c:formatCode>0.0%</c:formatCode>" + point, general,
       "The native numeric axis format cannot be projected."},
      {"<c:formatCode>General</c:formatCode><c:pt idx=\"0\" formatCode=\"0.0%\"><c:v>0.25</c:v></c:pt>",
       general, "The native numeric axis format cannot be projected."},
      {"<c:formatCode>General</c:formatCode>" + point, "<c:numFmt formatCode=\"0.0\" sourceLinked=\"1\"/>",
       "The native numeric axis format cannot be projected."},
  };
  for (const Case& c : cases) {
    // The c:externalData element gives the chart a workbook for sourceLinked to refer to.
    const Chart chart(Plot(bars(c.cache), "", c.axisFormat), "<c:externalData/>");
    try {
      chart.Read(OfficeChartType::ColumnClustered);
      EXPECT_EQ(c.message, nullptr) << c.cache << c.axisFormat;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.cache << c.axisFormat;
    }
  }
}

TEST(ChartLayoutReading, LegendAxesAndGeometryLandInTheirFields) {
  // Horizontal bars turn the axes, so the minimum written on the value axis must arrive in the
  // horizontal axis field, while its title still arrives as the value axis title.
  const OfficeChartLayout bars =
      Chart(Plot(Bars(kHorizontal + "<c:gapWidth val=\"600\"/><c:overlap val=\"-120\"/>"), "",
                 "<c:scaling><c:min "
                 "val=\"0\"/></c:scaling><c:title><c:tx><c:rich><a:p><a:r><a:t>kg</a:t></a:r></a:p>"
                 "</c:rich></c:tx></c:title>") +
            "<c:legend><c:legendPos val=\"r\"/></c:legend>")
          .Read(OfficeChartType::BarClustered);
  EXPECT_EQ(bars.Values().HorizontalAxisMinimum, std::optional<double>(0));
  EXPECT_EQ(bars.Values().ValueAxisTitle, std::optional<std::u16string>(u"kg"));
  EXPECT_EQ(bars.Values().LegendPosition, OfficeChartLegendPosition::Right);
  // A legend without c:legendEntry elements leaves this field unset.
  EXPECT_FALSE(bars.Values().HiddenLegendEntryIndexes);
  // Out-of-range geometry is clamped and not refused by this reader: a gap width of 600 becomes
  // 500 and an overlap of -120 becomes -100.
  EXPECT_EQ(bars.GapWidthPercent(), 500);
  EXPECT_EQ(bars.OverlapPercent(), -100);
  // Entries 0 and 2 are deleted, the second by a c:delete without a val, which also counts as on.
  const std::string hidden =
      "<c:legend><c:legendEntry><c:idx val=\"0\"/><c:delete val=\"1\"/></c:legendEntry>"
      "<c:legendEntry><c:idx val=\"2\"/><c:delete/></c:legendEntry></c:legend>";
  const OfficeChartLayout pie =
      Chart("<c:plotArea><c:pieChart><c:ser/></c:pieChart></c:plotArea>" + hidden).Read(OfficeChartType::Pie);
  // The same legend markup gives {0, 2} for a pie but leaves the field unset for columns.
  EXPECT_EQ(pie.Values().HiddenLegendEntryIndexes, (std::optional<std::vector<std::int32_t>>{{0, 2}}));
  EXPECT_FALSE(
      Chart(Plot(Bars()) + hidden).Read(OfficeChartType::ColumnClustered).Values().HiddenLegendEntryIndexes);
  // Without a c:legend element no legend is shown.
  EXPECT_FALSE(Chart(Plot(Bars())).Read(OfficeChartType::ColumnClustered).Values().ShowLegend);
  // A major unit of 0 is reported as an argument out of range and not with one of the refusal
  // messages above.
  EXPECT_THROW(Chart(Plot(Bars(), "", "<c:majorUnit val=\"0\"/>")).Read(OfficeChartType::ColumnClustered),
               core::ArgumentOutOfRangeError);
}

// Each axis reader of the layout, on one axis element: what it reads and
// what it falls back to.
TEST(ChartLayoutReading, AxisReadersReadTheirElementsAndFallBack) {
  // Each axis sets just one end of its scale, so the checks below can see both a value that is
  // read and one that is absent. The chart stays a named object because the axis nodes point into
  // its tree.
  const Chart chart(Plot(Bars(),
                         "<c:scaling><c:min val=\"-2.5\"/></c:scaling><c:delete/>"
                         "<c:tickLblPos val=\"high\"/><c:crosses val=\"max\"/>",
                         "<c:scaling><c:max val=\"40\"/></c:scaling><c:delete val=\"0\"/>"
                         "<c:tickLblPos val=\"none\"/><c:crosses val=\"autoZero\"/>"));
  const std::vector<pugi::xml_node> axes = OfficeOpenXmlChartLayoutReader::TextAxes(chart.Element());
  // Stops the test if an axis is missing, since the indexing below would otherwise run past the
  // end. The category axis is expected first, as Plot writes it.
  ASSERT_EQ(axes.size(), 2u);
  const pugi::xml_node category = axes[0];
  const pugi::xml_node value = axes[1];
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutMinimum(category), -2.5);
  // An absent limit gives no value at all, so it stays distinct from a limit of 0.
  EXPECT_FALSE(OfficeOpenXmlChartLayoutReader::ReadLayoutMaximum(category));
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutMaximum(value), 40);
  EXPECT_TRUE(OfficeOpenXmlChartLayoutReader::IsDeletedAxis(category));  // no val counts as on
  EXPECT_FALSE(OfficeOpenXmlChartLayoutReader::IsDeletedAxis(value));
  // A missing axis element does not count as deleted.
  EXPECT_FALSE(OfficeOpenXmlChartLayoutReader::IsDeletedAxis(pugi::xml_node()));
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutTickLabelPosition(category),
            OfficeChartAxisTickLabelPosition::High);
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutTickLabelPosition(value),
            OfficeChartAxisTickLabelPosition::NextTo);  // "none" hides labels elsewhere
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutCrossing(category),
            OfficeChartAxisCrossingPosition::Maximum);
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutCrossing(value),
            OfficeChartAxisCrossingPosition::AutoZero);
  // With no axis to read, the crossing falls back to automatic zero.
  EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutCrossing(pugi::xml_node()),
            OfficeChartAxisCrossingPosition::AutoZero);

  // Whether the attribute exists is passed separately from its text, so a missing attribute can be
  // tested apart from an unknown word.
  struct TickCase {
    bool hasValue;
    const char* value;
    OfficeChartAxisTickMark expected;
  };
  // Matching is case-sensitive: "in" means inside, but "IN" is unknown and falls back to no tick
  // mark, as a missing value does.
  for (const TickCase& tick : {TickCase{true, "in", OfficeChartAxisTickMark::Inside},
                               TickCase{true, "out", OfficeChartAxisTickMark::Outside},
                               TickCase{true, "cross", OfficeChartAxisTickMark::Cross},
                               TickCase{true, "none", OfficeChartAxisTickMark::None},
                               TickCase{true, "IN", OfficeChartAxisTickMark::None},
                               TickCase{false, "", OfficeChartAxisTickMark::None}}) {
    EXPECT_EQ(OfficeOpenXmlChartLayoutReader::ReadLayoutTick(tick.hasValue, tick.value), tick.expected)
        << tick.value;
  }
}

}  // namespace
}  // namespace chart_layout_reading_test
}  // namespace marlune::charts::read
