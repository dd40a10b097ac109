/*
 * Paints the whole preset table as a grid on one Letter page, saves the document, renders it with
 * external tools and samples single points of the picture. Placing and sampling must agree on one
 * cell numbering: a shape's cell is its row index in the table, and one extra donut follows the
 * last row. The samples check that holes and gaps stay white while filled parts do not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../FlowTestSupport.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/presets/OfficeShapePresetTable.h"
#include "core/drawing/presets/OfficeShapePresets.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/writer/PageRaster.h"

namespace marlune::pdf {
namespace preset_contact_sheet_test {
namespace {

using core::OfficeColor;
using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapePresets;

constexpr int kColumns = 11;
constexpr double kCell = 40;
constexpr double kInset = 4;
constexpr double kSize = 32;

OfficeShape Filled(OfficeShape shape) {
  shape.FillColor = OfficeColor(150, 180, 230);
  shape.StrokeColor = OfficeColor(0, 0, 0);
  shape.StrokeWidth = 0.75;
  return shape;
}

// The page point at the fractions (fx, fy) of cell i's shape box, the sheet
// drawn at the top left of the frame (72, 720).
std::pair<double, double> At(int i, double fx, double fy) {
  // The drawing counts y downwards and the page counts it upwards, so rows and fy are subtracted.
  // Cell 12 is column 1 of row 1; its centre is x = 72 + 40 + 4 + 16 = 132, y = 720 - 40 - 4 - 16
  // = 660.
  return {72 + (i % kColumns) * kCell + kInset + fx * kSize,
          720 - (i / kColumns) * kCell - kInset - fy * kSize};
}

// Gives -1 for a name the table lacks. Callers assert on that before calling At, which would turn
// it into a point left of the sheet.
int CellOf(std::string_view name) {
  const auto rows = core::drawing::OfficeShapePresetRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Name == name) return static_cast<int>(i);
  return -1;
}

// Every preset in a cell of its own, filled and stroked, and after them the
// donut once more under the other fill rule.
TEST(PresetContactSheet, EveryPresetIsPaintedInItsCell) {
  const auto rows = core::drawing::OfficeShapePresetRows();
  core::drawing::OfficeDrawing sheet(kColumns * kCell, 10 * kCell);
  int cell = 0;
  auto place = [&](OfficeShape shape) {
    sheet.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(
        Filled(std::move(shape)), (cell % kColumns) * kCell + kInset, (cell / kColumns) * kCell + kInset));
    ++cell;
  };
  for (const auto& row : rows) {
    const auto shape = OfficeShapePresets::TryCreate(row.Name, kSize, kSize, false, false);
    ASSERT_TRUE(shape) << row.Name;
    place(*shape);
  }
  OfficeShape donut = *OfficeShapePresets::TryCreate("donut", kSize, kSize, false, false);
  // The centre must stay white under both rules. Under NonZero that needs the inner contour to
  // wind against the outer one, since two contours running the same way would add up to 2 and fill
  // the hole.
  donut.FillRule =
      donut.FillRule == OfficeFillRule::EvenOdd ? OfficeFillRule::NonZero : OfficeFillRule::EvenOdd;
  const int otherDonut = cell;
  place(donut);

  PdfDocument document(layoutflowtest::LetterOptions());
  PdfContentBuilder(&document).Drawing(sheet);
  const std::string file = layoutflowtest::Save(document);
  // Skipping only here means that creating, painting and saving every preset is exercised even
  // without the tools.
  if (!writertest::ToolAvailable("pdftoppm") || !writertest::ToolAvailable("qpdf")) GTEST_SKIP();
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "preset-sheet.pdf", page));
  for (const int i : {CellOf("donut"), otherDonut}) {
    ASSERT_GE(i, 0);
    const auto [cx, cy] = At(i, 0.5, 0.5);
    EXPECT_TRUE(page.IsWhite(cx, cy)) << "the donut's hole, cell " << i;
    const auto [rx, ry] = At(i, 0.12, 0.5);
    EXPECT_FALSE(page.IsWhite(rx, ry)) << "its ring, cell " << i;
  }
  const int collate = CellOf("flowchartcollate");
  ASSERT_GE(collate, 0);
  const auto [tx, ty] = At(collate, 0.5, 0.15);
  const auto [bx, by] = At(collate, 0.5, 0.85);
  const auto [lx, ly] = At(collate, 0.1, 0.5);
  EXPECT_FALSE(page.IsWhite(tx, ty)) << "the upper triangle";
  EXPECT_FALSE(page.IsWhite(bx, by)) << "the lower triangle";
  EXPECT_TRUE(page.IsWhite(lx, ly)) << "nothing beside the waist";
}

}  // namespace
}  // namespace preset_contact_sheet_test
}  // namespace marlune::pdf
