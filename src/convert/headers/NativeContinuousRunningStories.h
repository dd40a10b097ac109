#pragma once

#include <cstddef>

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The next section shows other running stories than the section: a
// different first-page or odd/even setting, another default header or
// footer, or another first-page or even-page story where the section uses
// them.
bool NativeContinuousRunningStorySelectionChanged(const word::WordSection& section,
                                                  const word::WordSection& next);

// For a page group that starts at a continuous section (0-based index)
// whose running stories change: the warning that those stories start on a
// new page, an approximation of Word's continuous pagination.
void ReportNativeContinuousStoryPageFallback(const word::WordSection& previous,
                                             const word::WordSection& section, std::size_t index,
                                             WordPdfExportOptions* options);

}  // namespace marlune::convert
