#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/Utf.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

using namespace flowtest;
using marlune::core::OfficeColor;
using PdfWriter::PageStructElement;

namespace table_tagging_test {

namespace {

const OfficeColor kNavy(31, 56, 100);
const OfficeColor kPale(200, 215, 240);
const OfficeColor kGrey(120, 120, 120);
const OfficeColor kGreen(0, 160, 0);

// Blocks laid out on pages of a pass whose tagged switch is as given, the
// pages flushed.
struct Laid {
  explicit Laid(const PdfBlockList& blocks, bool tagged = true) : context(Inputs()) {
    context.tagged = tagged;
    StartPage(context, context.options);
    ProcessBlocks(context, blocks, nullptr);
    FlushPage(context, false);
  }
  static LayoutContextInputs Inputs() {
    LayoutContextInputs inputs;
    inputs.Options = PageOptions();
    return inputs;
  }
  std::string Content(std::size_t page) const {
    return context.contentStore->ReadBytes(context.pages.at(page).Content);
  }
  const std::vector<StructureElementPtr>& Elements(std::size_t page) const {
    return context.pages.at(page).StructElements;
  }

  LayoutContext context;
};

std::vector<std::u16string> Types(const std::vector<StructureElementPtr>& elements) {
  std::vector<std::u16string> types;
  for (const StructureElementPtr& element : elements) types.push_back(element->StructureType);
  return types;
}

// The lines of the content that paint (fill, stroke, text, picture) outside
// every marked-content sequence, marked text and artifacts alike.
std::vector<std::string> UnmarkedPaint(const std::string& content) {
  static const std::regex paints(R"x((^|\s)(f|f\*|S|B|b|Tj|TJ|Do)$)x");
  std::vector<std::string> found;
  int depth = 0;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with(" BDC")) {
      ++depth;
    } else if (line == "EMC") {
      --depth;
    } else if (depth == 0 && std::regex_search(line, paints)) {
      found.push_back(line);
    }
  }
  return found;
}

// The marked-content ids of the content, in order, each with its tag.
std::vector<std::pair<std::string, int>> MarkedIds(const std::string& content) {
  static const std::regex marked(R"x(/(\w+) <</MCID (\d+)>> BDC)x");
  std::vector<std::pair<std::string, int>> ids;
  for (std::sregex_iterator at(content.begin(), content.end(), marked), end; at != end; ++at)
    ids.emplace_back((*at)[1], std::stoi((*at)[2]));
  return ids;
}

// Every element that marks text owns one sequence of the content, opened
// under its own type, in the order of registration.
void ExpectMarkedContentMatchesElements(const std::string& content,
                                        const std::vector<StructureElementPtr>& elements) {
  std::vector<std::pair<std::string, int>> expected;
  for (const StructureElementPtr& element : elements)
    if (element->MarkedContentId)
      expected.emplace_back(Utf8(element->StructureType), *element->MarkedContentId);
  EXPECT_EQ(MarkedIds(content), expected) << content;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i].second, static_cast<int>(i));
}

PdfTableStylePtr Decorated() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetHeaderFontSize(Pt(10));
  style->SetCellPaddingY(Pt(2));
  style->SetColumnWidths({Pt(120), Pt(120)});
  style->SetHeaderRowCount(1);
  style->HeaderFill = kNavy;
  style->AlternateRowFill = kPale;
  style->BorderColor = kGrey;
  style->RowSeparatorColor = kGrey;
  style->SetRowSeparatorWidth(Pt(0.5));
  style->SetCellFills({{{1, 1}, kGreen}});
  auto border = std::make_shared<PdfCellBorder>();
  border->SetColor(kNavy);
  style->SetCellBorders({{{2, 0}, border}});
  style->AlternativeText = u"Fiyat listesi";
  return style;
}

PdfTableCellPtr With(const std::u16string& text,
                     const std::function<void(PdfTableCell::Parameters&)>& change) {
  PdfTableCell::Parameters parameters;
  parameters.Runs = {tabletest::Text(text)};
  change(parameters);
  return std::make_shared<PdfTableCell>(parameters);
}

}  // namespace

