/*
 * Keeps three things in step for named fallback fonts: the family registered under a name, the
 * plan that ties a candidate's identity token to it, and the set of names this object promoted.
 * Setting a fallback set prepares the candidates first, picking a name or an existing family for
 * them, then registers families and records plans. When runs are written, the plan is looked up by
 * token and registered again if its family was replaced meanwhile. Registering a family takes its
 * name out of the promoted set, so a name must be marked as promoted after that.
 */
#include <charconv>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfOptionsFontLog.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

// Named fallback sets: which candidate is registered under which family
// name, promoted names where a document family holds a candidate's name,
// the families planned runs are written in, and plans carried back from a
// copy of the options.

namespace marlune::pdf {
namespace {

std::string KeyOf(std::string_view name) {
  return PdfCreateOptions::NormalizeNamedFontFamilyKey(name);
}

std::string Trimmed(const std::string& text) {
  return core::text::Utf16ToUtf8(core::text::Trim(core::text::Utf8ToUtf16(text)));
}

// A bold or italic face of its family asks for that style too.
bool AsksForBold(const PdfTextRun& run) {
  if (run.Bold()) return true;
  if (!run.StandardFont()) return false;
  const PdfStandardFont face = *run.StandardFont();
  return face == PdfWriter::ChooseBold(face) || face == PdfWriter::ChooseBoldItalic(face);
}

bool AsksForItalic(const PdfTextRun& run) {
  if (run.Italic()) return true;
  if (!run.StandardFont()) return false;
  const PdfStandardFont face = *run.StandardFont();
  return face == PdfWriter::ChooseItalic(face) || face == PdfWriter::ChooseBoldItalic(face);
}

// Digits with optional surrounding white space and sign.
bool TryParseInteger(std::string_view text, long long& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so a plus is dropped beforehand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end rejects text with a leftover such as 2x, and a number too large for long
  // long fails with an error instead of wrapping.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ChooseNormal reduces the slot to its regular face, so a bold slot yields the same stem as the
// regular one of its family.
std::string PdfCreateOptions::CreatePromotedFallbackFamilyNameStem(const std::string& name,
                                                                   PdfStandardFont slot) {
  return name + " [compatibility " + PdfStandardFontMemberName(PdfWriter::ChooseNormal(slot)) + "]";
}

std::string PdfCreateOptions::CreatePromotedFallbackFamilyName(const std::string& name, PdfStandardFont slot,
                                                               const NamedFamiliesByKey& names) {
  const std::string stem = CreatePromotedFallbackFamilyNameStem(name, slot);
  if (!names.contains(KeyOf(stem))) return stem;
  // Numbering starts at 2 because the bare stem counts as the first: with the stem and stem 2
  // taken, the result is stem 3. The loop ends since names is finite.
  for (std::size_t number = 2;; ++number) {
    std::string candidate = stem + " " + std::to_string(number);
    if (!names.contains(KeyOf(candidate))) return candidate;
  }
}

bool PdfCreateOptions::IsPromotedFallbackFamilyName(std::string_view name, std::string_view stem) {
  const std::string nameKey = KeyOf(name);
  // The space goes on after normalizing and must match too, so a longer name that merely begins
  // with the stem's text is not taken for a promoted one.
  const std::string stemKey = KeyOf(stem) + " ";
  if (nameKey + " " == stemKey) return true;
  if (!nameKey.starts_with(stemKey)) return false;
  long long number = 0;
  // Mirrors the numbering above: stem 2 passes, stem 1 and stem x do not.
  return TryParseInteger(std::string_view(nameKey).substr(stemKey.size()), number) && number > 1;
}

void PdfCreateOptions::RegisterNamedFallbackPlan(const PdfEmbeddedFontFallbackCandidatePtr& candidate) {
  const std::string key = KeyOf(candidate->FontName());
  // A name belongs to one plan at a time. Plans of other candidates under this name go, while a
  // plan of the same token is overwritten below.
  std::erase_if(namedFallbackPlans_, [&](const auto& plan) {
    return plan.first != candidate->IdentityToken() && KeyOf(plan.second->FontName()) == key;
  });
  namedFallbackPlans_.insert_or_assign(candidate->IdentityToken(), candidate);
}

bool PdfCreateOptions::IsNamedFallbackRegistrationCurrent(
    const PdfEmbeddedFontFallbackCandidate& candidate) const {
  if (!namedFontFamilies_) return false;
  const FontFamilyPtr* held = namedFontFamilies_->Find(KeyOf(candidate.FontName()));
  // The same object must be held, not just a family of the same name; replacing the family under
  // this name makes the plan stale.
  return held && *held == candidate.Family();
}

void PdfCreateOptions::RemoveNamedFallbackPlans(const std::string& familyKey) {
  std::erase_if(namedFallbackPlans_,
                [&](const auto& plan) { return KeyOf(plan.second->FontName()) == familyKey; });
}

void PdfCreateOptions::RemoveNamedFontFamily(const std::string& familyKey) {
  if (!namedFontFamilies_ || !namedFontFamilies_->Find(familyKey)) return;
  namedFontFamilies_->Remove(familyKey);
  namedTrueTypePrograms_.erase(familyKey);
  // Remembered lookups could otherwise still return the removed family.
  namedFamilyMatches_.clear();
  RaiseFontRevision();
}

void PdfCreateOptions::ReleasePromotedFallbackFamilies() {
  for (const std::string& key : promotedFallbackFamilyNames_) {
    RemoveNamedFallbackPlans(key);
    RemoveNamedFontFamily(key);
  }
  promotedFallbackFamilyNames_.clear();
}

// Chooses what a candidate is registered as without registering anything. In turn it tries the
// candidate's current plan, its own name if that is free or held by a family that gives way, the
// document's family if the faces match, a registered plan with the same source family and faces,
// and last a new promoted name. A null pendingKeys means that no other candidate is waiting for a
// name.
PdfEmbeddedFontFallbackCandidatePtr PdfCreateOptions::PrepareNamedFallbackCandidate(
    const PdfEmbeddedFontFallbackCandidatePtr& candidate, const std::set<std::string>* pendingKeys,
    const NamedFamiliesByKey& names) const {
  const auto pending = [pendingKeys](const std::string& key) {
    return pendingKeys && pendingKeys->contains(key);
  };
  if (const auto plan = namedFallbackPlans_.find(candidate->IdentityToken());
      plan != namedFallbackPlans_.end() && IsNamedFallbackRegistrationCurrent(*plan->second) &&
      !pending(KeyOf(plan->second->FontName())))
    return plan->second;
  const std::string key = KeyOf(candidate->FontName());
  const FontFamilyPtr* held = namedFontFamilies_ ? namedFontFamilies_->Find(key) : nullptr;
  if (!held) return candidate;
  // A family a profile or this object's fallbacks placed there gives way.
  if (IsRenderingProfileFamilyName(Trimmed(candidate->FontName())) ||
      promotedFallbackFamilyNames_.contains(key))
    return candidate;
  for (const auto& [identity, plan] : namedFallbackPlans_)
    if (plan->Family() == *held) return candidate;
  // The document holds the very fonts under that name: writing with its
  // family embeds them once instead of twice.
  if (candidate->HasSameFaces(**held))
    return std::make_shared<PdfEmbeddedFontFallbackCandidate>(*candidate, *held);
  for (const auto& [identity, plan] : namedFallbackPlans_) {
    if (!IsNamedFallbackRegistrationCurrent(*plan) || pending(KeyOf(plan->FontName()))) continue;
    if (KeyOf(plan->SourceFamilyName()) == KeyOf(candidate->SourceFamilyName()) &&
        plan->HasSameFaces(*candidate))
      return std::make_shared<PdfEmbeddedFontFallbackCandidate>(*candidate, plan->FontName());
  }
  return std::make_shared<PdfEmbeddedFontFallbackCandidate>(
      *candidate,
      CreatePromotedFallbackFamilyName(Trimmed(candidate->FontName()), PdfStandardFont::Helvetica, names));
}

PdfEmbeddedFontFallbackSet PdfCreateOptions::PrepareCallerNamedFallbacks(
    const PdfEmbeddedFontFallbackSet& fallbacks) const {
  NamedFamiliesByKey names;
  // Names promoted for earlier fallbacks count as free here and can be reused.
  if (namedFontFamilies_)
    for (const auto& [key, family] : namedFontFamilies_->Entries())
      if (!promotedFallbackFamilyNames_.contains(key)) names.emplace(key, family);
  std::set<std::string> pending;
  // The first pass reserves the names of the whole set, so that no promoted name made for an early
  // candidate collides with a later one. try_emplace leaves a family already held under the name
  // in place.
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : fallbacks.Candidates()) {
    const std::string key = KeyOf(candidate->FontName());
    names.try_emplace(key, candidate->Family());
    pending.insert(key);
  }
  PdfEmbeddedFontFallbackCandidates prepared;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : fallbacks.Candidates()) {
    // Its own name must not count as pending while a candidate is prepared; its chosen name does
    // from then on. For candidates A and B, A is prepared with B pending, then B with A's chosen
    // name pending.
    pending.erase(KeyOf(candidate->FontName()));
    PdfEmbeddedFontFallbackCandidatePtr chosen = PrepareNamedFallbackCandidate(candidate, &pending, names);
    const std::string key = KeyOf(chosen->FontName());
    names.insert_or_assign(key, chosen->Family());
    pending.insert(key);
    prepared.push_back(std::move(chosen));
  }
  return PdfEmbeddedFontFallbackSet(std::move(prepared));
}

PdfCreateOptions& PdfCreateOptions::RegisterEmbeddedFontFallbacks(
    const PdfEmbeddedFontFallbackSet& fallbacks) {
  return SetCallerEmbeddedFontFallbacks(&fallbacks);
}

PdfCreateOptions& PdfCreateOptions::SetCallerEmbeddedFontFallbacks(
    const PdfEmbeddedFontFallbackSet* fallbacks) {
  const std::optional<PdfEmbeddedFontFallbackSet> previous = embeddedFontFallbacks_;
  if (!fallbacks) {
    ReleasePreviousFallbackFontSlots(previous ? &*previous : nullptr);
    embeddedFontFallbacks_.reset();
    renderingProfileDeclaredFallbacks_.reset();
    return *this;
  }
  // Beside profile families a slot set goes by names, so that its faces
  // never stand in for a profile family of another face.
  std::optional<PdfEmbeddedFontFallbackSet> promoted;
  if (!fallbacks->IsNamed() && !renderingProfileFamilyNames_.empty()) {
    promoted = PromoteCompatibilitySlotFallbacks(*fallbacks, true, renderingProfileFamilyNames_, {});
    ValidateRenderingProfileFamilyCapacity({}, true, {}, true, &*promoted);
    fallbacks = &*promoted;
  }
  if (!fallbacks->IsNamed()) {
    renderingProfileDeclaredFallbacks_.reset();
    ReleasePreviousFallbackFontSlots(previous ? &*previous : nullptr);
    embeddedFontFallbacks_.emplace(*fallbacks);
    // A slot whose family holds a font already keeps it.
    fallbacks->RegisterUnoccupiedFontSlots(*this);
    return *this;
  }
  // Both steps come before the first release or registration, so an exception from either leaves
  // the previous set in force.
  PdfEmbeddedFontFallbackSet prepared = PrepareCallerNamedFallbacks(*fallbacks);
  ValidateRenderingProfileFamilyCapacity({}, true, {}, true, &prepared);
  for (const std::string& name : prepared.FontNames()) ReleaseRenderingProfileFontOwnership(name);
  renderingProfileDeclaredFallbacks_.reset();
  // Releasing a profile family may have narrowed the set in force.
  const std::optional<PdfEmbeddedFontFallbackSet> current = embeddedFontFallbacks_;
  ReleasePreviousFallbackFontSlots(current ? &*current : nullptr);
  embeddedFontFallbacks_.emplace(std::move(prepared));
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : embeddedFontFallbacks_->Candidates()) {
    // A family already held is not registered again, which spares a font revision and the
    // remembered lookups; the plan is recorded either way.
    if (!IsNamedFallbackRegistrationCurrent(*candidate)) RegisterNamedFontFamily(candidate->Family());
    RegisterNamedFallbackPlan(candidate);
  }
  // Regular-face companions join now while the named-family limit leaves
  // room, so that copies of the options made before the first styled run
  // hold them too; one that finds none is tried again on first use.
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : embeddedFontFallbacks_->Candidates()) {
    std::string familyName;
    if (const PdfEmbeddedFontFallbackCandidatePtr& companion = candidate->RegularFaceCompanion())
      TryResolvePlannedNamedFallback(companion, familyName);
  }
  return *this;
}

