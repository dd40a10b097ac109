#pragma once

#include <cstddef>
#include <functional>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Walks over block lists that lay nothing out: the markers that bind to the
// next block, and semantic groups opened in place.

// Bookmarks, section markers and canvases: they bind to the next visual
// block.
bool IsNonVisualFlowMarker(const IPdfBlock& block) noexcept;

// Semantic groups and tables of contents: their blocks flow in the
// enclosing frame, with no frame of their own.
inline bool IsFramelessBlockGroup(const IPdfBlock& block) noexcept {
  return block.Kind() == PdfBlockKind::Semantic || block.Kind() == PdfBlockKind::TableOfContents;
}

// A visitor over blocks; it returns false to stop the walk.
using BlockVisitor = std::function<bool(const IPdfBlock&)>;

// Every block in order, a semantic group replaced by its children.
void VisitTransparentMeasurementBlocks(const PdfBlockList& blocks, const BlockVisitor& visit);

// The blocks after start for keep and look-ahead purposes, semantic groups
// opened; at the end of a semantic group's list the walk goes on after the
// group in the enclosing list.
void VisitFollowingKeepBlocks(const LayoutContext& context, const PdfBlockList& blocks, std::size_t start,
                              const BlockVisitor& visit);

}  // namespace marlune::pdf
