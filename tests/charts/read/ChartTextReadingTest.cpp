/*
 * Builds small chart XML strings, parses them and checks which text formatting the chart text
 * reader accepts, merges or refuses. The string helpers nest into one another to form the XML,
 * while Theme and Chart own the parsed trees and hand out nodes into them, so each must outlive
 * the nodes taken from it. Two ways of reading are covered: the TryRead methods report a conflict
 * by returning false, and the native text methods take a context made from the chart node and
 * throw NotSupportedError with an exact message. The last test checks the native text record as a
 * plain value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "support/ValueRecordChecks.h"

namespace marlune::charts::read {
namespace chart_text_reading_test {
namespace {

namespace ox = core::ooxml;
using Reader = OfficeOpenXmlChartTextReader;
using core::text::OfficeFontStyle;

// Starts with a space so that it can follow an element name directly, as in "<a:theme" +
// kNamespaces. Being a std::string, it also makes the literals around it concatenate.
const std::string kNamespaces =
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";

// The braces build the parser's input from the characters of the string. The returned tree owns
// the nodes, so a node taken from it is usable just as long as the tree lives.
std::unique_ptr<ox::XmlTree> Parse(const std::string& xml) {
  return ox::XmlTree::Parse({xml.begin(), xml.end()});
}

// A theme with Cambria headings, Calibri body text and dk1 112233.
class Theme {
 public:
  // The colour scheme defines dk1 and lt1 and nothing else, which the accent6 case further down
  // needs in order to fail. The font scheme has latin typefaces but no ea or cs entries.
  Theme()
      : tree_(Parse("<a:theme" + kNamespaces +
                    "><a:themeElements><a:clrScheme name=\"t\"><a:dk1><a:srgbClr val=\"112233\"/></a:dk1>"
                    "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1></a:clrScheme><a:fontScheme name=\"f\">"
                    "<a:majorFont><a:latin typeface=\"Cambria\"/></a:majorFont><a:minorFont><a:latin "
                    "typeface=\"Calibri\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>")) {}
  // Returns a handle into tree_, not a copy, so the tests keep the Theme in a local variable while
  // they use the node.
  pugi::xml_node ColorScheme() const {
    return ox::FirstChild(ox::FirstChild(tree_->Root(), ox::QName{"a:themeElements"}),
                          ox::QName{"a:clrScheme"});
  }
  pugi::xml_node FontScheme() const {
    return ox::FirstChild(ox::FirstChild(tree_->Root(), ox::QName{"a:themeElements"}),
                          ox::QName{"a:fontScheme"});
  }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// A c:chart inside its chart space (with optional chart-space text).
class Chart {
 public:
  // The content lands inside c:chart, while chartSpaceText becomes a sibling after it. That
  // sibling place is where a c:txPr gives defaults for the whole chart, so a reader handed Node()
  // has to go up to the parent to find them.
  explicit Chart(const std::string& content, const std::string& chartSpaceText = "")
      : tree_(Parse("<c:chartSpace" + kNamespaces + "><c:chart>" + content + "</c:chart>" + chartSpaceText +
                    "</c:chartSpace>")) {}
  pugi::xml_node Node() const { return ox::FirstChild(tree_->Root(), ox::QName{"c:chart"}); }
  // Searches from the chart space root, so the name needs its prefix, as in "c:legend".
  pugi::xml_node First(const char* name) const { return ox::FirstDescendant(tree_->Root(), ox::QName{name}); }

 private:
  std::unique_ptr<ox::XmlTree> tree_;
};

// runProperties has to finish the a:defRPr start tag that is left open here. Either it closes the
// element at once, as " sz=\"900\"/>" does, or it begins with ">" after its attributes and
// supplies children and the end tag.
std::string TextProperties(const std::string& runProperties, const std::string& body = "<a:bodyPr/>") {
  return "<c:txPr>" + body + "<a:lstStyle/><a:p><a:pPr><a:defRPr" + runProperties +
         "</a:pPr><a:endParaRPr lang=\"en-US\"/></a:p></c:txPr>";
}
// A fragment for TextProperties alone: the leading ">" ends the open a:defRPr start tag and the
// tail closes the element, so it is not well formed by itself.
std::string Latin(const std::string& typeface) {
  return "><a:latin typeface=\"" + typeface + "\"/></a:defRPr>";
}
std::string Axis(const char* kind, const std::string& inner) {
  return std::string("<c:") + kind + ">" + inner + "</c:" + kind + ">";
}
std::string Title(const std::string& runs) {
  return "<c:title><c:tx><c:rich><a:bodyPr/><a:p>" + runs + "</a:p></c:rich></c:tx></c:title>";
}
// Properties come before a:t, the order DrawingML prescribes for a run. Empty text still yields a
// run, which the tests use to show that formatting on a run without text does not count.
std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<a:r>" + properties + "<a:t>" + text + "</a:t></a:r>";
}

// The token +mn-lt stands for the theme's minor latin font, so it and a literal "Calibri" are one
// typeface here. Case differences do not split the typeface either, and the legend's spelling is
// the one kept.
TEST(ChartTextReading, TextAreasShareOneBodyTypefaceResolvedThroughTheTheme) {
  const Theme theme;
  const Reader reader(theme.FontScheme());
  struct Case {
    const char* name;
    std::string chart;
    // The expected return value. True means no conflict was found, not that a typeface was found:
    // the empty plot area expects true together with no family.
    bool shared;
    // Empty when no style is expected, either because two typefaces clash or because nothing names
    // one.
    std::optional<std::string> family;
  } const cases[] = {
      {"named and token agree",
       "<c:plotArea>" + Axis("catAx", TextProperties(Latin("+mn-lt"))) + "</c:plotArea><c:legend>" +
           TextProperties(Latin("Calibri")) + "</c:legend>",
       true, "Calibri"},
      {"letter case",
       "<c:legend>" + TextProperties(Latin("calibri")) + "</c:legend><c:plotArea>" +
           Axis("valAx", TextProperties(Latin("Calibri"))) + "</c:plotArea>",
       true, "calibri"},
      {"two typefaces",
       "<c:legend>" + TextProperties(Latin("Arial")) + "</c:legend><c:plotArea>" +
           Axis("valAx", TextProperties(Latin("Calibri"))) + "</c:plotArea>",
       false, std::nullopt},
      {"axis title text does not count for its axis",
       "<c:plotArea>" +
           Axis("valAx", "<c:title>" + TextProperties(Latin("Arial")) + "</c:title>" +
                             TextProperties(Latin("Calibri"))) +
           "</c:plotArea>",
       true, "Calibri"},
      {"nothing named", "<c:plotArea/>", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const Chart chart(c.chart);
    // Declared inside the loop so that a style from one case cannot satisfy the next.
    std::optional<OfficeChartStyle> style;
    ASSERT_EQ(reader.TryReadSharedTextStyle(chart.Node(), style), c.shared) << c.name;
    // An ASSERT and not an EXPECT, because the comparison below dereferences c.family whenever
    // style is set.
    ASSERT_EQ(style.has_value(), c.family.has_value()) << c.name;
    if (style) {
      EXPECT_EQ(style->FontFamily(), *c.family) << c.name;
    }
  }
}

// The major token +mj-lt resolves to Cambria with the theme's font scheme and cannot be resolved
// with a null node. The same token on a run with empty text is harmless, so that chart reads even
// without a scheme.
TEST(ChartTextReading, TitleTokensNeedAFontScheme) {
  const Theme theme;
  const Chart headed(Title(TextRun("Sales", "<a:rPr><a:latin typeface=\"+mj-lt\"/></a:rPr>")));
  std::optional<OfficeChartStyle> style;
  ASSERT_TRUE(Reader(theme.FontScheme()).TryReadSharedTextStyle(headed.Node(), style));
  EXPECT_EQ(style->TitleFontFamily(), std::optional<std::string>("Cambria"));
  // From here on style still has a value from the successful call above, so just the return values
  // are checked.
  EXPECT_FALSE(Reader(pugi::xml_node()).TryReadSharedTextStyle(headed.Node(), style));
  const Chart empty(Title(TextRun("", "<a:rPr><a:latin typeface=\"+mj-lt\"/></a:rPr>")));
  EXPECT_TRUE(Reader(pugi::xml_node()).TryReadSharedTextStyle(empty.Node(), style));
}

TEST(ChartTextReading, AxisTitlesWithTextMustAgree) {
  // A null font scheme is enough, since the typefaces in this test are literal names and not theme
  // tokens.
  const Reader reader{pugi::xml_node()};
  const auto title = [](const std::string& typeface, const std::string& text) {
    return "<c:title><c:tx><c:rich><a:bodyPr/><a:p>" +
           TextRun(text, "<a:rPr><a:latin typeface=\"" + typeface + "\"/></a:rPr>") +
           "</a:p></c:rich></c:tx></c:title>";
  };
  // Both titles have text, Arial on "Month" and Calibri on "kg", so no single typeface describes
  // them and the read returns false.
  const Chart differ("<c:plotArea>" + Axis("catAx", title("Arial", "Month")) +
                     Axis("valAx", title("Calibri", "kg")) + "</c:plotArea>");
  std::optional<std::string> typeface;
  EXPECT_FALSE(reader.TryReadAxisTitleTypeface(differ.Node(), typeface, std::nullopt));
  // The same typefaces again, but the value axis title is now empty. It drops out of the
  // comparison and Arial remains as the single answer.
  const Chart oneWithText("<c:plotArea>" + Axis("catAx", title("Arial", "Month")) +
                          Axis("valAx", title("Calibri", "")) + "</c:plotArea>");
  ASSERT_TRUE(reader.TryReadAxisTitleTypeface(oneWithText.Node(), typeface, std::nullopt));
  EXPECT_EQ(typeface, std::optional<std::string>("Arial"));
}

// A title taken from a cell formula can be shown just when the file also stores its text. A
// missing cache counts as uncached, and so does a cache that declares a ptCount of 1 but holds no
// c:pt.
TEST(ChartTextReading, FormulaTitlesNeedCachedText) {
  const auto title = [](const std::string& cache) {
    return "<c:title><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f>" + cache + "</c:strRef></c:tx></c:title>";
  };
  // The temporary Chart lives until the end of the full expression, so its node stays valid during
  // the call.
  EXPECT_TRUE(Reader::HasUncachedFormulaTitle(Chart(title("")).Node()));
  EXPECT_TRUE(Reader::HasUncachedFormulaTitle(
      Chart(title("<c:strCache><c:ptCount val=\"1\"/></c:strCache>")).Node()));
  EXPECT_FALSE(Reader::HasUncachedFormulaTitle(
      Chart(title("<c:strCache><c:pt idx=\"0\"><c:v>Sales</c:v></c:pt></c:strCache>")).Node()));
}

// Attributes at a neutral value such as spc="0" or baseline="0" read, while spc="100" refuses.
// Sizes are hundredths of a point and must be whole and above zero. An ea typeface passes when it
// comes to the same font as latin: +mn-lt gives Calibri beside a literal Calibri, but MS Gothic
// does not.
TEST(ChartTextReading, RunPropertiesReadOrRefuseWithTheirMessages) {
  const Theme theme;
  struct Case {
    // Continues the open a:defRPr start tag, in the form TextProperties expects.
    std::string properties;
    const char* message;  // none: read
  } const cases[] = {
      {" sz=\"1100\" b=\"0\" lang=\"tr-TR\" kern=\"1200\" spc=\"0\" baseline=\"0\"/>", nullptr},
      {" sz=\"0\"/>", "The chart text size cannot be projected."},
      {" sz=\"-100\"/>", "The chart text size cannot be projected."},
      {" sz=\"1100.5\"/>", "The chart text size cannot be projected."},
      {" u=\"dbl\"/>", "The chart text underline cannot be projected."},
      {" strike=\"dblStrike\"/>", "The chart text strike cannot be projected."},
      {" cap=\"all\"/>", "The chart text attributes cannot be projected."},
      {" spc=\"100\"/>", "The chart text attributes cannot be projected."},
      {"><a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr>",
       nullptr},
      {"><a:latin typeface=\"Calibri\"/><a:ea typeface=\"+mn-lt\"/></a:defRPr>", nullptr},
      {"><a:latin typeface=\"Calibri\"/><a:ea typeface=\"MS Gothic\"/></a:defRPr>",
       "Different chart text script typefaces cannot be projected by one font family."},
      {"><a:ea typeface=\"+mn-ea\"/></a:defRPr>",
       "Different chart text script typefaces cannot be projected by one font family."},
      {"><a:latin typeface=\"\"/></a:defRPr>", "The chart text typeface cannot be projected."},
      {"><a:latin typeface=\"+mn-ea\"/></a:defRPr>",
       "The chart text typeface cannot be projected without a resolved font scheme."},
      {"><a:effectLst/></a:defRPr>", "The chart text appearance cannot be projected."},
      {"><a:solidFill><a:schemeClr val=\"accent6\"/></a:solidFill></a:defRPr>",
       "The chart text colour cannot be resolved."},
  };
  for (const Case& c : cases) {
    const Chart chart("<c:legend>" + TextProperties(c.properties) + "</c:legend>");
    const auto context = Reader::CreateTextContext(chart.Node(), {}, theme.ColorScheme());
    // Without an exception the case must have no message; with one, the text must match exactly.
    // An unexpected refusal is compared with "(read)", so the failure output shows the message
    // that was thrown. Exceptions of another type are not caught and fail the test.
    try {
      Reader::ReadNativeText(context, chart.First("c:legend"), false);
      EXPECT_EQ(c.message, nullptr) << c.properties;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.properties;
    }
  }
}

// The legend sets nothing but b="0". Typeface, size and colour come from the chart space defaults,
// and its own value overrides the inherited bold.
TEST(ChartTextReading, ElementTextBuildsOnTheChartDefaults) {
  const Theme theme;
  const Chart chart(
      "<c:legend>" + TextProperties(" b=\"0\"/>") + "</c:legend>",
      TextProperties(" sz=\"1100\" b=\"1\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill>"
                     "<a:latin typeface=\"+mn-lt\"/></a:defRPr>"));
  const auto context = Reader::CreateTextContext(chart.Node(), {}, theme.ColorScheme());
  const Reader::NativeText legend = Reader::ReadNativeText(context, chart.First("c:legend"), false);
  EXPECT_EQ(legend.Typeface, std::optional<std::string>("Calibri"));
  // The default sz of 1100 is in hundredths of a point: 1100 / 100 = 11.
  EXPECT_EQ(legend.Size, std::optional<double>(11));
  // Regular is a stated style and differs from an empty optional, which would mean that no style
  // was given.
  EXPECT_EQ(legend.FontStyle, std::optional<std::int32_t>(OfficeFontStyle::Regular));
  // The default names tx1, which comes out as the theme's dk1, 112233. Testing red 0x11 and blue
  // 0x33 would also reveal swapped channels.
  ASSERT_TRUE(legend.Color);
  EXPECT_EQ(legend.Color->R(), 0x11);
  EXPECT_EQ(legend.Color->B(), 0x33);
  // An empty element node reads as no typeface, even though the chart defaults name one.
  EXPECT_EQ(Reader::ReadNativeText(context, {}, false).Typeface, std::nullopt);
}

TEST(ChartTextReading, RichTextMustBeOneLineOfOneLook) {
  const Theme theme;
  // Each call parses a fresh chart and returns the record by value, so the result can be used
  // after the tree is gone.
  const auto read = [&](const std::string& paragraphs, bool allowSeveralLines,
                        const std::string& body = "<a:bodyPr/>") {
    const Chart chart("<c:title><c:tx><c:rich>" + body + paragraphs + "</c:rich></c:tx></c:title>");
    const auto context = Reader::CreateTextContext(chart.Node(), {}, theme.ColorScheme());
    return Reader::ReadNativeText(context, chart.First("c:title"), allowSeveralLines);
  };
  const std::string two = "<a:p>" + TextRun("A") + "</a:p><a:p>" + TextRun("B") + "</a:p>";
  // Two paragraphs make two lines, so the same text is refused or read depending on the flag
  // alone.
  EXPECT_THROW(read(two, false), core::NotSupportedError);
  EXPECT_NO_THROW(read(two, true));
  // Several lines are allowed here, so the refusal comes from the bold run next to a plain one. In
  // the next check the b="0" run has no text and is ignored, which leaves Bold.
  EXPECT_THROW(read("<a:p>" + TextRun("A", "<a:rPr b=\"1\"/>") + TextRun("B") + "</a:p>", true),
               core::NotSupportedError);
  EXPECT_EQ(
      read("<a:p>" + TextRun("A", "<a:rPr b=\"1\"/>") + TextRun("", "<a:rPr b=\"0\"/>") + "</a:p>", false)
          .FontStyle,
      std::optional<std::int32_t>(OfficeFontStyle::Bold));
  struct Body {
    const char* body;
    // True when the body properties leave the look unchanged and the title must read, false when
    // the read must throw. The limits are tight: lIns="91440" passes and lIns="91441" does not. A
    // rotation of -5400000, a quarter turn in 60000ths of a degree, is refused.
    bool neutral;
  } const bodies[] = {
      {"<a:bodyPr rot=\"-60000000\" spcFirstLastPara=\"1\" vertOverflow=\"ellipsis\" vert=\"horz\" "
       "wrap=\"square\" "
       "anchor=\"ctr\" anchorCtr=\"1\"/>",
       true},
      {"<a:bodyPr rot=\"0\" lIns=\"91440\" wrap=\"square\"/>", true},
      {"<a:bodyPr lIns=\"91441\"/>", false},
      {"<a:bodyPr rot=\"-5400000\" vert=\"horz\"/>", false},
      {"<a:bodyPr anchor=\"t\"/>", false},
      {"<a:bodyPr><a:normAutofit/></a:bodyPr>", false},
  };
  for (const Body& b : bodies) {
    if (b.neutral) {
      EXPECT_NO_THROW(read("<a:p>" + TextRun("A") + "</a:p>", false, b.body)) << b.body;
    } else {
      EXPECT_THROW(read("<a:p>" + TextRun("A") + "</a:p>", false, b.body), core::NotSupportedError) << b.body;
    }
  }
  // Alignment set on the paragraph is refused as well, although the text and the body are
  // otherwise plain.
  EXPECT_THROW(read("<a:p><a:pPr algn=\"l\"/>" + TextRun("A") + "</a:p>", false), core::NotSupportedError);
}

// Both axes feed one shared text role, so sizes of 900 and 1000, 9 and 10 points, cannot both be
// kept and the reader throws instead of choosing one.
TEST(ChartTextReading, SeveralElementsOfOneRoleMustLookAlike) {
  const Theme theme;
  const Chart chart("<c:plotArea>" + Axis("catAx", TextProperties(" sz=\"900\"/>")) +
                    Axis("valAx", TextProperties(" sz=\"1000\"/>")) + "</c:plotArea>");
  const auto context = Reader::CreateTextContext(chart.Node(), {}, theme.ColorScheme());
  try {
    Reader::ReadUniformNativeText(context, false, {chart.First("c:catAx"), chart.First("c:valAx")});
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(),
                 "Independent chart text formatting cannot be projected by the shared text role.");
  }
  // The category axis alone reads as 9 points, which shows that the refusal above came from the
  // pair and not from either axis.
  EXPECT_EQ(Reader::ReadUniformNativeText(context, false, {chart.First("c:catAx")}).Size,
            std::optional<double>(9));
}

TEST(ChartTextRecords, NativeTextComparesHashesAndReadsAsAValue) {
  const Reader::NativeText text{"Calibri", 10.5, OfficeFontStyle::Bold | OfficeFontStyle::Italic,
                                core::OfficeColor(255, 0, 0)};
  // Each entry changes one member of a copy, so a member left out of the comparison would be
  // noticed. The colour entry keeps red, green and blue and changes just the fourth component.
  test::ExpectEveryMemberCounts<Reader::NativeText>(
      text, {{"Typeface", [](auto& r) { r.Typeface = "calibri"; }},  // SameAs ignores case, equality does not
             {"Size", [](auto& r) { r.Size.reset(); }},
             {"FontStyle", [](auto& r) { r.FontStyle = OfficeFontStyle::Bold; }},
             {"Color", [](auto& r) { r.Color = core::OfficeColor(255, 0, 0, 128); }}});
  // NaN does not equal itself under IEEE rules, so a plain comparison of Size would make the first
  // two records differ. The third has an empty Size in place of NaN.
  test::ExpectValueEquality(Reader::NativeText{std::nullopt, NAN, std::nullopt, std::nullopt},
                            Reader::NativeText{std::nullopt, NAN, std::nullopt, std::nullopt},
                            Reader::NativeText{});
  // The style flags are joined with the same ", " that separates the members, so "Bold, Italic" is
  // one value.
  EXPECT_EQ(text.ToString(),
            "NativeText { Typeface = Calibri, Size = 10.5, FontStyle = Bold, Italic, Color = #FF0000 }");
  // An empty optional prints as nothing, which leaves two spaces before the closing brace. The
  // extra parentheses keep the macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ(
      (Reader::NativeText{std::nullopt, std::nullopt, OfficeFontStyle::Regular, std::nullopt}.ToString()),
      "NativeText { Typeface = , Size = , FontStyle = Regular, Color =  }");
}

}  // namespace
}  // namespace chart_text_reading_test
}  // namespace marlune::charts::read
