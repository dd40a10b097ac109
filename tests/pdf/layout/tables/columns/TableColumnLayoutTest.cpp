#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/text/shaping/OfficeTextMeasurer.h"
#include "pdf/images/ImageTestSupport.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurement.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/columns/TableColumnMemo.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/forms/PdfTableCellFormFields.h"
#include "pdf/model/images/PdfTableCellImage.h"

using namespace tabletest;

namespace table_column_layout_test {

namespace {

std::vector<std::optional<marlune::core::OfficeLength>> Widths(
    const std::vector<std::optional<double>>& points) {
  std::vector<std::optional<marlune::core::OfficeLength>> lengths;
  for (const auto& p : points) lengths.push_back(p ? std::optional(Pt(*p)) : std::nullopt);
  return lengths;
}

TableColumnLayout Resolve(const std::shared_ptr<TableBlock>& table, double frameWidth,
                          PdfCreateOptions* options = nullptr) {
  TableColumnLayoutRequest request;
  request.Table = table.get();
  request.Options = options;
  request.ColumnCount = table->ColumnCount();
  request.FrameWidth = frameWidth;
  request.BodyFontSize = 10;
  request.HeaderRowCount = table->Style()->HeaderRowCount();
  request.FooterStartRow = static_cast<int>(table->Rows().size()) - table->Style()->FooterRowCount();
  PdfTableStyleView style = table->Style();
  return ResolveTableColumnLayout(request, style);
}

AutoFitTableMeasurements Measure(const std::shared_ptr<TableBlock>& table, PdfCreateOptions* options,
                                 std::optional<int> columnCount = std::nullopt) {
  AutoFitTableRequest request;
  request.Table = table.get();
  request.Options = options;
  request.Style = table->Style().get();
  request.ColumnCount = columnCount.value_or(table->ColumnCount());
  request.BodyFontSize = 10;
  request.HeaderRowCount = 0;
  request.FooterStartRow = static_cast<int>(table->Rows().size());
  return MeasureAutoFitTableColumns(request);
}

PdfTableStylePtr AutoFit() {
  auto style = std::make_shared<PdfTableStyle>();
  style->AutoFitLayout = true;
  style->SetHeaderRowCount(0);
  return style;
}

// A cell holding a chart-like drawing of the given size, fitted to the cell.
PdfTableCellPtr FittedDrawingCell(double width, double height) {
  marlune::core::drawing::OfficeDrawing scene(width, height);
  scene.AppendShape(std::make_shared<marlune::core::drawing::OfficeDrawingShape>(
      marlune::core::drawing::OfficeShape::Rectangle(width, height), 0, 0));
  auto style = std::make_shared<PdfDrawingStyle>();
  style->SetFitToWidth(true);
  PdfTableCell::Parameters parameters;
  parameters.Drawings = {std::make_shared<const DrawingBlock>(scene, style, std::nullopt, std::nullopt)};
  return std::make_shared<PdfTableCell>(parameters);
}

// A cell holding a picture of the given size that shrinks to a narrower cell.
PdfTableCellPtr ShrinkingPictureCell(double width, double height) {
  imagetest::fx::PngSpec png;
  png.Samples = {1, 2, 3};
  auto style = std::make_shared<PdfImageStyle>();
  style->SetShrinkToFit(true);
  PdfTableCell::Parameters parameters;
  parameters.Images = {std::make_shared<const PdfTableCellImage>(
      imagetest::Shared(imagetest::fx::Png(png)), Pt(width), Pt(height), style, std::nullopt, std::nullopt)};
  return std::make_shared<PdfTableCell>(parameters);
}

PdfTableCellPtr CheckBoxCell(double size) {
  PdfTableCell::Parameters parameters;
  parameters.Runs = {Text(u"a")};
  parameters.CheckBoxes = {
      std::make_shared<const PdfTableCellCheckBox>(u"Box", false, Pt(size), u"Yes", nullptr)};
  return std::make_shared<PdfTableCell>(parameters);
}

}  // namespace

TEST(TableColumnLayout, FitsFixedColumnsAndGrowsThemToAFilledWidth) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths(Widths({100, 300}));
  style->ShrinkColumnsProportionally = true;
  const auto shrunk = Resolve(TextTable({{u"a", u"b"}}, style), 200);
  EXPECT_DOUBLE_EQ(shrunk.ColumnWidths[0], 50);
  EXPECT_DOUBLE_EQ(shrunk.ColumnWidths[1], 150);
  EXPECT_DOUBLE_EQ(shrunk.TableWidth, 200);
  // Too narrow a table keeps its columns and shrinks to them; a filled one grows them.
  style->SetColumnWidths(Widths({100, 100}));
  EXPECT_DOUBLE_EQ(Resolve(TextTable({{u"a", u"b"}}, style), 300).TableWidth, 200);
  style->FillResolvedWidth = true;
  const auto filled = Resolve(TextTable({{u"a", u"b"}}, style), 300);
  EXPECT_DOUBLE_EQ(filled.ColumnWidths[0], 150);
  EXPECT_DOUBLE_EQ(filled.TableWidth, 300);
  // Flexible columns share the frame by weight around the fixed one.
  auto weighted = std::make_shared<PdfTableStyle>();
  weighted->SetColumnWidths(Widths({std::nullopt, 100}));
  weighted->SetColumnWidthWeights({1});
  const auto mixed = Resolve(TextTable({{u"a", u"b", u"c"}}, weighted), 400);
  EXPECT_DOUBLE_EQ(mixed.ColumnWidths[0], 150);
  EXPECT_DOUBLE_EQ(mixed.ColumnWidths[1], 100);
  EXPECT_DOUBLE_EQ(mixed.ColumnWidths[2], 150);
  weighted->SetColumnMinWidths(Widths({std::nullopt, 150}));
  try {
    Resolve(TextTable({{u"a", u"b", u"c"}}, weighted), 400);
    FAIL();
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Table fixed column widths cannot be smaller than configured minimum widths.");
  }
}

