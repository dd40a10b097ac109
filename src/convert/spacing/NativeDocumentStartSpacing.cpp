/*
 * Writes a spacer ahead of a document's opening paragraph and reports whether it did. The range
 * check comes last, so an unusable height is an error only for the paragraph that would use it.
 */
#include "convert/spacing/NativeDocumentStartSpacing.h"

#include <cmath>

#include "convert/document/INativePdfFlow.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

bool RenderNativeDocumentStartSpacing(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                      double points) {
  // NaN fails this comparison and goes on to the range check, while negative infinity ends here.
  if (points <= 0) return false;
  const pugi::xml_node element = paragraph.Paragraph();
  if (!element) return false;
  const pugi::xml_node body = paragraph.Document().TryGetBodyRoot();
  if (!body || ox::FirstDescendant(body, ox::names::w::p) != element) return false;
  if (!std::isfinite(points) || points > 1'000'000) {
    throw core::InvalidDataError("Initial paragraph spacing exceeds the supported PDF layout range.");
  }
  flow.Spacer(points);
  return true;
}

}  // namespace marlune::convert
