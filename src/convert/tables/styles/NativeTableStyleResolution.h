#pragma once

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Whether the caller gave the PDF options a default table style of its own,
// whose typography tables without a Word table style then keep.
bool UsesNativeConfiguredTableStyle(const WordPdfExportOptions* options);

// The table's style chain folded root first into one record: what the chain
// declares and nothing else, with its eight conditional formats. A table
// without a style chain gets the empty record with its direction and, when
// the options configure a default table style, that style's typography.
NativeTableStyleDefaultsPtr GetNativeTableStyleDefaults(const word::WordTable& table,
                                                        bool useConfiguredTypography,
                                                        const NativeDocumentDefaults& documentDefaults);

}  // namespace marlune::convert
