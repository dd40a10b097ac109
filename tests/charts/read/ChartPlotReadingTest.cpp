/*
 * Builds small chart packages in memory and checks which plot areas the plot reader accepts,
 * refuses or answers with an exception. The string helpers nest: Cache output goes into Series,
 * Series into Layer, Layer and Axes into Plot, and ChartPart wraps the result in a package and
 * hands its c:chart element to ReadPlot. A plot that is refused comes back as an empty optional,
 * while a breached point limit throws InvalidDataError, so the tests check the two outcomes
 * differently.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartPlotReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Package.h"
#include "support/PackageBuilder.h"

namespace marlune::charts::read {
namespace chart_plot_reading_test {
namespace {

namespace ox = core::ooxml;
using Reader = OfficeOpenXmlChartPlotReader;

// A package holding only word/charts/chart1.xml with the given chart content.
class ChartPart {
 public:
  // chartContent lands inside c:chart, so a legend is passed there, next to the plot area.
  // chartSpaceTail lands after c:chart as its sibling, which is how c:userShapes is added.
  explicit ChartPart(const std::string& chartContent, const std::string& chartSpaceTail = "") {
    const std::string bytes = testsupport::BuildPackage({
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
         "Extension=\"xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/></Types>"},
        {"word/charts/chart1.xml",
         "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart>" +
             chartContent + "</c:chart>" + chartSpaceTail + "</c:chartSpace>"},
    });
    package_ = std::make_unique<ox::Package>(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  }
  std::optional<PlotReadResult> Read(Reader::Outputs& outputs) const {
    // The lookup result is dereferenced unchecked, so this name has to stay equal to the entry
    // name written in the constructor.
    ox::Part& part = *package_->FindPart("word/charts/chart1.xml");
    return Reader::ReadPlot(part, ox::FirstChild(part.Root(), ox::QName{"c:chart"}), {}, Reader::kPointLimit,
                            outputs);
  }
  std::optional<PlotReadResult> Read() const {
    Reader::Outputs outputs;
    return Read(outputs);
  }

 private:
  std::unique_ptr<ox::Package> package_;
};

// Writes a dense cache: indexes run from 0 to count - 1, ptCount equals count and the points share
// one value. Cache("cat", 2) yields a strCache with points 0 and 1, both "1"; another element name
// yields a numCache.
std::string Cache(const char* element, int count, const char* value = "1") {
  std::string points;
  for (int i = 0; i < count; ++i)
    points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + value + "</c:v></c:pt>";
  // string_view makes this a comparison of text; two plain character pointers would be compared by
  // address.
  const bool numeric = std::string_view(element) != "cat";
  return std::string("<c:") + element + ">" +
         (numeric ? "<c:numRef><c:numCache>" : "<c:strRef><c:strCache>") + "<c:ptCount val=\"" +
         std::to_string(count) + "\"/>" + points +
         (numeric ? "</c:numCache></c:numRef>" : "</c:strCache></c:strRef>") + "</c:" + element + ">";
}
// An empty order leaves c:order out, which gives a series without a plotting order. The name is S
// plus idx, so a result still shows which series it came from after sorting.
std::string Series(int idx, const std::string& order, int count = 2, const std::string& extra = "") {
  return "<c:ser><c:idx val=\"" + std::to_string(idx) + "\"/>" +
         (order.empty() ? std::string() : "<c:order val=\"" + order + "\"/>") + "<c:tx><c:v>S" +
         std::to_string(idx) +
         "</c:v></c:tx><c:spPr><a:solidFill><a:srgbClr "
         "val=\"336699\"/></a:solidFill><a:ln><a:solidFill><a:srgbClr "
         "val=\"336699\"/></a:solidFill></a:ln></c:spPr><c:marker><c:symbol val=\"none\"/></c:marker>" +
         extra + Cache("cat", count) + Cache("val", count) + "</c:ser>";
}
// The settings come before the series and the axis ids after them. Ids 1 and 2 attach the layer to
// the first axis pair of Axes, 3 and 4 to the pair that is written only by Axes(true).
std::string Layer(const char* kind, const std::string& series, int category = 1, int value = 2,
                  const std::string& settings = "") {
  return std::string("<c:") + kind + ">" + settings + series + "<c:axId val=\"" + std::to_string(category) +
         "\"/><c:axId val=\"" + std::to_string(value) + "\"/></c:" + kind + ">";
}
// The axes cross in pairs, 1 with 2 and 3 with 4, and the layers' ids have to match them. The
// secondary category axis is marked deleted, the secondary value axis is not.
std::string Axes(bool secondary = false) {
  std::string axes =
      "<c:catAx><c:axId val=\"1\"/><c:axPos val=\"b\"/><c:crossAx val=\"2\"/></c:catAx>"
      "<c:valAx><c:axId val=\"2\"/><c:axPos val=\"l\"/><c:crossAx val=\"1\"/></c:valAx>";
  if (secondary)
    axes +=
        "<c:catAx><c:axId val=\"3\"/><c:delete val=\"1\"/><c:axPos val=\"t\"/><c:crossAx "
        "val=\"4\"/></c:catAx>"
        "<c:valAx><c:axId val=\"4\"/><c:axPos val=\"r\"/><c:crossAx val=\"3\"/></c:valAx>";
  return axes;
}
std::string Plot(const std::string& content) {
  return "<c:plotArea>" + content + "</c:plotArea>";
}
const std::string kStacked = "<c:grouping val=\"stacked\"/><c:overlap val=\"100\"/>";

// The two stacked cases hold the same series and settings and differ only in their axes: with both
// layers on 1 and 2 the plot is refused, with the second layer on 3 and 4 it is read.
TEST(ChartPlotReading, ReadsOrRefusesTheLayersOfAPlotArea) {
  struct Case {
    const char* name;
    std::string chart;
    bool read;
  } const cases[] = {
      {"bar and line", Plot(Layer("barChart", Series(0, "0")) + Layer("lineChart", Series(1, "1")) + Axes()),
       true},
      {"two stacked bar layers, one group",
       Plot(Layer("barChart", Series(0, "0"), 1, 2, kStacked) +
            Layer("barChart", Series(1, "1"), 1, 2, kStacked) + Axes()),
       false},
      {"two stacked bar layers, two groups",
       Plot(Layer("barChart", Series(0, "0"), 1, 2, kStacked) +
            Layer("barChart", Series(1, "1"), 3, 4, kStacked) + Axes(true)),
       true},
      {"bar3D", Plot(Layer("bar3DChart", Series(0, "0")) + Axes()), false},
      {"pie with two series",
       Plot(Layer("pieChart", Series(0, "0") + Series(1, "1"), 1, 2, "<c:varyColors val=\"1\"/>")), false},
      {"pie beside a line",
       Plot(Layer("pieChart", Series(0, "0"), 1, 2, "<c:varyColors val=\"1\"/>") +
            Layer("lineChart", Series(1, "1")) + Axes()),
       false},
      {"data table", Plot(Layer("barChart", Series(0, "0")) + Axes() + "<c:dTable/>"), false},
      {"bubbles", Plot(Layer("bubbleChart", Series(0, "0"))), false},
  };
  for (const Case& c : cases) {
    Reader::Outputs outputs;
    const auto result = ChartPart(c.chart).Read(outputs);
    EXPECT_EQ(result.has_value(), c.read) << c.name;
  }
  Reader::Outputs outputs;
  const auto both = ChartPart(cases[0].chart).Read(outputs);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->Entries.size(), 2u);
  // The mixed chart is reported as clustered columns, with no c:grouping or c:barDir in its bar
  // layer.
  EXPECT_EQ(outputs.Kind, OfficeChartType::ColumnClustered);
  // The plot area that was just read is refused once c:userShapes follows c:chart, so content
  // outside the plot can also block a read.
  EXPECT_FALSE(ChartPart(cases[0].chart, "<c:userShapes/>").Read());
}

// The orders are 2 for S0, none for S1 and 0 for S2, so S2 comes first, then S0, and the series
// without an order goes last. The legend entry index counts plotting positions, not c:idx: index 1
// hides S0, which is second, and not S1, whose c:idx is 1.
TEST(ChartPlotReading, SeriesComeInPlottingOrderAndLegendEntriesHideThem) {
  const std::string layer = Layer("barChart", Series(0, "2") + Series(1, "") + Series(2, "0"));
  const std::string legend =
      "<c:legend><c:legendEntry><c:idx val=\"1\"/><c:delete/></c:legendEntry></c:legend>";
  const auto result = ChartPart(Plot(layer + Axes()) + legend).Read();
  ASSERT_TRUE(result);
  std::vector<std::u16string> names;
  for (const auto& entry : result->Entries) names.push_back(entry.Series.Name());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"S2", u"S0", u"S1"}));
  EXPECT_TRUE(result->Entries[0].Series.ShowInLegend());
  EXPECT_FALSE(result->Entries[1].Series.ShowInLegend());
  // With varied colours the legend of a pie lists its slices, so deleting entry 0 must not hide
  // the series as it would in a bar chart.
  const auto pie =
      ChartPart(Plot(Layer("pieChart", Series(0, "0"), 1, 2, "<c:varyColors val=\"1\"/>")) +
                "<c:legend><c:legendEntry><c:idx val=\"0\"/><c:delete/></c:legendEntry></c:legend>")
          .Read();
  ASSERT_TRUE(pie);
  EXPECT_TRUE(pie->Entries[0].Series.ShowInLegend());
  // Without a c:legend element even a series that no entry deletes reports that it is not shown.
  EXPECT_FALSE(ChartPart(Plot(layer + Axes())).Read()->Entries[0].Series.ShowInLegend());
}

// A series counts with its longer cache, here the 9,000 categories. Eleven series make 99,000 and
// pass, twelve make 108,000 and throw. Counting values alone would let twelve pass at 96,000, and
// adding both caches would stop eleven at 187,000.
TEST(ChartPlotReading, ThePlotAreaBudgetIsCheckedBeforeAnyLayerIsRead) {
  const auto series = [](int idx) {
    return "<c:ser><c:idx val=\"" + std::to_string(idx) + "\"/>" + Cache("cat", 9'000, "c") +
           Cache("val", 8'000) + "</c:ser>";
  };
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += series(i);
  // A surface layer is refused, but only after the budget has passed.
  EXPECT_FALSE(ChartPart(Plot(Layer("surfaceChart", eleven))).Read());
  try {
    ChartPart(Plot(Layer("surfaceChart", eleven + series(11)))).Read();
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The chart series exceed the supported aggregate point limit.");
  }
  try {
    // A single cache of 10,001 points is far below the total for the plot area but breaks the
    // limit per cache, which has its own message.
    ChartPart(Plot(Layer("surfaceChart", "<c:ser>" + Cache("val", 10'001) + "</c:ser>"))).Read();
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The chart cache exceeds the supported limit of 10000 points.");
  }
}

}  // namespace
}  // namespace chart_plot_reading_test
}  // namespace marlune::charts::read
