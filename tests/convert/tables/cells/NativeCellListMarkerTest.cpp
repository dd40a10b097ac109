/*
 * Checks the marker that a list item in a table cell gets: its text, the gap after it and the
 * shift of the first line that its alignment causes. The first tests call
 * CreateNativeCellListMarkerRuns on a single paragraph with a given indent. The later ones go
 * through BuildCell, which resolves the list markers of the whole document, then builds the table
 * with them and hands back the finished cell paragraphs. Describe writes runs as a string so that
 * marker, spacer width and text can be compared at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/cells/NativeCellListMarker.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "word/lists/ListFixture.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using word::fixture::Abstract;
using word::fixture::Item;
using word::fixture::Level;
using word::fixture::Num;

// Markers at 10 pt: "1." is estimated 8.4 pt wide without a font map.
const std::string kTenPoint = "<w:rPr><w:sz w:val=\"20\"/></w:rPr>";
// The estimate for "1." in points. Expected shifts and spacer widths are worked out from it, so it
// holds just for markers that set kTenPoint and have two characters of that width.
constexpr double kMarker = 8.4;

std::string Indent(const std::string& ind) {
  return "<w:pPr>" + ind + "</w:pPr>";
}

// The runs as text, a spacer as "[width]".
std::string Describe(const pdf::PdfRunList& runs) {
  std::string text;
  for (const pdf::PdfTextRunPtr& run : runs) {
    // A run without an inline element gives a null pointer here, and the cast of null is null, so
    // plain text runs take the other branch.
    if (const auto* box = dynamic_cast<const pdf::PdfInlineBox*>(run->InlineElement().get())) {
      EXPECT_TRUE(box->IsTextSpacer());
      const std::string width = std::to_string(box->Width().ToPoints());
      // to_string writes six decimals, rounded, and the cut keeps two of them: 9.6 becomes
      // "9.600000" and then "9.60". Rounding first keeps a tiny floating-point error from turning
      // it into "9.59".
      text += "[" + width.substr(0, width.find('.') + 3) + "]";
    } else {
      text += core::text::Utf16ToUtf8(run->Text());
    }
  }
  return text;
}

TEST(NativeCellListMarker, TheSuffixFollowsTheMarkerAndAlignmentShiftsTheFirstLine) {
  // 720 and 360 twips are 36 and 18 pt, so a left-aligned marker starts at 36 - 18 = 18 pt.
  const std::string hanging = Indent("<w:ind w:left=\"720\" w:hanging=\"360\"/>");
  struct Case {
    const char* name;
    std::string level;  // children of the level after its text
    double firstLine;   // points, as the cell resolved it
    // The distance the first line moves to the left, as a positive number: nothing for a
    // left-aligned marker, half its width when centred, all of it when right-aligned.
    double shift;
    // The spacer is the stop minus the marker's end. Centred, the marker starts at 18 - 4.2 = 13.8
    // and ends at 22.2, which leaves 13.8 up to 36. Right-aligned, it ends at 18 and leaves 18.
    // Without a hanging indent it ends at 36 + 8.4 = 44.4, which leaves 27.6 up to 72. The tab at
    // 600 twips is 30 pt and leaves 3.6.
    std::string runs;
  } cases[] = {
      // The marker ends at 26.4 pt; the hanging indent at 36 pt is the stop.
      {"left", hanging + kTenPoint, -18, 0, "1.[9.60]"},
      {"centred", "<w:lvlJc w:val=\"center\"/>" + hanging + kTenPoint, -18, kMarker / 2, "1.[13.80]"},
      {"right", "<w:lvlJc w:val=\"right\"/>" + hanging + kTenPoint, -18, kMarker, "1.[18.00]"},
      // Past the indent the next default tab position, 72 pt, is the stop.
      {"past the indent", Indent("<w:ind w:left=\"720\" w:firstLine=\"0\"/>") + kTenPoint, 0, 0, "1.[27.60]"},
      {"tab stop before the indent",
       "<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"600\"/></w:tabs><w:ind w:left=\"720\" "
       "w:hanging=\"360\"/></w:pPr>" +
           kTenPoint,
       -18, 0, "1.[3.60]"},
      {"nothing", "<w:suff w:val=\"nothing\"/>" + hanging + kTenPoint, -18, 0, "1."},
      {"space", "<w:suff w:val=\"space\"/>" + hanging + kTenPoint, -18, 0, "1. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = word::fixture::LoadList(Abstract(1, Level(0, "decimal", "%1.", c.level)) + Num(1, 1),
                                            Item(1, 0, "text"));
    const word::WordParagraph paragraph(*document, ox::FirstChild(document->BodyRoot(), ox::names::w::p));
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    // The left indent of 36 and the first line are passed in as the cell resolved them, in points,
    // next to the paragraph that leads to the level.
    const NativeCellListMarker marker =
        CreateNativeCellListMarkerRuns(u"1.", paragraph, defaults, 36, c.firstLine, nullptr);
    EXPECT_NEAR(marker.AnchorShift, c.shift, 1e-9);
    EXPECT_EQ(Describe(marker.Runs), c.runs);
  }
}

TEST(NativeCellListMarker, WithoutListInformationTheMarkerTakesASpace) {
  auto document = word::fixture::LoadList("", "<w:p><w:r><w:t>plain</w:t></w:r></w:p>");
  const word::WordParagraph paragraph(*document, ox::FirstChild(document->BodyRoot(), ox::names::w::p));
  // The hanging indent of 18 pt would leave room for a spacer, but without a level there is no
  // suffix to read, so a plain space follows and nothing shifts.
  const NativeCellListMarker marker = CreateNativeCellListMarkerRuns(
      u"a)", paragraph, GetNativeDocumentDefaults(*document), 36, -18, nullptr);
  EXPECT_EQ(marker.AnchorShift, 0);
  EXPECT_EQ(Describe(marker.Runs), "a) ");
}

// The paragraphs of the first cell of the body's first table, built with
// the conversion's list markers.
struct CellParagraphs {
  // Declared before Block, so it is destroyed after it.
  std::unique_ptr<word::WordDocument> Document;
  std::shared_ptr<pdf::TableBlock> Block;

  // Dereferences Block without a check, so a test has to assert that the block was built before it
  // calls this. An index past the last paragraph throws.
  const pdf::PdfTableCellParagraph& At(std::size_t index) const {
    return *Block->Rows()[0][0]->Paragraphs().at(index);
  }
};

CellParagraphs BuildCell(const std::string& numbering, const std::string& cell,
                         const std::string& styles = "", const std::string& tableProperties = "") {
  CellParagraphs built;
  built.Document = word::fixture::LoadList(
      numbering, testing::Table(tableProperties, {4000}, {"<w:tc>" + cell + "</w:tc>"}) + "<w:p/>", styles);
  word::WordDocument& document = *built.Document;
  // Resolved once over the list stories of the whole document, since a number depends on the items
  // before it. The scope and the lookup below share this one result.
  const auto markers =
      std::make_shared<const word::ResolvedListMarkers>(word::WordDocumentTraversal::BuildResolvedListMarkers(
          document, word::WordDocumentTraversal::EnumerateListStories(document), {}));
  // Kept in a named variable so that it lasts until the function returns and covers both the
  // reading of the table and the build. A temporary would end with this statement.
  const word::ListInfoSnapshotScope scope =
      word::WordDocumentTraversal::UseResolvedListMarkers(document, markers);
  const NativeListMarkerLookup lookup(markers);
  word::WordTable table(document, ox::FirstChild(document.BodyRoot(), ox::names::w::tbl), false, true);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  TableLayoutCache layouts;
  // Holds the address of the lookup, which therefore has to live until the block is built.
  const NativeTableContext context{nullptr, defaults, nullptr, layouts, &lookup};
  built.Block = BuildNativeTableBlock(table, 400.0, 0, context);
  return built;
}

TEST(NativeCellListMarker, CellListItemsShowTheirMarkersAtTheLevelsIndents) {
  // The second level has the format "none": its item shows no marker but still takes the indents
  // of its level.
  const std::string numbering =
      Abstract(1, Level(0, "decimal", "%1.", kTenPoint) + Level(1, "none", "") +
                      Level(2, "lowerLetter", "%3)", "<w:lvlJc w:val=\"center\"/>" + kTenPoint)) +
      Num(1, 1);
  // This style asks for 144 pt with 72 pt hanging. The second item uses it and is still expected
  // at 36 and -18, because the indents of the list level stand above those of the paragraph style.
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:pPr><w:ind w:left=\"2880\" "
      "w:hanging=\"1440\"/></w:pPr></w:style>";
  const CellParagraphs built =
      BuildCell(numbering,
                Item(1, 0, "first") + Item(1, 0, "styled", "<w:pStyle w:val=\"ListParagraph\"/>") +
                    Item(1, 1, "unmarked") + Item(1, 2, "centred") +
                    Item(1, 0, "direct", "<w:ind w:left=\"1440\" w:hanging=\"720\"/>"),
                styles);
  ASSERT_TRUE(built.Block);
  // The deeper items in between don't restart the first level, so the last item is 3. Spacers add
  // no characters to the text.
  EXPECT_EQ(built.Block->Rows()[0][0]->Text(), u"1.first\n2.styled\nunmarked\na)centred\n3.direct");
  struct Expected {
    // The centred marker moves its first line by half its width: -18 - 4.2 = -22.2. The last
    // item's direct indents win over the level: 1440 / 20 = 72 and -720 / 20 = -36.
    double left, firstLine;
  } expected[] = {{36, -18}, {36, -18}, {72, -18}, {108, -18 - kMarker / 2}, {72, -36}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(built.At(i).Values().LeftIndent.ToPoints(), expected[i].left, 0.001);
    EXPECT_NEAR(built.At(i).Values().FirstLineIndent.ToPoints(), expected[i].firstLine, 0.001);
  }
  // The level's marker run comes first, then the spacer up to the hanging indent.
  EXPECT_EQ(Describe(built.At(0).Runs()), "1.[9.60]first");
}

// The table style spaces the marker as it spaces the text; the paragraph
// mark's own spacing stands above it.
TEST(NativeCellListMarker, MarkersTakeTheTableStyleSpacing) {
  const std::string numbering = Abstract(1, Level(0, "decimal", "%1.", kTenPoint)) + Num(1, 1);
  // Character spacing is in twips, so 40 is 2 pt; w:w is a percentage of the normal character
  // width.
  const std::string styles =
      testing::TableStyle("Spaced", "", "<w:rPr><w:spacing w:val=\"40\"/><w:w w:val=\"150\"/></w:rPr>");
  // The run properties of the second item sit among its paragraph properties, so they format the
  // paragraph mark and not the text.
  const CellParagraphs built = BuildCell(
      numbering, Item(1, 0, "styled") + Item(1, 0, "own", "<w:rPr><w:spacing w:val=\"-20\"/></w:rPr>"),
      styles, "<w:tblStyle w:val=\"Spaced\"/>");
  ASSERT_TRUE(built.Block);
  const pdf::PdfTextRun& styled = *built.At(0).Runs().at(0);
  EXPECT_EQ(styled.Text(), u"1.");
  EXPECT_DOUBLE_EQ(styled.CharacterSpacing().ToPoints(), 2);
  EXPECT_DOUBLE_EQ(styled.HorizontalTextScaling(), 150);
  const pdf::PdfTextRun& own = *built.At(1).Runs().at(0);
  // -20 / 20 = -1 pt replaces the table style's spacing. The scaling below still comes from the
  // table style, since each property is resolved by itself.
  EXPECT_DOUBLE_EQ(own.CharacterSpacing().ToPoints(), -1);
  EXPECT_DOUBLE_EQ(own.HorizontalTextScaling(), 150);
}

}  // namespace
}  // namespace marlune::convert
