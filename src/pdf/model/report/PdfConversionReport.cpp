/*
 * Keeps warnings as a sequence of entries, where an entry is either a finished warning or a range
 * of text findings that becomes warnings only when the full list is asked for. Each change raises
 * a counter, and the sum of the counters over the report tree tells Warnings() whether its kept
 * list still holds. Loss checks, diagnostics and merging walk the entries without building any
 * warning. Child reports are shared and followed recursively, which ends because AddChildReport
 * refuses cycles.
 */
#include "pdf/model/report/PdfConversionReport.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/report/PdfConversionWarningIdentity.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

void PdfConversionReport::Add(PdfConversionWarning warning) {
  entries_.emplace_back(std::move(warning));
  ++changes_;
}

void PdfConversionReport::AddRange(const std::vector<PdfConversionWarning>& warnings) {
  for (const PdfConversionWarning& warning : warnings) Add(warning);
}

void PdfConversionReport::AddRange(std::vector<PdfConversionWarning>&& warnings) {
  for (PdfConversionWarning& warning : warnings) Add(std::move(warning));
}

void PdfConversionReport::AddTextDiagnostics(TextFindingList diagnostics, std::string source) {
  // Nothing is added and the change count stays, so a kept warning list remains valid.
  if (!diagnostics || diagnostics->empty()) return;
  // Read before the braces below move the list away, since their values are evaluated from left to
  // right.
  const std::size_t size = diagnostics->size();
  entries_.emplace_back(TextFindings{std::move(diagnostics), std::move(source), 0, size, nullptr});
  ++changes_;
}

// Findings that arrive one by one join the last entry while they continue its range: indexes 4, 5
// and 6 of one list with one source end as the single entry [4, 7). A gap, another list or another
// source starts a new entry. An entry whose warnings are built is not extended, because its built
// list covers only the old range.
void PdfConversionReport::AppendFinding(const TextFindingList& diagnostics, const std::string& source,
                                        std::size_t index) {
  auto* last = entries_.empty() ? nullptr : std::get_if<TextFindings>(&entries_.back());
  if (last && last->Diagnostics == diagnostics && last->Source == source && last->End == index &&
      !last->Built) {
    ++last->End;
  } else {
    entries_.emplace_back(TextFindings{diagnostics, source, index, index + 1, nullptr});
  }
  ++changes_;
}

// Adding the same child twice is not refused; its warnings then appear twice.
void PdfConversionReport::AddChildReport(std::shared_ptr<PdfConversionReport> report) {
  PdfArgument::NotNull(report, "report");
  if (report->Contains(this)) {
    throw core::ArgumentError("A PDF conversion report cannot contain itself.", "report");
  }
  children_.push_back(std::move(report));
  ++changes_;
}

// Walks the tree with an explicit stack, beginning with this report itself, so a report counts as
// containing itself.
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

// Callbacks must not add to the report being visited, as growing entries_ would invalidate the
// running loop.
template <typename OnWarning, typename OnFinding>
void PdfConversionReport::VisitEntries(const OnWarning& onWarning, const OnFinding& onFinding) const {
  for (const Entry& entry : entries_) {
    if (const auto* warning = std::get_if<PdfConversionWarning>(&entry)) {
      onWarning(*warning);
      continue;
    }
    const auto& findings = std::get<TextFindings>(entry);
    for (std::size_t i = findings.Begin; i < findings.End; ++i) onFinding(findings, i);
  }
  for (const auto& child : children_) child->VisitEntries(onWarning, onFinding);
}

