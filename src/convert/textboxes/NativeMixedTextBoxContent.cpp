#include "convert/textboxes/NativeMixedTextBoxContent.h"

#include "convert/drawings/NativeShapeGroups.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/textboxes/NativeMixedTextBoxRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/lists/WordListScopes.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool CitesExistingNote(pugi::xml_node element, word::WordDocument& document) {
  const bool footnote = ox::Is(element, w::footnoteReference);
  if (!footnote && !ox::Is(element, w::endnoteReference)) return false;
  const std::optional<std::int64_t> id = ox::ReadLenientInteger(element, w::id);
  core::ooxml::Part* main = document.Package().MainDocumentPart();
  return footnote ? static_cast<bool>(word::WordNoteResolver::FindFootnote(main, id))
                  : static_cast<bool>(word::WordNoteResolver::FindEndnote(main, id));
}

}  // namespace

bool HasNativeMixedTextBoxOwnContent(const word::WordParagraph& paragraph,
                                     const std::vector<word::WordParagraph>& runs,
                                     const pdf::PdfPageSize& page, const WordPdfExportOptions* options) {
  const std::optional<word::ListInfo> list = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (list && list->HasMarker) return true;
  for (const word::WordParagraph& run : GetNativeMixedTextBoxContentRuns(paragraph, runs)) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    // Only a run holding drawings is looked at element by element: its
    // text beside them counts, the drawings do not.
    const bool graphic = run.HasGraphicCandidate();
    if (!graphic && IsNativeRenderableTextRun(run, paragraph)) return true;
    if (graphic && HoldsNativeFixedShapeGroup(run, page, options)) return true;
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      if (CitesExistingNote(element, paragraph.Document())) return true;
      if (!graphic || ox::Is(element, w::rPr)) continue;
      const word::WordParagraph view = run.CreateContentView({element});
      if (!view.HasGraphicCandidate() && IsNativeRenderableTextRun(view, paragraph)) return true;
    }
  }
  return false;
}

}  // namespace marlune::convert
