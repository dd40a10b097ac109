/*
 * Works out where a floating table stands and how low it reaches while the flow around it is being
 * measured. Style, height and geometry come first, then x and y from the table's position, and the
 * rectangle found joins the context's list for later measurements to see. The cursor is only
 * borrowed on the way.
 */
#include "pdf/layout/tables/floating/FloatingTableMeasurement.h"

#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableBlockMeasurement.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

bool TryMeasureFloatingTable(LayoutContext& context, const IPdfBlock& block, double fontSize, double width,
                             double& bottom) {
  bottom = context.y;
  if (block.Kind() != PdfBlockKind::Table) return false;
  const auto& table = static_cast<const TableBlock&>(block);
  const PdfTableStyleView source =
      AlignNumericColumnHeaders(table, ResolveEffectiveTableStyle(context, table));
  const PdfTablePosition* position = source->Position.get();
  if (position == nullptr) return false;
  if (table.ColumnCount() == 0 || table.Rows().empty()) return true;

  TableBlockMeasureRequest request;
  request.Width = width;
  request.FontSize = fontSize;
  const double height = MeasureTableBlockHeight(context, table, request);
  // The table's own layout prepared this geometry: the memo hands it back.
  const double tableWidth = PrepareTableGeometryForPass(context, table, source, width).Geometry.TableWidth;
  const double x = PositionTableX(context, *position, tableWidth) + source->HorizontalOffset().ToPoints();
  // PositionTableY reads the cursor for text-anchored tables and AvoidFloatingTable moves it, so
  // it is saved here and put back once the rectangle is added.
  const double cursor = context.y;
  context.y = PositionTableY(context, *position, height);
  AvoidFloatingTable(context, *position, table.InstanceId(), height, tableWidth, x);
  const double top = context.y;
  // This is the table's own edge, without the distance below it: top 500 and height 120 give 380,
  // while a bottom distance of 10 takes the exclusion down to 370.
  bottom = top - height;
  context.floatingTables.push_back(
      FloatingTableExclusionOf(context, *position, table.InstanceId(), x, top, tableWidth, height));
  context.y = cursor;
  return true;
}

}  // namespace marlune::pdf
