/*
 * Turns lists of font candidates into ordered fallback sets for a requested family and style, and
 * keeps the named-family registrations in step with them. The setters store lists known to hold no
 * null. The lookups then gather candidates by family name, pick one per family and coverage for
 * the style, merge them by font name and, in the effective variants, register the result before
 * returning it. Release undoes this across the owned names, the declared list, the embedded
 * fallbacks and the family map. The capacity check and the promotion of slot sets to names work on
 * copies and leave the options unchanged.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/CaseMapping.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfCreateOptions.h"

// Rendering profiles: per-family fallback candidates and declared
// fallbacks, the selection of candidates per style and coverage, the named
// families the profile owns and their release, and the 64-family check.

namespace marlune::pdf {
namespace {

// A control character between the parts of a key, so that two different pairs of parts do not run
// together into one key: "AB" with "C" stays apart from "A" with "BC".
constexpr char kKeySeparator = '\x1F';

std::string KeyOf(std::string_view name) {
  return PdfCreateOptions::NormalizeNamedFontFamilyKey(name);
}

// Keys compared ignoring case keep their white space.
std::string IgnoringCase(const std::string& text) {
  return core::text::Utf16ToUtf8(core::text::ToUpperInvariant(core::text::Utf8ToUtf16(text)));
}

// Builds the same bit combination that a candidate's Style() holds, so the two can be compared
// with a plain equality. Zero stands for regular.
std::uint8_t StyleBits(bool bold, bool italic) {
  return static_cast<std::uint8_t>((bold ? PdfEmbeddedFontFallbackCandidate::kBold : 0) |
                                   (italic ? PdfEmbeddedFontFallbackCandidate::kItalic : 0));
}

// Called by the setters before they store anything, so a throw leaves the options as they were.
// The code further down dereferences stored candidates without a null test and relies on this.
void CheckCandidates(const PdfEmbeddedFontFallbackCandidates& candidates) {
  for (const auto& candidate : candidates)
    if (!candidate)
      throw core::ArgumentError("Rendering profile candidates cannot contain null entries.", "candidates");
}

// Passes no slots, which makes the set one whose candidates are addressed by family name rather
// than by standard font slot.
PdfEmbeddedFontFallbackSet NamedSet(PdfEmbeddedFontFallbackCandidates candidates) {
  return PdfEmbeddedFontFallbackSet(std::move(candidates));
}

}  // namespace

bool PdfCreateOptions::IsRenderingProfileFamilyName(std::string_view name) const {
  return !renderingProfileFamilyNames_.empty() && renderingProfileFamilyNames_.contains(KeyOf(name));
}

// Replaces the whole list held for the family; lists are not appended. An empty list removes the
// entry, so a family key present in the map has at least one candidate. The key is normalized here
// and again at lookup, so both sides must go on using KeyOf.
PdfCreateOptions& PdfCreateOptions::SetRenderingProfileFamilyFallbacks(
    const std::string& familyName, PdfEmbeddedFontFallbackCandidates candidates) {
  if (core::text::IsBlankUtf8(familyName)) PdfArgument::ThrowBlank("familyName");
  CheckCandidates(candidates);
  if (!renderingProfileFamilyFallbacks_) renderingProfileFamilyFallbacks_.emplace();
  if (candidates.empty())
    renderingProfileFamilyFallbacks_->erase(KeyOf(familyName));
  else
    renderingProfileFamilyFallbacks_->insert_or_assign(KeyOf(familyName), std::move(candidates));
  return *this;
}

// No list and an empty list differ. Without a list, TryGetEffectiveRenderingProfileFallbacks lets
// the embedded fallbacks follow the family's own candidates; with an empty one, nothing follows
// them.
PdfCreateOptions& PdfCreateOptions::SetRenderingProfileDeclaredFallbacks(
    std::optional<PdfEmbeddedFontFallbackCandidates> candidates) {
  if (candidates) CheckCandidates(*candidates);
  renderingProfileDeclaredFallbacks_ = std::move(candidates);
  return *this;
}

// A candidate without a source family name forms a family of its own under its font name, so
// grouping and release still have something to match.
std::string PdfCreateOptions::CandidateFamilyKey(const PdfEmbeddedFontFallbackCandidate& candidate) {
  return core::text::IsBlankUtf8(candidate.SourceFamilyName()) ? candidate.FontName()
                                                               : candidate.SourceFamilyName();
}

// Identifies one face of one font. The same font name in another style gives another key, so
// regular and bold entries both survive the duplicate test in
// TryGetRenderingProfileFamilyCandidates.
std::string PdfCreateOptions::CandidateVariantKey(const PdfEmbeddedFontFallbackCandidate& candidate) {
  return candidate.FontName() + kKeySeparator + std::to_string(candidate.Style());
}

// Candidates that share this key cover the same characters for the same family and so compete on
// style alone. A range from U+0000 to U+00FF adds "0-255" in decimal, and missing or complete
// coverage adds "*". The ranges are joined in their stored order, so the same ranges listed in
// another order make a separate group.
std::string PdfCreateOptions::CandidateSelectionGroupKey(const PdfEmbeddedFontFallbackCandidate& candidate) {
  std::string key = CandidateFamilyKey(candidate) + kKeySeparator;
  const auto& ranges = candidate.UnicodeRanges();
  if (!ranges || ranges->IsAll()) return key + "*";
  bool first = true;
  for (const core::fonts::OfficeFontUnicodeRange& range : ranges->Ranges()) {
    if (!first) key += ",";
    first = false;
    key += std::to_string(static_cast<std::uint32_t>(range.Start)) + "-" +
           std::to_string(static_cast<std::uint32_t>(range.End));
  }
  return key;
}

// Collects the candidates of the families named in the text, in the order the names are
// enumerated. Names without an entry are skipped, and a variant reached through two names is kept
// at its first place. The output list is cleared first, so it is empty whenever the result is
// false.
bool PdfCreateOptions::TryGetRenderingProfileFamilyCandidates(
    const std::string& familyText, PdfEmbeddedFontFallbackCandidates& candidates) const {
  candidates.clear();
  if (core::text::IsBlankUtf8(familyText) || !renderingProfileFamilyFallbacks_) return false;
  std::set<std::string> variants;
  for (const std::string& name : *EnumerateOfficeFontFamilyCandidates(familyText)) {
    const auto it = renderingProfileFamilyFallbacks_->find(KeyOf(name));
    if (it == renderingProfileFamilyFallbacks_->end()) continue;
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : it->second)
      if (variants.insert(IgnoringCase(CandidateVariantKey(*candidate))).second)
        candidates.push_back(candidate);
  }
  return !candidates.empty();
}

// The variant without side effects: it selects for the regular style, adds no declared or embedded
// fallbacks and registers nothing, which lets it be const.
std::optional<PdfEmbeddedFontFallbackSet> PdfCreateOptions::TryGetRenderingProfileFamilyFallbacks(
    const std::string& familyText) const {
  PdfEmbeddedFontFallbackCandidates candidates;
  if (!TryGetRenderingProfileFamilyCandidates(familyText, candidates)) return std::nullopt;
  // Grouping by family and coverage can still leave one font name twice, for instance for two
  // different ranges. The merge with an empty second list below reduces that to the first
  // occurrence.
  PdfEmbeddedFontFallbackCandidates selected = SelectRenderingProfileCandidates(candidates, false, false);
  if (selected.empty()) return std::nullopt;
  return NamedSet(MergeFallbackCandidates(selected, {}));
}

// Puts the family's own candidates first and the general fallbacks behind them. Declared fallbacks
// replace the embedded ones as followers and are narrowed to the style, while embedded fallbacks
// follow as they are. The call can add named families to the options, so it can throw when the
// family limit is reached.
std::optional<PdfEmbeddedFontFallbackSet> PdfCreateOptions::TryGetEffectiveRenderingProfileFallbacks(
    const std::string& familyText, bool bold, bool italic) {
  PdfEmbeddedFontFallbackCandidates candidates;
  if (!TryGetRenderingProfileFamilyCandidates(familyText, candidates)) return std::nullopt;
  const PdfEmbeddedFontFallbackCandidates selected =
      SelectRenderingProfileCandidates(candidates, bold, italic);
  PdfEmbeddedFontFallbackCandidates following;
  if (renderingProfileDeclaredFallbacks_)
    following = SelectRenderingProfileCandidates(*renderingProfileDeclaredFallbacks_, bold, italic);
  else if (embeddedFontFallbacks_)
    following = embeddedFontFallbacks_->Candidates();
  PdfEmbeddedFontFallbackCandidates merged = MergeFallbackCandidates(selected, following);
  if (merged.empty()) return std::nullopt;
  // The returned set refers to its fonts by name, so the names have to be registered before a
  // caller uses it.
  EnsureNamedFallbackCandidatesRegistered(merged);
  return NamedSet(std::move(merged));
}

std::optional<PdfEmbeddedFontFallbackSet> PdfCreateOptions::GetEffectiveRenderingProfileDeclaredFallbacks(
    bool bold, bool italic) {
  if (!renderingProfileDeclaredFallbacks_) return std::nullopt;
  // Takes the names of all declared candidates, not just those selected for this style. If the
  // current set holds a declared regular face and bold is asked for, the regular one is dropped
  // from the current set and the bold one joins at the end. With the selected names alone, the
  // regular face would stay in front.
  FamilyNameKeySet declaredNames;
  for (const auto& candidate : *renderingProfileDeclaredFallbacks_)
    declaredNames.insert(KeyOf(candidate->FontName()));
  PdfEmbeddedFontFallbackCandidates merged = MergeProfileFallbackCandidates(
      EmbeddedFontFallbacks(),
      SelectRenderingProfileCandidates(*renderingProfileDeclaredFallbacks_, bold, italic), declaredNames);
  if (merged.empty()) return std::nullopt;
  EnsureNamedFallbackCandidatesRegistered(merged);
  return NamedSet(std::move(merged));
}

PdfEmbeddedFontFallbackCandidatePtr PdfCreateOptions::ChooseRenderingProfileCandidate(
    const PdfEmbeddedFontFallbackCandidates& group, bool bold, bool italic) {
  if (group.empty())
    throw core::InvalidOperationError("A rendering-profile candidate group must hold a candidate.");
  // On equal rank min_element returns the first element, so the order in which candidates were
  // supplied decides ties.
  const auto best = std::min_element(group.begin(), group.end(), [&](const auto& a, const auto& b) {
    return RenderingProfileCandidateRank(*a, bold, italic) < RenderingProfileCandidateRank(*b, bold, italic);
  });
  return *best;
}

// Lower is better: 0 for the exact style, 1 for regular, 2 for anything else. For a bold request,
// bold gives 0, regular 1, and italic or bold italic 2. For a regular request the exact test
// already catches style zero, so 1 does not occur.
int PdfCreateOptions::RenderingProfileCandidateRank(const PdfEmbeddedFontFallbackCandidate& candidate,
                                                    bool bold, bool italic) noexcept {
  return candidate.Style() == StyleBits(bold, italic) ? 0 : candidate.Style() == 0 ? 1 : 2;
}

// Keeps one candidate per family and coverage. Take A regular for 0-255, A regular for all, A bold
// for all and B regular, with bold requested. The first group of A yields its regular face with
// rank 1, the second its bold face with rank 0. Sorting puts A bold before A regular for 0-255,
// and B regular comes last.
PdfEmbeddedFontFallbackCandidates PdfCreateOptions::SelectRenderingProfileCandidates(
    const PdfEmbeddedFontFallbackCandidates& candidates, bool bold, bool italic) {
  // Family groups in order of first appearance, each holding its selection
  // groups in order of first appearance.
  struct SelectionGroup {
    std::string key;
    PdfEmbeddedFontFallbackCandidates members;
  };
  struct FamilyGroup {
    std::string key;
    std::vector<SelectionGroup> groups;
  };
  std::vector<FamilyGroup> families;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates) {
    const std::string familyKey = IgnoringCase(CandidateFamilyKey(*candidate));
    auto family = std::find_if(families.begin(), families.end(),
                               [&](const FamilyGroup& group) { return group.key == familyKey; });
    // The insertion may move the vector's storage, so the iterator has to be taken from its
    // result.
    if (family == families.end()) family = families.insert(families.end(), FamilyGroup{familyKey, {}});
    const std::string groupKey = IgnoringCase(CandidateSelectionGroupKey(*candidate));
    auto group = std::find_if(family->groups.begin(), family->groups.end(),
                              [&](const SelectionGroup& g) { return g.key == groupKey; });
    if (group == family->groups.end()) group = family->groups.insert(family->groups.end(), {groupKey, {}});
    group->members.push_back(candidate);
  }
  const auto rank = [bold, italic](const PdfEmbeddedFontFallbackCandidate& candidate) {
    return RenderingProfileCandidateRank(candidate, bold, italic);
  };
  PdfEmbeddedFontFallbackCandidates selected;
  for (const FamilyGroup& family : families) {
    PdfEmbeddedFontFallbackCandidates chosen;
    for (const SelectionGroup& group : family.groups)
      chosen.push_back(ChooseRenderingProfileCandidate(group.members, bold, italic));
    // Sorting stays within one family, so a better style match in a later family does not overtake
    // an earlier family. Stability keeps groups of equal rank in order of first appearance.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
    selected.insert(selected.end(), chosen.begin(), chosen.end());
  }
  return selected;
}

// Joins two lists so that a font name occurs once. The first occurrence wins, which gives the
// first list precedence both in order and in which candidate represents a name.
PdfEmbeddedFontFallbackCandidates PdfCreateOptions::MergeFallbackCandidates(
    const PdfEmbeddedFontFallbackCandidates& first, const PdfEmbeddedFontFallbackCandidates& second) {
  PdfEmbeddedFontFallbackCandidates merged;
  std::set<std::string> names;
  for (const auto* list : {&first, &second})
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : *list)
      if (names.insert(KeyOf(candidate->FontName())).second) merged.push_back(candidate);
  return merged;
}

// Removes the profile's names from the current set before merging. Otherwise the merge would
// prefer the current entry over the profile's choice of the same name. A null set contributes
// nothing.
PdfEmbeddedFontFallbackCandidates PdfCreateOptions::MergeProfileFallbackCandidates(
    const PdfEmbeddedFontFallbackSet* currentSet, const PdfEmbeddedFontFallbackCandidates& profileCandidates,
    const FamilyNameKeySet& profileNames) {
  PdfEmbeddedFontFallbackCandidates kept;
  if (currentSet)
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : currentSet->Candidates())
      if (!profileNames.contains(KeyOf(candidate->FontName()))) kept.push_back(candidate);
  return MergeFallbackCandidates(kept, profileCandidates);
}

void PdfCreateOptions::EnsureNamedFallbackCandidatesRegistered(
    const PdfEmbeddedFontFallbackCandidates& candidates) {
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates) {
    // A name that already resolves keeps its present family and is not recorded as owned by the
    // profile, so a later release does not count it as the profile's own.
    if (TryGetNamedFontFamily(QuoteFontFamilyName(candidate->FontName()), true)) continue;
    RegisterRenderingProfileNamedFamily(candidate->Family());
    RegisterNamedFallbackPlan(candidate);
  }
}

void PdfCreateOptions::RegisterRenderingProfileNamedFamily(FontFamilyPtr family) {
  PdfArgument::NotNull(family, "fontFamily");
  // The key is taken before the family pointer is moved into the registration below. Ownership is
  // recorded after that succeeds, so a refused family leaves no entry among the owned names.
  const std::string key = KeyOf(family->Name());
  if (!TryRegisterNamedFontFamily(std::move(family)))
    throw core::InvalidOperationError("No more than " + std::to_string(kMaxNamedFontFamilies) +
                                      " named font families can be registered.");
  renderingProfileFamilyNames_.insert(key);
}

// Lists what must go when a family is released: the name itself, then the font names of declared
// candidates that stem from it. The declared list is read as it stands, so callers need the answer
// before they filter that list.
std::vector<std::string> PdfCreateOptions::GetRenderingProfileReleasedFamilyNames(
    const std::string& familyName) const {
  std::vector<std::string> names{familyName};
  if (!renderingProfileDeclaredFallbacks_) return names;
  const std::string family = IgnoringCase(familyName);
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : *renderingProfileDeclaredFallbacks_)
    if (IgnoringCase(CandidateFamilyKey(*candidate)) == family) names.push_back(candidate->FontName());
  return names;
}

// Drops a candidate on either of two matches: its font name is among the released keys, or its
// family is the released one. The second test catches faces registered under a name other than
// that of their family.
PdfEmbeddedFontFallbackCandidates PdfCreateOptions::KeepUnreleasedCandidates(
    const PdfEmbeddedFontFallbackCandidates& candidates, const FamilyNameKeySet& releasedKeys,
    const std::string& familyName) {
  const std::string family = IgnoringCase(familyName);
  PdfEmbeddedFontFallbackCandidates kept;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates)
    if (!releasedKeys.contains(KeyOf(candidate->FontName())) &&
        IgnoringCase(CandidateFamilyKey(*candidate)) != family)
      kept.push_back(candidate);
  return kept;
}

// The order matters. The names are gathered from the declared fallbacks first, and the keys built
// from them then drive the filtering of all three candidate stores. Filtering the declared list
// earlier would lose the font names that belong to the family.
void PdfCreateOptions::ReleaseRenderingProfileFontOwnership(const std::string& familyName) {
  FamilyNameKeySet releasedKeys;
  bool ownershipReleased = false;
  for (const std::string& name : GetRenderingProfileReleasedFamilyNames(familyName)) {
    const std::string key = KeyOf(name);
    releasedKeys.insert(key);
    ownershipReleased |= renderingProfileFamilyNames_.erase(key) != 0;
    RemoveNamedFontFamily(key);
  }
  if (renderingProfileDeclaredFallbacks_)
    renderingProfileDeclaredFallbacks_ =
        KeepUnreleasedCandidates(*renderingProfileDeclaredFallbacks_, releasedKeys, familyName);
  // The embedded fallbacks are touched only when at least one released name was owned by the
  // profile. A family that merely shares the name with something registered elsewhere leaves them
  // alone.
  if (ownershipReleased && embeddedFontFallbacks_) {
    const PdfEmbeddedFontFallbackCandidates& held = embeddedFontFallbacks_->Candidates();
    PdfEmbeddedFontFallbackCandidates kept = KeepUnreleasedCandidates(held, releasedKeys, familyName);
    // An emptied set is removed altogether, and one that lost nothing is left untouched by the
    // size test below.
    if (kept.empty()) {
      embeddedFontFallbacks_.reset();
    } else if (kept.size() < held.size()) {
      if (embeddedFontFallbacks_->IsNamed()) {
        embeddedFontFallbacks_.emplace(std::move(kept));
      } else {
        // Each remaining candidate keeps its slot.
        std::vector<int> slots;
        for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : kept) {
          // The kept pointers come from the held list, so comparing pointers finds the old index
          // and with it the slot. With A, B and C held, releasing B leaves A and C with the first
          // and third slots; nothing moves up.
          const auto at = std::find(held.begin(), held.end(), candidate) - held.begin();
          slots.push_back(embeddedFontFallbacks_->FontSlots()[static_cast<std::size_t>(at)]);
        }
        // The held reference points into the set that is replaced here, so the slots must be
        // complete before this call.
        embeddedFontFallbacks_.emplace(std::move(kept), slots);
      }
    }
  }
  if (!renderingProfileFamilyFallbacks_) return;
  // Removes the family's own entry whatever its candidates are, then filters the other families'
  // lists, since they may name the same fonts. Lists that become empty are erased, which keeps the
  // rule that an entry has a candidate.
  renderingProfileFamilyFallbacks_->erase(KeyOf(familyName));
  for (auto it = renderingProfileFamilyFallbacks_->begin(); it != renderingProfileFamilyFallbacks_->end();) {
    it->second = KeepUnreleasedCandidates(it->second, releasedKeys, familyName);
    it = it->second.empty() ? renderingProfileFamilyFallbacks_->erase(it) : std::next(it);
  }
}

// Works out how many named families a planned change would leave and throws if there are too many,
// without changing anything. Removals come before additions, so a family that is released and
// supplied again still counts. With 64 held and one released, one new name gives 64 and passes,
// while two give 65 and throw.
void PdfCreateOptions::ValidateRenderingProfileFamilyCapacity(
    const std::vector<FontFamilyPtr>& families, bool excludePromoted,
    const std::vector<std::string>& releasedNames, bool includeExisting,
    const PdfEmbeddedFontFallbackSet* fallbackSet) const {
  std::set<std::string> keys;
  if (includeExisting && namedFontFamilies_)
    for (const auto& [key, family] : namedFontFamilies_->Entries()) keys.insert(key);
  if (excludePromoted)
    for (const std::string& key : promotedFallbackFamilyNames_) keys.erase(key);
  for (const std::string& released : releasedNames)
    for (const std::string& name : GetRenderingProfileReleasedFamilyNames(released)) keys.erase(KeyOf(name));
  for (const FontFamilyPtr& family : families)
    if (family) keys.insert(KeyOf(family->Name()));
  // A set bound to slots uses no family names and so adds nothing to the count.
  if (fallbackSet && fallbackSet->IsNamed())
    for (const std::string& name : fallbackSet->FontNames()) keys.insert(KeyOf(name));
  if (keys.size() > kMaxNamedFontFamilies)
    throw core::InvalidOperationError("No more than " + std::to_string(kMaxNamedFontFamilies) +
                                      " named font families can be registered.");
}

// Tells whether a registered family would show the same face as the candidate. The candidate's own
// face sits in its family's regular position whatever its style, so that is the side compared. The
// registered side is picked by style with substitutes: a bold candidate is checked against the
// regular face if the family has no bold. No face at all means no match.
bool PdfCreateOptions::NamedFamilyMatchesFallbackCandidate(
    const core::fonts::PdfEmbeddedFontFamily& family, const PdfEmbeddedFontFallbackCandidate& candidate) {
  const auto pick = [](std::initializer_list<const PdfEmbeddedFont::Bytes*> order) {
    for (const PdfEmbeddedFont::Bytes* bytes : order)
      if (*bytes) return *bytes;
    return PdfEmbeddedFont::Bytes{};
  };
  const bool bold = (candidate.Style() & PdfEmbeddedFontFallbackCandidate::kBold) != 0;
  const bool italic = (candidate.Style() & PdfEmbeddedFontFallbackCandidate::kItalic) != 0;
  PdfEmbeddedFont::Bytes face;
  if (bold && italic)
    face = pick({&family.BoldItalic(), &family.Bold(), &family.Italic(), &family.Regular()});
  else if (bold)
    face = pick({&family.Bold(), &family.Regular()});
  else if (italic)
    face = pick({&family.Italic(), &family.Regular()});
  else
    face = family.Regular();
  return face && PdfEmbeddedFontFallbackCandidate::SameFace(face, candidate.Family()->Regular());
}

// Turns a set bound to slots into one addressed by name, renaming a candidate where its name would
// lead to another face. If two candidates are both called "Foo" and no family has that name, the
// first keeps it and the second gets another one.
PdfEmbeddedFontFallbackSet PdfCreateOptions::PromoteCompatibilitySlotFallbacks(
    const PdfEmbeddedFontFallbackSet& fallbacks, bool includeExisting, const FamilyNameKeySet& profileNames,
    const std::vector<FontFamilyPtr>& families) const {
  if (fallbacks.IsNamed()) return fallbacks;
  NamedFamiliesByKey names;
  if (includeExisting && namedFontFamilies_)
    names.insert(namedFontFamilies_->Entries().begin(), namedFontFamilies_->Entries().end());
  for (const FontFamilyPtr& family : families) {
    // While existing families are included, a supplied family under a profile name does not
    // override the entry already held; other supplied families replace theirs.
    if (!family || (includeExisting && profileNames.contains(KeyOf(family->Name())))) continue;
    names.insert_or_assign(KeyOf(family->Name()), family);
  }
  std::set<std::string> taken;
  PdfEmbeddedFontFallbackCandidates promoted;
  for (std::size_t i = 0; i < fallbacks.Candidates().size(); ++i) {
    const PdfEmbeddedFontFallbackCandidatePtr& candidate = fallbacks.Candidates()[i];
    const std::string key = KeyOf(candidate->FontName());
    const auto held = names.find(key);
    // A name conflicts if an earlier candidate of this set has it, or if a family holds it with a
    // different face or as a null entry. A family with the same face is no conflict, and the
    // candidate shares its name.
    const bool conflicts =
        taken.contains(key) || (held != names.end() && (!held->second || !NamedFamilyMatchesFallbackCandidate(
                                                                             *held->second, *candidate)));
    PdfEmbeddedFontFallbackCandidatePtr copy = candidate;
    if (conflicts) {
      const auto slot = static_cast<PdfStandardFont>(fallbacks.FontSlots()[i]);
      // A promoted name from the current set is preferred, so repeating the promotion does not
      // produce a new name for the same font. It is rejected if an earlier candidate in this pass
      // already took it.
      std::optional<std::string> name = FindReusablePromotedFallbackFamilyName(*candidate, names, slot);
      if (!name || taken.contains(KeyOf(*name)))
        name = CreatePromotedFallbackFamilyName(candidate->FontName(), slot, names);
      copy = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(*candidate, *name);
    }
    const std::string finalKey = KeyOf(copy->FontName());
    taken.insert(finalKey);
    // Later candidates must see this name when new names are created. An entry already present is
    // left in place.
    names.try_emplace(finalKey, copy->Family());
    promoted.push_back(std::move(copy));
  }
  return NamedSet(std::move(promoted));
}

// Looks in the current named set for a candidate of the same source family whose name was derived
// from the same stem. Without a named set there is nothing to reuse.
std::optional<std::string> PdfCreateOptions::FindReusablePromotedFallbackFamilyName(
    const PdfEmbeddedFontFallbackCandidate& candidate, const NamedFamiliesByKey& names,
    PdfStandardFont slot) const {
  if (!embeddedFontFallbacks_ || !embeddedFontFallbacks_->IsNamed()) return std::nullopt;
  const std::string stem = CreatePromotedFallbackFamilyNameStem(candidate.FontName(), slot);
  const std::string source = IgnoringCase(candidate.SourceFamilyName());
  for (const PdfEmbeddedFontFallbackCandidatePtr& held : embeddedFontFallbacks_->Candidates()) {
    if (IgnoringCase(held->SourceFamilyName()) != source ||
        !IsPromotedFallbackFamilyName(held->FontName(), stem))
      continue;
    const auto registered = names.find(KeyOf(held->FontName()));
    // Pointer equality ensures that the name still leads to the very family this candidate holds,
    // not to another one bound to it since.
    if (registered != names.end() && registered->second == held->Family()) return held->FontName();
  }
  return std::nullopt;
}

// Builds new candidate and family objects, so the copy shares neither with the source map. Passing
// just the regular face is enough, because a candidate keeps its face there; style, source name
// and ranges are carried over separately. A missing map stays missing, and an empty one stays
// present.
std::optional<PdfCreateOptions::RenderingProfileFamilyFallbackMap>
PdfCreateOptions::CloneRenderingProfileFamilyFallbacks(
    const std::optional<RenderingProfileFamilyFallbackMap>& map) {
  if (!map) return std::nullopt;
  RenderingProfileFamilyFallbackMap copy;
  for (const auto& [key, candidates] : *map) {
    PdfEmbeddedFontFallbackCandidates rebuilt;
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates)
      rebuilt.push_back(std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
          core::fonts::PdfEmbeddedFontFamily::Create(candidate->FontName(), candidate->Family()->Regular()),
          candidate->SourceFamilyName(), candidate->Style(), candidate->UnicodeRanges()));
    copy.emplace(key, std::move(rebuilt));
  }
  return copy;
}

}  // namespace marlune::pdf
