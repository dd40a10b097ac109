#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::pdf::PdfAnnotationDictionaryBuilder {

// Coordinates must be finite ("PDF annotation coordinates must be finite
// numbers.", for "x1" ... "y2"), then x2 > x1 ("... must have positive
// width.") and y2 > y1 ("... must have positive height.").
void ValidateRectangle(double x1, double y1, double x2, double y2);

// Entries every annotation builder shares: " /Contents " and a literal text
// string for non-blank contents; the four rectangle numbers ("0.###"); and
// " /StructParent " with a non-negative index ("PDF annotation StructParent
// index must be non-negative."), empty without an index.
void AppendContentsEntry(std::string& text, const std::optional<std::u16string>& contents);
void AppendRectangleNumbers(std::string& text, double x1, double y1, double x2, double y2);
std::string BuildStructParentEntry(std::optional<std::int32_t> index);

// An invisible printed link that opens a URI.
std::string BuildUriLinkAnnotation(std::u16string_view uri, const std::optional<std::u16string>& contents,
                                   std::optional<std::int32_t> structParentIndex, double x1, double y1,
                                   double x2, double y2);
// An invisible printed link that jumps to a named destination.
std::string BuildGoToNamedDestinationLinkAnnotation(std::u16string_view destinationName,
                                                    const std::optional<std::u16string>& contents,
                                                    std::optional<std::int32_t> structureDestination,
                                                    std::optional<std::int32_t> structParentIndex, double x1,
                                                    double y1, double x2, double y2);

}  // namespace marlune::pdf::PdfAnnotationDictionaryBuilder
