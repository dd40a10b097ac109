#pragma once

#include <string>
#include <vector>

#include "core/Errors.h"

namespace marlune::core {

enum class OfficePackageSecuritySeverity { Warning, Error };

// One thing an inspection found: what it is about ("Package size", "Part
// name", ...), the part concerned (empty for the package) and a fixed text.
struct OfficePackageSecurityFinding {
  OfficePackageSecuritySeverity Severity = OfficePackageSecuritySeverity::Error;
  std::string Label;
  std::string PartName;
  std::string Message;
};

struct OfficePackageSecurityReport {
  std::vector<OfficePackageSecurityFinding> Findings;
  // What was inspected, as the loader labels it ("source-container" for the
  // package as read, "encrypted-source-container" for the package decrypted
  // from an encrypted source); empty when no loader labelled it.
  std::string Source;

  bool HasErrors() const noexcept {
    for (const auto& finding : Findings)
      if (finding.Severity == OfficePackageSecuritySeverity::Error) return true;
    return false;
  }
};

// A package refused by its inspection; the message is the first error finding's.
class OfficePackageSecurityException : public InvalidDataError {
 public:
  OfficePackageSecurityException(OfficePackageSecurityFinding finding)
      : InvalidDataError(finding.Message), finding_(std::move(finding)) {}
  const char* KindName() const noexcept override { return "OfficePackageSecurityException"; }
  const OfficePackageSecurityFinding& Finding() const noexcept { return finding_; }

 private:
  OfficePackageSecurityFinding finding_;
};

}  // namespace marlune::core
