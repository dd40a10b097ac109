#pragma once

#include <cstdint>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {

// The structure type of a semantic role: 0 "Part", 1 "Art", 2 "Sect",
// 3 "Div", 4 "BlockQuote", 5 "Caption", 6 "Figure", 7 "Form";
// ArgumentOutOfRangeError for "role" otherwise.
std::u16string MapSemanticStructureType(std::int32_t role);

// Lays out the group's blocks inside its semantic scope: its own structure
// type, else the type of its scope kind. The scope is left again also when
// an error passes. On tagged pages the scope's container holds what flows
// in it (see ResolveFlowSemanticParent).
void RenderSemanticBlock(LayoutContext& context, const SemanticBlock& block);

}  // namespace marlune::pdf
