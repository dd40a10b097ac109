#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "convert/document/NativeElementWalk.h"
#include "convert/notes/NativeNoteKey.h"

namespace marlune::word {
class WordElement;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class NativeNoteNumbering;

using NativeNoteKeySet = std::unordered_set<NativeNoteKey>;

// A footnote or endnote facade: the element lists name the notes their
// paragraphs cite with them, after the citing paragraph.
bool IsNativeNoteFacade(const word::WordElement& element) noexcept;

// The note a footnote or endnote facade cites: none for another element or
// a facade without a reference id.
std::optional<NativeNoteKey> GetNativeNoteKey(const word::WordElement& element);

// The ordinals of the notes whose facades follow the element at index (the
// facades the model lists after the paragraph that cites them), up to the
// first element of another kind: each numbered note once, and only when
// new to seen (a fresh set when null).
std::vector<std::int32_t> GetNativeFootnoteNumbersForElement(const NativeElementList& elements,
                                                             std::size_t index, NativeNoteKeySet* seen,
                                                             const NativeNoteNumbering& numbering);

// The ordinals a block control's content gives the element at index: those
// of the facades following it, then, when only facades stand before it up
// to the start of the content, those of the facades before it, nearest
// first; each numbered note once.
std::vector<std::int32_t> GetNativeStructuredBlockFootnoteNumbersForElement(
    const NativeElementList& elements, std::size_t index, const NativeNoteNumbering& numbering);

// The numbered notes the run cites, in order, with their ordinals: the
// references among its effective content and below it. Nothing for a
// hidden run (asked only when it cites one). found is cleared first.
void CollectNativeRunNoteOrdinals(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                  const NativeNoteNumbering& numbering,
                                  std::vector<std::pair<NativeNoteKey, std::int32_t>>& found);

// The ordinals of the numbered notes the paragraph facade and then its runs
// cite, each once; then the extra ordinals merged in as a multiset: an
// extra one already listed uses up one listing, any other is appended.
std::vector<std::int32_t> GetNativeParagraphFootnoteNumbers(const word::WordParagraph& paragraph,
                                                            const std::vector<word::WordParagraph>& runs,
                                                            const NativeNoteNumbering& numbering,
                                                            const std::vector<std::int32_t>& extra);

}  // namespace marlune::convert
