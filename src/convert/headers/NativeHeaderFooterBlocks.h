#pragma once

#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "core/CancellationToken.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
class WordHeaderFooter;
}

namespace marlune::convert {

// One block of a header or footer story: a paragraph (one facade per w:p)
// or a table; block content controls are opened.
struct NativeHeaderFooterBlock {
  std::optional<word::WordParagraph> Paragraph;
  pugi::xml_node Table;
};

// The story's blocks in document order; none for a null story.
std::vector<NativeHeaderFooterBlock> GetNativeHeaderFooterBlocks(const word::WordHeaderFooter* story,
                                                                 const core::CancellationToken& token);

// The cells of each row of a table (those inside row-level content
// controls too), in document order.
std::vector<std::vector<pugi::xml_node>> GetNativeHeaderFooterTableRows(pugi::xml_node table);

// A cell's paragraphs in document order, those of nested tables row by row
// and cell by cell; none for a cell that continues a merge. Tables nested
// 128 deep are an InvalidDataError.
std::vector<pugi::xml_node> GetNativeHeaderFooterCellParagraphs(pugi::xml_node cell);

// The zone of a cell at index of count cells: one cell is the left zone,
// otherwise the first is left, the last right, the others centre (0, 2, 1).
int GetNativeHeaderFooterCellZone(std::size_t index, std::size_t count);

}  // namespace marlune::convert