void PdfConversionReport::AddDistinct(const PdfConversionReport& other) {
  // Entries are added while other's are still looked at.
  if (other.Contains(this)) {
    throw core::ArgumentError("A PDF conversion report cannot take the warnings of a report holding it.",
                              "other");
  }
  struct Candidate {
    const PdfConversionWarning* Warning;
    const TextFindings* Findings;
    std::size_t Index;
  };
  // Candidates point into other's entries and copy nothing. The check above ensures that adding to
  // this report does not change those entries.
  std::vector<Candidate> candidates;
  other.VisitEntries(
      [&](const PdfConversionWarning& warning) {
        candidates.push_back({&warning, nullptr, 0});
      },
      [&](const TextFindings& findings, std::size_t index) {
        candidates.push_back({nullptr, &findings, index});
      });
  if (candidates.empty()) return;
  std::unordered_set<PdfConversionWarningIdentity> known;
  // Sized once for both reports: tens of thousands of findings would
  // otherwise rehash it over and over.
  std::size_t held = 0;
  VisitEntries([&](const PdfConversionWarning&) { ++held; },
               [&](const TextFindings&, std::size_t) { ++held; });
  // An upper bound, since duplicates take no slot: 3 held and 4 candidates reserve room for 7.
  known.reserve(held + candidates.size());
  const auto identity = [](const TextFindings& findings, std::size_t index) {
    return PdfConversionWarningIdentity((*findings.Diagnostics)[index], findings.Source);
  };
  VisitEntries(
      [&](const PdfConversionWarning& warning) { known.emplace(warning); },
      [&](const TextFindings& findings, std::size_t index) { known.emplace(identity(findings, index)); });
  // emplace tests and records in one step, so a repeat inside other is dropped as well: if this
  // report holds A and other gives A, B, B, one B is added. Findings go in as list and index,
  // which keeps them unbuilt.
  for (const Candidate& candidate : candidates) {
    if (candidate.Warning) {
      if (known.emplace(*candidate.Warning).second) Add(*candidate.Warning);
    } else if (known.emplace(identity(*candidate.Findings, candidate.Index)).second) {
      AppendFinding(candidate.Findings->Diagnostics, candidate.Findings->Source, candidate.Index);
    }
  }
}

// Counters only grow, so an equal sum means an unchanged tree. With 3 own changes and 2 in a child
// the version is 5; one more warning in the child makes it 6.
std::int64_t PdfConversionReport::Version() const {
  std::int64_t version = changes_;
  for (const auto& child : children_) version += child->Version();
  return version;
}

// Builds an entry's warnings on first use and keeps them in the entry, so a later change elsewhere
// in the report does not build them again.
const std::vector<PdfConversionWarning>& PdfConversionReport::BuiltWarnings(const TextFindings& findings) {
  if (!findings.Built) {
    auto built = std::make_shared<std::vector<PdfConversionWarning>>();
    built->reserve(findings.End - findings.Begin);
    for (std::size_t i = findings.Begin; i < findings.End; ++i)
      built->push_back((*findings.Diagnostics)[i].ToConversionWarning(findings.Source));
    findings.Built = std::move(built);
  }
  return *findings.Built;
}

PdfConversionReport::WarningList PdfConversionReport::Warnings() const {
  const std::int64_t version = Version();
  // The null check covers the first call; an empty report has version 0 and still gets an empty
  // list, not null.
  if (combined_ && combinedVersion_ == version) return combined_;
  std::vector<WarningList> childLists;
  std::size_t size = 0;
  for (const Entry& entry : entries_) {
    const auto* findings = std::get_if<TextFindings>(&entry);
    size += findings ? findings->End - findings->Begin : 1;
  }
  // Child lists are fetched first so that their sizes count towards the single reservation below.
  for (const auto& child : children_) {
    childLists.push_back(child->Warnings());
    size += childLists.back()->size();
  }
  // A new vector is made instead of changing the kept one, so callers holding an earlier list see
  // it unchanged.
  auto combined = std::make_shared<std::vector<PdfConversionWarning>>();
  combined->reserve(size);
  for (const Entry& entry : entries_) {
    if (const auto* warning = std::get_if<PdfConversionWarning>(&entry)) {
      combined->push_back(*warning);
    } else {
      const auto& built = BuiltWarnings(std::get<TextFindings>(entry));
      combined->insert(combined->end(), built.begin(), built.end());
    }
  }
  for (const WarningList& list : childLists) combined->insert(combined->end(), list->begin(), list->end());
  combined_ = std::move(combined);
  combinedVersion_ = version;
  return combined_;
}

bool PdfConversionReport::HasLoss() const {
  // A finding's warning is an error, so any finding is a loss.
  const bool own = std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
    const auto* warning = std::get_if<PdfConversionWarning>(&entry);
    return !warning || warning->LossKind() != core::OfficeConversionLossKind::None;
  });
  // Children are asked only when no own entry has loss.
  return own ||
         std::any_of(children_.begin(), children_.end(), [](const auto& child) { return child->HasLoss(); });
}

std::vector<core::OfficeDiagnostic> PdfConversionReport::GetDiagnostics() const {
  std::vector<core::OfficeDiagnostic> diagnostics;
  // A finding gives the diagnostic its warning would, without that warning.
  VisitEntries(
      [&](const PdfConversionWarning& warning) { diagnostics.push_back(warning.ToFidelityDiagnostic()); },
      [&](const TextFindings& findings, std::size_t index) {
        diagnostics.push_back((*findings.Diagnostics)[index].ToFidelityDiagnostic(findings.Source));
      });
  return diagnostics;
}

}  // namespace marlune::pdf
