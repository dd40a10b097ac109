#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/model/options/PdfViewerPreferencesOptions.h"

namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder {

// The switches, then the names, NumCopies and /PrintPageRange (zero-based
// page pairs, checked against the page count when one is given). Nothing set
// is an ArgumentError "At least one PDF viewer preference must be
// configured." for "preferences".
std::string BuildGeneratedViewerPreferencesDictionary(const PdfViewerPreferencesOptions& preferences,
                                                      std::optional<std::int32_t> pageCount);

}  // namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder
