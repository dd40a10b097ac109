#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/document/NativeElementWalk.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "word/lists/WordParagraphReference.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;

// What a list paragraph that the PDF list layout can place contributes to a
// list block, and the keys consecutive items are grouped by.
struct NativeListItemCandidate {
  bool Numbered = false;
  std::int32_t Level = 0;
  std::int32_t Number = 1;
  pdf::PdfListItemPtr Item;
  pdf::PdfAlign Alignment = pdf::PdfAlign::Left;
  // The colour of the item's text that has none of its own; the marker's
  // own colour is in the style.
  std::optional<core::OfficeColor> TextColor;
  pdf::PdfListStylePtr Style;
};

// The candidates of one element walk: the walk offers the paragraph after a
// block again, so each paragraph is judged once.
using NativeListItemCache = word::ParagraphReferenceMap<std::optional<NativeListItemCandidate>>;

// The paragraph as a list item, when the PDF list layout reproduces Word's
// placement: a tab (or no) suffix, a marker that fits the hanging indent in
// the text's font, size, weight and plain spacing, no shading, bar tabs,
// page breaks, pictures or drawings, and some text. None otherwise (the
// paragraph then carries its marker inline).
std::optional<NativeListItemCandidate> TryGetNativeListItem(const word::WordParagraph& paragraph,
                                                            const NativeListMarkerLookup& markers,
                                                            const NativeDocumentDefaults& defaults,
                                                            const NativeFontMap* fontMap);

// Writes the list paragraphs from the element at index on as one list block
// when that element qualifies: consecutive items of one kind, level,
// alignment, marker colour, style and contextual spacing, numbers running
// on, a first item that keeps its lines together standing alone. Contextual
// spacing and the document-start spacing apply to the block; the index is
// left on the last paragraph taken. False leaves index and flow untouched.
bool TryRenderNativeList(INativePdfFlow& flow, const NativeElementList& elements, std::size_t& index,
                         const NativeListMarkerLookup& markers, const NativeDocumentDefaults& defaults,
                         const NativeFontMap* fontMap, NativeListItemCache& cache);

}  // namespace marlune::convert
