#pragma once

#include <optional>
#include <string>

namespace marlune::convert {

class WordPdfExportOptions;

// The one warning sink of every converter stage: appends the warning to the
// conversion's ExportWarnings and its report form to the ConversionReport.
// There is no de-duplication here; stages that report once keep their own
// memory. A missing part is an ArgumentNullError ("code", "source", "message").
void AddNativeExportWarning(WordPdfExportOptions& options, std::optional<std::string> code,
                            std::optional<std::string> source, std::optional<std::string> message);

}  // namespace marlune::convert
