/*
 * Composes one page group in two stages: first the page settings, all read from the group's first
 * section, then the body of each section in order. All sections write through one flow, which is
 * why it is created before the loop. For each section the running stories are set before its
 * content, and its notes are closed after it.
 */
#include "convert/sections/NativePageComposition.h"

#include <algorithm>
#include <memory>

#include "convert/WordPdfExportOptions.h"
#include "convert/columns/NativeSectionColumns.h"
#include "convert/document/NativeDocumentComposition.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/document/NativePdfDocumentFlow.h"
#include "convert/headers/NativeHeaderFooterConfiguration.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/NativeRunningHeaderFooterConfiguration.h"
#include "convert/headers/stories/NativeContinuousRunningStories.h"
#include "convert/lists/NativeListBlocks.h"
#include "convert/notes/NativeSectionNoteComposition.h"
#include "convert/paragraphs/NativeEmptySectionMarks.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

double NativeSectionGroup::ContentWidth() const {
  // A page 300 points wide with side margins of 160 each would give -20; the lower bound makes
  // that 1, so callers never get a zero or negative width.
  const double width = PageSize.Width().ToPoints() - Margins.Left().ToPoints() - Margins.Right().ToPoints();
  return std::max(width, 1.0);
}

void ComposeNativeSectionGroup(pdf::PdfPageBuilder& page, const NativeComposition& composition,
                               const NativeSectionGroup& group) {
  const auto& sections = composition.Document.Sections();
  const word::WordSection& first = *sections[group.First];
  page.Size(group.PageSize);
  page.Options()->SetMargins(group.Margins);
  page.Options()->MirrorMargins = ShouldMirrorNativeMargins(first, composition.Options);
  if (const auto parity = GetNativeSectionStartParity(first)) page.StartOnPageParity(parity, false);
  ConfigureNativePageNumbering(page, first);
  ConfigureNativeHeaderFooter(page, first, &composition.Options, group.HeaderExpansion, composition.Defaults,
                              &composition.FontMap, composition.HeaderFooterTexts,
                              composition.RunningDecisions);
  ConfigureNativeRunningHeaderFooter(page, first, composition.RunningInputs, composition.RunningDecisions,
                                     composition.HeaderFooterTexts);

  NativeSpacingCollapseFlow flow(
      std::make_shared<NativePdfDocumentFlow>(composition.Pdf, group.PageSize, group.Margins));
  const core::CancellationToken& token = composition.Options.CancellationToken;
  for (std::size_t i = group.First; i < group.End; ++i) {
    token.ThrowIfCancellationRequested();
    const word::WordSection& section = *sections[i];
    // The first section is left out because the page settings above already carry its stories; it
    // gets at most the plain section block below.
    if (group.ChangesRunningStories && i > group.First) {
      composition.Pdf.BeginRunningContentSection(static_cast<int>(i),
                                                 CreateNativeContinuousRunningOptions(composition, section));
    } else if (group.StartsRunningSections) {
      composition.Pdf.AddBlock(std::make_shared<pdf::RunningContentSectionBlock>(static_cast<int>(i)));
    }
    const NativeElementList elements = CollapseNativeParagraphElements(section.GetWordElements());
    // Created before the body is written, since it takes part on both sides of it:
    // RenderAfterSection ends its work below.
    NativeSectionNoteComposition notes(composition, flow, section, elements, group.PageSize);
    // The order matters: a renderer that returns true has handled the section and the later ones
    // are skipped. The general walk runs only when the section is neither an empty mark nor laid
    // out in columns.
    if (!TryRenderNativeEmptySectionMark(flow, section, elements, composition.Defaults, &composition.FontMap,
                                         &composition.Options) &&
        !TryRenderNativeSectionColumns(page, section, elements, composition.Options, composition.Defaults,
                                       &composition.FontMap, i + 1 < group.End, &composition.ListMarkers))
      WalkNativeSectionBody(flow, section, elements, &composition.Options, group.ContentWidth(),
                            composition.Defaults, &composition.FontMap, &composition.ListMarkers);
    // Compares with the whole document, not the group: with 5 sections and a group [1, 3), index 2
    // ends the group but gives false.
    notes.RenderAfterSection(flow, i + 1 == sections.size());
  }
}

}  // namespace marlune::convert