// A tagged page holds the table as Table > TR > TH/TD, each cell's text
// marked under its cell with the page's next id, and every fill, rule and
// border in a layout artifact; untagged, nothing of it is there.
TEST(TableTagging, RowsAndCellsStandInTheTableWithTheirTextMarkedAndDecorationsAsArtifacts) {
  const auto table =
      tabletest::TextTable({{u"Urun", u"Fiyat"}, {u"Kalem", u"12"}, {u"Defter", u"30"}}, Decorated());
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    const Laid laid({table}, tagged);
    ASSERT_EQ(laid.context.pages.size(), 1u);
    const std::string content = laid.Content(0);
    const auto& elements = laid.Elements(0);
    if (!tagged) {
      EXPECT_TRUE(elements.empty());
      EXPECT_EQ(content.find("BDC"), std::string::npos) << content;
      continue;
    }
    ASSERT_EQ(Types(elements), (std::vector<std::u16string>{u"Table", u"TR", u"TH", u"TH", u"TR", u"TD",
                                                            u"TD", u"TR", u"TD", u"TD"}));
    EXPECT_EQ(elements[0]->Attributes.AlternateText, u"Fiyat listesi");
    for (const std::size_t row : {1u, 4u, 7u}) {
      EXPECT_EQ(elements[row]->Parent, elements[0]);
      for (const std::size_t cell : {row + 1, row + 2}) {
        EXPECT_EQ(elements[cell]->Parent, elements[row]);
        EXPECT_EQ(elements[cell]->Attributes.Column, static_cast<std::int32_t>(cell - row - 1));
        EXPECT_EQ(elements[cell]->Attributes.Scope, row == 1 ? u"Column" : u"");
      }
    }
    ExpectMarkedContentMatchesElements(content, elements);
    EXPECT_EQ(MarkedIds(content).size(), 6u);
    EXPECT_TRUE(UnmarkedPaint(content).empty()) << UnmarkedPaint(content).front() << "\n" << content;
    EXPECT_NE(content.find("/Artifact << /Type /Layout >> BDC"), std::string::npos);
  }
}

// A table over two pages has a Table on each; the segments of a row split
// over the pages go on in the row's first TR, and the header repeated on
// the second page stands in a TR of that page's Table.
TEST(TableTagging, ARowSplitOverPagesGoesOnInItsFirstRowElement) {
  auto style = Decorated();
  style->SetCellFills({});
  style->SetCellBorders({});
  // The last rows need not start together: the tall one is split.
  style->SetMinimumBodyRowsOnLastPage(0);
  PdfTableRows rows{{tabletest::Cell(u"Urun"), tabletest::Cell(u"Fiyat")}};
  for (int i = 0; i < 30; ++i) rows.push_back({tabletest::Cell(u"Satir"), tabletest::Cell(u"1")});
  std::u16string tall;
  for (int i = 0; i < 30; ++i) tall += i == 0 ? u"Uzun" : u"\nUzun";
  rows.push_back({tabletest::Cell(tall), tabletest::Cell(tall)});
  const Laid laid({tabletest::Table(rows, style)});
  ASSERT_EQ(laid.context.pages.size(), 2u);
  const auto& first = laid.Elements(0);
  const auto& second = laid.Elements(1);
  for (const auto* page : {&first, &second}) {
    const auto types = Types(*page);
    EXPECT_EQ(std::count(types.begin(), types.end(), u"Table"), 1) << "a Table per page";
  }
  ASSERT_EQ(second.front()->StructureType, u"Table");
  ASSERT_GE(second.size(), 4u);
  EXPECT_EQ(Types({second[1], second[2], second[3]}), (std::vector<std::u16string>{u"TR", u"TH", u"TH"}));
  EXPECT_EQ(second[1]->Parent, second[0]);
  // After the repeated header, the split row's cells go on under the TR
  // the row was given on the first page: the last TR there.
  const auto lastRow = std::find_if(first.rbegin(), first.rend(),
                                    [](const StructureElementPtr& e) { return e->StructureType == u"TR"; });
  ASSERT_NE(lastRow, first.rend());
  std::vector<std::u16string> continued;
  for (const StructureElementPtr& element : second)
    if (element->Parent == *lastRow) continued.push_back(element->StructureType);
  EXPECT_EQ(continued, (std::vector<std::u16string>{u"TD", u"TD"}));
  EXPECT_EQ(second.size(), 6u) << "no TR of its own for the continued row";
  for (std::size_t page = 0; page < 2; ++page) {
    ExpectMarkedContentMatchesElements(laid.Content(page), laid.Elements(page));
    EXPECT_TRUE(UnmarkedPaint(laid.Content(page)).empty()) << laid.Content(page);
  }
}

