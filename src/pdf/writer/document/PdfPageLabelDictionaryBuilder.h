#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/running/PdfPageLabelRange.h"
#include "pdf/model/running/PdfPageNumberStyle.h"

namespace marlune::pdf::PdfPageLabelDictionaryBuilder {

// "D", "r", "R", "a", "A"; another value is an ArgumentError "PDF page
// number style must be Arabic, LowerRoman, UpperRoman, LowerLetter, or
// UpperLetter." for "style".
std::string_view GetStyleName(PdfPageNumberStyle style);

// One range from the first page.
std::string BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle style, std::int32_t startNumber,
                                               const std::optional<std::u16string>& prefix);
// Several ranges in start-page order; none is "At least one PDF page-label
// range is required.", a repeated start page "PDF page-label ranges cannot
// contain duplicate start pages." (ArgumentError for "ranges").
std::string BuildGeneratedPageLabelsDictionary(const std::vector<PdfPageLabelRange>& ranges);

}  // namespace marlune::pdf::PdfPageLabelDictionaryBuilder
