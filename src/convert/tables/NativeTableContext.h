#pragma once

#include "convert/tables/layout/NativeContainedTables.h"

namespace marlune::convert {

class NativeFontMap;
class NativeKeptCellElements;
class NativeListMarkerLookup;
class TableLayoutCache;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// What every table of one conversion is built with, passed down to nested
// tables and cell text. The options, the font map and the list markers may
// be null.
struct NativeTableContext {
  WordPdfExportOptions* Options = nullptr;
  const NativeDocumentDefaults& Defaults;
  const NativeFontMap* FontMap = nullptr;
  // Each table's grid, laid out once per conversion.
  TableLayoutCache& Layouts;
  // The conversion's list markers, which cell list items show in their text.
  const NativeListMarkerLookup* ListMarkers = nullptr;
  // Each table's answer to whether its nested tables can be built as
  // tables, asked once per table tree (null: asked afresh).
  NativeContainedTableAnswers* ContainedTables = nullptr;
  // Whether nested tables that can be are built as tables in their cells:
  // where the flow places positioned tables (a column flow lays no cell
  // blocks out).
  bool ProjectContainedTables = true;
  // Whether a body table with a page position floats there: where the flow
  // places positioned tables.
  bool PositionTables = false;
  // Where the diagnostics before the build kept the cells' elements (null:
  // none kept).
  NativeKeptCellElements* KeptCellElements = nullptr;
};

}  // namespace marlune::convert
