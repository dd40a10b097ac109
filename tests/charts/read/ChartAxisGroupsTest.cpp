/*
 * Checks how the layers of a plot area are sorted into primary and secondary axis groups, and
 * which secondary axes and number formats are accepted. Layer, Axis and Combination assemble XML
 * fragments, PlotArea wraps and parses them, and the tests pass its nodes to
 * OfficeOpenXmlChartAxisGroups or to the functions in Secondary. The nodes are only handles into
 * the parsed tree, so a PlotArea must stay alive for as long as its nodes are used. Unsupported
 * charts are reported by NotSupportedError, mostly compared by exact message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/plots/OfficeOpenXmlChartSecondaryAxis.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::charts::read {
namespace {

namespace ox = core::ooxml;
namespace Secondary = OfficeOpenXmlChartSecondaryAxis;

// Owns the parsed document that its node handles point into.
class PlotArea {
 public:
  // The content lands inside c:plotArea, while the tail follows c:chart directly under
  // c:chartSpace. Tests use the tail to add c:externalData, which marks the chart as having a
  // workbook.
  explicit PlotArea(const std::string& content, const std::string& chartSpaceTail = "") {
    const std::string xml =
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
        content + "</c:plotArea></c:chart>" + chartSpaceTail + "</c:chartSpace>";
    tree_ = ox::XmlTree::Parse({xml.begin(), xml.end()});
  }
  pugi::xml_node Node() const { return ox::FirstDescendant(tree_->Root(), ox::QName{"c:plotArea"}); }
  // The index counts only elements of the given name, from zero: Child("c:valAx", 1) is the second
  // value axis, whatever stands between the two.
  pugi::xml_node Child(const char* name, int index = 0) const {
    pugi::xml_node node = ox::FirstChild(Node(), ox::QName{name});
    while (index-- > 0) {
      // Steps at least once, so the current match is left behind, then passes over elements with
      // other names. Running out of siblings gives a null node, which also ends the loop.
      do node = ox::NextElement(node);
      while (node && !ox::Is(node, ox::QName{name}));
    }
    return node;
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// One chart layer with an empty series, naming its two axes by id. The ids are written in the
// order given.
std::string Layer(const char* kind, int first, int second) {
  return std::string("<c:") + kind + "><c:ser/><c:axId val=\"" + std::to_string(first) +
         "\"/><c:axId val=\"" + std::to_string(second) + "\"/></c:" + kind + ">";
}
// One axis with its id, the extra XML, and the id of the axis it crosses. The two axes of a pair
// must name each other, as in Axis("catAx", 1, 2) and Axis("valAx", 2, 1).
std::string Axis(const char* kind, int id, int crosses, const std::string& inner = "") {
  return std::string("<c:") + kind + "><c:axId val=\"" + std::to_string(id) + "\"/>" + inner +
         "<c:crossAx val=\"" + std::to_string(crosses) + "\"/></c:" + kind + ">";
}
const std::string kDeleted = "<c:delete val=\"1\"/>";
// The line has a width but no fill, so nothing is drawn although the shape properties are present.
const std::string kUnpainted = "<c:spPr><a:ln w=\"9525\"><a:noFill/></a:ln></c:spPr>";

// Columns on 1/2 and a line on 3/4, the line's axes drawn as given.
std::string Combination(const std::string& secondaryValueAxis = kUnpainted,
                        const char* primaryLayer = "barChart",
                        const std::string& secondaryCategoryAxis = kDeleted) {
  // The primary pair is written before the secondary one, so index 1 of "c:valAx" or "c:catAx" is
  // the secondary axis. Tests rely on this order when they compare resolved nodes.
  return Layer(primaryLayer, 1, 2) + Layer("lineChart", 3, 4) + Axis("catAx", 1, 2) + Axis("valAx", 2, 1) +
         Axis("catAx", 3, 4, secondaryCategoryAxis) + Axis("valAx", 4, 3, secondaryValueAxis);
}

TEST(ChartAxisGroups, TheLayerOnTheSecondValueAxisIsSecondary) {
  // With a single pair of axes there is nothing secondary, so the set is empty and the layer reads
  // as primary.
  const PlotArea single(Layer("barChart", 1, 2) + Axis("catAx", 1, 2) + Axis("valAx", 2, 1));
  const auto plain = OfficeOpenXmlChartAxisGroups::Create(single.Node());
  EXPECT_TRUE(plain.SecondaryIds().empty());
  EXPECT_FALSE(plain.Read(single.Child("c:barChart")));

  const PlotArea combination(Combination());
  const auto groups = OfficeOpenXmlChartAxisGroups::Create(combination.Node());
  // Only the value axis id is recorded. The category axis 3 belongs to the same pair but does not
  // appear in the set.
  EXPECT_EQ(groups.SecondaryIds(), (std::set<std::uint32_t>{4}));
  EXPECT_FALSE(groups.Read(combination.Child("c:barChart")));
  EXPECT_TRUE(groups.Read(combination.Child("c:lineChart")));
  // The flag chooses between value axes and category axes. Id 4 is found among the value axes
  // only, and a lookup that finds nothing returns a null node instead of throwing.
  EXPECT_EQ(groups.Resolve(true, 4), combination.Child("c:valAx", 1));
  EXPECT_EQ(groups.Resolve(true, 9), pugi::xml_node());
  EXPECT_EQ(groups.Resolve(false, 4), pugi::xml_node());
}

// Two ways to be unclassifiable: a 3-D bar layer on the primary pair, and two layers that share
// category axis 1 while using different value axes, 2 and 4.
TEST(ChartAxisGroups, AmbiguousPairsAreRefused) {
  struct Case {
    std::string plot;
    const char* message;
  } const cases[] = {
      {Combination(kUnpainted, "bar3DChart"), "The primary chart axis pair cannot be classified safely."},
      {Layer("barChart", 1, 2) + Layer("lineChart", 1, 4) + Axis("catAx", 1, 2) + Axis("valAx", 2, 1) +
           Axis("valAx", 4, 1),
       "The chart axis pairs cannot be classified safely."},
  };
  for (const Case& c : cases) {
    const PlotArea plot(c.plot);
    try {
      OfficeOpenXmlChartAxisGroups::Create(plot.Node());
      // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << c.message;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Two value axes carry id 2. Creating the groups still succeeds, and the duplicate is refused
  // only when that id is resolved.
  const PlotArea twice(Layer("barChart", 1, 2) + Axis("catAx", 1, 2) + Axis("valAx", 2, 1) +
                       Axis("valAx", 2, 1));
  const auto groups = OfficeOpenXmlChartAxisGroups::Create(twice.Node());
  try {
    groups.Resolve(true, 2);
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "A chart axis reference must resolve to a unique axis.");
  }
}

// A secondary axis passes when it has no shape properties at all or a line without fill. A painted
// line, or an empty c:spPr, is refused. Labels placed "nextTo" are fine where "low" is not, and
// the category axis has to be deleted.
TEST(ChartSecondaryAxis, OnlyAnAxisDrawnLikeTheRenderersPasses) {
  struct Case {
    std::string plot;
    const char* message;  // none: passes
  } const cases[] = {
      {Combination(), nullptr},
      {Combination(kUnpainted + "<c:tickLblPos val=\"nextTo\"/>"), nullptr},
      {Combination(""), nullptr},
      {Combination("<c:spPr><a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>"),
       "The secondary axis appearance cannot be projected independently."},
      {Combination("<c:spPr/>"), "The secondary axis appearance cannot be projected independently."},
      {Combination(kUnpainted + "<c:majorGridlines/>"),
       "The secondary axis appearance cannot be projected independently."},
      {Combination(kUnpainted + "<c:tickLblPos val=\"low\"/>"),
       "Secondary value-axis visibility cannot be projected independently."},
      {Combination(kUnpainted, "barChart", ""), "Visible secondary category axes cannot be projected."},
      {Combination(kUnpainted +
                   "<c:title><c:tx><c:strRef><c:strCache><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt "
                   "idx=\"1\"><c:v>b</c:v></c:pt></c:strCache></c:strRef></c:tx></c:title>"),
       "The secondary axis title cache must contain one text value."},
      {Combination(kUnpainted + "<c:numFmt formatCode=\"0.00E+00\" sourceLinked=\"0\"/>"),
       "The secondary numeric axis presentation cannot be projected."},
      {Combination(kUnpainted + "<c:scaling><c:orientation val=\"maxMin\"/></c:scaling>"),
       "The secondary numeric axis presentation cannot be projected."},
  };
  for (const Case& c : cases) {
    const PlotArea plot(c.plot);
    try {
      // Both checks run under the same try, so a row may be refused by either one. The message
      // alone tells which rule was hit.
      Secondary::QualifySecondaryLayout(plot.Node());
      Secondary::QualifyLinearProjection(plot.Node(), false);
      // Control gets here only if neither check threw, so a row that expects a message fails at
      // this point.
      EXPECT_EQ(c.message, nullptr) << c.plot;
    } catch (const core::NotSupportedError& error) {
      // A row that should pass has no message. The substitute text keeps the comparison failing
      // and prints the unexpected refusal next to it.
      EXPECT_STREQ(error.what(), c.message ? c.message : "(passes)") << c.plot;
    }
  }
}

TEST(ChartSecondaryAxis, ReadsScaleUnitsTicksAndTitle) {
  const PlotArea plot(
      Combination(kUnpainted +
                  "<c:scaling><c:max val=\"50\"/><c:min val=\"-10\"/></c:scaling>"
                  "<c:title><c:tx><c:rich><a:p><a:r><a:t>Rate</a:t></a:r></a:p></c:rich></c:tx></c:title>"
                  "<c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/><c:majorTickMark val=\"out\"/>"
                  "<c:majorUnit val=\"10\"/>"));
  const auto layout = Secondary::Read(plot.Node());
  ASSERT_TRUE(layout);
  // The maximum is written before the minimum in the XML, so the two are told apart by element
  // name and not by position.
  EXPECT_EQ(layout->Minimum(), std::optional<double>(-10));
  EXPECT_EQ(layout->Maximum(), std::optional<double>(50));
  EXPECT_EQ(layout->MajorUnit(), std::optional<double>(10));
  EXPECT_EQ(layout->MajorTickMark(),
            std::optional<OfficeChartAxisTickMark>(OfficeChartAxisTickMark::Outside));
  // The XML has no minor tick mark element, yet the result is an explicit None and not an empty
  // optional.
  EXPECT_EQ(layout->MinorTickMark(), std::optional<OfficeChartAxisTickMark>(OfficeChartAxisTickMark::None));
  EXPECT_EQ(layout->NumberFormat(), std::optional<std::u16string>(u"0%"));
  EXPECT_EQ(layout->Title(), std::optional<std::u16string>(u"Rate"));

  // A chart without a secondary group gives an empty result and no exception.
  EXPECT_FALSE(Secondary::Read(PlotArea(Layer("barChart", 1, 2) + Axis("valAx", 2, 1)).Node()));
}

// On a bubble or scatter layer the first axis shows the X values and the
// second the Y values: a linked "General" holds on each axis by its own caches.
TEST(ChartSecondaryAxis, LinkedGeneralIsJudgedByTheCachesTheAxisShows) {
  // Builds one data element whose number cache holds nothing but a format code, which is all this
  // check looks at.
  const auto values = [](const char* name, const char* code) {
    return std::string("<c:") + name + "><c:numRef><c:numCache><c:formatCode>" + code +
           "</c:formatCode></c:numCache></c:numRef></c:" + name + ">";
  };
  const std::string linked = "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>";
  const PlotArea plot(
      "<c:bubbleChart><c:ser>" + values("xVal", "0.0%") + values("yVal", "General") +
          values("bubbleSize", "0.0%") + "</c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/></c:bubbleChart>" +
          Axis("valAx", 1, 2, linked) + Axis("valAx", 2, 1, linked) + Axis("catAx", 3, 2, linked),
      "<c:externalData/>");
  // Axis 1 is the layer's first id and is judged by the X values, whose cache is a percentage, so
  // its linked "General" does not hold.
  EXPECT_TRUE(Secondary::HasUnsupportedSharedAxisNumberFormat(plot.Child("c:valAx", 0)));
  // Axis 2 is judged by the Y values, which are "General". The bubble sizes also have a percentage
  // cache, but they do not count against it.
  EXPECT_FALSE(Secondary::HasUnsupportedSharedAxisNumberFormat(plot.Child("c:valAx", 1)));
  // The bubble layer names only axes 1 and 2. Category axis 3 is used by no layer here, and its
  // linked format is still reported as unsupported.
  EXPECT_TRUE(Secondary::HasUnsupportedSharedAxisNumberFormat(plot.Child("c:catAx")));
}

// A linked "General" reads as "General" only while the secondary layer's
// value caches are "General" too; any other linked format is refused.
TEST(ChartSecondaryAxis, ReadsALinkedGeneralOnlyWhenItsCachesAreGeneral) {
  // The first code goes into the cache of the secondary line layer, the second into the number
  // format of its value axis. The single point has "General" as its own format in every variant,
  // so only the cache's code varies.
  const auto plot = [](const char* cacheCode, const char* axisCode) {
    const std::string line = std::string("<c:lineChart><c:ser><c:val><c:numRef><c:numCache><c:formatCode>") +
                             cacheCode +
                             "</c:formatCode><c:pt idx=\"0\" formatCode=\"General\"><c:v>1</c:v></c:pt>"
                             "</c:numCache></c:numRef></c:val></c:ser><c:axId val=\"3\"/><c:axId val=\"4\"/>"
                             "</c:lineChart>";
    const std::string linked = std::string("<c:numFmt formatCode=\"") + axisCode + "\" sourceLinked=\"1\"/>";
    return PlotArea(Layer("barChart", 1, 2) + line + Axis("catAx", 1, 2) + Axis("valAx", 2, 1) +
                        Axis("catAx", 3, 4, kDeleted) + Axis("valAx", 4, 3, kUnpainted + linked),
                    "<c:externalData/>");
  };
  // The temporary PlotArea is destroyed at the end of this statement, so the layout must hold its
  // own copy of the format and no handles into the tree.
  const auto general = Secondary::Read(plot("General", "General").Node());
  ASSERT_TRUE(general);
  EXPECT_EQ(general->NumberFormat(), std::optional<std::u16string>(u"General"));
  // In each pair only one side is "General", which shows that neither the axis code nor the cache
  // code is enough alone.
  for (const auto& [cacheCode, axisCode] : {std::pair{"0.0%", "General"}, std::pair{"General", "0.0%"}})
    EXPECT_THROW(Secondary::Read(plot(cacheCode, axisCode).Node()), core::NotSupportedError)
        << cacheCode << " / " << axisCode;
  // A qualified workbook names the linked format; the axis's own code is
  // then not consulted, and the workbook's answer may also be none.
  const auto fromWorkbook = Secondary::Read(plot("0.0%", "0.0%").Node(), [](pugi::xml_node axis) {
    // Answers for value axes only. The cache and the axis both say "0.0%", so the "#,##0.00"
    // expected below can come only from here.
    return ox::Is(axis, ox::QName{"c:valAx"}) ? std::optional<std::u16string>(u"#,##0.00") : std::nullopt;
  });
  ASSERT_TRUE(fromWorkbook);
  EXPECT_EQ(fromWorkbook->NumberFormat(), std::optional<std::u16string>(u"#,##0.00"));
  EXPECT_FALSE(Secondary::Read(plot("General", "General").Node(), [](pugi::xml_node) {
                 return std::nullopt;
               })->NumberFormat());
  // Not linked in a chart without a workbook: the code is read as written.
  const PlotArea unlinked(Combination(kUnpainted + "<c:numFmt formatCode=\"0.0%\" sourceLinked=\"1\"/>"));
  EXPECT_EQ(Secondary::Read(unlinked.Node())->NumberFormat(), std::optional<std::u16string>(u"0.0%"));
}

TEST(ChartSecondaryAxis, SharedNumberFormatsAreThoseTheFormatterDraws) {
  // "General" is matched regardless of case, and plain literals may be quoted or escaped, as in
  // "kg" or \$.
  for (const char* code : {"0.0%", "#,##0", "GENERAL", "", "0.00;-0.00", "\"kg\" 0", "\\$0"})
    EXPECT_FALSE(Secondary::IsUnsupportedSharedNumberFormatCode(code)) << code;
  // Escaping does not help a percent sign: quoted or behind a backslash, it is refused, although
  // other literals pass. An unclosed quote, a trailing backslash and empty sections as in "0;;"
  // are refused too.
  for (const char* code : {"0.00E+00", "[Red]0", "# ?/?", "@", "0;;", "\"%\"0", "\\%0", "\"open", "0\\"})
    EXPECT_TRUE(Secondary::IsUnsupportedSharedNumberFormatCode(code)) << code;
}

}  // namespace
}  // namespace marlune::charts::read