// What a cell is tagged as: its header scope makes it a TH, a linked cell
// is a container with a Link that marks its text and that its annotation
// refers to, a turned cell's text is marked inside the turn, and a cell's
// destination leads to its element.
TEST(TableTagging, CellsAreTaggedByScopeLinkTurnAndDestination) {
  auto style = Decorated();
  style->SetCellBorders({});
  style->SetColumnWidths({Pt(90), Pt(90), Pt(90), Pt(90), Pt(90)});
  style->SetCellHeaderScopes({{{0, 1}, PdfCanvasTableHeaderScope::Both},
                              {{1, 0}, PdfCanvasTableHeaderScope::Row},
                              {{1, 1}, PdfCanvasTableHeaderScope::Column}});
  const PdfTableRows rows{{tabletest::Cell(u"Ad"), tabletest::Cell(u"Tutar"), tabletest::Cell(u"Not"),
                           tabletest::Cell(u"Yon"), tabletest::Cell(u"Yer")},
                          {tabletest::Cell(u"Kalem"), tabletest::Cell(u"12"),
                           With(u"Site", [](auto& p) { p.Targets.LinkUri = u"https://example.com/"; }),
                           With(u"Dik", [](auto& p) { p.TextRotation = 90; }),
                           With(u"Burada", [](auto& p) { p.Targets.NamedDestinationName = u"hucre"; })}};
  const Laid laid({tabletest::Table(rows, style)});
  const auto& elements = laid.Elements(0);
  const std::string content = laid.Content(0);
  struct Case {
    const char* Name;
    std::size_t Index;
    std::u16string Type;
    std::u16string Scope;
    bool Marks;
  };
  // Table, TR, five header cells, TR, then the body row: the link's
  // container is followed by its Link.
  const Case cases[] = {{"header cell without an entry", 2, u"TH", u"Column", true},
                        {"header cell scoped both", 3, u"TH", u"Both", true},
                        {"body cell scoped row", 8, u"TH", u"Row", true},
                        {"body cell scoped column", 9, u"TH", u"Column", true},
                        {"linked cell", 10, u"TD", u"", false},
                        {"its link", 11, u"Link", u"", true},
                        {"turned cell", 12, u"TD", u"", true},
                        {"cell with a destination", 13, u"TD", u"", true}};
  ASSERT_EQ(elements.size(), 14u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PageStructElement& element = *elements[c.Index];
    EXPECT_EQ(element.StructureType, c.Type);
    EXPECT_EQ(element.Attributes.Scope, c.Scope);
    EXPECT_EQ(element.MarkedContentId.has_value(), c.Marks);
  }
  EXPECT_EQ(elements[11]->Parent, elements[10]);
  ExpectMarkedContentMatchesElements(content, elements);

  const auto& links = laid.context.pages[0].Annotations;
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].StructElementIndex, 11);

  // The turned text is marked inside the turned group, whose transform
  // comes first.
  const std::size_t turned = content.find("/TD <</MCID " + std::to_string(*elements[12]->MarkedContentId));
  ASSERT_NE(turned, std::string::npos);
  EXPECT_NE(content.rfind(" cm\n", turned), std::string::npos);

  const auto& destinations = laid.context.pages[0].NamedDestinations;
  ASSERT_EQ(destinations.size(), 1u);
  EXPECT_EQ(destinations[0].StructElement, elements[13]);
}

