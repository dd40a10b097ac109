#pragma once

namespace marlune::convert {

class NativeFontMap;
class TableLayoutCache;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// What every table of one conversion is built with, passed down to nested
// tables and cell text. The options and the font map may be null.
struct NativeTableContext {
  WordPdfExportOptions* Options = nullptr;
  const NativeDocumentDefaults& Defaults;
  const NativeFontMap* FontMap = nullptr;
  // Each table's grid, laid out once per conversion.
  TableLayoutCache& Layouts;
};

}  // namespace marlune::convert
