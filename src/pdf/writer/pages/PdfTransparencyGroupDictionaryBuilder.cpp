/*
 * Checks the box and the length, then assembles the dictionary text in one fixed order. Nothing is
 * stored here: the text already states /Length, so the stream written behind it must have exactly
 * that many bytes.
 */
#include "pdf/writer/pages/PdfTransparencyGroupDictionaryBuilder.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf::PdfTransparencyGroupDictionaryBuilder {
namespace {

// Has to run before the width and height tests: comparisons with NaN are false, so a NaN bound
// would pass "right <= left" unnoticed.
void RequireFinite(double value, const char* name) {
  if (!std::isfinite(value))
    throw core::ArgumentOutOfRangeError(name, "Transparency-group bounds must be finite.");
}

}  // namespace

std::string BuildStreamDictionary(std::int64_t contentLength,
                                  const PdfPageDictionaryBuilder::PageResources& resources, bool rgbGroup,
                                  double left, double bottom, double right, double top,
                                  std::optional<std::int32_t> structParents) {
  RequireFinite(left, "left");
  RequireFinite(bottom, "bottom");
  RequireFinite(right, "right");
  RequireFinite(top, "top");
  // Equal edges are refused too: left 10 with right 10 is an error, as is a swapped pair.
  if (right <= left)
    throw core::ArgumentOutOfRangeError("right", "Transparency-group bounds must have positive width.");
  if (top <= bottom)
    throw core::ArgumentOutOfRangeError("top", "Transparency-group bounds must have positive height.");
  if (contentLength < 0) {
    throw core::ArgumentOutOfRangeError("contentLength",
                                        "Parameter 'contentLength' must be a finite non-negative number.");
  }
  std::string text = "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [";
  const double bounds[] = {left, bottom, right, top};
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) text.push_back(' ');
    ContentStreamBuilder::AppendF(text, bounds[i]);
  }
  text.append("] /Group << /S /Transparency /I true /K false");
  // Without /CS the group takes its blending space from the group or page it is painted into.
  if (rgbGroup) text.append(" /CS /DeviceRGB");
  text.append(" >> /Resources <<");
  PdfPageDictionaryBuilder::AppendResourcePart(text, "Font", resources.Fonts);
  PdfPageDictionaryBuilder::AppendResourcePart(text, "XObject", resources.XObjects);
  PdfPageDictionaryBuilder::AppendResourcePart(text, "ExtGState", resources.ExtGStates);
  PdfPageDictionaryBuilder::AppendResourcePart(text, "Shading", resources.Shadings);
  text.append(" >>");
  // Tests presence, not value, so a key of 0 is written as well.
  if (structParents) text.append(" /StructParents ").append(std::to_string(*structParents));
  text.append(" /Length ").append(std::to_string(contentLength)).append(" >>");
  return text;
}

}  // namespace marlune::pdf::PdfTransparencyGroupDictionaryBuilder
