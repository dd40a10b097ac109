#pragma once

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::convert {

// The defaults a cell's paragraphs resolve against: the document defaults
// with the cell's table style layer over them (line and paragraph spacing,
// the line height and the style's run formatting), so that direct
// formatting and the paragraph's styles still win. The result points at
// cellStyle and its run style: cellStyle must outlive it.
NativeDocumentDefaults CreateNativeCellDocumentDefaults(const NativeDocumentDefaults& defaults,
                                                        const NativeTableStyleDefaults& cellStyle);

}  // namespace marlune::convert
