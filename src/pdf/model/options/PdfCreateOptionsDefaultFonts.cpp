/*
 * Embeds installed fonts in place of the standard Helvetica, Times and Courier families, and warns
 * about text that still uses a non-embedded one. Applying the default first queues the eligible
 * slots with their theme, then resolves the default font's slot at once; the rest wait until they
 * are asked for. Resolving walks the candidate names of a slot and registers the best installed
 * family. The warning lists candidates from the same enumeration.
 */
#include <algorithm>

#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "pdf/model/fonts/PdfFontNames.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Default-font embedding: installed families standing in for the three
// standard families, and the warning for families that stay non-embedded.

namespace marlune::pdf {
namespace {

// Default embedding never fails a conversion: a family that cannot be read
// from the installed fonts (the index build itself included) is no candidate.
std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> InstalledFamilyOrNone(const std::string& name) {
  // Only core::Error is turned into "no candidate"; other exceptions still reach the caller.
  try {
    return core::fonts::PdfEmbeddedFontFamily::TryFromSystem(name);
  } catch (const core::Error&) {
    return nullptr;
  }
}

namespace Substitutions = core::fonts::OfficeDocumentFontSubstitutions;

// Resolution follows this order and stops at the requested slot, so reordering changes which slots
// are settled together.
constexpr std::array<PdfStandardFont, 3> kStandardOrder{
    PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman, PdfStandardFont::Courier};

bool IsGenericKeyword(std::string_view name) {
  return Substitutions::IsGenericKeyword(Substitutions::Normalize(name));
}

std::string IgnoringCase(std::string_view name) {
  return PdfCreateOptions::NormalizeNamedFontFamilyKey(name);
}

const core::OfficeTheme& ThemeOrDefault(const core::OfficeTheme* theme) {
  return theme ? *theme : *core::OfficeTheme::Default();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// Only Helvetica in non-automatic mode draws on the theme: body family, then its fallbacks, then
// the sans-serif list. The other cases use a generic list alone, so the theme has no effect on
// them. Order matters, because earlier names win when a slot is resolved.
std::vector<std::string> PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(
    PdfStandardFont slot, bool automatic, const core::OfficeTheme* theme) {
  const PdfStandardFont family = PdfStandardFontMapper::GetFontFamily(slot);
  std::vector<std::string> names;
  if (family == PdfStandardFont::Helvetica && !automatic) {
    const auto& body = ThemeOrDefault(theme).Fonts().Body();
    // A name whose normalized key is already present is dropped, so the first spelling and
    // position are kept.
    const auto addOnce = [&names](std::string_view name) {
      const std::string key = IgnoringCase(name);
      if (std::none_of(names.begin(), names.end(),
                       [&](const std::string& n) { return IgnoringCase(n) == key; })) {
        names.emplace_back(name);
      }
    };
    addOnce(body.Family());
    for (const auto& name : body.Fallbacks()) {
      // Keywords are not family names that could be looked up; the sans-serif list below supplies
      // concrete ones.
      if (!IsGenericKeyword(name)) addOnce(name);
    }
    for (const auto name : Substitutions::EnumerateGeneric("sans-serif")) addOnce(name);
    return names;
  }
  std::string_view keyword = "Helvetica";
  if (family == PdfStandardFont::TimesRoman) keyword = "Times";
  if (family == PdfStandardFont::Courier) keyword = automatic ? "Courier" : "monospace";
  for (const auto name : Substitutions::EnumerateGeneric(keyword)) names.emplace_back(name);
  return names;
}

void PdfCreateOptions::ApplyDefaultFontEmbedding(bool automatic) {
  if (!DefaultFontEmbeddingEnabled) return;
  const auto theme = Theme ? Theme : core::OfficeTheme::Default();
  const core::OfficeThemeFont& heading = theme->Fonts().Heading();
  // The Helvetica slot takes its candidates from the body font, so a heading font that differs is
  // registered as a named family instead, unless that name is already registered.
  if (!automatic && IgnoringCase(heading.Family()) != IgnoringCase(theme->Fonts().Body().Family()) &&
      !TryGetNamedFontFamily(heading.Family(), true)) {
    std::string familyText;
    for (const auto* name : [&] {
           std::vector<const std::string*> all{&heading.Family()};
           for (const auto& fallback : heading.Fallbacks()) all.push_back(&fallback);
           return all;
         }()) {
      if (IsGenericKeyword(*name)) continue;
      // Names are quoted one by one because the joined text uses commas as separators.
      familyText += (familyText.empty() ? "" : ", ") + QuoteFontFamilyName(*name);
    }
    std::optional<std::string> registered;
    TryRegisterNamedOfficeFontFamily(familyText, registered);
  }
  if (automatic) defaultFontEmbeddingAutomatic_ = true;
  // While a fallback set is in force only the default font's slot gets a
  // default family, and only when the set holds none of that slot's faces.
  const PdfEmbeddedFontFallbackSet* fallbacks = EmbeddedFontFallbacks();
  const PdfStandardFont defaultSlot = PdfStandardFontMapper::GetFontFamily(DefaultFont());
  for (const PdfStandardFont slot : kStandardOrder) {
    if (fallbacks != nullptr &&
        (slot != defaultSlot ||
         std::ranges::find(fallbacks->FontSlots(), static_cast<int>(slot)) != fallbacks->FontSlots().end()))
      continue;
    bool hasAnyStyle = false;
    // Relies on the four faces of a family being consecutive enum values starting at the slot. A
    // single embedded style is enough to leave the whole slot alone.
    for (int i = 0; i < 4 && embeddedFonts_; ++i) {
      hasAnyStyle |=
          embeddedFonts_->Find(static_cast<PdfStandardFont>(static_cast<int>(slot) + i)) != nullptr;
    }
    if (hasAnyStyle) continue;
    // A slot is queued once: a repeated call does not queue it again, even if the first attempt
    // found no installed family.
    if (!defaultEmbeddingFamilies_.insert(slot).second) continue;
    // The entry keeps the theme alive and fixed, so a slot resolved later still uses the theme in
    // force now.
    pendingDefaultFontFamilies_[slot] = PendingDefaultFontFamily{theme, automatic};
  }
  ResolvePendingDefaultFontFamilies(DefaultFont());
}

// Without a face, all pending slots are resolved. With one, nothing happens unless its family is
// pending; otherwise the slots ahead of it in kStandardOrder are settled too. Asking for Courier
// while all three are pending resolves Helvetica, then Times, then Courier.
void PdfCreateOptions::ResolvePendingDefaultFontFamilies(std::optional<PdfStandardFont> forFace) {
  if (pendingDefaultFontFamilies_.empty()) return;
  std::optional<PdfStandardFont> target;
  if (forFace) {
    target = PdfStandardFontMapper::GetFontFamily(*forFace);
    if (!pendingDefaultFontFamilies_.contains(*target)) return;
  }
  for (const PdfStandardFont slot : kStandardOrder) {
    if (const auto it = pendingDefaultFontFamilies_.find(slot); it != pendingDefaultFontFamilies_.end()) {
      // Copied because the erase invalidates the iterator. The entry goes before the lookup, so a
      // slot without a usable family is not searched again on the next call.
      const PendingDefaultFontFamily pending = it->second;
      pendingDefaultFontFamilies_.erase(it);
      FontFamilyPtr chosen;
      for (const auto& name :
           EnumerateDefaultFontFamilyCandidates(slot, pending.automatic, pending.theme.get())) {
        auto family = InstalledFamilyOrNone(name);
        if (!family) continue;
        // The first family with both bold and italic wins outright; failing that, the first
        // readable one is kept. If A has only regular, B adds bold and C has both, C is chosen;
        // without C it is A.
        if (family->Bold() && family->Italic()) {
          chosen = std::move(family);
          break;
        }
        if (!chosen) chosen = std::move(family);
      }
      if (chosen) {
        RegisterFontFamily(slot, chosen);
        defaultEmbeddedFamilies_.insert(slot);
      }
    }
    if (target == slot) break;
  }
}

// The report and the warning admission belong to this object, while embedding state and theme come
// from the options of each usage, which may be another instance.
void PdfCreateOptions::ReportNonEmbeddedStandardFonts(
    const std::vector<PdfGeneratedFontComplianceEvidence>& usages) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  if (!report) return;
  std::set<PdfStandardFont> seen;
  for (const auto& usage : usages) {
    if (!usage.Font || usage.NamedFont || !usage.Options) continue;
    PdfCreateOptions& options = *usage.Options;
    const PdfStandardFont slot = PdfStandardFontMapper::GetFontFamily(*usage.Font);
    if (options.TryGetEmbeddedStandardFont(*usage.Font) || seen.contains(slot) ||
        !options.DefaultFontEmbeddingEnabled) {
      continue;
    }
    // Marked only once a usage is found non-embedded, so an embedded Helvetica in one usage does
    // not hide a missing one in another. Marking before the admission test means a refused slot is
    // not asked about again in this call.
    seen.insert(slot);
    if (!AdmitWarning("font-not-embedded|" + PdfStandardFontMemberName(slot))) continue;
    const std::string baseFont(PdfFontNames::ToBaseFontName(slot));
    const auto theme = options.Theme ? options.Theme : core::OfficeTheme::Default();
    const PdfWarningDetails details{
        {"standardFont", baseFont},
        {"reason", "FontUnavailable"},
        {"fallbackList", JoinNames(EnumerateDefaultFontFamilyCandidates(
                             slot, options.DefaultFontEmbeddingAutomatic(), theme.get()))}};
    report->Add(PdfConversionWarning(
        diagnosticsSource_, details, std::nullopt, core::OfficeConversionLossKind::None,
        PdfConversionWarningSeverity::Warning,
        "No installed font from the theme fallback list could be embedded for '" + baseFont +
            "'; text uses the non-embedded standard PDF font and its appearance depends on the viewer.",
        "font:" + baseFont, "font-not-embedded"));
  }
}

}  // namespace marlune::pdf
