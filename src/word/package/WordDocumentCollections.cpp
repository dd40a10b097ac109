// The document-wide collections of the body.
#include <optional>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/toc/WordTableOfContentImport.h"

namespace marlune::word {

namespace ox = core::ooxml;

// Each section lists its own tables and the lists are joined in section order. The facades are
// held by unique_ptr, so they are moved across and the caller ends up as their sole owner.
std::vector<std::unique_ptr<WordTable>> WordDocument::TablesIncludingNestedTables() {
  BodySectionSnapshotScope snapshot = OpenBodySectionSnapshot();
  std::vector<std::unique_ptr<WordTable>> tables;
  for (const std::unique_ptr<WordSection>& section : sections_) {
    std::vector<std::unique_ptr<WordTable>> own = section->TablesIncludingNestedTables();
    for (std::unique_ptr<WordTable>& table : own) tables.push_back(std::move(table));
  }
  return tables;
}

std::vector<WordSmartArt> WordDocument::SmartArts() {
  // Held until return, so that GetBodySectionSnapshot has a split of the body to give while the
  // sections are being asked.
  BodySectionSnapshotScope snapshot = OpenBodySectionSnapshot();
  std::vector<WordSmartArt> diagrams;
  for (const std::unique_ptr<WordSection>& section : sections_) {
    std::vector<WordSmartArt> own = section->SmartArts();
    for (WordSmartArt& diagram : own) diagrams.push_back(std::move(diagram));
  }
  return diagrams;
}

// Table paragraphs come after those of all sections, so a paragraph's index does not give its
// place in the body: A, table T, B yields A, B, then T's paragraphs. TablesIncludingNestedTables
// opens a second snapshot scope inside this one.
std::vector<WordParagraph> WordDocument::EnumerateBodyParagraphs() {
  BodySectionSnapshotScope snapshot = OpenBodySectionSnapshot();
  std::vector<WordParagraph> paragraphs = WordSection::GetParagraphsOfAllSections(*this);
  for (const std::unique_ptr<WordTable>& table : TablesIncludingNestedTables()) {
    std::vector<WordParagraph> own = table->Paragraphs();
    paragraphs.insert(paragraphs.end(), own.begin(), own.end());
  }
  return paragraphs;
}

std::vector<WordParagraph> WordDocument::ParagraphsCharts() {
  std::vector<WordParagraph> paragraphs = EnumerateBodyParagraphs();
  // Filters in place, so the remaining paragraphs keep the order of the enumeration.
  std::erase_if(paragraphs, [](const WordParagraph& paragraph) { return !paragraph.Chart(); });
  return paragraphs;
}

// Uses the same enumeration and the same test as ParagraphsCharts, so on an unchanged document the
// chart at index i belongs to the paragraph at index i there.
std::vector<WordChart> WordDocument::Charts() {
  std::vector<WordChart> charts;
  for (const WordParagraph& paragraph : EnumerateBodyParagraphs()) {
    if (std::optional<WordChart> chart = paragraph.Chart()) charts.push_back(std::move(*chart));
  }
  return charts;
}

std::optional<WordTableOfContent> WordDocument::TableOfContent() {
  std::vector<pugi::xml_node> blocks;
  if (const pugi::xml_node body = TryGetBodyRoot()) {
    // Only direct children of the body are gathered; a block control inside a table cell or
    // another control is not. Without a body the list stays empty and the import is still called.
    for (pugi::xml_node sdt : ox::ElementChildren(body, ox::names::w::sdt)) blocks.push_back(sdt);
  }
  return WordTableOfContentImport::ConvertStdBlockToTableOfContent(*this, blocks);
}

}  // namespace marlune::word