// Registers a companion face without replacing a family that holds its name: a taken name leads to
// a promoted one. At the family limit it returns false and leaves familyName alone.
bool PdfCreateOptions::TryRegisterRegularFaceFallback(const PdfEmbeddedFontFallbackCandidatePtr& candidate,
                                                      std::string& familyName) {
  PdfEmbeddedFontFallbackCandidatePtr registered = candidate;
  if (namedFontFamilies_ && namedFontFamilies_->Find(KeyOf(candidate->FontName()))) {
    NamedFamiliesByKey names(namedFontFamilies_->Entries().begin(), namedFontFamilies_->Entries().end());
    registered = std::make_shared<PdfEmbeddedFontFallbackCandidate>(
        *candidate,
        CreatePromotedFallbackFamilyName(Trimmed(candidate->FontName()), PdfStandardFont::Helvetica, names));
  }
  if (!TryRegisterNamedFontFamily(registered->Family())) return false;
  RegisterNamedFallbackPlan(registered);
  promotedFallbackFamilyNames_.insert(KeyOf(registered->FontName()));
  familyName = registered->FontName();
  return true;
}

bool PdfCreateOptions::TryResolvePlannedNamedFallback(const PdfEmbeddedFontFallbackCandidatePtr& candidate,
                                                      std::string& familyName) {
  // Set up front, so familyName holds the candidate's own name even when the result is false.
  familyName = candidate->FontName();
  const auto plan = namedFallbackPlans_.find(candidate->IdentityToken());
  // A candidate without a plan is registered on demand just when it is a regular-face companion;
  // others fail.
  if (plan == namedFallbackPlans_.end())
    return candidate->IsRegularFaceCompanion() && TryRegisterRegularFaceFallback(candidate, familyName);
  if (!IsNamedFallbackRegistrationCurrent(*plan->second)) {
    // Its family was replaced meanwhile: it is registered again, under its
    // own name when that is free now, else a promoted one.
    NamedFamiliesByKey names;
    if (namedFontFamilies_)
      names.insert(namedFontFamilies_->Entries().begin(), namedFontFamilies_->Entries().end());
    PdfEmbeddedFontFallbackCandidatePtr prepared =
        PrepareNamedFallbackCandidate(plan->second, nullptr, names);
    if (!IsNamedFallbackRegistrationCurrent(*prepared) && !TryRegisterNamedFontFamily(prepared->Family()))
      return false;
    RegisterNamedFallbackPlan(prepared);
    familyName = prepared->FontName();
    return true;
  }
  familyName = plan->second->FontName();
  return true;
}

