/*
 * Builds one body table and hands it to the flow, after recording its diagnostics. The layout
 * cache and the kept cell elements live in this call and reach the build through the context, so
 * nothing may hold on to that context after the call returns.
 */
#include "convert/tables/NativeTableRendering.h"

#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeBodyTableDiagnostics.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/layout/NativeTableLayout.h"

namespace marlune::convert {

void RenderNativeTable(INativePdfFlow& flow, word::WordTable& table, WordPdfExportOptions* options,
                       std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                       const NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers) {
  TableLayoutCache layouts;
  NativeContainedTableAnswers containedTables;
  // With options given, the nested-table answers are those the options carry, so they outlast this
  // table; otherwise the local ones serve.
  NativeTableContext context{
      options, defaults,    fontMap,
      layouts, listMarkers, options != nullptr ? &options->ContainedTableAnswers : &containedTables};
  context.ProjectContainedTables = flow.SupportsPositionedTables();
  context.PositionTables = flow.SupportsPositionedTables();
  // The diagnostics come first, also for a table that gives no block, and
  // keep the cells' elements for the build. Running stories leave their
  // cells' charts out.
  NativeKeptCellElements cellElements;
  RecordNativeBodyTableDiagnostics(table, options, "body table", defaults.RunningContentContext == nullptr,
                                   &cellElements);
  // Without options the context keeps its null, and the build gets no kept elements.
  if (options != nullptr) context.KeptCellElements = &cellElements;
  if (auto block = BuildNativeTableBlock(table, contentWidth, 0, context)) flow.Table(block);
}

}  // namespace marlune::convert
