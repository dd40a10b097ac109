/*
 * Pairs a bookmark's start with its end by w:id and removes both. The end is sought in the
 * paragraph first and then from the topmost ancestor, since a bookmark may end in a later
 * paragraph.
 */
#include "word/paragraphs/runs/WordBookmark.h"

#include <optional>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

pugi::xml_node FindEnd(pugi::xml_node root, std::optional<std::string_view> id) {
  pugi::xml_node found;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    // Testing found first keeps a later end with the same id from replacing the first one.
    if (!found && ox::Is(node, names::w::bookmarkEnd) && ox::Attribute(node, names::w::id) == id)
      found = node;
    return !found;
  });
  return found;
}

}  // namespace

pugi::xml_node WordBookmark::BookmarkEnd() const {
  std::optional<std::string_view> id = ox::Attribute(start_, names::w::id);
  if (pugi::xml_node end = FindEnd(paragraph_, id)) return end;
  pugi::xml_node top = start_;
  while (pugi::xml_node parent = ox::ParentElement(top)) top = parent;
  return FindEnd(top, id);
}

void WordBookmark::Remove() {
  // The end goes first, because finding it needs the start's id and its place in the tree.
  if (pugi::xml_node end = BookmarkEnd()) ox::RemoveElement(end);
  ox::RemoveElement(start_);
}

}  // namespace marlune::word
