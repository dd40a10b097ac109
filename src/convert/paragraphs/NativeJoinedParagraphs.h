#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "convert/document/NativeElementWalk.h"
#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;

inline constexpr const char* kNativeHiddenJoinCode = "native-hidden-paragraph-join-unsupported";

// Whether a paragraph is a list item with a marker (the walk's list-marker
// lookup); empty: no paragraph is.
using NativeListItemTest = std::function<bool(const word::WordParagraph&)>;

// A list item keeps its marker: the test that stops a chain of joined
// paragraphs at a paragraph with a marker text; empty without markers.
NativeListItemTest CreateNativeListItemTest(const NativeListMarkerLookup* listMarkers);

// A paragraph whose mark is hidden runs on into the next one: a chain of
// such paragraphs is written as one PDF paragraph.

// The chain that starts at the index: the paragraph there (with a hidden
// mark, not the last element, followed by a paragraph) and every paragraph
// after it while the one before has a hidden mark. False when none starts.
bool TryGetNativeParagraphJoinChain(const NativeElementList& elements, std::size_t start, std::size_t& end,
                                    std::vector<const word::WordParagraph*>& chain);
// Plain enough to merge: not a section mark, list item, table-of-contents
// heading, bar-tab, bordered or shaded paragraph, nor one holding objects,
// equations, a panel or rule, or a visible page or column break.
bool CanJoinNativeTextParagraph(const word::WordParagraph& paragraph, const NativeListItemTest& isListItem,
                                const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);
// The position in the chain of the first paragraph that cannot be joined
// (a later one also not with a page break before), or -1.
int FirstUnsupportedNativeJoinIndex(const std::vector<const word::WordParagraph*>& chain,
                                    const NativeListItemTest& isListItem,
                                    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);

// Writes the chain that starts at the index as one paragraph and leaves the
// index on its last paragraph (the caller moves past it); false when no
// chain starts there or it cannot be joined (one warning per chain, which
// reportedThrough remembers).
bool TryRenderNativeJoinedParagraphs(INativePdfFlow& flow, const NativeElementList& elements,
                                     std::size_t& index, std::ptrdiff_t& reportedThrough,
                                     const NativeListItemTest& isListItem, WordPdfExportOptions* options,
                                     const NativeDocumentDefaults& defaults, NativeFontMap* fontMap);

}  // namespace marlune::convert
