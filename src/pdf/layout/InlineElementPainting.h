#pragma once

#include <string>

#include "pdf/model/PdfInlineElement.h"

namespace marlune::pdf {

// Paints an inline box with its left edge at x and its baseline at y,
// outside any text object: a box made from a rule paints the rule's bands
// across its width, any other box its fill, then its border. A box with
// alternative text stands in a /Figure span unless a marked-content
// sequence is already open. Elements that are not boxes are an
// InvalidCastError.
void AppendInlineElement(std::string& content, const PdfInlineElement& element, double x, double baselineY,
                         bool insideMarkedContent);

}  // namespace marlune::pdf
