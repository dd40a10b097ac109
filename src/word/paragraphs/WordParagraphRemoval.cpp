// Removing a paragraph facade's content, its hyperlink, or the paragraph.
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "word/BlockContentControls.h"
#include "word/drawings/WordImage.h"
#include "word/package/WordOwnedParts.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordBookmark.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Whether node is ancestor or lies below it (a removed ancestor frees it).
bool Within(pugi::xml_node node, pugi::xml_node ancestor) {
  if (!node || !ancestor) return false;
  for (pugi::xml_node at = node; at; at = at.parent()) {
    if (at == ancestor) return true;
  }
  return false;
}

int CountChildRuns(pugi::xml_node paragraph) {
  int count = 0;
  for (const pugi::xml_node run : ox::ElementChildren(paragraph, w::r)) {
    (void)run;
    ++count;
  }
  return count;
}

}  // namespace

void WordParagraph::Remove() {
  if (!paragraph_)
    throw core::InvalidOperationError(
        "Cannot remove paragraph because it is not initialized in the document. Paragraph text: '" +
        core::text::Utf16ToUtf8(Text()) + "'.");
  // A paragraph made in the scratch tree stands in no story yet.
  if (!ox::ParentElement(paragraph_))
    throw core::InvalidOperationError(
        "Cannot remove paragraph because it no longer has a parent. Paragraph text: '" +
        core::text::Utf16ToUtf8(Text()) + "'.");
  // The removals below free what they take out: every handle into it is
  // dropped before the next step reads it.
  if (IsBookmark()) {
    Bookmark()->Remove();
    bookmarkStart_ = pugi::xml_node();
  }
  if (std::optional<WordBreak> found = Break()) {
    // The break's own removal takes the run when the break is all it holds,
    // and then the paragraph when nothing else is left of it.
    const bool runGoes = ox::ElementChildCount(run_) == 1;
    const bool paragraphGoes = runGoes && CountChildRuns(paragraph_) == 1 &&
                               !ox::FirstChild(paragraph_, w::hyperlink) &&
                               ox::ElementChildCount(paragraph_) <= 2 &&
                               (ox::ElementChildCount(paragraph_) == 1 || ox::FirstChild(paragraph_, w::pPr));
    found->Remove(false);
    if (paragraphGoes) {
      paragraph_ = run_ = pugi::xml_node();
      return;
    }
    if (runGoes) run_ = pugi::xml_node();
  }
  for (pugi::xml_node* math : {&math_, &mathParagraph_}) {
    if (!*math) continue;
    if (Within(run_, *math)) run_ = pugi::xml_node();
    WordOwnedParts::RemoveWithOwnedParts(*document_, *math);
    *math = pugi::xml_node();
  }
  if (hyperlink_) {
    if (Within(run_, hyperlink_)) run_ = pugi::xml_node();
    RemoveHyperLink(false);
  }
  if (run_) {
    std::vector<WordImage> images = EnumerateImages();
    if (!images.empty()) images.front().Remove();
  }
  if (inlineControl_) {
    if (Within(run_, inlineControl_)) run_ = pugi::xml_node();
    StructuredDocumentTag()->Remove();
    inlineControl_ = pugi::xml_node();
  }
  if (simpleField_) {
    if (Within(run_, simpleField_)) run_ = pugi::xml_node();
    WordOwnedParts::RemoveWithOwnedParts(*document_, simpleField_);
    simpleField_ = pugi::xml_node();
  } else if (fieldRuns_) {
    for (const pugi::xml_node run : *fieldRuns_) {
      if (run == run_) run_ = pugi::xml_node();
      WordOwnedParts::RemoveWithOwnedParts(*document_, run);
    }
    fieldRuns_.reset();
  }
  if (CountChildRuns(paragraph_) <= 1) {
    WordOwnedParts::RemoveWithOwnedParts(*document_, paragraph_);
    paragraph_ = run_ = pugi::xml_node();
    return;
  }
  if (run_) {
    WordOwnedParts::RemoveWithOwnedParts(*document_, run_);
    run_ = pugi::xml_node();
  }
  contentViewRun_ = pugi::xml_node();
  contentViewChildren_.reset();
}

void WordParagraph::RemoveHyperLink(bool removeParagraphWhenEmpty) {
  if (!hyperlink_) return;
  const std::string id(ox::Attribute(hyperlink_, ox::names::r::id).value_or(""));
  // Header and footer links name relationships of their own part.
  core::ooxml::Part* owner =
      id.empty() ? nullptr : WordHyperLink::ResolveRelationshipPart(*document_, hyperlink_);
  if (Within(run_, hyperlink_)) run_ = pugi::xml_node();
  ox::RemoveElement(hyperlink_);
  hyperlink_ = pugi::xml_node();
  // A copied paragraph (a repeated row, say) shares the relationship: it
  // goes only with the last link naming it.
  if (owner != nullptr && WordHyperLink::FindHyperlinkRelationship(owner, id) != nullptr &&
      !WordOwnedParts::IsRelationshipReferenced(owner->Root(), id))
    owner->DeleteRelationship(id);
  if (!removeParagraphWhenEmpty) return;
  const int children = ox::ElementChildCount(paragraph_);
  if (children == 0 || (children == 1 && ox::FirstChild(paragraph_, w::pPr))) {
    ox::RemoveElement(paragraph_);
    paragraph_ = run_ = pugi::xml_node();
  }
}

}  // namespace marlune::word
