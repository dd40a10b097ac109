/*
 * Answers note look-ups from two maps, one for footnotes and one for endnotes, each filled by the
 * first look-up that needs it. Both public finders go through Find, which differs between them
 * only in the map, part type and element names.
 */
#include "word/notes/WordNoteIndex.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "word/notes/WordNoteResolver.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

}  // namespace

pugi::xml_node WordNoteIndex::FindFootnote(std::optional<std::int64_t> id) {
  return Find(footnotes_, true, id);
}

pugi::xml_node WordNoteIndex::FindEndnote(std::optional<std::int64_t> id) {
  return Find(endnotes_, false, id);
}

pugi::xml_node WordNoteIndex::Find(Notes& notes, bool footnotes, std::optional<std::int64_t> id) {
  // Returns before the part is read, so a look-up without an id does not fill the map.
  if (!id || main_ == nullptr) return {};
  if (!notes.Read) {
    // Set before the part is examined, so a missing part or an unexpected root is also remembered,
    // as an empty map, and not tried again.
    notes.Read = true;
    ox::Part* part = main_->FirstPartOfType(footnotes ? ox::RelationshipTypes::kFootnotes
                                                      : ox::RelationshipTypes::kEndnotes);
    const pugi::xml_node root = part != nullptr ? part->Root() : pugi::xml_node();
    if (ox::Is(root, footnotes ? w::footnotes : w::endnotes)) {
      for (pugi::xml_node note : ox::ElementChildren(root, footnotes ? w::footnote : w::endnote)) {
        const std::optional<std::int64_t> noteId = ox::ReadLenientInteger(note, w::id);
        // The first ordinary note of an id wins, as in a search from the top.
        if (noteId && WordNoteResolver::IsOrdinary(note)) notes.ById.emplace(*noteId, note);
      }
    }
  }
  const auto found = notes.ById.find(*id);
  return found != notes.ById.end() ? found->second : pugi::xml_node();
}

}  // namespace marlune::word
