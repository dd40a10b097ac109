/*
 * Adds footnotes and endnotes through one path, with a WordNoteKind supplying the element names,
 * styles and part choice. AddWordNote checks the request, settles the id, writes the citing run
 * and then has GenerateWordNote build the note around the caller's paragraph. The same id goes on
 * the reference and on the note, which is what links them.
 */
#include "word/notes/WordNoteAddition.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr const char* kHeaderFooterMessage = "Footnotes cannot be added to header or footer paragraphs.";
constexpr const char* kMissingMainMessage = "MainDocumentPart is missing.";
constexpr ox::QName kHdr{"w:hdr"};
constexpr ox::QName kFtr{"w:ftr"};

// Only looks the part up and never creates it; a missing main part and a missing notes part both
// give null.
ox::Part* NotesPart(WordDocument& document, const WordNoteKind& kind) {
  ox::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr) return nullptr;
  return main->FirstPartOfType(kind.Endnote ? ox::RelationshipTypes::kEndnotes
                                            : ox::RelationshipTypes::kFootnotes);
}

// A run in the style holding one element; placed by the caller.
pugi::xml_node FillStyledRun(pugi::xml_node run, std::string_view style, ox::QName content) {
  // The run properties are appended before the content, since w:rPr has to come first in a run.
  ox::SetAttribute(ox::AppendElement(ox::AppendElement(run, w::rPr), w::rStyle), w::val, style);
  return ox::AppendElement(run, content);
}

}  // namespace

// The last field picks the notes part and also decides which precondition AddWordNote checks.
const WordNoteKind kWordFootnoteKind{w::footnote,    w::footnoteReference, {"w:footnoteRef"},
                                     "FootnoteText", "FootnoteReference",  false};
const WordNoteKind kWordEndnoteKind{w::endnote,    w::endnoteReference, {"w:endnoteRef"},
                                    "EndnoteText", "EndnoteReference",  true};

std::int64_t GetNextWordNoteId(WordDocument& document, const WordNoteKind& kind) {
  ox::Part* part = NotesPart(document, kind);
  const pugi::xml_node root = part != nullptr ? part->Root() : pugi::xml_node();
  if (!root) return 1;
  bool any = false;
  std::int64_t largest = 0;
  for (pugi::xml_node note : ox::ElementChildren(root, kind.Note)) {
    const std::int64_t id = ox::ReadLenientInteger(note, w::id).value_or(0);
    largest = any ? std::max(largest, id) : id;
    any = true;
  }
  if (!any) return 2;
  // Ids -1, 0, 1 and 2 give 3; ids -1 and 0 give 1, so a new note never gets an id below 1.
  return largest < 1 ? 1 : largest + 1;
}

pugi::xml_node GenerateWordNote(pugi::xml_node notesRoot, WordParagraph& noteParagraph, std::int64_t id,
                                const WordNoteKind& kind) {
  const pugi::xml_node note = ox::AppendElement(notesRoot, kind.Note);
  ox::SetAttribute(note, w::id, std::to_string(id));
  pugi::xml_node source = noteParagraph.Paragraph();
  pugi::xml_node paragraph;
  // pugixml moves nodes only within one document, so equal roots allow a move and different roots
  // need a copy.
  if (source.root() == notesRoot.root()) {
    paragraph = ox::MoveToEnd(note, source);
  } else {
    paragraph = ox::AppendCopy(note, source);
    // The facade must switch to the copy before the source is removed, or it would be left holding
    // a deleted node.
    noteParagraph.RebindToCopy(paragraph);
    ox::RemoveElement(source);
  }
  pugi::xml_node properties = ox::FirstChild(paragraph, w::pPr);
  if (!properties) properties = ox::PrependElement(paragraph, w::pPr);
  // An existing paragraph style is kept. A new one is prepended because w:pStyle must be the first
  // child of w:pPr.
  if (!ox::FirstChild(properties, w::pStyle))
    ox::SetAttribute(ox::PrependElement(properties, w::pStyle), w::val, kind.TextStyle);
  // Placed straight after the properties, so the note's mark comes before the text the paragraph
  // already holds.
  FillStyledRun(ox::InsertElementAfter(properties, w::r), kind.ReferenceStyle, kind.Mark);
  noteParagraph.RefreshParent();
  return note;
}

WordAddedNote AddWordNote(WordDocument& document, const WordParagraph& citing, WordParagraph& noteParagraph,
                          const WordNoteKind& kind) {
  const pugi::xml_node paragraph = citing.Paragraph();
  // Both checks run before the first edit, so a refused call leaves the document unchanged.
  if (!kind.Endnote && (ox::NearestAncestor(paragraph, kHdr) || ox::NearestAncestor(paragraph, kFtr)))
    throw core::InvalidOperationError(kHeaderFooterMessage);
  if (kind.Endnote && document.Package().MainDocumentPart() == nullptr)
    throw core::InvalidOperationError(kMissingMainMessage);
  document.EnsureStyleDefinition(kind.ReferenceStyle, "character");
  // Settled once, ahead of both writes, because asking again after the note is added would give a
  // different number.
  const std::int64_t id = GetNextWordNoteId(document, kind);
  const pugi::xml_node run = ox::AppendElement(paragraph, w::r);
  const pugi::xml_node reference = FillStyledRun(run, kind.ReferenceStyle, kind.Reference);
  ox::SetAttribute(reference, w::id, std::to_string(id));

  const pugi::xml_node root =
      kind.Endnote ? document.GenerateEndNotesPart1Content() : document.GenerateFootNotesPart1Content();
  const pugi::xml_node note = GenerateWordNote(root, noteParagraph, id, kind);
  // Comes last because GenerateWordNote may only now have given the paragraph its text style.
  document.EnsureContentStyleDefinitions(note);
  return {paragraph, run, reference};
}

}  // namespace marlune::word
