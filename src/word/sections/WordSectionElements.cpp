// The model elements of a section's body slice.
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/package/WordDocument.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Walks the slice once and keeps document order, but gives no one-to-one match with the XML
// children: one w:p can yield several WordParagraph elements, and a child of a name not tested
// below yields nothing.
std::vector<std::unique_ptr<WordElement>> WordSection::GetWordElements() const {
  std::vector<std::unique_ptr<WordElement>> elements;
  for (pugi::xml_node child : Slice()) {
    if (ox::Is(child, names::w::p)) {
      if (IsPureSectionBreakParagraph(child)) continue;
      std::vector<WordParagraph> paragraphs;
      AppendParagraphToWordParagraphs(*document_, child, paragraphs);
      for (WordParagraph& paragraph : paragraphs)
        elements.push_back(std::make_unique<WordParagraph>(paragraph));
    } else if (ox::Is(child, names::w::altChunk)) {
      elements.push_back(std::make_unique<WordEmbeddedDocument>(document_, child));
    } else if (ox::Is(child, names::w::sdt)) {
      // The false is the read-only flag, the argument for which WordTableCell passes its table's
      // IsReadOnly(). Content reached through a section is editable.
      elements.push_back(ConvertStdBlockToWordElements(*document_, child, false));
    } else if (ox::Is(child, names::w::tbl)) {
      // Not read-only and eager, so even this const read marks the document for table
      // normalisation and builds a facade for each row at once.
      elements.push_back(std::make_unique<WordTable>(*document_, child, false, true));
    }
  }
  return elements;
}

std::vector<WordParagraph> WordSection::Paragraphs() const {
  return ConvertParagraphsToWordParagraphs(*document_, ParagraphElements());
}

std::vector<std::unique_ptr<WordTable>> WordSection::GetTablesList() const {
  std::vector<std::unique_ptr<WordTable>> tables;
  // These are new facades on each call, owned by the caller. Two calls give different objects over
  // the same w:tbl nodes.
  for (pugi::xml_node table : TableElements())
    tables.push_back(std::make_unique<WordTable>(*document_, table, false, true));
  return tables;
}

std::vector<std::unique_ptr<WordTable>> WordSection::TablesIncludingNestedTables() const {
  std::vector<std::unique_ptr<WordTable>> tables;
  for (std::unique_ptr<WordTable>& table : GetTablesList()) {
    // The nested tables are collected before the move, because table is null afterwards. No
    // recursion is needed, since NestedTables already reaches every depth: with B in a cell of A
    // and C in a cell of B, the result is A, B, C.
    std::vector<std::unique_ptr<WordTable>> nested = table->NestedTables();
    tables.push_back(std::move(table));
    for (std::unique_ptr<WordTable>& inner : nested) tables.push_back(std::move(inner));
  }
  return tables;
}

std::vector<WordParagraph> WordSection::GetParagraphsOfAllSections(WordDocument& document) {
  std::vector<WordParagraph> paragraphs;
  for (const std::unique_ptr<WordSection>& section : document.Sections()) {
    for (pugi::xml_node paragraph : section->ParagraphElements()) {
      // Appending straight to the shared list keeps the paragraphs in section order, then in
      // document order within a section.
      AppendParagraphToWordParagraphs(document, paragraph, paragraphs);
    }
  }
  return paragraphs;
}

std::vector<WordWatermark> WordSection::Watermarks() const {
  std::vector<WordWatermark> watermarks = ConvertStdBlockToWatermark(*document_, GetSdtBlockList());
  // Watermarks in body blocks come first, then those of the default, even and first-page headers.
  // A header the section lacks is a null pointer and is skipped.
  for (const WordHeader* header : {headers_->Default(), headers_->Even(), headers_->First()}) {
    if (header == nullptr) continue;
    std::vector<WordWatermark> own = header->Watermarks();
    watermarks.insert(watermarks.end(), own.begin(), own.end());
  }
  return watermarks;
}

std::vector<WordParagraph> WordSection::ParagraphsSmartArts() const {
  std::vector<WordParagraph> paragraphs = Paragraphs();
  // Filters the list made by this call, so the document is untouched and the remaining paragraphs
  // keep their order.
  std::erase_if(paragraphs, [](const WordParagraph& paragraph) { return !paragraph.SmartArt(); });
  return paragraphs;
}

std::vector<WordSmartArt> WordSection::SmartArts() const {
  std::vector<WordSmartArt> diagrams;
  for (const WordParagraph& paragraph : Paragraphs()) {
    if (std::optional<WordSmartArt> diagram = paragraph.SmartArt()) diagrams.push_back(std::move(*diagram));
  }
  return diagrams;
}

std::vector<WordWatermark> WordSection::ConvertStdBlockToWatermark(
    WordDocument& document, const std::vector<pugi::xml_node>& blocks) {
  std::vector<WordWatermark> watermarks;
  for (pugi::xml_node sdt : blocks) {
    if (IsWatermarkBlock(sdt)) watermarks.emplace_back(document, sdt);
  }
  return watermarks;
}

}  // namespace marlune::word
