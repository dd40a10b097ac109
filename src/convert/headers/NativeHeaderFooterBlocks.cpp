/*
 * Flattens header and footer content in three steps: a story into paragraph and table blocks, a
 * table into rows of cells, and a cell into its paragraphs. The paragraph walk calls the row
 * function again for each nested table it reaches. The XML nodes handed out are handles into the
 * document tree, so that tree must outlive them.
 */
#include "convert/headers/NativeHeaderFooterBlocks.h"

#include <vector>

#include "convert/document/NativeElementWalk.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordElement.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// The element children of a container, content controls opened, in
// document order; the controls are opened from an explicit stack, as
// outside input may nest them without bound.
void CollectChildren(pugi::xml_node parent, ox::QName name, std::vector<pugi::xml_node>& out) {
  // Each entry is the next sibling to visit at one level, and an empty node ends that level. Only
  // content controls are opened, so a search for rows does not descend into cells and pick up the
  // rows of nested tables.
  std::vector<pugi::xml_node> next{ox::FirstElement(parent)};
  while (!next.empty()) {
    const pugi::xml_node child = next.back();
    if (!child) {
      next.pop_back();
      continue;
    }
    // The entry is advanced before anything is pushed, so that the walk resumes after the control
    // once its content is done.
    next.back() = ox::NextElement(child);
    if (ox::Is(child, name)) {
      out.push_back(child);
    } else if (ox::Is(child, w::sdt)) {
      next.push_back(ox::FirstElement(ox::FirstChild(child, w::sdtContent)));
    }
  }
}

bool ContinuesMerge(pugi::xml_node cell) {
  const pugi::xml_node properties = ox::FirstChild(cell, w::tcPr);
  for (ox::QName merge : {w::vMerge, w::hMerge}) {
    const pugi::xml_node mark = ox::FirstChild(properties, merge);
    // A mark without w:val counts as "continue". Only "restart", which opens a merged area, leaves
    // the cell in use; a cell with neither mark is also kept.
    if (mark && ox::Attribute(mark, w::val).value_or("continue") != "restart") return true;
  }
  return false;
}

void CollectCellParagraphs(pugi::xml_node cell, std::int32_t depth, std::vector<pugi::xml_node>& out) {
  if (ContinuesMerge(cell)) return;
  // Explicit stack of (container, next child) so that deep nesting ends
  // with the nesting error, never on the host's stack.
  struct Frame {
    pugi::xml_node Next;
    std::int32_t Depth;
  };
  std::vector<Frame> stack{{ox::FirstElement(cell), depth}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const pugi::xml_node at = frame.Next;
    if (!at) {
      stack.pop_back();
      continue;
    }
    // Next is advanced and the depth copied before any push_back, since a push can reallocate the
    // stack and leave the frame reference dangling.
    frame.Next = ox::NextElement(at);
    const std::int32_t level = frame.Depth;
    if (ox::Is(at, w::p)) {
      out.push_back(at);
    } else if (ox::Is(at, w::sdt)) {
      // A content control keeps the current level; only a table adds one, so a table directly
      // inside the starting cell is checked at depth 1.
      stack.push_back({ox::FirstElement(ox::FirstChild(at, w::sdtContent)), level});
    } else if (ox::Is(at, w::tbl)) {
      EnsureNativeTableDepth(level + 1);
      // The nested table's cells, row by row, pushed in reverse so that they
      // are taken in order.
      std::vector<pugi::xml_node> cells;
      for (const auto& row : GetNativeHeaderFooterTableRows(at)) {
        for (pugi::xml_node inner : row) {
          // Continued cells are dropped here because the row function returns them, and the test
          // at the top covers only the outermost cell.
          if (!ContinuesMerge(inner)) cells.push_back(inner);
        }
      }
      for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        stack.push_back({ox::FirstElement(*it), level + 1});
      }
    }
  }
}

}  // namespace

std::vector<NativeHeaderFooterBlock> GetNativeHeaderFooterBlocks(const word::WordHeaderFooter* story,
                                                                 const core::CancellationToken& token) {
  std::vector<NativeHeaderFooterBlock> blocks;
  if (story == nullptr) return blocks;
  const NativeElementList elements = EnumerateNativeStructuredContentElements(
      CollapseNativeParagraphElements(story->GetWordElements()), 0, token);
  for (const auto& element : elements) {
    if (!element) continue;
    if (element->Kind() == word::WordElementKind::Paragraph) {
      // The kind test is what makes the cast valid. The paragraph is copied into the block, which
      // can thus outlive the element list. Each block has either a paragraph or a table node, and
      // elements of other kinds are left out.
      blocks.push_back({static_cast<const word::WordParagraph&>(*element), {}});
    } else if (element->Kind() == word::WordElementKind::Table) {
      blocks.push_back({std::nullopt, static_cast<const word::WordTable&>(*element).Element()});
    }
  }
  return blocks;
}

std::vector<std::vector<pugi::xml_node>> GetNativeHeaderFooterTableRows(pugi::xml_node table) {
  std::vector<pugi::xml_node> rows;
  CollectChildren(table, w::tr, rows);
  std::vector<std::vector<pugi::xml_node>> result;
  result.reserve(rows.size());
  for (pugi::xml_node row : rows) {
    std::vector<pugi::xml_node> cells;
    CollectChildren(row, w::tc, cells);
    // A row without cells still adds an empty vector, so positions in the result match the rows.
    // Cells that continue a merge are included, and callers must filter them if needed.
    result.push_back(std::move(cells));
  }
  return result;
}

std::vector<pugi::xml_node> GetNativeHeaderFooterCellParagraphs(pugi::xml_node cell) {
  std::vector<pugi::xml_node> paragraphs;
  CollectCellParagraphs(cell, 0, paragraphs);
  return paragraphs;
}

int GetNativeHeaderFooterCellZone(std::size_t index, std::size_t count) {
  // Two cells give zones 0 and 2, with no centre; four give 0, 1, 1, 2. A count of zero falls to
  // the left zone as well.
  if (count <= 1 || index == 0) return 0;
  return index + 1 == count ? 2 : 1;
}

}  // namespace marlune::convert
