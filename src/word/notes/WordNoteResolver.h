#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

// Finds the ordinary note a reference id points at. Separator, continuation
// separator and continuation notice notes are never found.
class WordNoteResolver {
 public:
  // The first direct w:footnote child of w:footnotes with that id that is
  // ordinary; none without an id, a footnotes part or its root.
  static pugi::xml_node FindFootnote(core::ooxml::Part* mainDocumentPart, std::optional<std::int64_t> id);
  // The same over the endnotes part.
  static pugi::xml_node FindEndnote(core::ooxml::Part* mainDocumentPart, std::optional<std::int64_t> id);
  // No w:type, or w:type "normal".
  static bool IsOrdinary(pugi::xml_node note);
};

}  // namespace marlune::word