// A merged cell whose text flows down its rows stands in the TR of its
// first row with the rows its part covers as its span, its fill an
// artifact; one with a data bar or an icon does not flow, so that the row
// painter draws its mark.
TEST(TableTagging, MergedCellsFlowUnlessTheyCarryAMarkAndGoUnderTheirFirstRow) {
  auto style = Decorated();
  style->SetCellFills({{{1, 0}, kGreen}});
  style->SetCellBorders({});
  const PdfTableRows rows{{tabletest::Cell(u"Urun"), tabletest::Cell(u"Fiyat")},
                          {tabletest::Cell(u"Kalem\nDefter\nSilgi", 1, 2), tabletest::Cell(u"12")},
                          {tabletest::Cell(u"30")}};
  const auto table = tabletest::Table(rows, style);
  {
    const Laid laid({table});
    const auto& elements = laid.Elements(0);
    ASSERT_EQ(Types(elements), (std::vector<std::u16string>{u"Table", u"TR", u"TH", u"TH", u"TR", u"TD",
                                                            u"TR", u"TD", u"TD"}));
    // The merged cell is painted when its last row ends, in its first row.
    EXPECT_EQ(elements[8]->Parent, elements[4]);
    EXPECT_EQ(elements[8]->Attributes.RowSpan, 2);
    ExpectMarkedContentMatchesElements(laid.Content(0), elements);
    EXPECT_TRUE(UnmarkedPaint(laid.Content(0)).empty()) << laid.Content(0);
  }

  const auto context = std::make_unique<LayoutContext>(Laid::Inputs());
  auto bar = std::make_shared<PdfTableCellDataBar>();
  bar->Fraction = 0.5;
  bar->Color = kGreen;
  auto icon = std::make_shared<PdfTableCellIcon>(PdfTableCellIcon{"3Arrows", 0});
  struct Case {
    const char* Name;
    PdfTableCellDataBarMap Bars;
    PdfTableCellIconMap Icons;
    bool Flows;
  };
  const Case cases[] = {{"plain", {}, {}, true},
                        {"data bar", {{{1, 0}, bar}}, {}, false},
                        {"icon", {}, {{{1, 0}, icon}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto marked = Decorated();
    marked->SetCellFills({});
    marked->SetCellDataBars(c.Bars);
    marked->SetCellIcons(c.Icons);
    const auto block = tabletest::Table(rows, marked);
    const TableSpanFlow flow(*block, *marked, 2, 1, 3);
    EXPECT_EQ(flow.Spans.size(), c.Flows ? 1u : 0u);
    if (c.Bars.empty()) continue;
    const Laid laid({block}, false);
    std::string green;
    ContentStreamBuilder(green).FillColor(kGreen);
    EXPECT_NE(laid.Content(0).find(green), std::string::npos) << "the bar is drawn\n" << laid.Content(0);
  }
}

// A planned fragment's Table goes under the parent given, under a Note
// opened for it when asked, or under the current structure element.
TEST(TableTagging, APaintedFragmentsTableStandsUnderItsParent) {
  auto options = PageOptions();
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(inputs);
  context.tagged = true;
  StartPage(context, options);
  auto style = Decorated();
  style->SetCellBorders({});
  const auto table = tabletest::TextTable({{u"a", u"b"}, {u"c", u"d"}}, style);
  const PreparedTableGeometry geometry = PrepareTableGeometry(
      context, *table, PreparePairedTableBorders(*table, table->Style()), 240, true, true);
  TableFragmentPlanRequest planning;
  planning.Geometry = &geometry;
  planning.AvailableHeight = std::numeric_limits<double>::infinity();
  planning.FrameHeight = 600;
  const std::optional<TableFragmentPlan> plan = PlanTableFragment(context, planning);
  ASSERT_TRUE(plan);
  const StructureElementPtr given = RegisterStructureContainer(context, nullptr, u"Div", nullptr).Element;
  const StructureElementPtr current = RegisterStructureContainer(context, nullptr, u"Sect", nullptr).Element;
  context.currentStructureElement = current;
  struct Case {
    const char* Name;
    StructureElementPtr Parent;
    bool Note;
  };
  for (const Case& c :
       {Case{"given", given, true}, Case{"note", nullptr, true}, Case{"current", nullptr, false}}) {
    SCOPED_TRACE(c.Name);
    auto& elements = context.currentPage->StructElements;
    const std::size_t first = elements.size();
    TableFragmentPaintRequest paint;
    paint.Plan = &*plan;
    paint.AvailableWidth = 400;
    paint.StructureParent = c.Parent;
    paint.OpenNoteParent = c.Note;
    double y = 700;
    PaintTableFragment(context, paint, y);
    const bool opensNote = !c.Parent && c.Note;
    ASSERT_GT(elements.size(), first + 1);
    const StructureElementPtr& tableElement = elements[first + (opensNote ? 1 : 0)];
    EXPECT_EQ(tableElement->StructureType, u"Table");
    if (opensNote) {
      EXPECT_EQ(elements[first]->StructureType, u"Note");
      EXPECT_EQ(elements[first]->Parent, current);
      EXPECT_EQ(tableElement->Parent, elements[first]);
    } else {
      EXPECT_EQ(tableElement->Parent, c.Parent ? c.Parent : current);
    }
    EXPECT_EQ(elements[first + (opensNote ? 2 : 1)]->Parent, tableElement) << "its first TR";
  }
}

// A cell of blocks is a TD container: what its blocks register goes under
// it, a nested table's Table among them.
TEST(TableTagging, ACellOfBlocksHoldsWhatItsBlocksRegister) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(0);
  style->SetCellPaddingY(Pt(2));
  PdfTableCell::Parameters parameters;
  const PdfRunList runs{tabletest::Text(u"before")};
  parameters.Blocks = {std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr),
                       PdfBlockPtr(tabletest::TextTable({{u"a", u"b"}}, style))};
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(parameters), tabletest::Cell(u"side")}};
  const Laid laid({tabletest::Table(rows, style)});
  const auto& elements = laid.Elements(0);
  ASSERT_GE(elements.size(), 4u);
  EXPECT_EQ(Types({elements[0], elements[1], elements[2]}),
            (std::vector<std::u16string>{u"Table", u"TR", u"TD"}));
  EXPECT_FALSE(elements[2]->MarkedContentId) << "a container: its blocks mark their own text";
  const auto nested = std::find_if(elements.begin() + 3, elements.end(),
                                   [](const StructureElementPtr& e) { return e->StructureType == u"Table"; });
  ASSERT_NE(nested, elements.end());
  EXPECT_EQ((*nested)->Parent, elements[2]);
  EXPECT_EQ(elements.back()->StructureType, u"TD") << "the side cell";
  EXPECT_EQ(elements.back()->Parent, elements[1]);
}

}  // namespace table_tagging_test
