/*
 * Finds the notes a section cites and gives each its label in the order of first reference.
 * CollectNativeSectionNotes opens the section in the numbering and walks the elements;
 * CollectNativeRunningFootnotes then adds what headers and footers cite. Both rely on the shared
 * numbering to tell which notes have been seen, so the order of calls decides the labels.
 */
#include "convert/notes/NativeNoteCollection.h"

#include <span>
#include <unordered_set>

#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteNumbers.h"
#include "convert/notes/NativeNoteReferences.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/notes/WordNoteIndex.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Returning false at a paragraph keeps the walk out of it, so text nested inside is not added
// twice. Empty paragraphs add no space: "a", "" and "b" give "a b".
std::u16string NativeCollectedNote::Text() const {
  // A paragraph holding others (through a text box) is read as one.
  std::u16string text;
  ox::WalkDescendants(Note, [&](pugi::xml_node node) {
    if (!ox::Is(node, w::p)) return true;
    const std::u16string paragraph = word::WordParagraph::ReadVisibleText(node, u' ');
    if (!paragraph.empty()) text += (text.empty() ? u"" : u" ") + paragraph;
    return false;
  });
  return text;
}

NativeSectionNotes CollectNativeSectionNotes(const word::WordSection& section,
                                             const NativeElementList& elements,
                                             NativeNoteNumbering& numbering,
                                             std::vector<NativeCollectedNote>& documentEndnotes) {
  word::WordDocument& document = section.Document();
  word::WordNoteIndex index(document.Package().MainDocumentPart());
  // Has to come before the first note is added, so that the numbering works with this section's
  // settings.
  numbering.BeginSection(section);
  NativeSectionNotes notes;
  // Only guards notes.Missing against repeats. A missing note never gets an ordinal, so the
  // numbering test alone would let each further reference report it again.
  std::unordered_set<NativeNoteKey> missing;
  // Each note once, at its first reference; a reference to a note the
  // notes part lacks numbers nothing.
  const auto collect = [&](const NativeNoteKey& key, bool reportMissing) {
    if (numbering.Ordinal(key)) return;
    const bool footnote = key.Kind == NativeNoteKind::Footnote;
    const pugi::xml_node note = footnote ? index.FindFootnote(key.Id) : index.FindEndnote(key.Id);
    if (!note) {
      if (reportMissing && missing.insert(key).second) notes.Missing.push_back(key);
      return;
    }
    // The label is drawn only now that the note is known to exist; drawing it earlier would use up
    // a number for a missing note and shift the later ones.
    NativeCollectedNote collected{key, numbering.Add(key.Kind, key), note};
    if (footnote)
      notes.Footnotes.push_back(std::move(collected));
    else if (numbering.EndnotesAtDocumentEnd())
      documentEndnotes.push_back(std::move(collected));
    else
      notes.Endnotes.push_back(std::move(collected));
  };
  // Handles one visible reference. A footnote reference is recorded even if its id cannot be read,
  // its note is missing or the note was numbered before, so FootnoteReferences can be longer than
  // Footnotes.
  const auto cite = [&](pugi::xml_node reference) {
    const bool footnote = ox::Is(reference, w::footnoteReference);
    if (footnote) notes.FootnoteReferences.push_back({reference, ox::NearestAncestor(reference, w::p)});
    if (const std::optional<std::int64_t> id = ox::ReadLenientInteger(reference, w::id))
      collect({footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id}, true);
    return true;
  };
  const std::span<const std::unique_ptr<word::WordElement>> all(elements);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == nullptr) continue;
    if (!IsNativeNoteFacade(*all[i])) {
      // The elements up to the next facade, in one walk.
      std::size_t end = i + 1;
      while (end < all.size() && (all[end] == nullptr || !IsNativeNoteFacade(*all[end]))) ++end;
      // Null entries inside the run stay in the span. With a note facade at index 3 and none
      // before it, the run is 0 to 2 and i becomes 2, so that the loop's own step lands on the
      // facade.
      EnumerateNativeElementNoteReferences(all.subspan(i, end - i), cite);
      i = end - 1;
      continue;
    }
    // A facade of a note without paragraphs cites nothing.
    const auto& facade = static_cast<const word::WordNoteReference&>(*all[i]);
    const std::optional<NativeNoteKey> key = GetNativeNoteKey(facade);
    // The kind picks the cast, since the two facade types each have their own Paragraphs().
    const bool footnote = all[i]->Kind() == word::WordElementKind::FootNote;
    const auto paragraphs = footnote ? static_cast<const word::WordFootNote&>(facade).Paragraphs()
                                     : static_cast<const word::WordEndNote&>(facade).Paragraphs();
    // A facade whose note is not found is passed over without being listed as missing; only
    // references met in the text report that.
    if (key && paragraphs && !paragraphs->empty()) collect(*key, false);
  }
  return notes;
}

// Run this after CollectNativeSectionNotes for the same section: notes that already have an
// ordinal are skipped, so running it first would give body notes their numbers from the headers.
// Header stories are read before footer stories. It does not open the section in the numbering
// itself.
std::vector<NativeCollectedNote> CollectNativeRunningFootnotes(const word::WordSection& section,
                                                               NativeNoteNumbering& numbering) {
  word::WordDocument& document = section.Document();
  word::WordNoteIndex index(document.Package().MainDocumentPart());
  std::vector<NativeCollectedNote> notes;
  for (const bool footer : {false, true}) {
    for (const word::WordHeaderFooter* story : GetNativeSectionStories(section, footer).All()) {
      if (story == nullptr) continue;
      for (const pugi::xml_node reference : EnumerateNativeRunningFootnoteReferences(*story)) {
        const std::optional<std::int64_t> id = ox::ReadLenientInteger(reference, w::id);
        // The 0 is only a filler for an unreadable id; the next line drops such a reference before
        // the key is used.
        const NativeNoteKey key{NativeNoteKind::Footnote, id.value_or(0)};
        if (!id || numbering.Ordinal(key)) continue;
        // A reference to a note that does not exist is dropped here without a number and without a
        // report.
        if (const pugi::xml_node note = index.FindFootnote(id))
          notes.push_back({key, numbering.Add(key.Kind, key), note});
      }
    }
  }
  return notes;
}

bool HasNativeRunningFootnoteReference(const word::WordHeaderFooter& story) {
  return !EnumerateNativeRunningFootnoteReferences(story).empty();
}

}  // namespace marlune::convert
