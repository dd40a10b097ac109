#pragma once

#include "pdf/model/blocks/IPdfBlock.h"

namespace marlune::pdf {

// Which blocks a sequential column flow accepts.
namespace PdfFlowNestingRules {

// A table of contents by the switch; containers and semantic groups when
// every child is supported; anything else when it is a primitive.
bool IsColumnFlowSupported(const IPdfBlock* block, bool allowTableOfContents);
// Paragraphs, headings, lists, tables, rules, pictures, shapes, drawings,
// form fields, bookmarks and spacers; not canvases, nested columns, rows,
// page groups, continued stories, section markers or breaks.
bool IsColumnFlowPrimitive(const IPdfBlock* block) noexcept;

}  // namespace PdfFlowNestingRules

}  // namespace marlune::pdf
