/*
 * Works out, in points, the width a section offers its notes from its page size and side margins,
 * and withholds that width when the section has more than one column.
 */
#include "convert/notes/NativeNoteWidth.h"

#include <algorithm>

#include "convert/sections/NativePageSetup.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

double GetNativeFootnoteSectionWidth(const word::WordSection& section, const WordPdfExportOptions& options) {
  const pdf::PdfPageMargins margins = GetNativeMargins(section, options, 0, 0);
  const double width = GetNativePageSize(section, options).Width().ToPoints() - margins.Left().ToPoints() -
                       margins.Right().ToPoints();
  // Margins can use up the page: two of 300 points on a page 595 points wide leave -5, which
  // becomes 1 here, so callers get a positive width.
  return std::max(width, 1.0);
}

std::optional<double> GetNativeNoteWidth(const word::WordSection& section,
                                         const WordPdfExportOptions& options) {
  // A section that states no column count is taken to have one column.
  if (section.ColumnCount().value_or(1) > 1) return std::nullopt;
  return GetNativeFootnoteSectionWidth(section, options);
}

}  // namespace marlune::convert
