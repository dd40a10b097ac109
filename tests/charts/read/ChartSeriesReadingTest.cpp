/*
 * Checks how the series of one chart layer become plotted entries: their order, names, markers,
 * padding, colours and the messages for looks the renderer cannot draw. String helpers build c:ser
 * elements, Layer parses them beside a colour scheme, and its Categories method passes the nodes
 * to ReadCategories, while scatter, ordering and budget tests call their functions directly. The
 * nodes point into the tree that Layer owns, so a Layer must live as long as they are used. Broken
 * input throws, whereas an undrawable style still yields an entry that carries a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartSeriesReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace chart_series_reading_test {
namespace {

namespace ox = core::ooxml;
using Reader = OfficeOpenXmlChartSeriesReader;

// Starts with a space because it is appended directly to the element name.
const std::string kNamespaces =
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";

// A plot area with one layer, and a theme colour scheme with six accents.
class Layer {
 public:
  // The colour scheme sits after c:chart in the same tree, so Scheme and Series can both hand out
  // nodes with a single owner.
  explicit Layer(const std::string& layerXml) {
    const std::string xml =
        "<c:chartSpace" + kNamespaces + "><c:chart><c:plotArea>" + layerXml +
        "</c:plotArea></c:chart><a:clrScheme name=\"t\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1>"
        "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1>"
        "<a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2><a:accent3><a:srgbClr val=\"A5A5A5\"/>"
        "</a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4><a:accent5><a:srgbClr "
        "val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6></a:clrScheme>"
        "</c:chartSpace>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Scheme() const { return ox::FirstDescendant(tree_->Root(), ox::QName{"a:clrScheme"}); }
  std::vector<pugi::xml_node> Series() const {
    std::vector<pugi::xml_node> series;
    // Only the first layer of the plot area is looked at, so a fragment with two layers would lose
    // the series of the second.
    const pugi::xml_node layer =
        ox::FirstElement(ox::FirstDescendant(tree_->Root(), ox::QName{"c:plotArea"}));
    // NextElement also stops at siblings that are not series, hence the test inside the loop. The
    // series come out in document order; sorting is left to the reader.
    for (pugi::xml_node child = ox::FirstChild(layer, ox::QName{"c:ser"}); child;
         child = ox::NextElement(child))
      if (ox::Is(child, ox::QName{"c:ser"})) series.push_back(child);
    return series;
  }
  // Fixes the primary axis group and a limit of 10,000 points. A test that wants the counted
  // points passes its own budget and reads it after the call.
  std::optional<PlotReadResult> Categories(OfficeChartType kind, PlotReadBudget* budget = nullptr) const {
    return Reader::ReadCategories(Series(), kind, Scheme(), OfficeChartAxisGroup::Primary, 10'000, false,
                                  budget);
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// Unlike a cache with one repeated value, this takes the text of each point, and ptCount follows
// from the size of the list, so the two cannot disagree.
std::string Numbers(const char* element, const std::vector<std::string>& values) {
  std::string points;
  for (std::size_t i = 0; i < values.size(); ++i)
    points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
  return std::string("<c:") + element + "><c:numRef><c:numCache><c:ptCount val=\"" +
         std::to_string(values.size()) + "\"/>" + points + "</c:numCache></c:numRef></c:" + element + ">";
}
// idx doubles as the plotting order, so the reader sorts by it whatever the position in the
// document. No category cache is written, which leaves the reader to make up category names.
std::string Series(int idx, const std::string& inner, const std::vector<std::string>& values = {"1", "2"}) {
  return "<c:ser><c:idx val=\"" + std::to_string(idx) + "\"/><c:order val=\"" + std::to_string(idx) + "\"/>" +
         inner + Numbers("val", values) + "</c:ser>";
}
std::string Fill(const char* rgb) {
  return "<a:solidFill><a:srgbClr val=\"" + std::string(rgb) + "\"/></a:solidFill>";
}
// Writes the name as literal text without a formula, so no string cache is needed to read it.
std::string Named(const char* name) {
  return "<c:tx><c:v>" + std::string(name) + "</c:v></c:tx>";
}

// The series are written as 0, 9, 4 and come back as 0, 4, 9. Their shapes follow the index and
// not the position: 4 gives a star, and 9 is back at the diamond of index 0. With no c:marker at
// all the size is 7 points.
TEST(ChartSeriesReading, LineSeriesPickAutomaticMarkersByIndex) {
  const Layer layer("<c:lineChart>" + Series(0, Named("A")) + Series(9, Named("B")) + Series(4, Named("C")) +
                    "</c:lineChart>");
  const auto result = layer.Categories(OfficeChartType::Line);
  ASSERT_TRUE(result);
  const std::vector<OfficeChartMarkerShape> expected{
      OfficeChartMarkerShape::Diamond, OfficeChartMarkerShape::Star, OfficeChartMarkerShape::Diamond};
  for (std::size_t i = 0; i < 3; ++i) {
    const OfficeSeries& series = result->Entries[i].Series;
    EXPECT_TRUE(series.ShowMarkers());
    EXPECT_EQ(series.MarkerShape(), std::optional<OfficeChartMarkerShape>(expected[i])) << i;
    EXPECT_EQ(series.MarkerSize(), std::optional<core::OfficeLength>(core::OfficeLength::FromPoints(7)));
  }
}

TEST(ChartSeriesReading, MarkerSizesStayWithinTheDrawingMlBound) {
  // The bounds are inclusive: 2 and 72 are read, while 1 and 73 throw.
  for (const char* size : {"1", "73"}) {
    const Layer layer("<c:lineChart>" +
                      Series(0, "<c:marker><c:size val=\"" + std::string(size) + "\"/></c:marker>") +
                      "</c:lineChart>");
    try {
      layer.Categories(OfficeChartType::Line);
      // ADD_FAILURE lets the loop go on to the second size, where FAIL would leave the test at
      // once.
      ADD_FAILURE() << size;
    } catch (const core::InvalidDataError& error) {
      EXPECT_STREQ(error.what(), "The native chart marker size is outside the supported DrawingML bound.");
    }
  }
  for (const char* size : {"2", "72"}) {
    const Layer layer("<c:lineChart>" +
                      Series(0, "<c:marker><c:size val=\"" + std::string(size) + "\"/></c:marker>") +
                      "</c:lineChart>");
    EXPECT_NO_THROW(layer.Categories(OfficeChartType::Line)) << size;
  }
  const Layer circle("<c:lineChart>" + Series(0, "<c:marker><c:symbol val=\"circle\"/></c:marker>") +
                     "</c:lineChart>");
  // The series is copied out because the result of Categories is a temporary that is gone after
  // this statement.
  const OfficeSeries series = circle.Categories(OfficeChartType::Line)->Entries[0].Series;
  EXPECT_EQ(series.MarkerShape(), std::optional<OfficeChartMarkerShape>(OfficeChartMarkerShape::Circle));
  // A marker with a symbol but no size gets 5 points, not the 7 of a series without any c:marker.
  EXPECT_EQ(series.MarkerSize(), std::optional<core::OfficeLength>(core::OfficeLength::FromPoints(5)));
}

// A name given by a formula whose cache is empty throws, because the reader has only the cache to
// take it from. A name that is simply missing is replaced instead.
TEST(ChartSeriesReading, NamesComeFromTheCacheOrThePlottingPosition) {
  const Layer uncached("<c:barChart>" +
                       Series(0, "<c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache/></c:strRef></c:tx>") +
                       "</c:barChart>");
  try {
    uncached.Categories(OfficeChartType::ColumnClustered);
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "The formula-based chart series name has no cached value.");
  }
  // After sorting, the order is First, the blank name and the series without c:tx. A blank name
  // counts as missing, and the number in the replacement is the plotting position from 1, so the
  // series written first in the document becomes Series 3.
  const Layer unnamed("<c:barChart>" + Series(2, "") + Series(0, Named("First")) + Series(1, Named(" ")) +
                      "</c:barChart>");
  const auto result = unnamed.Categories(OfficeChartType::ColumnClustered);
  ASSERT_EQ(result->Entries.size(), 3u);
  EXPECT_EQ(result->Entries[0].Series.Name(), u"First");
  EXPECT_EQ(result->Entries[1].Series.Name(), u"Series 2");
  EXPECT_EQ(result->Entries[2].Series.Name(), u"Series 3");
}

// The longest series has five values, so the three values of A are padded with two zeros and five
// category names are generated. The budget counts the padded lengths, 2 x 5 = 10, and not the 3 +
// 5 = 8 values present in the caches.
TEST(ChartSeriesReading, ShortSeriesArePaddedToTheLongestAndCategoriesNamed) {
  const Layer layer("<c:barChart>" + Series(0, Named("A"), {"1", "2", "3"}) +
                    Series(1, Named("B"), {"1", "2", "3", "4", "5"}) + "</c:barChart>");
  PlotReadBudget budget;
  const auto result = layer.Categories(OfficeChartType::ColumnClustered, &budget);
  EXPECT_EQ(result->Categories, (std::vector<std::u16string>{u"Category 1", u"Category 2", u"Category 3",
                                                             u"Category 4", u"Category 5"}));
  EXPECT_EQ(result->Entries[0].Series.Values(), (std::vector<double>{1, 2, 3, 0, 0}));
  EXPECT_EQ(budget.TotalPoints(), 10);
}

// Four x values meet three y values, so three pairs are plotted and 0.4 is dropped; the x values
// become the category texts. The budget still counts 4, the longer cache, and not the number of
// pairs.
TEST(ChartSeriesReading, ScatterSeriesPlotTheirPairsAndCountTheLongerCache) {
  const Layer layer("<c:scatterChart><c:scatterStyle val=\"lineMarker\"/><c:ser><c:idx val=\"0\"/>" +
                    Numbers("xVal", {"0.1", "0.2", "0.3", "0.4"}) + Numbers("yVal", {"5", "6", "7"}) +
                    "</c:ser></c:scatterChart>");
  PlotReadBudget budget;
  const auto result = Reader::ReadScatter(layer.Series(), layer.Scheme(), 10'000, false, &budget);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Categories, (std::vector<std::u16string>{u"0.1", u"0.2", u"0.3"}));
  EXPECT_EQ(result->Entries[0].Series.Values().size(), 3u);
  EXPECT_EQ(budget.TotalPoints(), 4);
}

// A look that cannot be drawn does not stop the read; the entry is returned with a message, which
// is empty when nothing is wrong. A dash does not matter on a line with noFill. The same dashed
// outline is reported for a bar but not for an area, and a c:smooth without a value counts as
// switched on.
TEST(ChartSeriesReading, WhatTheRendererCannotDrawBecomesTheEntryMessage) {
  const std::string dashed =
      "<c:spPr><a:ln>" + Fill("0000FF") + "<a:prstDash val=\"sysDash\"/></a:ln></c:spPr>";
  struct Case {
    const char* layer;
    // Passed to the reader separately from the layer element, so the two have to be kept matching
    // in each case.
    OfficeChartType kind;
    std::string shape;
    std::optional<std::string> message;
  } const cases[] = {
      {"lineChart", OfficeChartType::Line, dashed,
       "The chart series 'S' uses a line dash pattern that the shared chart renderer cannot draw."},
      {"lineChart", OfficeChartType::Line,
       "<c:spPr><a:ln><a:noFill/><a:prstDash val=\"sysDash\"/></a:ln></c:spPr>", std::nullopt},
      {"barChart", OfficeChartType::ColumnClustered,
       "<c:spPr>" + Fill("FF0000") + "<a:ln>" + Fill("000000") + "<a:prstDash val=\"dash\"/></a:ln></c:spPr>",
       "The chart series 'S' uses a series fill, line or effect that the shared chart renderer cannot draw."},
      {"areaChart", OfficeChartType::Area,
       "<c:spPr>" + Fill("FF0000") + "<a:ln>" + Fill("000000") + "<a:prstDash val=\"dash\"/></a:ln></c:spPr>",
       std::nullopt},
      {"lineChart", OfficeChartType::Line, "<c:spPr><a:ln>" + Fill("0000FF") + "</a:ln></c:spPr><c:smooth/>",
       "The chart series 'S' uses smoothed lines that the shared chart renderer cannot draw."},
  };
  for (const Case& c : cases) {
    // The name S is written in because the expected messages quote it.
    const Layer layer(std::string("<c:") + c.layer + ">" + Series(0, Named("S") + c.shape) +
                      "</c:" + c.layer + ">");
    EXPECT_EQ(layer.Categories(c.kind)->Entries[0].UnsupportedMessage, c.message) << c.shape;
  }
}

// On a line, a round cap is kept and reported by LineCap, a flat cap is accepted but leaves
// LineCap empty, and a square cap produces the refusal message. The same round cap on a bar
// outline is refused.
TEST(ChartSeriesReading, OnlyALineSeriesMayEndInRoundCaps) {
  const std::string round =
      "<c:spPr><a:ln w=\"28575\" cap=\"rnd\">" + Fill("0000FF") + "<a:round/></a:ln></c:spPr>";
  const Layer line("<c:lineChart>" + Series(0, Named("S") + round) + "</c:lineChart>");
  const PlotSeriesEntry read = line.Categories(OfficeChartType::Line)->Entries[0];
  EXPECT_EQ(read.UnsupportedMessage, std::nullopt);
  EXPECT_EQ(read.Series.LineCap(), core::drawing::OfficeStrokeLineCap::Round);
  const std::string flat = "<c:spPr><a:ln cap=\"flat\">" + Fill("0000FF") + "</a:ln></c:spPr>";
  EXPECT_EQ(Layer("<c:lineChart>" + Series(0, Named("S") + flat) + "</c:lineChart>")
                .Categories(OfficeChartType::Line)
                ->Entries[0]
                .Series.LineCap(),
            std::nullopt);
  const std::string square = "<c:spPr><a:ln cap=\"sq\">" + Fill("0000FF") + "</a:ln></c:spPr>";
  const std::string refused =
      "The chart series 'S' uses a series fill, line or effect that the shared chart renderer cannot draw.";
  EXPECT_EQ(Layer("<c:lineChart>" + Series(0, Named("S") + square) + "</c:lineChart>")
                .Categories(OfficeChartType::Line)
                ->Entries[0]
                .UnsupportedMessage,
            refused);
  // Bar outlines are drawn without caps.
  const std::string bar =
      "<c:spPr>" + Fill("FF0000") + "<a:ln cap=\"rnd\">" + Fill("000000") + "</a:ln></c:spPr>";
  EXPECT_EQ(Layer("<c:barChart>" + Series(0, Named("S") + bar) + "</c:barChart>")
                .Categories(OfficeChartType::ColumnClustered)
                ->Entries[0]
                .UnsupportedMessage,
            refused);
}

// The line is blue and the marker fill red. The series colour stays that of the line, and the
// differing marker colour is returned as a point colour for each point. Had the colours been
// equal, the test could not tell the two sources apart.
TEST(ChartSeriesReading, AMarkerFillOfAnotherColourPaintsEveryPoint) {
  const Layer layer("<c:lineChart>" +
                    Series(0, Named("S") + "<c:spPr><a:ln>" + Fill("0000FF") +
                                  "</a:ln></c:spPr><c:marker><c:symbol "
                                  "val=\"square\"/><c:spPr>" +
                                  Fill("FF0000") + "</c:spPr></c:marker>") +
                    "</c:lineChart>");
  const OfficeSeries series = layer.Categories(OfficeChartType::Line)->Entries[0].Series;
  ASSERT_TRUE(series.Color());
  EXPECT_EQ(series.Color()->B(), 0xFF);
  // Checked before the loop, which dereferences the optional.
  ASSERT_TRUE(series.PointColors());
  for (const auto& color : *series.PointColors()) {
    ASSERT_TRUE(color);
    EXPECT_EQ(color->R(), 0xFF);
  }
}

// Two explicit orders of 1 leave no defined sequence, so OrderSeries throws. A missing order is
// allowed and sorts last.
TEST(ChartSeriesReading, EqualPlottingOrdersAreAnError) {
  const Layer layer(
      "<c:barChart><c:ser><c:order val=\"1\"/></c:ser><c:ser><c:order val=\"1\"/></c:ser></c:barChart>");
  try {
    Reader::OrderSeries(layer.Series());
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Native chart series have duplicate plotting orders.");
  }
  // Orders are none, 2 and 0 for indexes 0, 1 and 2, so the expected sequence is 2, 1, 0: the last
  // series in the document comes first and the one without an order ends up last.
  const Layer mixed(
      "<c:barChart><c:ser><c:idx val=\"0\"/></c:ser><c:ser><c:idx val=\"1\"/><c:order val=\"2\"/>"
      "</c:ser><c:ser><c:idx val=\"2\"/><c:order val=\"0\"/></c:ser></c:barChart>");
  const auto ordered = Reader::OrderSeries(mixed.Series());
  EXPECT_EQ(std::string(ox::FirstChild(ordered[0], ox::QName{"c:idx"}).attribute("val").value()), "2");
  EXPECT_EQ(std::string(ox::FirstChild(ordered[2], ox::QName{"c:idx"}).attribute("val").value()), "0");
}

// The scan receives only the first series node and has to reach the others through its siblings.
// Ten series of 9,000 plus one of 10,000 make exactly 100,000 and pass; one more point makes
// 100,001 and throws. The series of 10,000 also shows that the limit for a single cache is
// inclusive.
TEST(ChartSeriesReading, ThePreScanCountsTheLongestCacheOfEverySeries) {
  const auto series = [](int count) {
    std::vector<std::string> values(static_cast<std::size_t>(count), "1");
    return Series(0, "", values);
  };
  std::string eleven;
  for (int i = 0; i < 10; ++i) eleven += series(9'000);
  const Layer atLimit("<c:barChart>" + eleven + series(10'000) + "</c:barChart>");
  EXPECT_NO_THROW(ValidatePlotBudgetFromSeries(atLimit.Series().front(), 10'000));
  const Layer over("<c:barChart>" + eleven + series(10'000) + series(1) + "</c:barChart>");
  try {
    ValidatePlotBudgetFromSeries(over.Series().front(), 10'000);
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The chart series exceed the supported aggregate point limit.");
  }
}

}  // namespace
}  // namespace chart_series_reading_test
}  // namespace marlune::charts::read
