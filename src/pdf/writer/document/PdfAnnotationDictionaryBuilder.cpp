/*
 * Writes link annotation dictionaries as PDF text, either with a URI action or with a jump to a
 * named destination. Both builders check the rectangle and the target first, let Start write the
 * shared opening up to /Rect, then add the action, the optional /StructParent entry and the
 * closing brackets. Optional entries bring their own leading space, so leaving one out needs no
 * other change.
 */
#include "pdf/writer/document/PdfAnnotationDictionaryBuilder.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfAnnotationDictionaryBuilder {
namespace {

void ValidateFinite(const char* parameter, double value) {
  if (!std::isfinite(value)) {
    throw core::ArgumentOutOfRangeError(parameter, "PDF annotation coordinates must be finite numbers.");
  }
}

// Leaves the dictionary open, so the caller has to append the closing ">>". The zero border width
// keeps viewers from drawing a frame around the link.
std::string Start(const std::optional<std::u16string>& contents, double x1, double y1, double x2, double y2) {
  std::string text = "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0]";
  AppendContentsEntry(text, contents);
  text.append(" /Rect [");
  AppendRectangleNumbers(text, x1, y1, x2, y2);
  text.push_back(']');
  return text;
}

}  // namespace

void AppendContentsEntry(std::string& text, const std::optional<std::u16string>& contents) {
  // Absent and blank contents both leave the entry out instead of writing an empty string.
  if (contents && !core::text::IsBlank(*contents)) {
    text.append(" /Contents ").append(PdfSyntaxEscaper::LiteralTextString(*contents));
  }
}

void AppendRectangleNumbers(std::string& text, double x1, double y1, double x2, double y2) {
  const double values[] = {x1, y1, x2, y2};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text.push_back(' ');
    // At most three decimals, without trailing zeros: 72.12345 is written as "72.123" and 100.50
    // as "100.5".
    PdfNumberFormatter::AppendFixedDecimals(text, 3, values[i]);
  }
}

// No index gives an empty string that can be appended as it is. Zero is a valid index and is
// written; 7 gives " /StructParent 7".
std::string BuildStructParentEntry(std::optional<std::int32_t> index) {
  if (!index) return {};
  if (*index < 0) {
    throw core::ArgumentOutOfRangeError("structParentIndex",
                                        "PDF annotation StructParent index must be non-negative.");
  }
  std::string entry = " /StructParent ";
  AppendInteger(entry, *index);
  return entry;
}

void ValidateRectangle(double x1, double y1, double x2, double y2) {
  // The finite checks must come before the comparisons: comparing with NaN is false, so a NaN
  // corner would pass both size tests.
  ValidateFinite("x1", x1);
  ValidateFinite("y1", y1);
  ValidateFinite("x2", x2);
  ValidateFinite("y2", y2);
  // Corners are not swapped into order. Equal or reversed ones are refused, so x1, y1 must be the
  // lower left corner.
  if (x2 <= x1)
    throw core::ArgumentOutOfRangeError("x2", "PDF link annotation rectangle must have positive width.");
  if (y2 <= y1)
    throw core::ArgumentOutOfRangeError("y2", "PDF link annotation rectangle must have positive height.");
}

std::string BuildUriLinkAnnotation(std::u16string_view uri, const std::optional<std::u16string>& contents,
                                   std::optional<std::int32_t> structParentIndex, double x1, double y1,
                                   double x2, double y2) {
  ValidateRectangle(x1, y1, x2, y2);
  // Tested here, although UriString refuses blank text too, so that the message names this
  // function's parameter.
  if (core::text::IsBlank(uri))
    throw core::ArgumentError("Parameter 'uri' cannot be empty or whitespace.", "uri");
  std::string uriText;
  try {
    uriText = PdfSyntaxEscaper::UriString(uri);
  } catch (const core::ArgumentError&) {
    // UriString reports its argument as "value"; the error is raised again under the name the
    // caller knows.
    throw core::ArgumentError("Parameter 'uri' must be an absolute URI or a relative URI action target.",
                              "uri");
  }
  std::string text = Start(contents, x1, y1, x2, y2);
  // uriText already has its parentheses. The ">>" here closes only the action; the annotation is
  // closed after the /StructParent entry.
  text.append(" /A << /S /URI /URI ").append(uriText).append(" >>");
  text.append(BuildStructParentEntry(structParentIndex));
  text.append(" >>\n");
  return text;
}

std::string BuildGoToNamedDestinationLinkAnnotation(std::u16string_view destinationName,
                                                    const std::optional<std::u16string>& contents,
                                                    std::optional<std::int32_t> structureDestination,
                                                    std::optional<std::int32_t> structParentIndex, double x1,
                                                    double y1, double x2, double y2) {
  ValidateRectangle(x1, y1, x2, y2);
  if (core::text::IsBlank(destinationName)) {
    throw core::ArgumentError("Parameter 'destinationName' cannot be empty or whitespace.",
                              "destinationName");
  }
  std::string text = Start(contents, x1, y1, x2, y2);
  // Printable ASCII gives "(Intro)", other names the hexadecimal UTF-16 form. Readers match
  // destination names by their bytes, so the place that defines the name must encode it the same
  // way.
  text.append(" /A << /S /GoTo /D ").append(PdfSyntaxEscaper::LiteralTextString(destinationName));
  if (structureDestination) {
    text.append(" /SD [");
    // The value is an object number, and the generation defaults to 0: 12 gives " /SD [12 0 R
    // /Fit]". Zero or a negative number throws.
    PdfSyntaxEscaper::AppendIndirectReference(text, *structureDestination);
    text.append(" /Fit]");
  }
  text.append(" >>");
  text.append(BuildStructParentEntry(structParentIndex));
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfAnnotationDictionaryBuilder
