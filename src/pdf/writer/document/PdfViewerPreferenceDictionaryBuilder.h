#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/options/PdfViewerPreferencesOptions.h"

namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder {

// The switches, then the names, NumCopies and /PrintPageRange (zero-based
// page pairs, checked against the page count when one is given). Nothing set
// is an ArgumentError "At least one PDF viewer preference must be
// configured." for "preferences".
std::string BuildGeneratedViewerPreferencesDictionary(const PdfViewerPreferencesOptions& preferences,
                                                      std::optional<std::int32_t> pageCount);

// The PDF names of the enumerations; a value outside its table is an
// ArgumentOutOfRangeError naming the kind ("pageMode", "direction",
// "printScaling", "duplex", "boundaryBox").
std::string_view GetNonFullScreenPageModeName(PdfNonFullScreenPageMode pageMode);
std::string_view GetDirectionName(PdfViewerDirection direction);
std::string_view GetPrintScalingName(PdfPrintScaling printScaling);
std::string_view GetDuplexName(PdfDuplexMode duplex);
std::string_view GetPageBoundaryBoxName(PdfPageBoundaryBox boundaryBox);

// With a page count: at least one page ("pageCount"), and no range ending
// past the last page ("ranges"). Without one nothing is checked.
void ValidatePrintPageRanges(const std::vector<PdfPrintPageRange>& ranges,
                             std::optional<std::int32_t> pageCount);

}  // namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder
