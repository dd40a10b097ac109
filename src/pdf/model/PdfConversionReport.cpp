/*
 * Collects warnings in a tree of reports and serves them as one flat list. Every change goes
 * through Add or AddChildReport, which raise a change count; Version sums the counts of the tree,
 * and Warnings compares that sum with the one stored beside its cached list. HasLoss and
 * GetDiagnostics both read that list, so they cover the children too.
 */
#include "pdf/model/PdfConversionReport.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

void PdfConversionReport::Add(PdfConversionWarning warning) {
  warnings_.push_back(std::move(warning));
  ++changes_;
}

void PdfConversionReport::AddRange(const std::vector<PdfConversionWarning>& warnings) {
  for (const PdfConversionWarning& warning : warnings) Add(warning);
}

void PdfConversionReport::AddRange(std::vector<PdfConversionWarning>&& warnings) {
  for (PdfConversionWarning& warning : warnings) Add(std::move(warning));
}

void PdfConversionReport::AddTextDiagnostics(const std::vector<PdfTextEncodingDiagnostic>& diagnostics,
                                             const std::string& source) {
  for (const PdfTextEncodingDiagnostic& diagnostic : diagnostics) Add(diagnostic.ToConversionWarning(source));
}

void PdfConversionReport::AddChildReport(std::shared_ptr<PdfConversionReport> report) {
  PdfArgument::NotNull(report, "report");
  // Asks the new child, not this report: if A holds B, then B.AddChildReport(A) finds B below A
  // and throws. This keeps the tree free of cycles, which the recursion in Version and Warnings
  // needs in order to end.
  if (report->Contains(this)) {
    throw core::ArgumentError("A PDF conversion report cannot contain itself.", "report");
  }
  children_.push_back(std::move(report));
  ++changes_;
}

// Walks the tree with an explicit stack that starts at this report, so a report also contains
// itself.
bool PdfConversionReport::Contains(const PdfConversionReport* report) const {
  std::vector<const PdfConversionReport*> pending{this};
  while (!pending.empty()) {
    const PdfConversionReport* current = pending.back();
    pending.pop_back();
    if (current == report) return true;
    for (const auto& child : current->children_) pending.push_back(child.get());
  }
  return false;
}

// Counts only grow and children are never removed, so an equal sum means an unchanged tree. With 3
// own changes and 2 in a child the sum is 5; one more warning in the child makes it 6.
std::int64_t PdfConversionReport::Version() const {
  std::int64_t version = changes_;
  for (const auto& child : children_) version += child->Version();
  return version;
}

PdfConversionReport::WarningList PdfConversionReport::Warnings() const {
  const std::int64_t version = Version();
  if (combined_ && combinedVersion_ == version) return combined_;
  std::vector<WarningList> childLists;
  std::size_t size = warnings_.size();
  for (const auto& child : children_) {
    childLists.push_back(child->Warnings());
    size += childLists.back()->size();
  }
  // A fresh vector is built on each change, so lists handed out earlier stay as they were.
  auto combined = std::make_shared<std::vector<PdfConversionWarning>>();
  combined->reserve(size);
  combined->insert(combined->end(), warnings_.begin(), warnings_.end());
  for (const WarningList& list : childLists) combined->insert(combined->end(), list->begin(), list->end());
  combined_ = std::move(combined);
  combinedVersion_ = version;
  return combined_;
}

bool PdfConversionReport::HasLoss() const {
  const WarningList warnings = Warnings();
  return std::any_of(warnings->begin(), warnings->end(), [](const PdfConversionWarning& warning) {
    return warning.LossKind() != core::OfficeConversionLossKind::None;
  });
}

std::vector<core::OfficeDiagnostic> PdfConversionReport::GetDiagnostics() const {
  const WarningList warnings = Warnings();
  std::vector<core::OfficeDiagnostic> diagnostics;
  diagnostics.reserve(warnings->size());
  for (const PdfConversionWarning& warning : *warnings) diagnostics.push_back(warning.ToFidelityDiagnostic());
  return diagnostics;
}

}  // namespace marlune::pdf
