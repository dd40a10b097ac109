#include "convert/notes/NativeNoteCollection.h"

#include <unordered_set>

#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/BlockContentControls.h"
#include "word/notes/WordNoteIndex.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

pugi::xml_node ElementNode(const word::WordElement& element) {
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph:
      return static_cast<const word::WordParagraph&>(element).Paragraph();
    case word::WordElementKind::Table:
      return static_cast<const word::WordTable&>(element).Element();
    case word::WordElementKind::StructuredDocumentTag:
    case word::WordElementKind::CoverPage:
      return static_cast<const word::WordBlockControl&>(element).Element();
    default:
      return {};
  }
}

bool IsVisible(word::WordDocument& document, pugi::xml_node reference, pugi::xml_node paragraph) {
  const pugi::xml_node run = ox::ParentElement(reference);
  if (!ox::Is(run, w::r) || !paragraph) return true;
  const word::WordParagraph whole(document, paragraph);
  return !IsNativeHiddenTextRun(word::WordParagraph::ForRun(document, paragraph, run), &whole);
}

}  // namespace

NativeSectionNotes CollectNativeSectionNotes(const word::WordSection& section,
                                             const NativeElementList& elements,
                                             NativeNoteNumbering& numbering,
                                             std::vector<NativeCollectedNote>& documentEndnotes) {
  word::WordDocument& document = section.Document();
  word::WordNoteIndex index(document.Package().MainDocumentPart());
  numbering.BeginSection(section);
  NativeSectionNotes notes;
  std::unordered_set<NativeNoteKey, NativeNoteKeyHash> missing;
  const auto collect = [&](pugi::xml_node reference) {
    const bool footnote = ox::Is(reference, w::footnoteReference);
    const pugi::xml_node paragraph = ox::NearestAncestor(reference, w::p);
    if (!IsVisible(document, reference, paragraph)) return;
    if (footnote) notes.FootnoteReferences.push_back({reference, paragraph});
    const std::optional<std::int64_t> id = ox::ReadLenientInteger(reference, w::id);
    if (!id) return;
    const NativeNoteKey key{footnote ? NativeNoteKind::Footnote : NativeNoteKind::Endnote, *id};
    if (numbering.Ordinal(key)) return;
    const pugi::xml_node note = footnote ? index.FindFootnote(id) : index.FindEndnote(id);
    if (!note) {
      if (missing.insert(key).second) notes.Missing.push_back(key);
      return;
    }
    NativeCollectedNote collected{key, numbering.Add(key.Kind, key), note};
    if (footnote)
      notes.Footnotes.push_back(std::move(collected));
    else if (numbering.EndnotesAtDocumentEnd())
      documentEndnotes.push_back(std::move(collected));
    else
      notes.Endnotes.push_back(std::move(collected));
  };
  for (const auto& element : elements) {
    const pugi::xml_node node = element ? ElementNode(*element) : pugi::xml_node();
    if (!node) continue;
    ox::WalkDescendants(node, [&](pugi::xml_node child) {
      if (ox::Is(child, w::footnoteReference) || ox::Is(child, w::endnoteReference)) collect(child);
      return true;
    });
  }
  return notes;
}

std::vector<NativeCollectedNote> CollectNativeRunningFootnotes(const word::WordSection& section,
                                                               NativeNoteNumbering& numbering) {
  word::WordDocument& document = section.Document();
  word::WordNoteIndex index(document.Package().MainDocumentPart());
  std::vector<NativeCollectedNote> notes;
  for (const bool footer : {false, true}) {
    for (const word::WordHeaderFooter* story : GetNativeSectionStories(section, footer).All()) {
      if (story == nullptr) continue;
      ox::WalkDescendants(story->Root(), [&](pugi::xml_node reference) {
        if (!ox::Is(reference, w::footnoteReference)) return true;
        const std::optional<std::int64_t> id = ox::ReadLenientInteger(reference, w::id);
        const NativeNoteKey key{NativeNoteKind::Footnote, id.value_or(0)};
        if (!id || numbering.Ordinal(key) ||
            !IsVisible(document, reference, ox::NearestAncestor(reference, w::p)))
          return true;
        if (const pugi::xml_node note = index.FindFootnote(id))
          notes.push_back({key, numbering.Add(key.Kind, key), note});
        return true;
      });
    }
  }
  return notes;
}

bool HasNativeRunningFootnoteReference(const word::WordHeaderFooter& story) {
  word::WordDocument& document = story.Document();
  return !ox::WalkDescendantsUntil(story.Root(), [&](pugi::xml_node node) {
    const bool shown =
        ox::Is(node, w::footnoteReference) && IsVisible(document, node, ox::NearestAncestor(node, w::p));
    return shown ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

}  // namespace marlune::convert
