/*
 * Normalizes the fields of a warning once, in the constructor, and stores them in a shared
 * constant body, so readers find defaults applied, detail keys unique and an Error never marked as
 * lossless. The constructor without a loss kind derives one and hands over to the other. The
 * static diagnostic function applies the same defaults itself, so raw fields and a built warning
 * lead to the same diagnostic.
 */
#include "pdf/model/report/PdfConversionWarning.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf {

namespace {

using core::OfficeConversionLossKind;

OfficeConversionLossKind LossKindOfSeverity(PdfConversionWarningSeverity severity) {
  switch (severity) {
    case PdfConversionWarningSeverity::Error:
      return OfficeConversionLossKind::Failure;
    case PdfConversionWarningSeverity::Information:
      return OfficeConversionLossKind::None;
    // Takes Warning and also any number outside the enum.
    default:
      return OfficeConversionLossKind::Approximation;
  }
}

std::string OrDefault(std::string text, std::string_view fallback) {
  return core::text::IsBlankUtf8(text) ? std::string(fallback) : std::move(text);
}

// Later entries replace the value of an earlier equal key in its place.
PdfWarningDetails Unique(PdfWarningDetails details) {
  // The details a=1, b=2, a=3 become a=3, b=2. The linear search keeps insertion order, at a cost
  // that grows with the square of the entry count.
  PdfWarningDetails unique;
  unique.reserve(details.size());
  for (auto& [key, value] : details) {
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by name.
    const auto existing = std::find_if(unique.begin(), unique.end(),
                                       [&key = key](const auto& entry) { return entry.first == key; });
    if (existing != unique.end()) {
      existing->second = std::move(value);
    } else {
      unique.emplace_back(std::move(key), std::move(value));
    }
  }
  return unique;
}

}  // namespace

PdfConversionWarning::PdfConversionWarning(std::string source, PdfWarningDetails details,
                                           std::optional<PdfLayoutDiagnostic> layoutDiagnostic,
                                           PdfConversionWarningSeverity severity, std::string message,
                                           std::string location, std::string code)
    : PdfConversionWarning(std::move(source), std::move(details), std::move(layoutDiagnostic),
                           LossKindOfSeverity(severity), severity, std::move(message), std::move(location),
                           std::move(code)) {}

PdfConversionWarning::PdfConversionWarning(std::string source, PdfWarningDetails details,
                                           std::optional<PdfLayoutDiagnostic> layoutDiagnostic,
                                           core::OfficeConversionLossKind lossKind,
                                           PdfConversionWarningSeverity severity, std::string message,
                                           std::string location, std::string code) {
  if (!core::IsDefined(lossKind)) {
    throw core::ArgumentOutOfRangeError("lossKind", "The conversion loss kind is not a defined value.");
  }
  // HasLoss() of a report looks only at the loss kind, so an Error left at None would not count as
  // loss. Other combinations stay as given, such as Information with Failure.
  if (lossKind == OfficeConversionLossKind::None && severity == PdfConversionWarningSeverity::Error) {
    lossKind = OfficeConversionLossKind::Failure;
  }
  // The braces follow the order of Body's fields, which differs from the parameter order. Four of
  // the fields are strings, so swapping two of them would still compile.
  body_ = std::make_shared<const Body>(Body{OrDefault(std::move(source), kDefaultSource),
                                            OrDefault(std::move(code), kDefaultCode), std::move(location),
                                            std::move(message), severity, lossKind,
                                            Unique(std::move(details)), std::move(layoutDiagnostic)});
}

// The pointer leads into the shared body and is valid while some copy of this warning still holds
// that body.
const std::string* PdfConversionWarning::Detail(std::string_view key) const noexcept {
  for (const auto& [name, value] : body_->Details) {
    if (name == key) return &value;
  }
  return nullptr;
}

core::OfficeDiagnostic PdfConversionWarning::ToFidelityDiagnostic() const {
  return FidelityDiagnosticOf(Source(), Code(), Location(), Message(), Severity(), LossKind());
}

core::OfficeDiagnostic PdfConversionWarning::FidelityDiagnosticOf(std::string source, std::string code,
                                                                  const std::string& location,
                                                                  const std::string& message,
                                                                  PdfConversionWarningSeverity severity,
                                                                  core::OfficeConversionLossKind lossKind) {
  // Information gives 0, Error 2, and Warning or any other value 1.
  const std::int32_t level = severity == PdfConversionWarningSeverity::Information ? 0
                             : severity == PdfConversionWarningSeverity::Error     ? 2
                                                                                   : 1;
  // Must come before the text is made, which may start with the code: with both code and message
  // blank it reads "pdf-conversion-warning was reported without a diagnostic message."
  code = OrDefault(std::move(code), kDefaultCode);
  // A blank location is passed on as no value, not as an empty string.
  std::optional<std::string> located;
  if (!core::text::IsBlankUtf8(location)) located = location;
  std::string text =
      core::text::IsBlankUtf8(message) ? code + " was reported without a diagnostic message." : message;
  // The code can be moved here because the text above has already taken its copy.
  return core::OfficeDiagnostic(std::move(code), level, std::move(text), std::move(located),
                                OrDefault(std::move(source), kDefaultSource), lossKind);
}

// Unlike the diagnostic, this keeps a blank message as it is, so the text may end right after the
// colon.
std::string PdfConversionWarning::ToString() const {
  std::string text = Source() + "/" + Code();
  if (!core::text::IsBlankUtf8(Location())) text += " [" + Location() + "]";
  return text + ": " + Message();
}

}  // namespace marlune::pdf
