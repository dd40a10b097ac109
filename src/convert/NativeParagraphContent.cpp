/*
 * Fills one PDF paragraph with the content of a Word paragraph. An empty line gets just a sized
 * line break; otherwise a list marker prefix comes first, then either the visible runs one by one
 * or the paragraph's text in a single style, and last a strut when the final line would have no
 * height of its own.
 */
#include "convert/NativeParagraphContent.h"

#include "convert/NativeCasedText.h"
#include "convert/NativeDirectText.h"
#include "convert/NativeHiddenText.h"
#include "convert/NativeParagraphLineSpacing.h"
#include "convert/NativeParagraphMarkStrut.h"
#include "convert/NativeParagraphStyleDefaults.h"
#include "convert/NativeRunProjection.h"
#include "convert/NativeRunTextStyle.h"
#include "convert/NativeTabStops.h"
#include "convert/lists/NativeInlineListMarker.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

void AddNativeParagraphContent(pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
                               const std::vector<word::WordParagraph>& runs, bool projectRuns,
                               std::u16string_view paragraphText, const NativeDocumentDefaults& defaults,
                               const NativeFontMap* fontMap, bool emptyLine, NativeRunStyleCache* styles,
                               const NativeInlineListMarker* listMarker) {
  // The size goes into the paragraph defaults before the run is created, so that the lone line
  // break takes the height of the paragraph's font size. A size of 11 gives eleven times one point
  // in EMU. No marker, tabs or strut are added on this path.
  if (emptyLine) {
    const double size =
        ResolveNativeParagraphFontSize(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
    target.Defaults().SetFontSize(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), size));
    target.AddRun(target.CreateRun(u"\n"));
    return;
  }
  const bool hasMarker = listMarker != nullptr && !listMarker->Marker.Text.empty();
  if (hasMarker) {
    AddNativeInlineListMarkerPrefix(target, listMarker->Marker, listMarker->Metrics, listMarker->ColumnWidth,
                                    listMarker->AlignMarker, paragraph, defaults, fontMap);
  }
  const std::vector<word::WordTabStop> tabStops = GetNativeRenderableTabStops(paragraph);
  int tabCounter = 0;
  // Counted after the marker prefix, so the strut check can tell the marker's runs from the
  // content's.
  const std::size_t initialRunCount = target.Runs()->size();
  if (projectRuns) {
    for (const word::WordParagraph& run : runs) {
      // Passing the paragraph lets a run with no setting of its own or from a character style fall
      // back to this paragraph's hidden default.
      if (IsNativeHiddenTextRun(run, &paragraph)) continue;
      // Pictures are reported by the paragraph renderer; their runs add no text.
      if (ContainsNativePicture(run)) continue;
      AddNativeRun(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
    }
  } else {
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
    AddNativeCasedText(target, paragraphText, style, tabStops, tabCounter);
    ResetNativeTextStyle(target);
  }
  // A last line left empty by a closing line break takes the mark's height.
  if (NeedsNativeParagraphMarkStrut(*target.Runs(), initialRunCount, hasMarker)) {
    const std::vector<pdf::PdfTextRunPtr> strut{
        CreateNativeParagraphMarkStrut(target, paragraph, defaults, fontMap)};
    target.AddRuns(&strut);
  }
}

}  // namespace marlune::convert
