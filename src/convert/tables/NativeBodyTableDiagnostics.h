#pragma once

#include <string>

namespace marlune::word {
class WordElement;
class WordTable;
}  // namespace marlune::word

namespace marlune::convert {

class NativeKeptCellElements;
class WordPdfExportOptions;

// Records what the cells of a body table hold that the PDF leaves out: the
// body paragraph findings of every cell paragraph, pictures (cells place
// none yet), charts unless the cells draw them, and the findings of nested
// tables under label + " table". Nothing without options. With kept, the
// elements of every cell walked are kept there for the table's conversion.
void RecordNativeBodyTableDiagnostics(word::WordTable& table, WordPdfExportOptions* options,
                                      const std::string& label, bool charts,
                                      NativeKeptCellElements* kept = nullptr);
// One element of a cell or of a block control's content, as above;
// embedded documents are reported, block controls looked through.
void RecordNativeBodyElementDiagnostics(const word::WordElement& element, WordPdfExportOptions* options,
                                        const std::string& label, bool charts,
                                        NativeKeptCellElements* kept = nullptr);

}  // namespace marlune::convert
