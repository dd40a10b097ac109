/*
 * Decides how far a group of joined paragraphs reaches from an element of a cell. The candidate
 * chain is found first, then its first member is tested, then the whole chain; the answer is the
 * group's end, or start when nothing joins. The caller must carry lastRefused from call to call.
 */
#include "convert/tables/NativeCellJoins.h"

#include <vector>

#include "convert/NativeEmptyParagraphs.h"
#include "convert/NativeExportWarnings.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

void ReportRefusedJoin(WordPdfExportOptions* options) {
  if (options == nullptr) return;
  AddNativeExportWarning(*options, kNativeHiddenJoinCode, "table cell",
                         "Hidden paragraph marks beside lists, headings, decorated paragraphs, flow breaks, "
                         "objects or unresolved configured typography retain separate PDF paragraph "
                         "boundaries.");
}

}  // namespace

std::size_t GetNativeJoinedCellParagraphEnd(const NativeElementList& elements, std::size_t start,
                                            std::ptrdiff_t& lastRefused, WordPdfExportOptions* options,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeFontMap* fontMap) {
  // Compared as signed numbers, so that a negative lastRefused can mean that nothing was refused
  // yet.
  if (static_cast<std::ptrdiff_t>(start) <= lastRefused) return start;
  std::size_t end = start;
  std::vector<const word::WordParagraph*> chain;
  if (!TryGetNativeParagraphJoinChain(elements, start, end, chain)) return start;
  // No list markers in cells yet: no paragraph counts as a list item.
  const NativeListItemTest noListItems;
  // Tested before the check for a lone paragraph, so that its refusal is reported too.
  if (!CanJoinNativeTextParagraph(*chain.front(), noListItems, defaults, fontMap)) {
    ReportRefusedJoin(options);
    return start;
  }
  if (end == start) return start;
  if (const int failed = FirstUnsupportedNativeJoinIndex(chain, noListItems, defaults, fontMap);
      failed >= 0) {
    // With start 4 and failed 2, lastRefused becomes 5: a call for 5 returns at once, while 6 may
    // begin a group.
    lastRefused = static_cast<std::ptrdiff_t>(start) + failed - 1;
    ReportRefusedJoin(options);
    return start;
  }
  return end;
}

}  // namespace marlune::convert
