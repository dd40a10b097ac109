#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;

// The package part that owns an element, found from the element's nearest
// story root (w:body, w:hdr, w:ftr, w:footnotes, w:endnotes, w:comments).
// A detached element, or one below none of these, belongs to the main part.
namespace WordPartOwnership {

// Raises the invalid-operation errors "Header part is missing." and the like.
core::ooxml::Part& Resolve(WordDocument& document, pugi::xml_node element);
// The same question answered with none instead of an error; also accepts the
// singular note and comment roots (w:footnote, w:endnote, w:comment).
core::ooxml::Part* TryResolve(WordDocument& document, pugi::xml_node element) noexcept;

}  // namespace WordPartOwnership
}  // namespace marlune::word
