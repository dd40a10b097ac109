#pragma once

#include <cstdint>
#include <string>

#include "core/office/OfficeTransform.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/objects/IPdfObjectStore.h"
#include "pdf/writer/pages/PageEffectGroups.h"

namespace marlune::pdf::PdfWriter {

// The form that fills a tiling group's bounds with its pattern, the tile's
// content (with the resources it names) written once as the pattern cell.
// Returns the form's object number.
std::int32_t AddTilingPatternForm(IPdfObjectStore& objects, const PageEffectGroup& group,
                                  const PdfPageDictionaryBuilder::PageResources& resources,
                                  const std::string& content);

// A step so large that only one tile of that size at the origin can fall
// between the two bounds.
double NonRepeatingPatternStep(double tileSize, double origin, double boundMin, double boundMax);

// The six numbers of a matrix, precise and joined by spaces.
std::string FormatPatternMatrix(const core::OfficeTransform& matrix);

}  // namespace marlune::pdf::PdfWriter
