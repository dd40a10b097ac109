#pragma once

#include <pugixml.hpp>
#include <unordered_set>
#include <vector>

#include "word/lists/WordParagraphReference.h"

namespace marlune::word {

class WordDocument;

// The paragraphs (w:p) of one story in reading order, text-box paragraphs
// right after the paragraph that anchors them.
using WordListStory = std::vector<pugi::xml_node>;

// The paragraphs one enumeration of the stories has given, by identity.
using WordVisitedParagraphs = std::unordered_set<pugi::xml_node, ParagraphReferenceHash>;

namespace WordDocumentTraversal {

// The stories whose list paragraphs count together: the body, then per
// section its default, first and even headers and its default, first and
// even footers. One visited set serves the whole enumeration, so a header
// part that several sections share is counted once, where it first appears.
// Notes are no stories here. Walks use explicit stacks.
std::vector<WordListStory> EnumerateListStories(WordDocument& document);

// Every w:p below root in document order that stands outside text boxes,
// each followed by its paragraph tree; paragraphs already visited are left
// out.
WordListStory EnumerateStory(pugi::xml_node root, WordVisitedParagraphs& visited);

// The paragraph, then depth-first the paragraphs of its text boxes (each
// followed at once by those of its own text boxes).
void EnumerateParagraphTree(pugi::xml_node paragraph, WordVisitedParagraphs& visited, WordListStory& story);

// The w:txbxContent elements the paragraph owns, in document order; nested
// paragraphs are not entered.
std::vector<pugi::xml_node> EnumerateOwnedTextBoxContents(pugi::xml_node paragraph);

// The paragraphs of the paragraph's own text boxes, in order (inside their
// tables and content controls too); the paragraphs of text boxes nested in
// those paragraphs belong to their own trees.
std::vector<pugi::xml_node> EnumerateDirectTextBoxParagraphs(pugi::xml_node paragraph);

// Pushes the element's children, last first, so that they pop in document
// order. Both branches of alternate content are children like any other.
void PushChildrenInReverse(pugi::xml_node element, std::vector<pugi::xml_node>& stack);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
