/*
 * Builds the text runs that put a list marker in front of a cell paragraph's text: the marker,
 * then a space, a spacer up to the body position, or nothing, as the list level's suffix asks. It
 * also returns how far the marker's alignment shifts its start, which the spacer's width already
 * takes into account.
 */
#include "convert/tables/cells/NativeCellListMarker.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
void AddNativeCellListSpacer(pdf::PdfRunList& runs, double width) {
  // No run is added when the spacer comes back null.
  if (pdf::PdfTextRunPtr spacer = CreateNativeListSpacerRun(width, true)) runs.push_back(std::move(spacer));
}

NativeCellListMarker CreateNativeCellListMarkerRuns(std::u16string_view marker,
                                                    const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults, double leftIndent,
                                                    double firstLineIndent, const NativeFontMap* fontMap) {
  NativeCellListMarker result;
  const std::optional<NativeListMarkerMetrics> metrics =
      ResolveNativeListMarkerMetrics(paragraph, marker, defaults, fontMap);
  // Without metrics there is no suffix or alignment to go by, so the marker stands alone in the
  // paragraph's own text style and AnchorShift keeps its initial value.
  if (!metrics) {
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
    result.Runs.push_back(CreateNativeListMarkerTextRun(marker, nullptr, style, fontMap, true));
    return result;
  }
  const word::ListInfo& info = metrics->Info;
  const double width = metrics->Width(defaults);
  // Only a space adds to the width that the alignment shifts; a tab's gap depends on the shift and
  // is worked out after it.
  const double suffix = info.Suffix == word::WordListLevelSuffix::Space
                            ? ResolveNativeListSpaceSuffixWidth(paragraph, fontMap, defaults)
                            : 0.0;
  result.AnchorShift = GetNativeMarkerAnchorShift(width + suffix, &info);
  result.Runs.push_back(metrics->Run);
  if (info.Suffix == word::WordListLevelSuffix::Space) {
    // The call needs these two as arguments; their values are not used afterwards.
    double size = 0;
    NativeTextSpacing spacing;
    result.Runs.push_back(CreateNativeListSpaceSuffixTextRun(paragraph, fontMap, defaults, size, spacing));
  } else if (info.Suffix != word::WordListLevelSuffix::Nothing) {
    // With a left indent of 36, a first line indent of -18, no shift and a marker 10 wide, the
    // marker ends at 28; a body position of 36 then leaves a spacer of 8. A body position before
    // the marker's end gives 0, not a negative width.
    const double markerEnd = leftIndent + firstLineIndent - result.AnchorShift + width;
    const double body = ResolveNativeListTabBodyPosition(paragraph, markerEnd, leftIndent, defaults);
    AddNativeCellListSpacer(result.Runs, std::max(body - markerEnd, 0.0));
  }
  return result;
}

}  // namespace marlune::convert
