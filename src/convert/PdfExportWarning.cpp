/*
 * Holds the three texts of one export warning and derives from the code whether content was lost
 * or only simplified. The constructor passes each text through Required, so the other methods use
 * the stored strings without checking them. ToConversionWarning gets the loss kind from
 * ResolveLossKind, which looks the code up in kOmittedCodes.
 */
#include "convert/PdfExportWarning.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Errors.h"

namespace marlune::convert {
namespace {

// Codes of content that is missing from the PDF; every other code reports
// content that is present in a simplified form.
constexpr std::array<std::string_view, 27> kOmittedCodes = {
    "native-anchored-image-clipped",
    "native-body-chart-unsupported",
    "native-body-content-control-unsupported",
    "native-body-element-unsupported",
    "native-body-embedded-document-unsupported",
    "native-body-equation-unsupported",
    "native-body-image-unavailable",
    "native-body-smart-art-unsupported",
    "native-bookmark-target-missing",
    "native-bookmark-target-unprojected",
    "native-field-result-unavailable",
    "native-footnote-content-omitted",
    "native-footnote-separator-decoration-omitted",
    "native-footnote-separator-mark-omitted",
    "native-header-footer-chart-unsupported",
    "native-header-footer-content-control-unsupported",
    "native-header-footer-embedded-document-unsupported",
    "native-header-footer-equation-unsupported",
    "native-header-footer-shape-unsupported",
    "native-header-footer-smart-art-unsupported",
    "native-header-footer-text-box-unsupported",
    "native-mixed-drawable-unsupported",
    "native-paragraph-bar-tab-omitted",
    "native-shape-group-unsupported",
    "native-watermark-image-unsupported",
    "NativeBodyImageUnsupported",
    "NativeHeaderFooterImageUnsupported",
};

std::string Required(std::optional<std::string> value, const char* name) {
  if (!value) throw core::ArgumentNullError(name);
  // Only an absent value throws; an empty string gets here. Without the move, returning *value
  // would copy the text.
  return std::move(*value);
}

}  // namespace

// Members are initialised in declaration order, so with source and message both absent the error
// names "source".
PdfExportWarning::PdfExportWarning(std::optional<std::string> code, std::optional<std::string> source,
                                   std::optional<std::string> message)
    : code_(Required(std::move(code), "code")),
      source_(Required(std::move(source), "source")),
      message_(Required(std::move(message), "message")) {}

core::OfficeConversionLossKind PdfExportWarning::ResolveLossKind() const {
  // An unlisted code counts as Approximation, so a new omission code must be added to the table
  // and the array size raised with it. A size above the number of entries would leave empty views,
  // which an empty code would match.
  const bool omitted = std::find(kOmittedCodes.begin(), kOmittedCodes.end(), code_) != kOmittedCodes.end();
  return omitted ? core::OfficeConversionLossKind::Omission : core::OfficeConversionLossKind::Approximation;
}

pdf::PdfConversionWarning PdfExportWarning::ToConversionWarning() const {
  return pdf::PdfConversionWarning(kReportSource, {}, std::nullopt, ResolveLossKind(),
                                   pdf::PdfConversionWarningSeverity::Warning, message_, source_, code_);
}

// Warnings that differ only in their source give the same text here.
std::string PdfExportWarning::ToString() const {
  return code_ + ": " + message_;
}

}  // namespace marlune::convert
