/*
 * Checks that layout records behave as values: equality, hashing and the exact text of ToString.
 * Most cases copy one record, change a single field and pass the variants to ExpectValueEquality,
 * so a field left out of equality or hashing shows up as a failure. Lengths follow a rule of their
 * own, in which NaN equals NaN and +0 equals -0, and the hash has to agree with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"

using namespace tabletest;

namespace {

// NaN is unequal to itself under the built-in comparison, so a record holding it equals its copy
// only if the record compares its lengths specially.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal values hash alike; the unequal ones given differ from the first.
template <typename Record>
void ExpectValueEquality(const Record& value, const Record& same, const std::vector<Record>& others) {
  const std::hash<Record> hash;
  EXPECT_EQ(value, same);
  EXPECT_EQ(hash(value), hash(same));
  for (const Record& other : others) {
    EXPECT_NE(value, other) << other.ToString();
    // A hash may collide for unequal values, so this is stricter than std::hash demands. It holds
    // for the values chosen here; another hash formula could need other samples.
    EXPECT_NE(hash(value), hash(other)) << other.ToString();
  }
}

}  // namespace

TEST(TableLayoutRecords, AutoFitProfilesCompareHashAndNameTheirFlagsInOrder) {
  const AutoFitTextProfile guid(u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
  const AutoFitTextProfile path(u"C:\\Data\\Reports");
  // The empty braces stand for a default profile with no flag set, so the text in braces must set
  // at least one flag to differ from it.
  ExpectValueEquality(guid, AutoFitTextProfile(u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), {path, {}});
  EXPECT_EQ(AutoFitTextProfile().ToString(),
            "AutoFitTextProfile { IsGuidLike = False, IsSingleLetterNumericDelimitedCode = False, "
            "IsSingleLetterNumericDelimitedCodeList = False, IsUppercaseDelimitedCode = False, "
            "IsCompactDateTime = False, IsShortSingleSlashQualified = False, IsShortCamelCase = False, "
            "IsStructuredPath = False, IsQualifiedIdentifier = False, IsDottedQualified = False, "
            "HasTechnicalBreakCharacters = False, HasCamelCaseBreak = False, HasWhitespaceBreak = False }");

  const AutoFitColumnProfile column{true, false, false, true};
  // The last variant has as many flags set as the first value, but in other positions, so a hash
  // that merely counted flags would fail here.
  ExpectValueEquality(column, {true, false, false, true},
                      {{}, {true, false, false, false}, {false, true, false, true}});
  EXPECT_EQ(
      column.ToString(),
      "AutoFitColumnProfile { StructuredPath = True, QualifiedIdentifier = False, DottedQualified = False, "
      "LargeTableCode = True }");
}

TEST(TableLayoutRecords, AutoFitMeasurementsCompareTheirListsEntryByEntry) {
  AutoFitTableMeasurements measured;
  measured.ColumnProfiles = {{true, false, false, false}, {}};
  measured.PreferredWidths = {40.5, kNaN};
  measured.MinimumWidths = {12, 0.0};
  measured.PaddingWidths = {8, 8};
  measured.ShrunkPictureMinimumWidths = {12, 1};
  AutoFitTableMeasurements same = measured;
  // The two zeros compare equal but differ in their bits, so hashing the raw bits would break the
  // rule that equal records hash alike.
  same.MinimumWidths[1] = -0.0;
  AutoFitTableMeasurements wider = measured;
  // This replaces a NaN by a number: NaN equals only another NaN.
  wider.PreferredWidths[1] = 60;
  AutoFitTableMeasurements shorter = measured;
  // The remaining entry still matches, so only the length of the list tells the two apart.
  shorter.PaddingWidths.pop_back();
  AutoFitTableMeasurements profiled = measured;
  profiled.ColumnProfiles[1].DottedQualified = true;
  ExpectValueEquality(measured, same, {wider, shorter, profiled});
  // The shorter record is printed to show a list of one entry. Whole numbers appear without a
  // decimal part, and NaN is written by name.
  EXPECT_EQ(
      shorter.ToString(),
      "AutoFitTableMeasurements { ColumnProfiles = [AutoFitColumnProfile { StructuredPath = True, "
      "QualifiedIdentifier = False, DottedQualified = False, LargeTableCode = False }, AutoFitColumnProfile "
      "{ StructuredPath = False, QualifiedIdentifier = False, DottedQualified = False, LargeTableCode = "
      "False }], PreferredWidths = [40.5, NaN], MinimumWidths = [12, 0], PaddingWidths = [8], "
      "ShrunkPictureMinimumWidths = [12, 1] }");
}

TEST(TableLayoutRecords, ACellTextFrameComparesItsLengthsWithNaNEqual) {
  const FlowTableCellTextFrame frame{10, 700, 80, 24, 2, 72, kNaN, 24, 698, 689.5};
  FlowTableCellTextFrame same = frame;
  same.FrameX = 10;
  FlowTableCellTextFrame zero = frame;
  // Zero against NaN must count as different, because NaN is not treated as an offset of zero.
  zero.VerticalOffset = 0;
  FlowTableCellTextFrame lines = frame;
  lines.LineCount = 1;
  FlowTableCellTextFrame lower = frame;
  lower.FirstBaseline = 680;
  ExpectValueEquality(frame, same, {zero, lines, lower});
  EXPECT_EQ(
      frame.ToString(),
      "FlowTableCellTextFrame { FrameX = 10, FrameTop = 700, FrameWidth = 80, FrameHeight = 24, LineCount = "
      "2, ContentWidth = 72, VerticalOffset = NaN, TextHeight = 24, TextTop = 698, FirstBaseline = 689.5 }");
  // +0 equals -0 and hashes alike.
  FlowTableCellTextFrame negativeZero = zero;
  negativeZero.VerticalOffset = -0.0;
  ExpectValueEquality(zero, negativeZero, {});
}

TEST(TableLayoutRecords, ACellLayoutComparesItsContentByIdentity) {
  const PdfTableCellPtr source = Cell(u"Toplam", 2, 1);
  const TableCellLayout layout = TableCellLayout::FromCell(*source, 1, 2, 1);
  TableCellLayout same = TableCellLayout::FromCell(*source, 1, 2, 1);
  // The text and spans are the same, but the cell is built anew and so holds another run object.
  // Content compares by identity, which makes this layout unequal, while the one built twice from
  // the same source stays equal.
  TableCellLayout otherRuns = TableCellLayout::FromCell(*Cell(u"Toplam", 2, 1), 1, 2, 1);
  TableCellLayout moved = layout;
  moved.Column = 0;
  TableCellLayout windowed = layout;
  windowed.Viewport = PdfTableCellViewport(20, 10);
  TableCellLayout turned = layout;
  turned.OrientedRowTextHeight = 30;
  ExpectValueEquality(layout, same, {otherRuns, moved, windowed, turned});
  TableCellLayout unknown = layout;
  unknown.OrientedRowTextHeight = kNaN;
  // This changes the layout that served as the equal one above, so the comparison with the
  // original has to come first.
  same.OrientedRowTextHeight = kNaN;
  ExpectValueEquality(unknown, same, {turned});

  windowed.LinkUri = u"https://example.com";
  // Runs and the viewport print as bare type names, empty strings print as nothing, and the unset
  // row text height leaves two spaces before the closing brace.
  EXPECT_EQ(
      windowed.ToString(),
      "TableCellLayout { Text = Toplam, Runs = [PdfTextRun], Paragraphs = [], LinkUri = https://example.com, "
      "LinkDestinationName = , LinkContents = , NamedDestinationName = , CheckBoxes = [], FormFields = [], "
      "Images = [], Drawings = [], Viewport = PdfTableCellViewport, Blocks = [], Column = 1, ColumnSpan = 2, "
      "RowSpan = 1, TextRotation = 0, NoWrap = False, ShrinkTextToFit = False, OrientedRowTextHeight =  }");
}
