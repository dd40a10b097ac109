/*
 * Walks a list of body elements in order, passes over note facades and hands the rest to
 * RenderNativeElement. WalkNativeSectionBody runs WalkNativeBodyElements, which gives
 * WalkNativeElements two ways to take several elements at once: joined paragraphs first, then
 * lists. Both move the shared index forward over what they took. CollapseNativeParagraphElements
 * is a separate step that the walks do not call.
 */
#include "convert/document/NativeElementWalk.h"

#include <unordered_map>

#include "convert/WordPdfExportOptions.h"
#include "convert/lists/NativeListBlocks.h"
#include "convert/notes/NativeNoteNumbers.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Null in gives null out, so an empty list slot can be passed directly.
const word::WordParagraph* AsParagraph(const word::WordElement* element) noexcept {
  if (element == nullptr || element->Kind() != word::WordElementKind::Paragraph) return nullptr;
  return static_cast<const word::WordParagraph*>(element);
}

bool HasNamedBookmarkStart(const word::WordParagraph& paragraph) {
  const pugi::xml_node start = paragraph.BookmarkStart();
  if (!start) return false;
  // A bookmark start with an empty name counts as unnamed, so its facade gets no preference.
  const auto name = ooxml::Attribute(start, w::name);
  return name && !name->empty();
}

}  // namespace

// The swap goes one way: a kept facade with a named bookmark is not replaced, so of several such
// facades the first wins.
bool ShouldReplaceNativeParagraphElement(const word::WordElement& kept, const word::WordElement& later) {
  const word::WordParagraph* keptParagraph = AsParagraph(&kept);
  if (keptParagraph == nullptr || HasNamedBookmarkStart(*keptParagraph)) return false;
  const word::WordParagraph* laterParagraph = AsParagraph(&later);
  return laterParagraph != nullptr && HasNamedBookmarkStart(*laterParagraph);
}

NativeElementList CollapseNativeParagraphElements(NativeElementList elements) {
  NativeElementList collapsed;
  collapsed.reserve(elements.size());
  // Keyed by the w:p element's identity.
  std::unordered_map<const void*, std::size_t> keptAt;
  for (auto& element : elements) {
    const word::WordParagraph* paragraph = AsParagraph(element.get());
    if (paragraph == nullptr || !paragraph->Paragraph()) {
      collapsed.push_back(std::move(element));
      continue;
    }
    // The stored value is the slot the facade is about to fill. For facades A, A, B with the
    // bookmark on the second A, the first A takes slot 0, the second replaces it there, and B
    // takes slot 1.
    const auto [kept, first] = keptAt.try_emplace(paragraph->Paragraph().internal_object(), collapsed.size());
    if (first) {
      collapsed.push_back(std::move(element));
    } else if (ShouldReplaceNativeParagraphElement(*collapsed[kept->second], *element)) {
      collapsed[kept->second] = std::move(element);
    }
  }
  return collapsed;
}

const word::WordElement* GetNextNativeRenderableElement(const NativeElementList& elements, std::size_t k) {
  // A null entry ends the search and is returned as null, the same result as the end of the list.
  for (std::size_t next = k + 1; next < elements.size(); ++next)
    if (elements[next] == nullptr || !IsNativeNoteFacade(*elements[next])) return elements[next].get();
  return nullptr;
}

void WalkNativeElements(const NativeElementList& elements, const NativeElementRenderer& render,
                        const core::CancellationToken& token, const NativeElementRunRenderer& renderRun) {
  for (std::size_t k = 0; k < elements.size(); ++k) {
    token.ThrowIfCancellationRequested();
    // Notes are rendered after their section, not where their facade stands.
    if (IsNativeNoteFacade(*elements[k])) continue;
    // The run renderer gets k by reference. If it takes elements 2 to 4, it leaves k at 4 and the
    // loop goes on with 5. When it returns false it must leave k alone, or elements would be
    // skipped.
    if (renderRun && renderRun(k)) continue;
    render(*elements[k], GetNextNativeRenderableElement(elements, k));
  }
}

void WalkNativeBodyElements(INativePdfFlow& flow, const word::WordSection& section,
                            const NativeElementList& elements, WordPdfExportOptions* options,
                            std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                            NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers,
                            bool nativeLists) {
  // Declared outside the lambdas, as is listItems, so both carry over between the elements of this
  // walk and start afresh with the next. The value -1 lies before the first index.
  std::ptrdiff_t reportedThrough = -1;
  NativeListItemCache listItems;
  const NativeListItemTest isListItem = CreateNativeListItemTest(listMarkers);
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  WalkNativeElements(
      elements,
      [&](const word::WordElement& element, const word::WordElement* next) {
        RenderNativeElement(flow, element, section, options, contentWidth, defaults, fontMap, next,
                            listMarkers);
      },
      token,
      [&](std::size_t& k) {
        // Tried before lists, so paragraphs joined by hidden marks are taken as one before list
        // detection sees them.
        if (TryRenderNativeJoinedParagraphs(flow, elements, k, reportedThrough, isListItem, options, defaults,
                                            fontMap))
          return true;
        return nativeLists && listMarkers != nullptr &&
               TryRenderNativeList(flow, elements, k, *listMarkers, defaults, fontMap, listItems);
      });
}

void WalkNativeSectionBody(INativePdfFlow& flow, const word::WordSection& section,
                           const NativeElementList& elements, WordPdfExportOptions* options,
                           std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers) {
  WalkNativeBodyElements(flow, section, elements, options, contentWidth, defaults, fontMap, listMarkers,
                         true);
  // Must come last, as this paragraph stands after the body's final table.
  RenderNativeImplicitTerminalBodyBarParagraph(flow, section, options, defaults, fontMap);
}

}  // namespace marlune::convert
