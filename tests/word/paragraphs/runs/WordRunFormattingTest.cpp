/*
 * Checks which colour a run or table cell is painted with, given its own formatting, its styles,
 * its table's style conditions and the theme. The tests load a small document through Load, take
 * its run facades from Runs in document order and put the questions to WordRunFormatting. The
 * fills differ from source to source, so the colour that comes back shows which source won.
 * Several tests repeat their questions inside a conversion scope, where results are cached,
 * because the answers must be the same with and without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../WordFixture.h"
#include "core/CancellationToken.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word {
namespace word_run_formatting_test {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;
using RF = WordRunFormatting;

// The theme defines only dk1, lt1 and accent1. The themed results in these tests start from
// accent1, 4F81BD, which is 79, 129, 189 in decimal.
const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
    "<a:clrScheme name=\"Office\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
    "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1><a:accent1><a:srgbClr "
    "val=\"4F81BD\"/></a:accent1>"
    "</a:clrScheme></a:themeElements></a:theme>";

std::string Styles(const std::string& content) {
  return fixture::Story("styles", content);
}

std::unique_ptr<WordDocument> Load(const std::string& body, const std::string& styles = "",
                                   bool theme = true) {
  // A part is added only when it is wanted. A document without the theme part is how the tests
  // reach the fallback to the plain colour attributes.
  std::vector<fixture::ExtraPart> extras;
  if (!styles.empty()) extras.push_back({"word/styles.xml", Styles(styles), "styles", "rIdS"});
  if (theme) extras.push_back({"word/theme/theme1.xml", kTheme, "theme", "rIdT"});
  return fixture::LoadBody(body, extras);
}

// The run facades of every body paragraph, in tables too.
std::vector<WordParagraph> Runs(WordDocument& document) {
  std::vector<WordParagraph> runs;
  ox::WalkDescendants(document.BodyRoot(), [&](pugi::xml_node node) {
    // True lets the walk go down into tables, rows and cells. False skips only what is inside this
    // paragraph, whose runs the append call has collected; the walk goes on with the next
    // paragraph.
    if (!ox::Is(node, names::w::p)) return true;
    WordSection::AppendParagraphToWordParagraphs(document, node, runs);
    return false;
  });
  return runs;
}

std::string RunXml(const std::string& properties, const std::string& text = "x") {
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t>" + text + "</w:t></w:r>";
}

std::optional<std::string> Fill(const std::string& shading, bool theme = true) {
  // The document lives only for this call. That is enough, because the result is a string of its
  // own and not a node in the tree.
  auto document = Load("<w:p>" + RunXml(shading) + "</w:p>", "", theme);
  return RF::ResolveRunShadingFillColorHex(Runs(*document).at(0));
}

TEST(WordRunFormattingTest, ShadingPatternsBlendForegroundAndFill) {
  // A percentage pattern mixes w:color over w:fill. With black on white, pct25 leaves 255 * 0.75 =
  // 191.25, painted as BF, and pct50 leaves 127.5, which rounds up to 80. In a solid pattern an
  // automatic colour counts as black. A missing w:val acts like "clear", and "nil" paints nothing
  // even with a fill.
  struct Case {
    std::string shading;
    std::optional<std::string> fill;
  } cases[] = {
      {"<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/>", "FFFF00"},
      {"<w:shd w:val=\"clear\" w:fill=\"auto\"/>", std::nullopt},
      {"<w:shd w:val=\"pct25\" w:color=\"000000\" w:fill=\"FFFFFF\"/>", "BFBFBF"},
      {"<w:shd w:val=\"pct50\" w:color=\"000000\" w:fill=\"FFFFFF\"/>", "808080"},
      {"<w:shd w:val=\"solid\" w:color=\"auto\"/>", "000000"},
      {"<w:shd w:val=\"nil\" w:fill=\"FF0000\"/>", std::nullopt},
      {"<w:shd w:fill=\"00FF00\"/>", "00FF00"},
      {"<w:shd w:val=\"clear\" w:themeFill=\"accent1\" w:themeFillShade=\"BF\" w:fill=\"FF0000\"/>",
       "3B618E"},
      {"<w:shd w:val=\"clear\" w:themeFill=\"accent1\" w:themeFillTint=\"99\"/>", "95B3D7"},
      // Word drops the fraction of a tinted channel: 219.8, 229.8, 241.8
      // and 211.5, 223.9, 238.7 paint as below, never one step lighter.
      {"<w:shd w:val=\"clear\" w:themeFill=\"accent1\" w:themeFillTint=\"33\"/>", "DBE5F1"},
      {"<w:shd w:val=\"clear\" w:themeFill=\"accent1\" w:themeFillTint=\"3F\"/>", "D3DFEE"},
  };
  // A theme fill beats w:fill, and a shade scales each channel and rounds to the nearest step. BF
  // is 191/255 = 0.749, so 79, 129, 189 become 59.2, 96.6, 141.6 and then 3B, 61, 8E.
  for (const Case& c : cases) EXPECT_EQ(Fill(c.shading), c.fill) << c.shading;
  // The same kind of shading without a theme part: accent1 cannot be resolved, so the plain w:fill
  // is used.
  EXPECT_EQ(Fill("<w:shd w:val=\"clear\" w:themeFill=\"accent1\" w:fill=\"FF0000\"/>", false), "FF0000");

  // Pattern names are matched without regard to case. pct12 and pct37 stand for 12.5 and 37.5
  // percent, and a percentage above 100 is held at 1. A name whose number cannot be read, such as
  // "pctx", gives one half.
  struct Ratio {
    const char* pattern;
    double ratio;
  } ratios[] = {{"pct12", 0.125},    {"PCT37", 0.375},         {"pct5", 0.05}, {"pct150", 1.0},
                {"horzStripe", 0.5}, {"thinHorzStripe", 0.25}, {"pctx", 0.5},  {"diagCross", 0.5}};
  for (const Ratio& r : ratios)
    EXPECT_EQ(RF::ResolveShadingPatternForegroundRatio(r.pattern), r.ratio) << r.pattern;
}

TEST(WordRunFormattingTest, ColourElementsResolveThemeColours) {
  auto document =
      Load("<w:p>" + RunXml("<w:color w:val=\"auto\"/>") +
           RunXml("<w:color w:val=\"FF0000\" w:themeColor=\"accent1\" "
                  "w:themeShade=\"BF\"/>") +
           RunXml("<w:color w:val=\"123456\" w:themeColor=\"accent1\" w:themeTint=\"1FF\"/>") +
           RunXml("<w:color w:val=\"123456\" w:themeColor=\"accent1\" w:themeShade=\"FFFFFFFF\"/>") +
           RunXml("<w:color w:val=\"123456\" w:themeColor=\"unknown\" w:themeShade=\"80\"/>") + "</w:p>");
  std::vector<WordParagraph> runs = Runs(*document);
  // Goes from the run to its w:rPr and on to w:color, the element that the resolver expects. The
  // theme colour wins over w:val, but an unknown one, as in run 4, returns w:val as it stands,
  // without the shade.
  auto color = [&](std::size_t i) {
    return RF::ResolveColorHex(ox::FirstChild(ox::FirstChild(runs[i].Run(), names::w::rPr), names::w::color),
                               *document);
  };
  EXPECT_EQ(color(0), "auto");
  EXPECT_EQ(color(1), "3B618E");
  EXPECT_EQ(color(2), "4F81BD");  // a tint above FF clamps to ratio 1
  EXPECT_EQ(color(3), "000000");  // eight F digits are -1, which clamps to 0
  EXPECT_EQ(color(4), "123456");
  EXPECT_FALSE(RF::ResolveColorHex(pugi::xml_node(), *document));
}

TEST(WordRunFormattingTest, HighlightsAndTheirColours) {
  struct Case {
    std::optional<std::string> highlight;
    std::optional<std::string> hex;
  } cases[] = {{"darkYellow", "808000"},
               {" Yellow ", "ffff00"},
               {"none", std::nullopt},
               {"", "000000"},
               {std::nullopt, std::nullopt}};
  // Spaces and letter case in the name do not matter. The hex text is compared exactly, so the
  // lower-case "ffff00" is part of the expectation.
  for (const Case& c : cases) EXPECT_EQ(RF::GetHighlightColorHex(c.highlight), c.hex);

  const std::string styles =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:highlight "
      "w:val=\"red\"/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Marked\"><w:rPr><w:highlight "
      "w:val=\"green\"/></w:rPr></w:style>";
  // Each paragraph holds a single run, so runs[i] belongs to paragraph i: the first has the style,
  // the second nothing of its own, the third a direct highlight without a value.
  auto document = Load("<w:p><w:pPr><w:pStyle w:val=\"Marked\"/></w:pPr>" + RunXml("") + "</w:p><w:p>" +
                           RunXml("") + "</w:p><w:p>" + RunXml("<w:highlight w:val=\"\"/>") + "</w:p>",
                       styles);
  std::vector<WordParagraph> runs = Runs(*document);
  EXPECT_EQ(RF::ResolveRunHighlight(runs[0], std::string("blue")), "green");  // the style beats the fallback
  EXPECT_EQ(RF::ResolveRunHighlight(runs[1], std::string("blue")),
            "blue");  // the fallback beats the defaults
  EXPECT_EQ(RF::ResolveRunHighlight(runs[1], std::nullopt), "red");
  EXPECT_EQ(RF::ResolveRunHighlight(runs[2], std::nullopt), "red");  // an empty value counts as absent
}

// One walk gives what the highlight's and the shading's own walks give,
// wherever each source stands; a highlight that paints leaves no shading.
TEST(WordRunFormattingTest, PaintSourcesAgreeWithTheirOwnWalks) {
  const std::string styles =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:shd w:val=\"clear\" w:fill=\"00FF00\"/></w:rPr>"
      "</w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"character\" w:styleId=\"Shaded\"><w:rPr><w:shd w:val=\"clear\" "
      "w:fill=\"C0C0C0\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Marked\"><w:rPr><w:highlight w:val=\"green\"/>"
      "</w:rPr></w:style>";
  struct Case {
    const char* label;
    std::string paragraphProperties;
    std::string runProperties;
    std::optional<std::string> highlight;
    std::optional<std::string> fill;  // none: no w:shd handed back
  };
  // The third and fourth cases differ in one point. In the third, the character style's shading is
  // found first, but the paragraph style's green highlight paints and so suppresses it. In the
  // fourth, the highlight is "none", which is reported yet paints nothing, so the style's C0C0C0
  // is still handed back.
  const Case cases[] = {
      {"nothing of its own: the defaults' shading", "", "", std::nullopt, "00FF00"},
      {"shading in the character style", "", "<w:rStyle w:val=\"Shaded\"/>", std::nullopt, "C0C0C0"},
      {"shading before a painting highlight", "<w:pStyle w:val=\"Marked\"/>", "<w:rStyle w:val=\"Shaded\"/>",
       "green", std::nullopt},
      {"a highlight of none keeps looking for shading", "",
       "<w:highlight w:val=\"none\"/><w:rStyle w:val=\"Shaded\"/>", "none", "C0C0C0"},
      {"direct shading and highlight", "", "<w:highlight w:val=\"yellow\"/><w:shd w:fill=\"FF0000\"/>",
       "yellow", std::nullopt},
  };
  // The documents outlive the conversion scope, whose caches know them.
  std::vector<std::unique_ptr<WordDocument>> documents;
  // Filled in the order of the cases, so one index serves both lists below.
  for (const Case& c : cases) {
    documents.push_back(Load(
        "<w:p><w:pPr>" + c.paragraphProperties + "</w:pPr>" + RunXml(c.runProperties) + "</w:p>", styles));
  }
  for (const bool inConversion : {false, true}) {
    // Declared outside the condition so that the scope, once opened, lasts for the whole pass over
    // the documents and closes at the end of it.
    std::optional<RF::RunPaintScope> scope;
    if (inConversion) scope.emplace(RF::BeginConversionScope());
    for (std::size_t i = 0; i < documents.size(); ++i) {
      const Case& c = cases[i];
      WordDocument& document = *documents[i];
      const WordParagraph run = Runs(document).at(0);
      const RF::RunPaintSources paint = RF::ResolveRunPaintSources(run);
      EXPECT_EQ(paint.Highlight, c.highlight) << c.label;
      EXPECT_EQ(paint.Highlight, RF::ResolveRunHighlight(run, std::nullopt)) << c.label;
      EXPECT_EQ(RF::ResolveShadingFillColorHex(paint.Shading, document), c.fill) << c.label;
      // The shading's own walk is a fair comparison only when no highlight paints. In the third
      // case it would go on to find C0C0C0, while the combined walk deliberately returns no
      // shading.
      if (!RF::GetHighlightColorHex(paint.Highlight)) {
        EXPECT_EQ(RF::ResolveShadingFillColorHex(paint.Shading, document),
                  RF::ResolveRunShadingFillColorHex(run))
            << c.label;
      }
    }
  }
}

TEST(WordRunFormattingTest, StyleChainsFollowBasedOnAndStopAtCycles) {
  // A and B are based on each other, so a walk that did not remember its steps would never end.
  // The id A is also used by a character style, which makes the type part of the lookup.
  auto document = Load("<w:p/>",
                       "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/></w:style>"
                       "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style>"
                       "<w:style w:type=\"character\" w:styleId=\"A\"/>"
                       "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>");
  pugi::xml_node root = RF::GetStylesRoot(*document);
  const auto check = [&] {
    // The chain from A is A, B and then stops, as A has been visited. A blank id leads to the
    // default style of the type, here Normal. There is no default table style, so asking for one
    // gives an empty chain.
    std::vector<pugi::xml_node> chain = RF::GetStyleChain(root, "A", "paragraph");
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(ox::Attribute(chain[1], names::w::styleId), "B");
    EXPECT_EQ(ox::Attribute(RF::GetStyleChain(root, "A", "character").at(0), names::w::type), "character");
    EXPECT_EQ(ox::Attribute(RF::GetStyleChain(root, " ", "paragraph").at(0), names::w::styleId), "Normal");
    EXPECT_TRUE(RF::GetStyleChain(root, std::nullopt, "table").empty());
  };
  check();
  // A conversion keeps each chain under its id and type: asking again, or
  // for the same id of another type, never answers with another chain.
  auto scope = RF::BeginConversionScope();
  // The first call fills the cache and the second is answered from it; both have to pass the same
  // checks.
  check();
  check();
}

TEST(WordRunFormattingTest, DefaultStylesAndTheFirstShadingDecide) {
  const std::string styles =
      "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultFont\"><w:rPr><w:shd w:val=\"clear\" "
      "w:fill=\"0000FF\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:shd w:val=\"clear\" "
      "w:fill=\"00FF00\"/></w:rPr></w:style>";
  auto document =
      Load("<w:p>" + RunXml("") + RunXml("<w:shd w:val=\"clear\" w:fill=\"auto\"/>") + "</w:p>", styles);
  std::vector<WordParagraph> runs = Runs(*document);
  // Neither default style is named by the run or its paragraph. Both apply, and the character
  // style's 0000FF comes before the paragraph style's 00FF00.
  EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[0]), "0000FF");
  EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[1]), std::nullopt);  // the direct w:shd decides
}

// Grid is based on TableNormal, whose band size of 5 and fill 111111 must not show up in any
// result. Grid itself shades the first row, the second vertical band and, with EEEEEE, the
// remaining cells. Its first row has separate fills for runs (AAAAAA) and cells (CCCCCC).
const std::string kBandedStyles =
    "<w:style w:type=\"table\" w:styleId=\"TableNormal\"><w:tblPr><w:tblStyleRowBandSize "
    "w:val=\"5\"/></w:tblPr>"
    "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:val=\"clear\" "
    "w:fill=\"111111\"/></w:tcPr></w:tblStylePr>"
    "</w:style><w:style w:type=\"table\" w:styleId=\"Grid\"><w:basedOn w:val=\"TableNormal\"/>"
    "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:shd w:val=\"clear\" w:fill=\"AAAAAA\"/></w:rPr>"
    "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"CCCCCC\"/></w:tcPr></w:tblStylePr>"
    "<w:tblStylePr w:type=\"band2Vert\"><w:tcPr><w:shd w:val=\"clear\" "
    "w:fill=\"222222\"/></w:tcPr></w:tblStylePr>"
    "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"EEEEEE\"/></w:tcPr></w:style>";

// Every cell holds one paragraph with one run, so the run of row r and column c is at index r *
// columns + c in the result of Runs.
std::string BandedTable(int rows, int columns) {
  std::string table =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"02A0\"/></w:tblPr><w:tblGrid>";
  for (int c = 0; c < columns; ++c) table += "<w:gridCol w:w=\"100\"/>";
  table += "</w:tblGrid>";
  for (int r = 0; r < rows; ++r) {
    table += "<w:tr>";
    for (int c = 0; c < columns; ++c) table += "<w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc>";
    table += "</w:tr>";
  }
  return table + "</w:tbl>";
}

TEST(WordRunFormattingTest, TableConditionsFollowTheLookMaskAndBands) {
  auto document = Load(BandedTable(3, 3), kBandedStyles);
  WordTable table(*document, ox::FirstChild(document->BodyRoot(), names::w::tbl), true, false);
  auto state = RF::GetTableRunPaintState(table.Element(), RF::GetStylesRoot(*document));
  ASSERT_EQ(state->EffectiveStyles.size(), 1u);  // TableNormal is cut off, with its band size
  EXPECT_EQ(state->RowBandSize, 1);
  EXPECT_TRUE(state->HasConditionalFormats);
  std::vector<std::vector<pugi::xml_node>> cells;
  for (pugi::xml_node row : ox::ElementChildren(table.Element(), names::w::tr)) {
    // The rows built above contain only cells, so the position in this list is the column number.
    cells.push_back(ox::ChildElementList(row));
  }
  using Conditions = std::vector<std::string>;
  // Mask 02A0: first row, first column and vertical banding, no horizontal banding.
  auto conditions = [&](int r, int c) { return RF::EnumerateTableRunConditions(*state, cells[r][c]); };
  // The first row and first column take no part in the banding, which starts behind them: with a
  // band size of 1, column 1 is the first vertical band and column 2 the second.
  EXPECT_EQ(conditions(0, 0), (Conditions{"firstRow", "firstCol"}));
  EXPECT_EQ(conditions(1, 1), (Conditions{"band1Vert"}));
  EXPECT_EQ(conditions(2, 2), (Conditions{"band2Vert"}));

  std::vector<WordTableCell*> row0 = table.Rows()[0]->GetCells();
  std::vector<WordTableCell*> row2 = table.Rows()[2]->GetCells();
  // The cell in the first row takes that row's fill. Row 2, column 2 lies in the second vertical
  // band, 222222. Column 1 lies in the first, for which Grid defines nothing, so the style's
  // general cell fill EEEEEE remains.
  EXPECT_EQ(RF::ResolveShadingFillColorHex(RF::ResolveTableCellShading(*row0[1]), *document), "CCCCCC");
  EXPECT_EQ(RF::ResolveShadingFillColorHex(RF::ResolveTableCellShading(*row2[2]), *document), "222222");
  EXPECT_EQ(RF::ResolveShadingFillColorHex(RF::ResolveTableCellShading(*row2[1]), *document), "EEEEEE");
  std::vector<WordParagraph> runs = Runs(*document);
  EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[0]), "AAAAAA");  // first-row run properties
  // Run 4 is the middle cell, 1 * 3 + 1. Its cell is shaded, but a cell's fill is not reported as
  // shading of the run.
  EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[4]), std::nullopt);
}

TEST(WordRunFormattingTest, BandsWithBothBandingsOn) {
  const std::string look =
      "<w:tblLook w:firstRow=\"1\" w:firstColumn=\"1\" w:lastRow=\"0\" w:lastColumn=\"0\" "
      "w:noHBand=\"0\" w:noVBand=\"0\"/>";
  std::string table = BandedTable(3, 3);
  // 25 is the length of the w:tblLook element being searched for, so the number has to change
  // together with that text. The replacement states the same choices as separate attributes and
  // turns horizontal banding on.
  table.replace(table.find("<w:tblLook w:val=\"02A0\"/>"), 25, look);
  auto document = Load(table, kBandedStyles);
  pugi::xml_node tbl = ox::FirstChild(document->BodyRoot(), names::w::tbl);
  auto state = RF::GetTableRunPaintState(tbl, RF::GetStylesRoot(*document));
  std::vector<std::vector<pugi::xml_node>> cells;
  for (pugi::xml_node row : ox::ElementChildren(tbl, names::w::tr))
    cells.push_back(ox::ChildElementList(row));
  using Conditions = std::vector<std::string>;
  EXPECT_EQ(RF::EnumerateTableRunConditions(*state, cells[0][0]), (Conditions{"firstRow", "firstCol"}));
  // The vertical band is listed before the horizontal one. Rows are banded like columns, starting
  // behind the first row, so row 1 is in band 1 and row 2 in band 2.
  EXPECT_EQ(RF::EnumerateTableRunConditions(*state, cells[1][1]), (Conditions{"band1Vert", "band1Horz"}));
  EXPECT_EQ(RF::EnumerateTableRunConditions(*state, cells[2][2]), (Conditions{"band2Vert", "band2Horz"}));
}

TEST(WordRunFormattingTest, NestedTablesUseTheInnermostTable) {
  auto document = Load(
      "<w:tbl><w:tblPr><w:shd w:val=\"clear\" w:fill=\"FF0000\"/></w:tblPr><w:tr><w:tc>"
      "<w:tbl><w:tblPr><w:shd w:val=\"clear\" w:fill=\"00FF00\"/></w:tblPr><w:tr><w:tc><w:p>"
      "<w:r><w:t>in</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>");
  std::vector<WordParagraph> runs = Runs(*document);
  // The cells have no shading of their own, so the question goes to the table. It must stop at the
  // inner one, 00FF00, and not go on to the outer FF0000.
  EXPECT_EQ(RF::ResolveShadingFillColorHex(RF::ResolveContainingTableCellShading(runs.at(0)), *document),
            "00FF00");
  WordTable outer(*document, ox::FirstChild(document->BodyRoot(), names::w::tbl), true, false);
  EXPECT_EQ(RF::ResolveShadingFillColorHex(RF::ResolveTableShading(outer), *document), "FF0000");
}

TEST(WordRunFormattingTest, ScopesCacheAndCancel) {
  auto document = Load(BandedTable(2, 2), kBandedStyles);
  pugi::xml_node table = ox::FirstChild(document->BodyRoot(), names::w::tbl);
  pugi::xml_node root = RF::GetStylesRoot(*document);
  core::CancellationSource source;
  {
    auto scope = RF::BeginConversionScope(source.Token());
    auto first = RF::GetTableRunPaintState(table, root);
    // Compares the identity of the two results, not their content: the second call must return the
    // very same state.
    EXPECT_EQ(RF::GetTableRunPaintState(table, root), first);  // built once per conversion
    std::vector<WordParagraph> runs = Runs(*document);
    EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[0]), "AAAAAA");
    EXPECT_EQ(RF::ResolveRunShadingFillColorHex(runs[0]), "AAAAAA");
    source.Cancel();
    // The table is already cached, yet the call throws: cancellation is checked before a cached
    // state is handed out.
    EXPECT_THROW(RF::GetTableRunPaintState(table, root), core::OperationCanceledError);
  }
  // With the scope closed, the cancelled token no longer has any effect and each call builds a new
  // state. Both results exist during the comparison, so they cannot share an address by chance.
  EXPECT_NE(RF::GetTableRunPaintState(table, root),
            RF::GetTableRunPaintState(table, root));  // no scope, no cache
}

}  // namespace
}  // namespace word_run_formatting_test
}  // namespace marlune::word