PdfTextRunPtr PdfCreateOptions::ResolvePlannedNamedFallbackRun(const PdfTextRun& run) {
  std::string familyName;
  if (run.FallbackCandidate() && TryResolvePlannedNamedFallback(run.FallbackCandidate(), familyName))
    return run.WithResolvedFallbackFontFamily(familyName);
  // shared_from_this needs the run to be owned by a shared_ptr already and throws bad_weak_ptr
  // otherwise.
  return std::const_pointer_cast<PdfTextRun>(run.shared_from_this());
}

// Splits a bold or italic run where the candidate's styled face lacks characters and resolves the
// pieces one by one. Without a candidate, a style or a split, the run is resolved whole.
std::vector<PdfTextRunPtr> PdfCreateOptions::ResolvePlannedNamedFallbackRuns(const PdfTextRun& run) {
  PdfOptionsFontLog::ReportFallbackRun(*this, run);
  const PdfEmbeddedFontFallbackCandidatePtr& candidate = run.FallbackCandidate();
  const bool bold = candidate && AsksForBold(run);
  const bool italic = candidate && AsksForItalic(run);
  const auto pieces =
      (bold || italic) ? candidate->SplitByStyledFaceCoverage(run.Text(), bold, italic) : std::nullopt;
  if (!pieces) return {ResolvePlannedNamedFallbackRun(run)};
  // What the styled face lacks goes to the regular-face companion, which
  // writes it with synthetic styles.
  const PdfEmbeddedFontFallbackCandidatePtr& companion = candidate->RegularFaceCompanion();
  std::vector<PdfTextRunPtr> runs;
  for (const PdfStyledFacePiece& piece : *pieces) {
    const PdfEmbeddedFontFallbackCandidatePtr& writer =
        piece.NeedsRegularFace && companion ? companion : candidate;
    std::string familyName;
    // One piece that cannot be resolved discards the pieces built so far, and the whole run goes
    // to the candidate instead, so no text is lost or doubled.
    if (!TryResolvePlannedNamedFallback(writer, familyName)) return {ResolvePlannedNamedFallbackRun(run)};
    runs.push_back(run.WithText(std::u16string(piece.Text))->WithResolvedFallbackFontFamily(familyName));
  }
  KeepHorizontalOffsetOnFirstGeneratedRun(runs);
  return runs;
}

void PdfCreateOptions::MergeResolvedNamedFallbackFontMappingsFrom(const PdfCreateOptions& other) {
  // Merging an object into itself would change the plan map while it is being walked.
  if (&other == this) return;
  for (const auto& [identity, plan] : other.namedFallbackPlans_) {
    // A plan whose family the other object has since replaced is not carried over.
    if (!other.IsNamedFallbackRegistrationCurrent(*plan)) continue;
    const std::string key = KeyOf(plan->FontName());
    if (const FontFamilyPtr* held = namedFontFamilies_ ? namedFontFamilies_->Find(key) : nullptr) {
      // The same family object under the name needs just its plan; a different one ends the merge
      // with an error, and plans merged before it stay.
      if (*held != plan->Family())
        throw core::InvalidOperationError(
            "Nested fallback fonts cannot replace a caller-owned named font family.");
    } else {
      RegisterNamedFontFamily(plan->Family());
      // The mark lets ReleasePromotedFallbackFamilies remove the companion's family again later.
      if (plan->IsRegularFaceCompanion()) promotedFallbackFamilyNames_.insert(key);
    }
    RegisterNamedFallbackPlan(plan);
  }
}

}  // namespace marlune::pdf
