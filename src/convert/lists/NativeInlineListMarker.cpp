/*
 * Writes a list marker as ordinary runs at the start of a paragraph: level indent, marker, then
 * whatever separates it from the text. The separator is text when no trailing width was worked
 * out; otherwise it is a space run or an invisible spacer that fills the marker column. The order
 * of the AddRun calls is the order on the line, so a leading spacer has to be added before the
 * marker run.
 */
#include "convert/lists/NativeInlineListMarker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
void AddNativeInlineListMarkerSpacer(pdf::PdfParagraph& target, double width) {
  // The run comes back null for a width too small to matter, and then nothing is added.
  if (pdf::PdfTextRunPtr spacer = CreateNativeListSpacerRun(width, false)) target.AddRun(std::move(spacer));
}

void AddNativeInlineListMarkerPrefix(pdf::PdfParagraph& target, const NativeListMarker& marker,
                                     const NativeListMarkerMetrics* metrics, double columnWidth,
                                     bool alignMarker, const word::WordParagraph& paragraph,
                                     const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  // Level 3 gives four spaces, level 1 none. The clamp keeps a level of 0 from wrapping to a huge
  // unsigned count.
  target.AddRun(
      target.CreateRun(std::u16string(2 * static_cast<std::size_t>(std::max(marker.Level - 1, 0)), u' ')));
  if (metrics == nullptr) {
    target.AddRun(target.CreateRun(marker.Text));
    target.AddRun(target.CreateRun(u"\t"));
    return;
  }
  const word::ListInfo& info = metrics->Info;
  std::optional<double> trailing;
  if (alignMarker) {
    if (metrics->MeasuredWidth) {
      if (info.Suffix == word::WordListLevelSuffix::Space) {
        trailing = ResolveNativeListSpaceSuffixWidth(paragraph, fontMap, defaults);
      } else if (info.Suffix == word::WordListLevelSuffix::Nothing) {
        trailing = 0;
      } else {
        // A measured marker of 12 in a column of 36 leaves 24; a marker wider than the column
        // leaves 0, never a negative width.
        trailing = std::max(columnWidth - *metrics->MeasuredWidth, 0.0);
      }
    } else if (info.Justification == word::WordListLevelAlignment::Center ||
               info.Justification == word::WordListLevelAlignment::Right) {
      const double size =
          info.MarkerFontSize.value_or(metrics->TextStyle.FontSize.value_or(defaults.FontSize));
      const NativeTextSpacing spacing =
          ResolveNativeListMarkerTextSpacing(metrics->TextStyle.ListMarkerTextSpacing, info);
      const double estimated = EstimateNativeListMarkerWidth(marker.Text, size, spacing);
      // The slot is at least as wide as the marker. With an estimate of 12 and a column of 36, a
      // right marker gets 24 in front, a centred one 12 in front and 12 behind.
      const double slot = std::max(estimated, std::max(columnWidth, 0.0));
      const bool right = info.Justification == word::WordListLevelAlignment::Right;
      const double leading =
          right ? std::max(slot - estimated, 0.0) : std::max((slot - estimated) * 0.5, 0.0);
      const double suffix = info.Suffix == word::WordListLevelSuffix::Space
                                ? ResolveNativeListSpaceSuffixWidth(paragraph, fontMap, defaults)
                                : 0.0;
      trailing = std::max(slot - leading - estimated, 0.0) + suffix;
      AddNativeInlineListMarkerSpacer(target, leading);
    }
  }
  // Styled runs keep their own spacing and features: AddRuns, not AddRun.
  const std::vector<pdf::PdfTextRunPtr> markerRun{metrics->Run};
  target.AddRuns(&markerRun);
  // Still unset when no alignment was asked for, or for an unmeasured marker that is neither
  // centred nor right.
  if (!trailing) {
    target.AddRun(target.CreateRun(word::WordDocumentTraversal::ResolveTextListMarkerSuffix(info.Suffix)));
  } else if (info.Suffix == word::WordListLevelSuffix::Space) {
    // Size and spacing only receive results of the call and are not read afterwards.
    double size = 0;
    NativeTextSpacing spacing;
    const std::vector<pdf::PdfTextRunPtr> suffix{
        CreateNativeListSpaceSuffixTextRun(paragraph, fontMap, defaults, size, spacing)};
    target.AddRuns(&suffix);
  } else {
    AddNativeInlineListMarkerSpacer(target, *trailing);
  }
}

}  // namespace marlune::convert
