#pragma once

#include <optional>

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The usable width of the section in points: the page less its side
// margins, at least 1.
double GetNativeFootnoteSectionWidth(const word::WordSection& section, const WordPdfExportOptions& options);

// The width the section's notes are laid out at: its usable width in a
// section of one column; none in a section of several, whose notes take the
// width of the flow they stand in.
std::optional<double> GetNativeNoteWidth(const word::WordSection& section,
                                         const WordPdfExportOptions& options);

}  // namespace marlune::convert
