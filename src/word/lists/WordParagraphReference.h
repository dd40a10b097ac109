#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <unordered_map>

namespace marlune::word {

// Maps over paragraphs are keyed by the identity of their w:p element: two
// facades over one w:p are one key, whatever they stand for.
struct XmlNodeIdentityHash {
  std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
};
using ParagraphReferenceHash = XmlNodeIdentityHash;

template <typename Value>
using ParagraphReferenceMap = std::unordered_map<pugi::xml_node, Value, ParagraphReferenceHash>;

}  // namespace marlune::word
