#pragma once

#include <optional>

#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The alignment of a paragraph that is one display equation (an
// m:oMathPara with no visible text beside it): its m:jc, left or right,
// else centred. None for other paragraphs.
std::optional<pdf::PdfAlign> ResolveNativeDisplayMathAlign(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
