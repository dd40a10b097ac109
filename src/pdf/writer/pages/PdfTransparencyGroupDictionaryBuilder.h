#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/writer/document/PdfPageDictionaryBuilder.h"

namespace marlune::pdf::PdfTransparencyGroupDictionaryBuilder {

// The dictionary of a form that composites its content as an isolated,
// non-knockout transparency group over the box (left, bottom, right, top in
// "0.###"), blending in RGB when `rgbGroup` is set; the resources in the
// order Font, XObject, ExtGState, Shading; the form's structure-parents key
// when one is given (tagged output). A bound that is not finite, a box
// without width or height, or a negative length is an
// ArgumentOutOfRangeError.
std::string BuildStreamDictionary(std::int64_t contentLength,
                                  const PdfPageDictionaryBuilder::PageResources& resources, bool rgbGroup,
                                  double left, double bottom, double right, double top,
                                  std::optional<std::int32_t> structParents = std::nullopt);

}  // namespace marlune::pdf::PdfTransparencyGroupDictionaryBuilder
