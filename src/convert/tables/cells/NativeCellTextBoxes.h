#pragma once

#include <string>
#include <vector>

#include "word/drawings/WordTextBox.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The text boxes of the paragraph's runs that are not hidden, in order.
// Text boxes inside drawing groups are not read yet.
std::vector<word::WordTextBox> GetNativeVisibleTextBoxes(const word::WordParagraph& paragraph,
                                                         const std::vector<word::WordParagraph>& runs);

// Reports once per paragraph and conversion, at label + " text box", that a
// table cell paragraph's text boxes are flattened into its text; nothing
// outside cells, in notes or in cells merged away.
void RecordNativeCellTextBoxDiagnostic(const word::WordParagraph& paragraph,
                                       const std::vector<word::WordParagraph>& runs,
                                       WordPdfExportOptions& options, const std::string& label);

}  // namespace marlune::convert
