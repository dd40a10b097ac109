/*
 * Finds paragraph chains in a running story that hidden paragraph marks would join but that cannot
 * be joined, and records warnings on the export options. The story's top-level elements are taken
 * in order: paragraph chains are judged directly, while tables go through a recursive walk over
 * their cells and nested tables. That walk shares one layout cache per outermost table and leaves
 * the warning itself to the cell join check. Nothing is drawn or returned, so the warnings are the
 * only result.
 */
#include "convert/headers/stories/NativeRunningStoryJoinDiagnostics.h"

#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/cells/NativeCellDefaults.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellJoins.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "word/WordElement.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

bool IsTable(const std::unique_ptr<word::WordElement>& element) {
  return element && element->Kind() == word::WordElementKind::Table;
}

// Works through the cells in layout order and calls itself for nested tables with depth + 1. The
// depth check comes before the layout is requested, so excessive nesting ends the recursion before
// more work is done.
void RecordTable(word::WordTable& table, const NativeListMarkerLookup* listMarkers,
                 const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                 WordPdfExportOptions& options, std::int32_t depth, TableLayoutCache& layouts) {
  EnsureNativeTableDepth(depth);
  const NativeTableLayout& layout = layouts.GetLayout(table, depth);
  const NativeTableCellStyles styles(table, layout, defaults, UsesNativeConfiguredTableStyle(&options));
  for (const auto& row : layout.Rows) {
    options.CancellationToken.ThrowIfCancellationRequested();
    for (const NativeTableCellPlacement& placement : row) {
      // A placement that continues a merge is passed over; only the placement that starts the
      // merged area has its elements examined.
      if (placement.ContinuesHorizontalMerge || placement.ContinuesVerticalMerge) continue;
      const NativeTableStyleDefaultsPtr cellStyle = styles.Of(placement);
      const NativeDocumentDefaults cellDefaults = CreateNativeCellDocumentDefaults(defaults, *cellStyle);
      const NativeElementList elements =
          EnumerateNativeTableCellElements(*placement.Cell, options.CancellationToken);
      std::ptrdiff_t lastRefused = -1;
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (IsTable(elements[i])) {
          // The nested table receives the defaults this table was given, not the cell's, and
          // shares the layout cache.
          RecordTable(static_cast<word::WordTable&>(*elements[i]), listMarkers, defaults, fontMap, options,
                      depth + 1, layouts);
        } else if (elements[i] && elements[i]->Kind() == word::WordElementKind::Paragraph) {
          // The cell's join check records its own warning.
          i = GetNativeJoinedCellParagraphEnd(elements, i, lastRefused, &options, cellDefaults, *cellStyle,
                                              listMarkers, fontMap);
        }
      }
    }
  }
}

}  // namespace

void RecordNativeRunningStoryJoinDiagnostics(const NativeElementList& elements,
                                             const NativeListMarkerLookup* listMarkers,
                                             const NativeDocumentDefaults& defaults,
                                             const NativeFontMap* fontMap, WordPdfExportOptions* options) {
  if (options == nullptr) return;
  const NativeListItemTest isListItem = CreateNativeListItemTest(listMarkers);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (IsTable(elements[i])) {
      RecordNativeRunningTableJoinDiagnostics(static_cast<word::WordTable&>(*elements[i]), listMarkers,
                                              defaults, fontMap, options, 0);
      continue;
    }
    std::size_t end = i;
    std::vector<const word::WordParagraph*> chain;
    if (!TryGetNativeParagraphJoinChain(elements, i, end, chain)) continue;
    // An index of 0 or more names the first paragraph that prevents the join. One such paragraph
    // is enough, and the chain gets a single warning however many there are.
    if (FirstUnsupportedNativeJoinIndex(chain, isListItem, defaults, fontMap) >= 0) {
      AddNativeExportWarning(
          *options, kNativeHiddenJoinCode, "header/footer",
          "Hidden paragraph marks beside lists, headings, decorated paragraphs, flow breaks "
          "or objects retain separate PDF paragraph boundaries.");
    }
    // Skips the rest of the chain; otherwise its later paragraphs would be tested again as chains
    // of their own and could repeat the warning.
    i = end;
  }
}

void RecordNativeRunningTableJoinDiagnostics(word::WordTable& table,
                                             const NativeListMarkerLookup* listMarkers,
                                             const NativeDocumentDefaults& defaults,
                                             const NativeFontMap* fontMap, WordPdfExportOptions* options,
                                             std::int32_t depth) {
  if (options == nullptr) return;
  TableLayoutCache layouts;
  RecordTable(table, listMarkers, defaults, fontMap, *options, depth, layouts);
}

}  // namespace marlune::convert
