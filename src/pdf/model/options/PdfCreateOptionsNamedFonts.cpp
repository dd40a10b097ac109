/*
 * Holds the font families the options know by name and answers which of them a family text means.
 * Registration adds or replaces a family under its normalized name, drops the caches built on the
 * old state and raises the font revision. Lookup walks the candidates of the text and weighs
 * rendering-profile families, configured substitutions and the name itself, in that order; results
 * for runs are remembered in a bounded cache. Loading an installed Office font can add a
 * substitution rule, and the warning builders describe which font stood in for which.
 */
#include <algorithm>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Font families registered under their own name, the configured family
// substitutions and the warning that an installed substitute stands in.

namespace marlune::pdf {
namespace {

using core::fonts::PdfFontFamilySubstitution;
using core::fonts::PdfFontFamilySubstitutionImpact;
namespace Substitutions = core::fonts::OfficeDocumentFontSubstitutions;

// Bounds the lookups remembered for runs; misses count as well as hits.
constexpr std::size_t kMaxNamedFamilyMatches = 1024;

std::string IgnoringCase(std::string_view name) {
  return PdfCreateOptions::NormalizeNamedFontFamilyKey(name);
}

// Rules are stored and looked up under this key, so a new access to fontFamilySubstitutions_ must
// build it the same way.
std::string SubstitutionKey(std::string_view family) {
  return IgnoringCase(PdfCreateOptions::NormalizeOfficeFontFamilyKey(family));
}

void RequireFaceText(const std::string& text, const char* parameter) {
  if (text.empty()) throw core::ArgumentError(PdfArgument::NullMessage(parameter), parameter);
  if (core::text::IsBlankUtf8(text)) PdfArgument::ThrowBlank(parameter);
}

core::fonts::PdfNamedFontFace FaceOf(const std::string& familyKey, const std::string& familyName, bool bold,
                                     bool italic) {
  RequireFaceText(familyKey, "familyKey");
  RequireFaceText(familyName, "familyName");
  return core::fonts::PdfNamedFontFace(familyKey, familyName, bold, italic);
}

}  // namespace

std::vector<PdfCreateOptions::FontFamilyPtr> PdfCreateOptions::NamedFontFamilies() const {
  std::vector<FontFamilyPtr> families;
  if (!namedFontFamilies_) return families;
  for (const auto& [key, family] : namedFontFamilies_->Entries()) families.push_back(family);
  std::stable_sort(families.begin(), families.end(), [](const FontFamilyPtr& a, const FontFamilyPtr& b) {
    return IgnoringCase(a->Name()) < IgnoringCase(b->Name());
  });
  return families;
}

// Reports a full table by an exception, where TryRegisterNamedFontFamily returns false.
PdfCreateOptions& PdfCreateOptions::RegisterNamedFontFamily(FontFamilyPtr family) {
  PdfArgument::NotNull(family, "fontFamily");
  // Whatever a profile held under the name gives way first, so that a
  // family replacing one of 64 never meets the limit.
  ReleaseRenderingProfileFontOwnership(family->Name());
  if (!TryRegisterNamedFontFamily(std::move(family))) {
    throw core::InvalidOperationError("No more than " + std::to_string(kMaxNamedFontFamilies) +
                                      " named font families can be registered.");
  }
  return *this;
}

bool PdfCreateOptions::TryRegisterNamedFontFamily(FontFamilyPtr family) {
  PdfArgument::NotNull(family, "fontFamily");
  const std::string key = NormalizeNamedFontFamilyKey(family->Name());
  if (!namedFontFamilies_) namedFontFamilies_.emplace();
  // The limit applies to new names alone: with 64 families held, a 65th name is refused while a
  // replacement for one of the 64 passes. A refusal changes neither caches nor the font revision.
  if (namedFontFamilies_->Entries().size() >= kMaxNamedFontFamilies && !namedFontFamilies_->Find(key)) {
    return false;
  }
  namedFontFamilies_->Set(key, std::move(family));
  // The family is no longer one this object's fallbacks placed there.
  promotedFallbackFamilyNames_.erase(key);
  namedTrueTypePrograms_.erase(key);
  // Remembered lookups, misses included, may be wrong once a name is added or replaced.
  namedFamilyMatches_.clear();
  RaiseFontRevision();
  return true;
}

bool PdfCreateOptions::TryRegisterNamedOfficeFontFamily(const std::string& familyText,
                                                        std::optional<std::string>& familyName) {
  // Cleared first, so a false result does not leave an earlier name behind.
  familyName.reset();
  if (core::text::IsBlankUtf8(familyText)) return false;
  const auto loaded = TryLoadOfficeFontFamily(familyText);
  if (!loaded) return false;
  FontFamilyPtr family = loaded;
  // A family already held under the loaded name wins over the one just loaded, which is then not
  // registered.
  if (namedFontFamilies_) {
    if (const auto* held = namedFontFamilies_->Find(NormalizeNamedFontFamilyKey(loaded->Name())))
      family = *held;
  }
  if (family == loaded && !TryRegisterNamedFontFamily(loaded)) return false;
  familyName = family->Name();
  // When the family is a known substitute for the requested name, this records a rule unless one
  // exists, so a later lookup of the requested name that follows substitutions finds the family.
  ReportInstalledOfficeFontSubstitution(familyText, true, *family);
  return true;
}

bool PdfCreateOptions::TryResolveNamedOfficeFontFamily(const std::string& familyText,
                                                       std::optional<std::string>& familyName) const {
  const auto family = TryGetNamedFontFamily(familyText, true);
  familyName = family ? std::optional<std::string>(family->Name()) : std::nullopt;
  return family != nullptr;
}

// Returns the first registered family among the candidates of the text. For one candidate, a
// profile family under that name comes first, then the target of its substitution, then a family
// under the name itself. With a rule from Foo to Bar and both registered, Foo therefore yields
// Bar, unless Foo is a profile family or useSubstitutions is false.
PdfCreateOptions::FontFamilyPtr PdfCreateOptions::TryGetNamedFontFamily(const std::string& familyText,
                                                                        bool useSubstitutions) const {
  if (core::text::IsBlankUtf8(familyText) || !namedFontFamilies_ || namedFontFamilies_->Entries().empty()) {
    return nullptr;
  }
  const auto registered = [this](std::string_view name) -> FontFamilyPtr {
    const auto* held = namedFontFamilies_->Find(NormalizeNamedFontFamilyKey(name));
    return held ? *held : nullptr;
  };
  for (const auto& candidate : *EnumerateOfficeFontFamilyCandidates(familyText)) {
    if (IsRenderingProfileFamilyName(candidate)) {
      if (auto family = registered(candidate)) return family;
    }
    if (useSubstitutions) {
      // Quoted because the substitution lookup splits its text into candidates again, and this
      // name must stay one.
      if (const auto substitution = TryGetFontFamilySubstitution(QuoteFontFamilyName(candidate))) {
        // A rule whose target is not registered is passed over, and the candidate's own name is
        // tried next.
        if (auto family = registered(substitution->TargetFontFamily())) return family;
      }
    }
    if (auto family = registered(candidate)) return family;
  }
  return nullptr;
}

std::optional<core::fonts::PdfNamedFontFace> PdfCreateOptions::TryResolveNamedFontFace(
    const std::string& familyText, bool useSubstitutions, bool bold, bool italic) const {
  const FontFamilyPtr family = TryGetNamedFontFamily(familyText, useSubstitutions);
  if (!family) return std::nullopt;
  return FaceOf(NormalizeNamedFontFamilyKey(family->Name()), family->Name(), bold, italic);
}

std::optional<core::fonts::PdfNamedFontFace> PdfCreateOptions::TryResolveNamedFontFace(
    const std::u16string& familyText, bool bold, bool italic) {
  const NamedFontFamilyMatch* match = TryGetNamedFontFamilyForRun(familyText);
  if (!match) return std::nullopt;
  return FaceOf(match->Key, match->Family->Name(), bold, italic);
}

// The first candidate that decides ends the search. For Foo, Bar with just Bar registered by the
// caller, the answer is true, but it is false when a profile offers candidates for Foo, since Foo
// is weighed first.
bool PdfCreateOptions::ShouldPreferSelectedCallerFamily(const std::string& familyText) const {
  if (core::text::IsBlankUtf8(familyText)) return false;
  // A registered family the caller chose, not one a profile owns.
  const auto callerOwned = [this](std::string_view name) {
    return namedFontFamilies_ && namedFontFamilies_->Find(NormalizeNamedFontFamilyKey(name)) &&
           !IsRenderingProfileFamilyName(name);
  };
  for (const auto& candidate : *EnumerateOfficeFontFamilyCandidates(familyText)) {
    if (callerOwned(candidate)) return true;
    const std::string quoted = QuoteFontFamilyName(candidate);
    PdfEmbeddedFontFallbackCandidates profileCandidates;
    if (TryGetRenderingProfileFamilyCandidates(quoted, profileCandidates)) return false;
    const auto substitution = TryGetFontFamilySubstitution(quoted);
    if (substitution && callerOwned(substitution->TargetFontFamily())) return true;
  }
  return false;
}

// The returned pointer refers to an entry of namedFamilyMatches_. It is good until the next
// registration, substitution change or uncached lookup, which may clear the map.
const PdfCreateOptions::NamedFontFamilyMatch* PdfCreateOptions::TryGetNamedFontFamilyForRun(
    const std::u16string& familyText) {
  if (const auto it = namedFamilyMatches_.find(familyText); it != namedFamilyMatches_.end())
    return it->second.Family ? &it->second : nullptr;
  NamedFontFamilyMatch match;
  match.Family = TryGetNamedFontFamily(core::text::Utf16ToUtf8(familyText), true);
  if (match.Family) match.Key = NormalizeNamedFontFamilyKey(match.Family->Name());
  // Documents name few distinct families; past the bound the answers start
  // over rather than grow without end.
  if (namedFamilyMatches_.size() >= kMaxNamedFamilyMatches) namedFamilyMatches_.clear();
  // Inserted after the possible clearing, so the entry returned is not swept away by it.
  const auto& held = namedFamilyMatches_.emplace(familyText, std::move(match)).first->second;
  return held.Family ? &held : nullptr;
}

PdfCreateOptions& PdfCreateOptions::RegisterFontFamilySubstitution(const std::string& sourceFontFamily,
                                                                   PdfFontFamilySubstitutionImpact impact,
                                                                   const std::string& targetFontFamily) {
  PdfFontFamilySubstitution substitution(sourceFontFamily, impact, targetFontFamily);
  if (!fontFamilySubstitutions_) fontFamilySubstitutions_.emplace();
  // A second rule for the same source replaces the first. std::move is a mere cast here, and the
  // object is moved from inside the call once the key argument exists.
  fontFamilySubstitutions_->insert_or_assign(SubstitutionKey(substitution.SourceFontFamily()),
                                             std::move(substitution));
  namedFamilyMatches_.clear();
  RaiseFontRevision();
  return *this;
}

// Finds the rule of the first candidate that has one, whether or not its target is registered;
// TryResolveFontFamilySubstitution adds that condition. The caller gets a clone.
std::optional<PdfFontFamilySubstitution> PdfCreateOptions::TryGetFontFamilySubstitution(
    const std::string& familyText) const {
  if (core::text::IsBlankUtf8(familyText) || !fontFamilySubstitutions_) return std::nullopt;
  for (const auto& candidate : *EnumerateOfficeFontFamilyCandidates(familyText)) {
    const auto it = fontFamilySubstitutions_->find(SubstitutionKey(candidate));
    if (it != fontFamilySubstitutions_->end()) return it->second.Clone();
  }
  return std::nullopt;
}

// Returns the rule that name lookup would in fact apply. It follows the order of
// TryGetNamedFontFamily: a registered profile family or, failing a usable rule, a registered
// family under the candidate's own name ends the search with no rule, as the font then needs no
// substitute.
std::optional<PdfFontFamilySubstitution> PdfCreateOptions::TryResolveFontFamilySubstitution(
    const std::string& familyText) const {
  if (core::text::IsBlankUtf8(familyText) || !fontFamilySubstitutions_ || fontFamilySubstitutions_->empty()) {
    return std::nullopt;
  }
  const auto isRegistered = [this](std::string_view name) {
    return namedFontFamilies_ && namedFontFamilies_->Find(NormalizeNamedFontFamilyKey(name)) != nullptr;
  };
  for (const auto& candidate : *EnumerateOfficeFontFamilyCandidates(familyText)) {
    if (IsRenderingProfileFamilyName(candidate) && isRegistered(candidate)) return std::nullopt;
    const auto it = fontFamilySubstitutions_->find(SubstitutionKey(candidate));
    if (it != fontFamilySubstitutions_->end() && isRegistered(it->second.TargetFontFamily())) {
      return it->second.Clone();
    }
    if (isRegistered(candidate)) return std::nullopt;
  }
  return std::nullopt;
}

// Builds one of two warnings. If a configured rule leads to the very family that was resolved, the
// text names the planned substitute; otherwise it says what stands in and why. The details given
// by the caller come first in the list.
PdfConversionWarning PdfCreateOptions::CreateFontFamilySubstitutionWarning(
    const std::string& source, const std::string& code, const std::string& location,
    const std::string& sourceFontFamily, std::optional<PdfStandardFont> slot,
    const std::string& resolvedFontFamily, const PdfWarningDetails& extraDetails, bool unavailable,
    const std::optional<std::string>& lookupFamily) const {
  PdfWarningDetails details = extraDetails;
  details.emplace_back("fontFamily", sourceFontFamily);
  const std::string slotName =
      slot ? PdfStandardFontMemberName(PdfStandardFontMapper::GetFontFamily(*slot)) : "";
  if (slot) details.emplace_back("fallbackSlot", slotName);
  const bool resolved = !core::text::IsBlankUtf8(resolvedFontFamily);
  if (resolved) details.emplace_back("resolvedFontFamily", resolvedFontFamily);
  // lookupFamily, when given, replaces the source name for finding the rule, while the message
  // still shows sourceFontFamily.
  const auto planned = TryResolveFontFamilySubstitution(lookupFamily.value_or(sourceFontFamily));
  // A rule pointing to another family than the one resolved did not cause this result, so the
  // general warning below is used.
  if (planned && resolved &&
      SubstitutionKey(planned->TargetFontFamily()) == SubstitutionKey(resolvedFontFamily)) {
    const bool compatible = planned->Impact() == PdfFontFamilySubstitutionImpact::Compatible;
    details.emplace_back("substitutionImpact", compatible ? "Compatible" : "LayoutSensitive");
    details.emplace_back("plannedSubstitution", "True");
    details.emplace_back("fontMetricsVerification", "NotPerformed");
    std::string message = "The source font family '" + sourceFontFamily +
                          "' uses the configured embedded substitute '" + planned->TargetFontFamily();
    message += compatible
                   ? "' with compatibility intent. Exact font-version metrics, including vertical metrics, "
                     "wrapping, and pagination, have not been verified by this registration."
                   : "'.";
    return PdfConversionWarning(
        source, details, std::nullopt,
        compatible ? PdfConversionWarningSeverity::Information : PdfConversionWarningSeverity::Warning,
        std::move(message), location, code);
  }
  std::string substitute;
  // Four wordings result: with nothing resolved, the mapped slot or the default family; otherwise
  // the embedded family, with the slot added when there is one.
  if (!resolved) {
    substitute = slot ? "the mapped PDF family " + slotName : "the configured default PDF family";
  } else {
    substitute = "the embedded family '" + resolvedFontFamily + "'";
    if (slot) substitute += " through the logical " + slotName + " PDF slot";
  }
  const std::string fallbackNames = FormatEmbeddedFallbackFamilyNames();
  std::string fallbackSentence;
  if (!core::text::IsBlankUtf8(fallbackNames)) {
    details.emplace_back("embeddedFallbackFamilies", fallbackNames);
    fallbackSentence =
        " Glyphs outside that family may use the embedded fallback families " + fallbackNames + ".";
  }
  details.emplace_back("substitutionReason", unavailable ? "FontUnavailable" : "ResourcePolicy");
  std::string message =
      "The source font family '" + sourceFontFamily +
      (unavailable ? "' was unavailable or could not be embedded; generated text uses "
                   : "' was substituted because the resource policy disables embedding source "
                     "fonts; generated text uses ") +
      substitute + "." + fallbackSentence;
  return PdfConversionWarning(source, details, std::nullopt, PdfConversionWarningSeverity::Warning,
                              std::move(message), location, code);
}

// Quotes and joins the names of a named fallback set, so A and B give 'A', 'B'. Without a set, or
// with one that goes by slots, the result is empty.
std::string PdfCreateOptions::FormatEmbeddedFallbackFamilyNames() const {
  std::string names;
  if (!embeddedFontFallbacks_ || !embeddedFontFallbacks_->IsNamed()) return names;
  for (const std::string& name : embeddedFontFallbacks_->FontNames())
    names += (names.empty() ? "'" : ", '") + name + "'";
  return names;
}

// Works out whether an installed font stands in for a requested one, records the rule if asked and
// adds a warning if a report is in effect. It does nothing when the resolved family is among the
// requested candidates or is no listed substitute of them.
void PdfCreateOptions::ReportInstalledOfficeFontSubstitution(
    const std::string& requestedFamily, bool registerSubstitution,
    const core::fonts::PdfEmbeddedFontFamily& family) {
  const auto candidates = EnumerateOfficeFontFamilyCandidates(requestedFamily);
  const std::string resolvedKey = IgnoringCase(family.Name());
  // This runs over the whole list first: for Foo, Bar resolved to Bar the user got a font that was
  // asked for, even if Bar is also a substitute for Foo.
  for (const auto& candidate : *candidates) {
    if (IgnoringCase(candidate) == resolvedKey) return;
  }
  const std::string* requested = nullptr;
  for (const auto& candidate : *candidates) {
    const auto substitutes = Substitutions::Enumerate(candidate);
    if (std::any_of(substitutes.begin(), substitutes.end(),
                    [&](const std::string& name) { return IgnoringCase(name) == resolvedKey; })) {
      requested = &candidate;
      break;
    }
  }
  if (!requested) return;
  const std::string& candidate = *requested;
  const bool layoutSensitive = !Substitutions::IsIntendedCompatibleSubstitute(candidate, family.Name());
  // A rule set earlier for this name is kept. Recording comes before the report check, so it
  // happens without a report too.
  if (registerSubstitution && !TryGetFontFamilySubstitution(candidate)) {
    RegisterFontFamilySubstitution(candidate,
                                   layoutSensitive ? PdfFontFamilySubstitutionImpact::LayoutSensitive
                                                   : PdfFontFamilySubstitutionImpact::Compatible,
                                   family.Name());
  }
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  // The key joins both names, so another substitute for the same font is a separate warning.
  // Without a report AdmitWarning is not called.
  if (!report || !AdmitWarning("installed-font-substitution|" + candidate + "|" + family.Name())) {
    return;
  }
  std::string message = "The source font family '" + candidate +
                        "' is unavailable for embedding; generated text uses the installed substitute '" +
                        family.Name() + "'. ";
  if (!layoutSensitive) message += "This is an intended compatible substitute. ";
  message +=
      "Exact font-version metrics, including vertical metrics, wrapping, and pagination, have not been "
      "verified.";
  const PdfWarningDetails details{
      {"fontFamily", candidate},
      {"resolvedFontFamily", family.Name()},
      {"substitutionReason", "FontUnavailable"},
      {"substitutionImpact", layoutSensitive ? "LayoutSensitive" : "Compatible"},
      {"substitutionPolicy", "OfficeDocumentFonts"},
      {"compatibilityBasis", layoutSensitive ? "VisualSimilarity" : "IntendedCompatibility"},
      {"fontMetricsVerification", "NotPerformed"}};
  report->Add(PdfConversionWarning(
      diagnosticsSource_, details, std::nullopt, core::OfficeConversionLossKind::Approximation,
      layoutSensitive ? PdfConversionWarningSeverity::Warning : PdfConversionWarningSeverity::Information,
      std::move(message), "font:" + candidate, "font-family-substitution"));
}

}  // namespace marlune::pdf
