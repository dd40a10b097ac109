#pragma once

#include <functional>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/notes/PdfFootnote.h"

namespace marlune::pdf {

class PdfParagraph;

// Walks that find the footnote references and the live paragraphs inside
// a block. Both visit depth first with an explicit stack: first the
// block's own runs (paragraph, heading, list items in order, table cells
// row by row and cell by cell with their paragraphs), then its children
// (page, container, column, semantic blocks; row blocks column by column;
// the blocks of table cells). A visitor returns false to stop the walk.
class PdfFootnoteTraversal {
 public:
  using ReferenceVisitor = std::function<bool(const PdfFootnoteDefinitionPtr&)>;
  using ParagraphVisitor = std::function<bool(const std::shared_ptr<PdfParagraph>&)>;

  // Each run's definition in run order, a note cited twice visited twice.
  // Visits nothing while no footnote was ever defined. Returns false when
  // the visitor stopped the walk.
  static bool VisitReferences(const IPdfBlock& block, const ReferenceVisitor& visit);
  static bool HasReferences(const IPdfBlock& block);
  // The paragraphs of paragraph blocks (heading, list and table text is not
  // included, except through the nested blocks of table cells).
  static void VisitLiveParagraphs(const IPdfBlock& block, const ParagraphVisitor& visit);
};

}  // namespace marlune::pdf
