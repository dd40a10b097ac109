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

// While a muting scope lives on this thread, AddNativeExportWarning checks
// its arguments and records nothing: content drawn again (a running story on
// its next page or layout pass) has said all it has to say. The previous
// state comes back when the scope ends, also by an exception.
class NativeExportWarningsMuteScope {
 public:
  explicit NativeExportWarningsMuteScope(bool muted) noexcept;
  NativeExportWarningsMuteScope(const NativeExportWarningsMuteScope&) = delete;
  NativeExportWarningsMuteScope& operator=(const NativeExportWarningsMuteScope&) = delete;
  ~NativeExportWarningsMuteScope();

 private:
  bool previous_;
};

}  // namespace marlune::convert
