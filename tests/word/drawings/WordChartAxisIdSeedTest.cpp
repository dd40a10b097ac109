/*
 * Checks that loading a document raises a seed shared across threads to the largest c:axId in its
 * chart, does not lower it, and leaves it alone when the chart part does not parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "word/WordFixture.h"
#include "word/drawings/WordChart.h"

namespace marlune::word {
namespace {

using namespace fixture;

std::string ChartDocx(const std::string& chartXml) {
  return Docx(Document("<w:p/>"), {{"word/charts/chart1.xml", chartXml, "chart", "rId9"}});
}

std::string ChartWithAxes(int first, int second) {
  return "<c:chartSpace "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart><c:plotArea>"
         "<c:barChart><c:axId val=\"" +
         std::to_string(first) + "\"/><c:axId val=\"" + std::to_string(second) +
         "\"/></c:barChart></c:plotArea></c:chart></c:chartSpace>";
}

TEST(WordChartAxisIdSeed, LoadingRaisesTheSeedToTheLargestIdOnAnyThreadAndNeverLowersIt) {
  const std::string low = ChartDocx(ChartWithAxes(500, 17));
  const std::string high = ChartDocx(ChartWithAxes(3, 900));
  std::thread first([&] { LoadBytes(low); });
  std::thread second([&] { LoadBytes(high); });
  first.join();
  second.join();
  // At least 900, not exactly: the seed is shared, so charts loaded earlier in the process may
  // have raised it further.
  EXPECT_GE(WordChart::AxisIdSeed(), 900u);
  const std::uint32_t seed = WordChart::AxisIdSeed();
  // The largest id here is 500, below the seed, so this load must change nothing.
  LoadBytes(low);
  EXPECT_EQ(WordChart::AxisIdSeed(), seed);
}

TEST(WordChartAxisIdSeed, AChartPartThatDoesNotParseLeavesTheDocumentLoadable) {
  const std::uint32_t seed = WordChart::AxisIdSeed();
  EXPECT_NE(LoadBytes(ChartDocx("<c:chartSpace><c:chart>")), nullptr);
  EXPECT_EQ(WordChart::AxisIdSeed(), seed);
}

}  // namespace
}  // namespace marlune::word
