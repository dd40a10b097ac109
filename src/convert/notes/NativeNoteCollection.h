#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "convert/document/NativeElementWalk.h"
#include "convert/notes/NativeNoteKey.h"

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class NativeNoteNumbering;

// One note the visible text of a section cites, numbered on first sight.
struct NativeCollectedNote {
  NativeNoteKey Key;
  std::u16string Label;
  pugi::xml_node Note;  // the w:footnote or w:endnote

  bool IsEndnote() const noexcept { return Key.Kind == NativeNoteKind::Endnote; }
  // The visible text of the note's paragraphs, breaks read as spaces, the
  // texts joined by single spaces: what the note's plain form shows. Read
  // when asked: most notes are drawn in full.
  std::u16string Text() const;
};

// A note reference the reader sees: not in hidden text.
struct NativeNoteReference {
  pugi::xml_node Reference;  // w:footnoteReference or w:endnoteReference
  pugi::xml_node Paragraph;
};

struct NativeSectionNotes {
  // The section's footnotes in reference order, each once.
  std::vector<NativeCollectedNote> Footnotes;
  // Its endnotes, unless they go to the document end.
  std::vector<NativeCollectedNote> Endnotes;
  // Every visible footnote reference, in order.
  std::vector<NativeNoteReference> FootnoteReferences;
  // The notes that visible references cite but no notes part holds, each
  // once, in reference order.
  std::vector<NativeNoteKey> Missing;
};

// Walks the section's elements in order, numbers each note whose
// reference it meets first and whose note exists, and returns the
// section's notes: a footnote or endnote facade cites its note; a
// paragraph, a table's cells and the content of block controls (not of one
// showing a document property) cite what their visible references name
// (EnumerateNativeVisibleNoteReferences). Endnotes that go to the document
// end are appended to documentEndnotes instead.
NativeSectionNotes CollectNativeSectionNotes(const word::WordSection& section,
                                             const NativeElementList& elements,
                                             NativeNoteNumbering& numbering,
                                             std::vector<NativeCollectedNote>& documentEndnotes);

// The footnotes that only the section's headers and footers cite (not
// numbered before), numbered in story order; they always follow the section.
std::vector<NativeCollectedNote> CollectNativeRunningFootnotes(const word::WordSection& section,
                                                               NativeNoteNumbering& numbering);

// Whether a header or footer shows a footnote reference.
bool HasNativeRunningFootnoteReference(const word::WordHeaderFooter& story);

}  // namespace marlune::convert
