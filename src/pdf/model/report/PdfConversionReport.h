#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/office/reports/OfficeConversionReport.h"
#include "pdf/model/report/PdfConversionWarning.h"

namespace marlune::pdf {

class PdfTextEncodingDiagnostic;

// The warnings of one conversion, its own followed by those of its child
// reports. Used by one conversion at a time; not thread-safe.
class PdfConversionReport final : public core::OfficeConversionReport {
 public:
  using WarningList = std::shared_ptr<const std::vector<PdfConversionWarning>>;
  using TextFindingList = std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>>;

  PdfConversionReport() : core::OfficeConversionReport("Pdf") {}

  void Add(PdfConversionWarning warning);
  void AddRange(const std::vector<PdfConversionWarning>& warnings);
  void AddRange(std::vector<PdfConversionWarning>&& warnings);
  // Each diagnostic's own warning with the given source. The warnings are
  // built when Warnings() is first asked for: a refused document may hold
  // tens of thousands of findings, and its report needs only their
  // diagnostics.
  void AddTextDiagnostics(TextFindingList diagnostics, std::string source);
  // Null is an ArgumentNullError ("report"); a report that holds this one
  // (or is this one) is an ArgumentError, since its warnings would include
  // themselves.
  void AddChildReport(std::shared_ptr<PdfConversionReport> report);
  // Each warning of other (its own, then its children's) whose identity
  // neither this report nor an earlier warning of other holds; findings
  // whose warnings are not built yet stay so. A report holding this one is
  // an ArgumentError ("other").
  void AddDistinct(const PdfConversionReport& other);

  // Own warnings, then each child's, recursively. The list is kept and
  // handed out again until this report or a child changes.
  WarningList Warnings() const;
  // The change count of this report and all children.
  std::int64_t Version() const;
  bool HasLoss() const override;
  // One fidelity diagnostic per warning.
  std::vector<core::OfficeDiagnostic> GetDiagnostics() const override;
  std::vector<core::OfficeDiagnostic> FidelityDiagnostics() const { return GetDiagnostics(); }

 private:
  // Findings [Begin, End) of one list, with the source of their warnings.
  struct TextFindings {
    TextFindingList Diagnostics;
    std::string Source;
    std::size_t Begin;
    std::size_t End;
    mutable WarningList Built;
  };
  using Entry = std::variant<PdfConversionWarning, TextFindings>;

  bool Contains(const PdfConversionReport* report) const;
  // Calls onWarning(warning) or onFinding(findings, index) for each entry,
  // own entries first, then each child's.
  template <typename OnWarning, typename OnFinding>
  void VisitEntries(const OnWarning& onWarning, const OnFinding& onFinding) const;
  void AppendFinding(const TextFindingList& diagnostics, const std::string& source, std::size_t index);
  static const std::vector<PdfConversionWarning>& BuiltWarnings(const TextFindings& findings);

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<PdfConversionReport>> children_;
  std::int64_t changes_ = 0;
  mutable WarningList combined_;
  mutable std::int64_t combinedVersion_ = -1;
};

}  // namespace marlune::pdf
