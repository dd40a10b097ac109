/*
 * Turns note citations into the ordinals that NativeNoteNumbering gave them. Citations come from
 * two sources: the note facades standing beside an element in an element list, and the reference
 * elements in a run's XML. Both are reduced to a key of kind and id and looked up with Ordinal, so
 * the notes must have been numbered beforehand: one without an id or an ordinal is left out
 * silently. Repeats are dropped by key, through a set that callers may share between calls.
 */
#include "convert/notes/NativeNoteNumbers.h"

#include <algorithm>
#include <unordered_map>

#include "convert/notes/NativeNoteNumbering.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/WordElement.h"
#include "word/notes/WordNoteReference.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool IsNativeNoteFacade(const word::WordElement& element) noexcept {
  return element.Kind() == word::WordElementKind::FootNote ||
         element.Kind() == word::WordElementKind::EndNote;
}

std::optional<NativeNoteKey> GetNativeNoteKey(const word::WordElement& element) {
  if (!IsNativeNoteFacade(element)) return std::nullopt;
  const bool footnote = element.Kind() == word::WordElementKind::FootNote;
  // The kind test above is what makes this downcast valid.
  const std::optional<std::int64_t> id = static_cast<const word::WordNoteReference&>(element).ReferenceId();
  if (!id) return std::nullopt;
  return NativeNoteKey{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
}

std::vector<std::int32_t> GetNativeFootnoteNumbersForElement(const NativeElementList& elements,
                                                             std::size_t index, NativeNoteKeySet* seen,
                                                             const NativeNoteNumbering& numbering) {
  NativeNoteKeySet fresh;
  NativeNoteKeySet& keys = seen != nullptr ? *seen : fresh;
  std::vector<std::int32_t> ordinals;
  // A null element ends the scan just as an element of another kind does; an index at or past the
  // last element yields an empty list.
  for (std::size_t next = index + 1; next < elements.size() && elements[next] != nullptr; ++next) {
    if (!IsNativeNoteFacade(*elements[next])) break;
    const std::optional<NativeNoteKey> key = GetNativeNoteKey(*elements[next]);
    // A facade without an id is passed over but does not end the group, so facades after it still
    // count.
    if (!key) continue;
    const std::optional<std::int32_t> ordinal = numbering.Ordinal(*key);
    // The ordinal is tested first, so a note without one never enters the set.
    if (ordinal && keys.insert(*key).second) ordinals.push_back(*ordinal);
  }
  return ordinals;
}

std::vector<std::int32_t> GetNativeStructuredBlockFootnoteNumbersForElement(
    const NativeElementList& elements, std::size_t index, const NativeNoteNumbering& numbering) {
  NativeNoteKeySet seen;
  std::vector<std::int32_t> ordinals = GetNativeFootnoteNumbersForElement(elements, index, &seen, numbering);
  // Facades before the element belong to it only when nothing but facades
  // stands between it and the start of the content: otherwise they follow,
  // and belong to, an earlier element.
  std::vector<NativeNoteKey> before;
  // Walks back to the start of the list: index 2 looks at 1, then 0. The keys wait in a list of
  // their own because an earlier element of another kind disowns them all. For facades F1, F2 and
  // paragraphs P, Q, the list F1 P F2 gives P the notes F2, F1, while Q F1 P F2 gives it F2 alone.
  for (std::size_t k = std::min(index, elements.size()); k-- > 0;) {
    if (elements[k] == nullptr || !IsNativeNoteFacade(*elements[k])) return ordinals;
    if (const std::optional<NativeNoteKey> key = GetNativeNoteKey(*elements[k])) before.push_back(*key);
  }
  // The set already holds the notes that follow, so one cited on both sides keeps its place among
  // those.
  for (const NativeNoteKey& key : before) {
    const std::optional<std::int32_t> ordinal = numbering.Ordinal(key);
    if (ordinal && seen.insert(key).second) ordinals.push_back(*ordinal);
  }
  return ordinals;
}

void CollectNativeRunNoteOrdinals(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                  const NativeNoteNumbering& numbering,
                                  std::vector<std::pair<NativeNoteKey, std::int32_t>>& found) {
  found.clear();
  const auto visit = [&](pugi::xml_node node) {
    const bool footnote = ox::Is(node, w::footnoteReference);
    if (!footnote && !ox::Is(node, w::endnoteReference)) return;
    const std::optional<std::int64_t> id = ox::ReadLenientInteger(node, w::id);
    if (!id) return;
    const NativeNoteKey key{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
    if (const std::optional<std::int32_t> ordinal = numbering.Ordinal(key)) found.emplace_back(key, *ordinal);
  };
  for (const pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    // A reference can be a content element itself, not only lie below one. The same note may be
    // found twice here; dropping repeats is left to the callers.
    visit(element);
    ox::WalkDescendants(element, [&](pugi::xml_node node) {
      visit(node);
      return true;
    });
  }
  // Only a run that cites a note is asked whether it is hidden: that
  // resolves its formatting.
  if (!found.empty() && IsNativeHiddenTextRun(run, &paragraph)) found.clear();
}

std::vector<std::int32_t> GetNativeParagraphFootnoteNumbers(const word::WordParagraph& paragraph,
                                                            const std::vector<word::WordParagraph>& runs,
                                                            const NativeNoteNumbering& numbering,
                                                            const std::vector<std::int32_t>& extra) {
  std::vector<std::int32_t> ordinals;
  NativeNoteKeySet seen;
  std::vector<std::pair<NativeNoteKey, std::int32_t>> cited;
  // Built from the paragraph element alone, this is the context in which each run's hidden test is
  // made.
  const word::WordParagraph whole(paragraph.Document(), paragraph.Paragraph());
  const auto add = [&](const word::WordParagraph& run) {
    CollectNativeRunNoteOrdinals(run, whole, numbering, cited);
    for (const auto& [key, ordinal] : cited)
      if (seen.insert(key).second) ordinals.push_back(ordinal);
  };
  // The facade passed in is read as a run too, and first, so its notes lead; a run citing them
  // again adds nothing.
  add(paragraph);
  for (const word::WordParagraph& run : runs) add(run);
  // Counts how often each ordinal is listed, so that the extra ones can be matched off one by one.
  // With 1, 2 listed and 2, 2, 3 extra, the first 2 uses up the listing, the second 2 and the 3
  // are appended, and the result is 1, 2, 2, 3. Appending does not raise the count.
  std::unordered_map<std::int32_t, std::int32_t> listed;
  for (const std::int32_t ordinal : ordinals) ++listed[ordinal];
  for (const std::int32_t ordinal : extra) {
    if (std::int32_t& count = listed[ordinal]; count > 0)
      --count;
    else
      ordinals.push_back(ordinal);
  }
  return ordinals;
}

}  // namespace marlune::convert
