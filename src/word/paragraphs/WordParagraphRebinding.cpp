// How a paragraph facade follows its paragraph into a copy.
#include <cstddef>
#include <optional>
#include <vector>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

// The child positions leading from root down to node; none when node does
// not lie under root (or is null).
std::optional<std::vector<std::size_t>> PathBelow(pugi::xml_node root, pugi::xml_node node) {
  if (!node) return std::nullopt;
  std::vector<std::size_t> path;
  for (; node && node != root; node = node.parent()) {
    std::size_t index = 0;
    for (pugi::xml_node sibling = node.previous_sibling(); sibling; sibling = sibling.previous_sibling())
      ++index;
    path.push_back(index);
  }
  if (node != root) return std::nullopt;
  return std::vector<std::size_t>(path.rbegin(), path.rend());
}

pugi::xml_node FollowPath(pugi::xml_node root, const std::vector<std::size_t>& path) {
  pugi::xml_node node = root;
  for (std::size_t index : path) {
    node = node.first_child();
    for (std::size_t i = 0; i < index && node; ++i) node = node.next_sibling();
    if (!node) return {};
  }
  return node;
}

// The counterpart in the copy of a node of the original paragraph; a node
// outside the paragraph (a content view's detached run) stays as it is.
pugi::xml_node Counterpart(pugi::xml_node original, pugi::xml_node copy, pugi::xml_node node) {
  const std::optional<std::vector<std::size_t>> path = PathBelow(original, node);
  return path ? FollowPath(copy, *path) : node;
}

}  // namespace

void WordParagraph::RebindToCopy(pugi::xml_node copy) {
  const pugi::xml_node original = paragraph_;
  for (pugi::xml_node* node :
       {&run_, &hyperlink_, &simpleField_, &bookmarkStart_, &math_, &inlineControl_, &mathParagraph_})
    *node = Counterpart(original, copy, *node);
  for (auto* list : {&fieldRuns_, &contentViewChildren_}) {
    if (*list)
      for (pugi::xml_node& node : **list) node = Counterpart(original, copy, node);
  }
  paragraph_ = copy;
  parentResolved_ = false;
  parent_.reset();
}

}  // namespace marlune::word