TEST(TableColumnLayout, PlacesAlignedTablesInTheirFrameSlack) {
  PdfTableStyle style;
  style.SetLeftIndent(Pt(10));
  style.SetHorizontalOffset(Pt(5));
  // frameLeft + indent + offset + (frame - indent - table).
  EXPECT_DOUBLE_EQ(ResolveTableX(PdfAlign::Right, style, 50, 400, 300), 50 + 10 + 5 + 90);
  EXPECT_DOUBLE_EQ(ResolveTableX(PdfAlign::Center, style, 50, 400, 300), 50 + 10 + 5 + 45);
  // Wider than the frame: at its left edge, overhanging only when allowed.
  EXPECT_DOUBLE_EQ(ResolveTableX(PdfAlign::Right, style, 50, 400, 500), 65);
  style.AllowWidthBeyondFrame = true;
  EXPECT_DOUBLE_EQ(ResolveTableX(PdfAlign::Right, style, 50, 400, 500), 65 - 110);
  style.SetLeftIndent(Pt(400));
  try {
    ResolveTableFrameWidth(style, 400);
    FAIL();
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Table left indent must leave a positive table width.");
  }
}

TEST(TableColumnLayout, MeasuresAutoFitColumnsWithTheirTextKindCaps) {
  PdfCreateOptions options;
  const std::u16string word(60, u'x');
  // A long word in three columns at 10 pt: regularCap 100 pt, plus the 8 pt padding.
  const auto three = Measure(TextTable({{word, u"a", u"b"}}, AutoFit()), &options);
  EXPECT_DOUBLE_EQ(three.MinimumWidths[0], 108);
  // Twenty columns without paths take compactCap 32 pt; a path elsewhere
  // restores regularCap, 40 pt for twenty columns.
  std::vector<std::u16string> row(20, u"a");
  row[0] = word;
  EXPECT_DOUBLE_EQ(Measure(TextTable({row}, AutoFit()), &options).MinimumWidths[0], 40);
  row[1] = u"C:\\Data\\Reports";
  EXPECT_DOUBLE_EQ(Measure(TextTable({row}, AutoFit()), &options).MinimumWidths[0], 48);
  // A Courier run of 30 characters is one token, capped at 20 × the row size.
  PdfTextRun::Formatting courier;
  courier.standardFont = PdfStandardFont::Courier;
  courier.fontSize = Pt(14);
  const auto code = Measure(
      Table({{RunsCell({PdfTextRun::Normal(std::u16string(30, u'K'), courier)}), Cell(u"b")}}, AutoFit()),
      &options);
  EXPECT_DOUBLE_EQ(code.MinimumWidths[0], 208);
  // A cell across three columns lifts each of them to a third of what it wants.
  auto unpadded = AutoFit();
  unpadded->SetCellPaddingX(Pt(0));
  const auto spanned =
      Measure(Table({{Cell(u"Stokmiktari", 3)}, {Cell(u"a"), Cell(u"b"), Cell(u"c")}}, unpadded), &options);
  marlune::core::fonts::OfficeFontInfo helvetica = ToOfficeFontInfo(PdfStandardFont::Helvetica, 10);
  const double want = marlune::core::text::OfficeTextMeasurer::MeasureWidth(
                          u"Stokmiktari", marlune::core::text::OfficeTextMeasurementStyle(96, helvetica)) *
                      72 / 96;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(spanned.PreferredWidths[k], want / 3, 1e-9);
  // No rows: 1 everywhere.
  const auto empty = Measure(Table({}, AutoFit()), &options, 3);
  EXPECT_EQ(empty.PreferredWidths, (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(empty.MinimumWidths, (std::vector<double>{1, 1, 1}));
  const auto blank = Measure(TextTable({{u"", u" "}}, AutoFit()), &options);
  EXPECT_DOUBLE_EQ(blank.PreferredWidths[0], 9);  // 1 + the padding
}

TEST(TableColumnLayout, GivesAutoFitColumnsTheirContentWithinTheFrame) {
  PdfCreateOptions options;
  const auto table = TextTable({{u"Kod", u"Malzemenin uzun açıklaması burada yer alır"}}, AutoFit());
  const auto layout = Resolve(table, 300, &options);
  EXPECT_NEAR(layout.ColumnWidths[0] + layout.ColumnWidths[1], 300, 1e-9);
  EXPECT_LT(layout.ColumnWidths[0], layout.ColumnWidths[1]);
  // A fit-to-contents table is only as wide as its content.
  auto fit = AutoFit();
  fit->SizeToContent = true;
  const auto narrow = Resolve(TextTable({{u"Kod", u"Ad"}}, fit), 300, &options);
  EXPECT_LT(narrow.TableWidth, 100);
}

// A chart fitted to its cell asks for its own width, so that a table sized
// to its content shows it whole, yet may still be scaled down to a narrow
// column.
TEST(TableColumnLayout, AutoFitColumnsAskForTheWidthOfTheirCharts) {
  PdfCreateOptions options;
  const auto table = Table({{FittedDrawingCell(200, 100), Cell(u"Ad")}}, AutoFit());
  const auto measured = Measure(table, &options);
  EXPECT_DOUBLE_EQ(measured.PreferredWidths[0], 208);
  EXPECT_LT(measured.MinimumWidths[0], 20);
  auto fit = AutoFit();
  fit->SizeToContent = true;
  const auto layout = Resolve(Table({{FittedDrawingCell(200, 100), Cell(u"Ad")}}, fit), 400, &options);
  EXPECT_GE(layout.ColumnWidths[0], 208);
  const auto narrow = Resolve(Table({{FittedDrawingCell(200, 100), Cell(u"Ad")}}, AutoFit()), 100, &options);
  EXPECT_LE(narrow.TableWidth, 100 + 1e-9);
}

// A picture stands in its column at its own size, as a word processor
// shows it, whichever way the column is measured; so does a check box
// wider than the cell's words.
TEST(TableColumnLayout, AutoFitColumnsKeepTheirPicturesAndCheckBoxesWhole) {
  PdfCreateOptions options;
  for (const bool wordCompatible : {false, true}) {
    SCOPED_TRACE(wordCompatible);
    auto style = AutoFit();
    style->CompressColumnMinimums = wordCompatible;
    const auto table = Table({{ShrinkingPictureCell(100, 40), CheckBoxCell(30), Cell(u"Ad")}}, style);
    const auto measured = Measure(table, &options);
    EXPECT_GE(measured.PreferredWidths[0], 108);
    EXPECT_GE(measured.MinimumWidths[0], 108);
    EXPECT_GE(measured.MinimumWidths[1], 38);
    const auto layout = Resolve(table, 400, &options);
    EXPECT_GE(layout.ColumnWidths[0], 108);
  }
}

// When a picture at its own size leaves the other columns less than their
// minimums, the text keeps its longest word and the picture, which shrinks
// to its cell, takes what is left; where it fits it takes no more than it
// wants, so the text beside it keeps its one line.
TEST(TableColumnLayout, APictureTooWideForTheTableShrinksRatherThanBreakTheWordsBesideIt) {
  PdfCreateOptions options;
  const std::u16string words = u"Malzemenin uzun açıklaması burada yer alır ve devam eder";
  for (const bool wordCompatible : {false, true}) {
    SCOPED_TRACE(wordCompatible);
    auto style = AutoFit();
    style->CompressColumnMinimums = wordCompatible;
    const auto table = Table({{ShrinkingPictureCell(420, 40), Cell(words)}}, style);
    const auto measured = Measure(table, &options);
    EXPECT_GE(measured.MinimumWidths[0], 428);
    EXPECT_LT(measured.ShrunkPictureMinimumWidths[0], 10) << "shrunk, the picture counts 1 pt";
    EXPECT_EQ(measured.ShrunkPictureMinimumWidths[1], measured.MinimumWidths[1]);
    const auto layout = Resolve(table, 468, &options);
    EXPECT_NEAR(layout.ColumnWidths[1], measured.MinimumWidths[1], 1e-6) << "its longest word, no less";
    EXPECT_NEAR(layout.ColumnWidths[0] + layout.ColumnWidths[1], 468, 1e-6);

    auto fit = AutoFit();
    fit->CompressColumnMinimums = wordCompatible;
    fit->SizeToContent = true;
    const auto small = Table({{ShrinkingPictureCell(100, 40), Cell(u"Some text")}}, fit);
    const auto wants = Measure(small, &options);
    const auto roomy = Resolve(small, 468, &options);
    EXPECT_GE(roomy.ColumnWidths[0], 108);
    EXPECT_GE(roomy.ColumnWidths[1], wants.PreferredWidths[1] - 1e-9);
  }
}

TEST(TableColumnLayout, TheColumnMemoMeasuresAgainWhateverTheMeasurementReadsChanges) {
  // After the same table is measured, each request that differs in what the
  // measurement reads gets its own widths, not the kept ones.
  auto style = AutoFit();
  const auto table = TextTable({{u"alpha beta", u"x"}, {u"gamma", u"delta epsilon zeta"}}, style);
  auto padded = AutoFit();
  padded->SetCellPaddingX(Pt(20));
  const auto paddedTable = std::make_shared<TableBlock>(&table->Rows(), padded, table->Align());
  const auto other = TextTable({{u"a much longer first cell", u"x"}, {u"g", u"d"}}, style);
  struct Case {
    const char* Name;
    std::shared_ptr<TableBlock> Table;
    double FontSize;
  };
  const std::vector<Case> cases = {
      {"another style", paddedTable, 10},
      {"another table", other, 10},
      {"another size", table, 14},
  };
  for (const Case& entry : cases) {
    TableColumnMemo memo;
    const auto request = [](const std::shared_ptr<TableBlock>& block, double size) {
      AutoFitTableRequest measure;
      measure.Table = block.get();
      measure.Style = block->Style().get();
      measure.ColumnCount = block->ColumnCount();
      measure.BodyFontSize = size;
      measure.FooterStartRow = static_cast<int>(block->Rows().size());
      return measure;
    };
    memo.Measure(request(table, 10), table->Style(), 1);
    const AutoFitTableMeasurements expected =
        MeasureAutoFitTableColumns(request(entry.Table, entry.FontSize));
    const AutoFitTableMeasurements& kept =
        memo.Measure(request(entry.Table, entry.FontSize), entry.Table->Style(), 1);
    EXPECT_EQ(kept.PreferredWidths, expected.PreferredWidths) << entry.Name;
    EXPECT_EQ(kept.MinimumWidths, expected.MinimumWidths) << entry.Name;
    EXPECT_EQ(kept.PaddingWidths, expected.PaddingWidths) << entry.Name;
  }
}

}  // namespace table_column_layout_test
