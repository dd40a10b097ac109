#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pdf/model/report/PdfConversionWarning.h"

namespace marlune::pdf {

class PdfTextEncodingDiagnostic;

// The key that keeps a warning from being merged into a report twice: its
// source, code, location, message, severity and loss kind (never its
// details). The hash is valid inside one process only.
class PdfConversionWarningIdentity {
 public:
  // The warning is not copied: it must outlive the identity.
  explicit PdfConversionWarningIdentity(const PdfConversionWarning& warning);
  // The identity of the warning the finding makes in a report of this
  // source, without building that warning; both must outlive the identity.
  PdfConversionWarningIdentity(const PdfTextEncodingDiagnostic& finding, const std::string& reportSource);

  std::uint32_t Hash() const noexcept { return hash_; }
  friend bool operator==(const PdfConversionWarningIdentity& left, const PdfConversionWarningIdentity& right);

 private:
  PdfConversionWarningIdentity(std::string_view source, std::string_view code, std::string_view location,
                               std::string_view message, PdfConversionWarningSeverity severity,
                               core::OfficeConversionLossKind lossKind);

  std::string_view source_;
  std::string_view code_;
  std::string_view location_;
  std::string_view message_;
  PdfConversionWarningSeverity severity_;
  core::OfficeConversionLossKind lossKind_;
  std::uint32_t hash_;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfConversionWarningIdentity> {
  std::size_t operator()(const marlune::pdf::PdfConversionWarningIdentity& identity) const noexcept {
    return identity.Hash();
  }
};
