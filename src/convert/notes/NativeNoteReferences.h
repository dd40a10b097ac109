#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <vector>

namespace marlune::word {
class WordElement;
class WordHeaderFooter;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

// Answers true to go on, false to stop the enumeration.
using NativeNoteReferenceVisitor = std::function<bool(pugi::xml_node reference)>;
using NativeNoteParagraphVisitor = std::function<bool(const word::WordParagraph& paragraph)>;

// The w:footnoteReference and w:endnoteReference elements the reader sees
// in the paragraph, in order: those among the effective content of its runs
// that are not hidden (of a complex field only the result shows, of a check
// box or form field control its content), then, box
// by box, those of the paragraph's visible text boxes (depth + 1). A
// paragraph without any reference is not read further. InvalidDataError for
// a depth above the text-box limit (16). False when the visitor stopped.
bool EnumerateNativeVisibleNoteReferences(const word::WordParagraph& paragraph, std::int32_t depth,
                                          const NativeNoteReferenceVisitor& visit);

// Every paragraph of the block elements in which a note reference can
// stand, in document order: the paragraphs of the list, and in their place
// those of the cells of a table and of the content of a block content
// control or cover page. A table, cell or control whose XML holds no note
// reference is passed over, and a control bound to a document property
// shows the property, not its paragraphs. The lists met inside are
// collapsed to one facade per w:p; the caller's list is taken as it is.
// InvalidDataError at 128 nested tables or controls. False when the visitor
// stopped.
bool EnumerateNativeNoteParagraphs(std::span<const std::unique_ptr<word::WordElement>> elements,
                                   std::int32_t controlDepth, std::int32_t tableDepth,
                                   const NativeNoteParagraphVisitor& visit);

// The visible references of the paragraphs of the elements, in order: the
// two enumerations above. False when the visitor stopped.
bool EnumerateNativeElementNoteReferences(std::span<const std::unique_ptr<word::WordElement>> elements,
                                          const NativeNoteReferenceVisitor& visit);

// The footnote references a header or footer shows, each element once, in
// order: the visible references of its elements (one facade per w:p).
std::vector<pugi::xml_node> EnumerateNativeRunningFootnoteReferences(const word::WordHeaderFooter& story);

}  // namespace marlune::convert
