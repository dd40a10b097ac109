/*
 * Binds a header or footer to the XML root of its part and presents that root's direct children as
 * model elements, paragraphs or watermarks. The root is settled at construction, either by
 * following a relationship or by taking a node from the caller. Readers walk the live XML on each
 * call and cache nothing, so additions show up the next time they are called.
 */
#include "word/sections/WordHeaderFooter.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Resolves the reference through the main part's relationships. The id is kept even when no part
// is found, so a relationship id alone does not prove that there is a root.
WordHeaderFooter::WordHeaderFooter(WordDocument& document, WordSection& section, pugi::xml_node reference,
                                   bool isHeader)
    : document_(&document), isHeader_(isHeader), section_(&section) {
  if (const auto id = ooxml::Attribute(reference, ooxml::names::r::id)) relationshipId_ = std::string(*id);
  type_ = WordSection::GetType(ooxml::Attribute(reference, w::type));
  if (relationshipId_) {
    ooxml::Part& main = document.MainDocumentPartRoot();
    const std::string_view kind =
        isHeader ? ooxml::RelationshipTypes::kHeader : ooxml::RelationshipTypes::kFooter;
    for (const ooxml::Relationship& relationship : main.Relationships()) {
      // Kind and id must both match: a header reference whose id belongs to a footer relationship
      // finds nothing and leaves the root null.
      if (relationship.type != kind || relationship.id != *relationshipId_) continue;
      // A matching relationship without a target part does not end the search.
      if (ooxml::Part* part = main.TargetPart(relationship)) {
        part_ = part;
        root_ = part->EnsureRoot(isHeader ? w::hdr : w::ftr);
        break;
      }
    }
  }
}

WordHeaderFooter::WordHeaderFooter(WordDocument& document, pugi::xml_node root, std::string type,
                                   WordSection& section, bool isHeader)
    : document_(&document), isHeader_(isHeader), type_(std::move(type)), root_(root), section_(&section) {}

std::optional<std::vector<pugi::xml_node>> WordHeaderFooter::ChildElements() const {
  // Absent means no root; an empty list means a root without children.
  if (!root_) return std::nullopt;
  return ooxml::ChildElementList(root_);
}

std::vector<pugi::xml_node> WordHeaderFooter::ParagraphElements() const {
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node p : ooxml::ElementChildren(root_, w::p)) paragraphs.push_back(p);
  return paragraphs;
}

std::vector<std::unique_ptr<WordElement>> WordHeaderFooter::GetWordElements() const {
  std::vector<std::unique_ptr<WordElement>> elements;
  // A null root has no children, so the loop is skipped and the list stays empty.
  for (pugi::xml_node child : ooxml::ElementChildren(root_)) {
    if (ooxml::Is(child, w::p)) {
      std::vector<WordParagraph> paragraphs;
      WordSection::AppendParagraphToWordParagraphs(*document_, child, paragraphs);
      // A single w:p may expand to several facades, which are copied to the heap one by one to
      // share a list with the other element types.
      for (WordParagraph& paragraph : paragraphs)
        elements.push_back(std::make_unique<WordParagraph>(paragraph));
    } else if (ooxml::Is(child, w::altChunk)) {
      elements.push_back(std::make_unique<WordEmbeddedDocument>(document_, child));
    } else if (ooxml::Is(child, w::sdt)) {
      elements.push_back(WordSection::ConvertStdBlockToWordElements(*document_, child, false));
    } else if (ooxml::Is(child, w::tbl)) {
      elements.push_back(std::make_unique<WordTable>(*document_, child, false, true));
    }
  }
  return elements;
}

std::vector<WordParagraph> WordHeaderFooter::Paragraphs() const {
  return WordSection::ConvertParagraphsToWordParagraphs(*document_, ParagraphElements());
}

WordParagraph WordHeaderFooter::AddParagraph(bool withRun) {
  const pugi::xml_node paragraph =
      root_ ? ooxml::AppendElement(root_, w::p) : ooxml::AppendElement(document_->Scratch(), w::p);
  // w:pPr has to be the first child of w:p, so it is appended before the run.
  ooxml::AppendElement(paragraph, w::pPr);
  if (!withRun) return WordParagraph(*document_, paragraph);
  return WordParagraph::ForRun(*document_, paragraph, ooxml::AppendElement(paragraph, w::r));
}

std::unique_ptr<WordTable> WordHeaderFooter::AddTable(std::int32_t rows, std::int32_t columns,
                                                      WordTableStyle style) {
  // Checked before anything is created, so a failed call leaves the document unchanged.
  if (!root_) throw core::InvalidOperationError("No footer or header defined. That is weird.");
  return WordTable::Create(*document_, rows, columns, style, root_,
                           WordTable::GetSectionTextWidthTwips(*document_));
}

std::vector<WordWatermark> WordHeaderFooter::Watermarks() const {
  std::vector<pugi::xml_node> blocks;
  // Controls nested in paragraphs or tables are not direct children and are not gathered.
  for (pugi::xml_node sdt : ooxml::ElementChildren(root_, w::sdt)) blocks.push_back(sdt);
  return WordSection::ConvertStdBlockToWatermark(*document_, blocks);
}

}  // namespace marlune::word
