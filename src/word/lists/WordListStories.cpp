/*
 * Gathers the paragraphs of the body, headers and footers into stories, following text boxes from
 * the paragraph that anchors them. EnumerateStory walks a root and hands each paragraph it meets
 * to EnumerateParagraphTree, which adds the paragraph and then works through its boxes. Both share
 * the caller's visited set, so a paragraph lands in one story at most, the first to reach it. The
 * text-box helpers use stacks filled in reverse, which makes elements pop in document order.
 */
#include "word/lists/WordListStories.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/lists/WordElementWalk.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The pre-order walk below root that yields the elements isTarget accepts
// without entering them, passes over (without entering) those skip accepts,
// and enters every other element.
template <typename IsTarget, typename Skip>
std::vector<pugi::xml_node> CollectWithoutEntering(pugi::xml_node root, IsTarget&& isTarget, Skip&& skip) {
  // The root itself is never tested, only what lies below it. That lets a w:p be the root of a
  // walk that skips w:p. For children A (holding C) and B, the stack goes from B, A to B, C and
  // then B, which gives the order A, C, B.
  std::vector<pugi::xml_node> found;
  std::vector<pugi::xml_node> stack;
  WordDocumentTraversal::PushChildrenInReverse(root, stack);
  while (!stack.empty()) {
    const pugi::xml_node element = stack.back();
    stack.pop_back();
    if (isTarget(element)) {
      found.push_back(element);
    } else if (!skip(element)) {
      WordDocumentTraversal::PushChildrenInReverse(element, stack);
    }
  }
  return found;
}

void AppendStoryOf(const WordHeaderFooter* slot, WordVisitedParagraphs& visited,
                   std::vector<WordListStory>& stories) {
  if (slot == nullptr) return;
  stories.push_back(WordDocumentTraversal::EnumerateStory(slot->Root(), visited));
}

}  // namespace

namespace WordDocumentTraversal {

void PushChildrenInReverse(pugi::xml_node element, std::vector<pugi::xml_node>& stack) {
  for (pugi::xml_node child = ooxml::LastElement(element); child; child = ooxml::PreviousElement(child))
    stack.push_back(child);
}

std::vector<pugi::xml_node> EnumerateOwnedTextBoxContents(pugi::xml_node paragraph) {
  return CollectWithoutEntering(
      paragraph, [](pugi::xml_node e) { return ooxml::Is(e, w::txbxContent); },
      [](pugi::xml_node e) { return ooxml::Is(e, w::p); });
}

std::vector<pugi::xml_node> EnumerateDirectTextBoxParagraphs(pugi::xml_node paragraph) {
  std::vector<pugi::xml_node> paragraphs;
  // Two walks are needed: the first stops at each box of this paragraph, the second at the
  // outermost paragraphs inside that box. A box nested in one of those is left for the call on
  // that paragraph.
  for (pugi::xml_node content : EnumerateOwnedTextBoxContents(paragraph)) {
    for (pugi::xml_node found : CollectWithoutEntering(
             content, [](pugi::xml_node e) { return ooxml::Is(e, w::p); },
             [](pugi::xml_node e) { return ooxml::Is(e, w::txbxContent); }))
      paragraphs.push_back(found);
  }
  return paragraphs;
}

void EnumerateParagraphTree(pugi::xml_node paragraph, WordVisitedParagraphs& visited, WordListStory& story) {
  std::vector<pugi::xml_node> stack{paragraph};
  while (!stack.empty()) {
    const pugi::xml_node next = stack.back();
    stack.pop_back();
    // A paragraph seen before is dropped together with its text boxes, which also ends the loop on
    // repeats.
    if (!visited.insert(next).second) continue;
    story.push_back(next);
    const std::vector<pugi::xml_node> boxes = EnumerateDirectTextBoxParagraphs(next);
    // Pushed last first. If P anchors boxes with Q and R, and Q anchors one with S, the story
    // reads P, Q, S, R.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) stack.push_back(*it);
  }
}

WordListStory EnumerateStory(pugi::xml_node root, WordVisitedParagraphs& visited) {
  WordListStory story;
  if (!root) return story;
  for (pugi::xml_node e = WordElementWalk::Next(root, root, true); e;) {
    // Box contents are passed over because the anchoring paragraph's tree has already supplied
    // them; a box with no paragraph above it below the root adds nothing.
    if (ooxml::Is(e, w::txbxContent)) {
      e = WordElementWalk::Next(e, root, false);
      continue;
    }
    if (ooxml::Is(e, w::p)) EnumerateParagraphTree(e, visited, story);
    // The walk goes on into the paragraph just handled, so a w:p nested in it outside a text box
    // is still found.
    e = WordElementWalk::Next(e, root, !WordElementWalk::IsFormattingOrText(e));
  }
  return story;
}

std::vector<WordListStory> EnumerateListStories(WordDocument& document) {
  std::vector<WordListStory> stories;
  WordVisitedParagraphs visited;
  // The body comes first and always has an entry, an empty one when there is no body root. A
  // missing header or footer adds no entry, while one whose paragraphs were all visited earlier
  // adds an empty story, so a position in the result does not identify a section.
  stories.push_back(EnumerateStory(document.TryGetBodyRoot(), visited));
  for (const auto& section : document.Sections()) {
    const WordHeaders& headers = section->Headers();
    const WordFooters& footers = section->Footers();
    for (const WordHeaderFooter* slot : {static_cast<const WordHeaderFooter*>(headers.Default()),
                                         static_cast<const WordHeaderFooter*>(headers.First()),
                                         static_cast<const WordHeaderFooter*>(headers.Even())})
      AppendStoryOf(slot, visited, stories);
    for (const WordHeaderFooter* slot : {static_cast<const WordHeaderFooter*>(footers.Default()),
                                         static_cast<const WordHeaderFooter*>(footers.First()),
                                         static_cast<const WordHeaderFooter*>(footers.Even())})
      AppendStoryOf(slot, visited, stories);
  }
  return stories;
}

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
