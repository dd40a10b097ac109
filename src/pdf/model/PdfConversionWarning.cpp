/*
 * Builds a warning whose fields are settled in the constructor and renders it as a shared
 * diagnostic or as text. The first constructor derives the loss kind from the severity and
 * delegates to the second, which fills in defaults, removes duplicate detail keys and checks the
 * loss kind. Copies of a warning share one constant list of details.
 */
#include "pdf/model/PdfConversionWarning.h"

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
    // Takes Warning and also severity values outside the enum.
    default:
      return OfficeConversionLossKind::Approximation;
  }
}

std::string OrDefault(std::string text, std::string_view fallback) {
  return core::text::IsBlankUtf8(text) ? std::string(fallback) : std::move(text);
}

// Later entries replace the value of an earlier equal key in its place.
std::shared_ptr<const PdfWarningDetails> Unique(PdfWarningDetails details) {
  // The entries a=1, b=2, a=3 become a=3, b=2: the first occurrence sets the position, the last
  // one the value. Each key is searched from the front, so the work grows with the square of the
  // entry count.
  auto unique = std::make_shared<PdfWarningDetails>();
  unique->reserve(details.size());
  for (auto& [key, value] : details) {
    const auto existing = std::find_if(unique->begin(), unique->end(),
                                       [&key = key](const auto& entry) { return entry.first == key; });
    if (existing != unique->end()) {
      existing->second = std::move(value);
    } else {
      // The key is moved only after the search has finished comparing it.
      unique->emplace_back(std::move(key), std::move(value));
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
                                           std::string location, std::string code)
    : source_(OrDefault(std::move(source), kDefaultSource)),
      code_(OrDefault(std::move(code), kDefaultCode)),
      location_(std::move(location)),
      message_(std::move(message)),
      severity_(severity),
      lossKind_(lossKind),
      details_(Unique(std::move(details))),
      layoutDiagnostic_(std::move(layoutDiagnostic)) {
  // Runs after the members are built; the throw still leaves no warning behind.
  if (!core::IsDefined(lossKind)) {
    throw core::ArgumentOutOfRangeError("lossKind", "The conversion loss kind is not a defined value.");
  }
  // Without this an Error could carry the kind None, and PdfConversionReport::HasLoss would not
  // count it.
  if (lossKind == OfficeConversionLossKind::None && severity == PdfConversionWarningSeverity::Error) {
    lossKind_ = OfficeConversionLossKind::Failure;
  }
}

// The pointer leads into the shared details and stays valid while this warning or a copy of it
// holds them.
const std::string* PdfConversionWarning::Detail(std::string_view key) const noexcept {
  for (const auto& [name, value] : *details_) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Details and the layout diagnostic are not carried over.
core::OfficeDiagnostic PdfConversionWarning::ToFidelityDiagnostic() const {
  // Information gives 0 and Error 2; any other value, even an undefined one, gives 1.
  const std::int32_t severity = severity_ == PdfConversionWarningSeverity::Information ? 0
                                : severity_ == PdfConversionWarningSeverity::Error     ? 2
                                                                                       : 1;
  // A blank location is passed on as absent, not as an empty text.
  std::optional<std::string> location;
  if (!core::text::IsBlankUtf8(location_)) location = location_;
  std::string message =
      core::text::IsBlankUtf8(message_) ? code_ + " was reported without a diagnostic message." : message_;
  return core::OfficeDiagnostic(code_, severity, std::move(message), std::move(location), source_, lossKind_);
}

// Source "A", code "b", location "p" and message "m" give "A/b [p]: m". A blank message gets no
// substitute here, unlike in ToFidelityDiagnostic.
std::string PdfConversionWarning::ToString() const {
  std::string text = source_ + "/" + code_;
  if (!core::text::IsBlankUtf8(location_)) text += " [" + location_ + "]";
  return text + ": " + message_;
}

}  // namespace marlune::pdf
