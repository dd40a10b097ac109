#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/writer/pages/PdfResourceEntry.h"

namespace marlune::pdf::PdfPageDictionaryBuilder {

struct PageResources {
  PdfResourceList Fonts, XObjects, ExtGStates, Shadings;
};

// One page object on one line: parent, media box ("0.###"), resources in
// the order Font, XObject, ExtGState, Shading, contents, annotations and the
// structure keys. Width or height not finite and positive is an
// ArgumentOutOfRangeError "PDF page dimensions must be finite positive
// numbers." ("pageWidth", "pageHeight"); a size that prints as 0 is an
// InvalidOperationError about the MediaBox.
std::string BuildGeneratedPageDictionary(std::int32_t parentObjectNumber, std::int32_t contentsObjectNumber,
                                         double pageWidth, double pageHeight, const PageResources& resources,
                                         const std::vector<std::int32_t>& annotationIds,
                                         std::optional<std::int32_t> structParents = std::nullopt,
                                         bool tabs = false);

// " /Kind << /Name n 0 R ... >>", nothing for an empty list.
void AppendResourcePart(std::string& out, std::string_view resourceKind, const PdfResourceList& resources);

}  // namespace marlune::pdf::PdfPageDictionaryBuilder
