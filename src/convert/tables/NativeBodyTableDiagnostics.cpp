/*
 * Walks the rows and cells of a table and handles each element by its kind: paragraphs go to the
 * body and text box recorders, embedded documents give a warning, nested tables go back to the
 * table walk. The two public functions thus call each other down the nesting, passing on the same
 * options, chart flag and store of kept elements.
 */
#include "convert/tables/NativeBodyTableDiagnostics.h"

#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace {

void RecordParagraph(const word::WordParagraph& element, WordPdfExportOptions& options,
                     const std::string& label, bool charts) {
  // An element without a paragraph node has nothing to record.
  if (!element.Paragraph()) return;
  const word::WordParagraph paragraph(element.Document(), element.Paragraph());
  // Collected once, because both recorders below read the same runs.
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  RecordNativeBodyParagraphDiagnostics(paragraph, runs, &options, label,
                                       {true, true, true, false, true, charts}, false);
  RecordNativeCellTextBoxDiagnostic(paragraph, runs, options, label);
}

}  // namespace

void RecordNativeBodyTableDiagnostics(word::WordTable& table, WordPdfExportOptions* options,
                                      const std::string& label, bool charts, NativeKeptCellElements* kept) {
  if (options == nullptr) return;
  for (word::WordTableRow* row : table.Rows()) {
    for (word::WordTableCell* cell : row->GetCells()) {
      NativeElementList elements = EnumerateNativeTableCellElements(*cell, options->CancellationToken);
      for (const auto& element : elements) {
        // The list can hold null entries, hence the test before the dereference.
        if (element) RecordNativeBodyElementDiagnostics(*element, options, label, charts, kept);
      }
      // The list is moved away, so this has to follow the loop that reads it. The cell's node is
      // the key under which the table's conversion asks for it. Nested cells are stored first,
      // during the loop.
      if (kept != nullptr) kept->Keep(cell->Element(), std::move(elements));
    }
  }
}

void RecordNativeBodyElementDiagnostics(const word::WordElement& element, WordPdfExportOptions* options,
                                        const std::string& label, bool charts, NativeKeptCellElements* kept) {
  if (options == nullptr) return;
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph:
      RecordParagraph(static_cast<const word::WordParagraph&>(element), *options, label, charts);
      return;
    // The label grows with each level: "Body" becomes "Body table" for a nested table's content
    // and "Body table table" one level further down.
    case word::WordElementKind::Table:
      // The facade makes its row facades on first use.
      RecordNativeBodyTableDiagnostics(
          const_cast<word::WordTable&>(static_cast<const word::WordTable&>(element)), options,
          label + " table", charts, kept);
      return;
    case word::WordElementKind::EmbeddedDocument:
      AddNativeExportWarning(*options, "native-body-embedded-document-unsupported", label,
                             "Embedded documents in Word body content are not mapped by the Vantrelox PDF "
                             "engine yet.");
      return;
    default:
      return;
  }
}

}  // namespace marlune::convert
