/*
 * Resolves a reference id to its note by scanning the notes part from the top on each call. The
 * two public finders share FindNote and differ only in the relationship type and element names
 * they pass.
 */
#include "word/notes/WordNoteResolver.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kType{"w:type"};

pugi::xml_node FindNote(ox::Part* main, std::optional<std::int64_t> id, std::string_view relationshipType,
                        ox::QName rootName, ox::QName noteName) {
  if (!id || main == nullptr) return {};
  ox::Part* part = main->FirstPartOfType(relationshipType);
  if (part == nullptr) return {};
  const pugi::xml_node root = part->Root();
  // A part whose root has another name is treated as holding no notes.
  if (!ox::Is(root, rootName)) return {};
  for (pugi::xml_node note : ox::ElementChildren(root, noteName)) {
    const std::optional<std::int64_t> noteId = ox::ReadLenientInteger(note, w::id);
    // Id and type are tested together, so a separator note with id 1 is passed over and a later
    // ordinary note with id 1 is still found.
    if (noteId && *noteId == *id && WordNoteResolver::IsOrdinary(note)) return note;
  }
  return {};
}

}  // namespace

pugi::xml_node WordNoteResolver::FindFootnote(ox::Part* mainDocumentPart, std::optional<std::int64_t> id) {
  return FindNote(mainDocumentPart, id, ox::RelationshipTypes::kFootnotes, w::footnotes, w::footnote);
}

pugi::xml_node WordNoteResolver::FindEndnote(ox::Part* mainDocumentPart, std::optional<std::int64_t> id) {
  return FindNote(mainDocumentPart, id, ox::RelationshipTypes::kEndnotes, w::endnotes, w::endnote);
}

bool WordNoteResolver::IsOrdinary(pugi::xml_node note) {
  const std::optional<std::string_view> type = ox::Attribute(note, kType);
  // The comparison is exact, so a w:type with any other value, even an empty one, makes the note
  // not ordinary.
  return !type || *type == "normal";
}

}  // namespace marlune::word
