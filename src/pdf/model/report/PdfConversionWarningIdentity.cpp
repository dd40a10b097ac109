/*
 * Turns a warning, or a finding that has not become one yet, into a key of six fields for hashed
 * sets. Both public constructors end in the private one, which stores views of the texts and
 * computes the hash once. A finding and the warning built from it thus get equal keys, which lets
 * a report compare the two forms when merging.
 */
#include "pdf/model/report/PdfConversionWarningIdentity.h"

#include <functional>

#include "core/text/IsBlankUtf8.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

namespace {

// Keeps the low 32 bits where std::size_t is wider. A collision costs only a full comparison, as
// equality also checks the fields.
std::uint32_t OrdinalHash(std::string_view text) noexcept {
  return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

// Returns a view, so the fallback must outlive the identity; the constants passed here have static
// storage.
std::string_view OrDefault(std::string_view text, std::string_view fallback) {
  return core::text::IsBlankUtf8(text) ? fallback : text;
}

}  // namespace

// No defaults are applied here, because the warning's constructor has already done so.
PdfConversionWarningIdentity::PdfConversionWarningIdentity(const PdfConversionWarning& warning)
    : PdfConversionWarningIdentity(warning.Source(), warning.Code(), warning.Location(), warning.Message(),
                                   warning.Severity(), warning.LossKind()) {}

// As the finding's warning has them: the report's source and the code, each
// defaulted when blank, the finding's source as the location, severity Error.
PdfConversionWarningIdentity::PdfConversionWarningIdentity(const PdfTextEncodingDiagnostic& finding,
                                                           const std::string& reportSource)
    : PdfConversionWarningIdentity(OrDefault(reportSource, PdfConversionWarning::kDefaultSource),
                                   OrDefault(finding.Code(), PdfConversionWarning::kDefaultCode),
                                   finding.Source(), finding.Message(), PdfConversionWarningSeverity::Error,
                                   core::OfficeConversionLossKind::Failure) {}

PdfConversionWarningIdentity::PdfConversionWarningIdentity(std::string_view source, std::string_view code,
                                                           std::string_view location,
                                                           std::string_view message,
                                                           PdfConversionWarningSeverity severity,
                                                           core::OfficeConversionLossKind lossKind)
    : source_(source),
      code_(code),
      location_(location),
      message_(message),
      severity_(severity),
      lossKind_(lossKind) {
  // hash(Source)·31⁵ + hash(Code)·31⁴ + hash(Location)·31³ + hash(Message)·31²
  // + Severity·31 + LossKind, wrapping in 32 bits.
  std::uint32_t hash = OrdinalHash(source_);
  // Multiplying before each addition makes the position of a field count, so equal texts in
  // swapped fields normally hash differently. Unsigned arithmetic wraps by definition. For
  // severity Error, whose value is 2, the step is hash * 31 + 2.
  hash = hash * 31u + OrdinalHash(code_);
  hash = hash * 31u + OrdinalHash(location_);
  hash = hash * 31u + OrdinalHash(message_);
  hash = hash * 31u + static_cast<std::uint32_t>(severity_);
  hash_ = hash * 31u + static_cast<std::uint32_t>(lossKind_);
}

// Differing hashes settle the answer without reading any text; equal hashes prove nothing, so
// every field is still compared.
bool operator==(const PdfConversionWarningIdentity& left, const PdfConversionWarningIdentity& right) {
  return left.hash_ == right.hash_ && left.severity_ == right.severity_ &&
         left.lossKind_ == right.lossKind_ && left.code_ == right.code_ &&
         left.location_ == right.location_ && left.message_ == right.message_ &&
         left.source_ == right.source_;
}

}  // namespace marlune::pdf
