#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The block's style, else the options' default table style, else the
// built-in light style.
PdfTableStyleView ResolveEffectiveTableStyle(const LayoutContext& context, const TableBlock& table);

// The tables the page flow cannot lay out (yet): tables whose cells hold
// blocks where their flow cannot stand, a NotSupportedError. Measurement
// refuses them alike.
void RefuseTableOutsidePageFlow(const LayoutContext& context, const TableBlock& table,
                                const PdfTableStyle& style);

}  // namespace marlune::pdf
