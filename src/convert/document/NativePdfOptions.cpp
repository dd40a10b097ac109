#include "convert/document/NativePdfOptions.h"

#include <optional>
#include <string>
#include <vector>

#include "convert/NativeUnits.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeBiDiViewerPreferences.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeFontRegistration.h"
#include "convert/fonts/NativeTextFallbacks.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/CaseMapping.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using core::OfficeLength;
using core::text::Utf8ToUtf16;

constexpr double kMarginWithoutSections = 72;

bool IsBlank(const std::optional<std::string>& text) {
  return !text || core::text::IsBlankUtf8(*text);
}

std::string Quote(const std::string& family) {
  return core::text::Utf16ToUtf8(core::fonts::OfficeFontFamilyParser::Quote(Utf8ToUtf16(family)));
}

// A blank language or "und" in any case leaves room for the document's.
bool IsUndeterminedLanguage(const std::optional<std::u16string>& language) {
  if (!language || core::text::IsBlank(*language)) return true;
  return core::text::ToLowerInvariant(core::text::Trim(*language)) == u"und";
}

// The PDF options name the family or hold it in a font slot.
bool OptionsHoldFamily(const std::string& family, pdf::PdfCreateOptions& pdfOptions) {
  std::optional<std::string> named;
  if (pdfOptions.TryResolveNamedOfficeFontFamily(Quote(family), named)) return true;
  pdf::PdfStandardFont slot{};
  return pdfOptions.TryResolveEmbeddedFontFamilySlot(family, slot);
}

// The family, the names it lists or the alternates the font table declares
// for it resolve to what the options hold or can name; the font map then
// maps the family.
bool CanRegisterDeclaredCandidate(const std::string& family, pdf::PdfCreateOptions& pdfOptions,
                                  bool declaredFontsAllowed, NativeFontMap& fontMap) {
  NativeFontRegistration registration{pdfOptions, fontMap, declaredFontsAllowed, {}, {}};
  return TryRegisterNativeDeclaredFontCandidate(family, registration);
}

// Whether one of the document's default families is available without the
// caller's default font: substituted by the options, already in the font
// map or the options, or registrable as a declared candidate. The last
// tests apply only while the caller chose no default font and the options
// embed no family for it.
bool IsDocumentDefaultFamilyAvailable(const NativeDocumentDefaults& defaults,
                                      pdf::PdfCreateOptions& pdfOptions, bool declaredFontsAllowed,
                                      NativeFontMap& fontMap) {
  const std::vector<std::string> families = defaults.FontFamilies.Enumerate();
  for (const std::string& family : families) {
    if (pdfOptions.TryGetFontFamilySubstitution(family).has_value()) return true;
  }
  if (pdfOptions.HasExplicitDefaultFont() || pdfOptions.GetEmbeddedFontFamilyName(pdfOptions.DefaultFont()))
    return false;
  for (const std::string& family : families) {
    if (fontMap.TryGetNamedFontFamily(family) || fontMap.TryGetSlot(family) ||
        OptionsHoldFamily(family, pdfOptions) ||
        CanRegisterDeclaredCandidate(family, pdfOptions, declaredFontsAllowed, fontMap))
      return true;
  }
  return false;
}

}  // namespace

void RegisterAppliedNativeDefaultFont(const std::string& family, pdf::PdfCreateOptions& pdfOptions,
                                      NativeFontMap& fontMap) {
  const pdf::PdfStandardFont slot = pdfOptions.DefaultFont();
  fontMap.Register(family, slot);
  fontMap.DefaultFontRegistered = true;
  if (pdfOptions.EmbeddedFontFamilySlotMatches(slot, family)) return;
  const auto embedded = pdfOptions.GetEmbeddedFontFamilyName(slot);
  // The slot holds the installed family that stands in for this one (a
  // metric twin): the options reported that substitution as they made it.
  if (embedded) {
    const auto installed = pdf::PdfCreateOptions::TryLoadOfficeFontFamily(family);
    if (installed && NativeFontMap::Key(installed->Name()) == NativeFontMap::Key(*embedded)) return;
  }
  if (embedded || !pdf::PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(Utf8ToUtf16(family), slot)) {
    fontMap.ReportFontSubstitution(pdfOptions, family, slot, true, embedded.value_or(""), true, std::nullopt);
  }
}

bool ApplyNativeDefaultFont(word::WordDocument& document, const WordPdfExportOptions& options,
                            const NativeDocumentDefaults& defaults, pdf::PdfCreateOptions& pdfOptions,
                            bool installedFontsAllowed, bool declaredFontsAllowed, NativeFontMap& fontMap) {
  if (!IsBlank(options.DefaultFontFamily)) {
    // The caller's family is matched as named: slots taken so far do not count.
    if (pdfOptions.TryUseInheritedOfficeFontFamily(*options.DefaultFontFamily, true, false,
                                                   installedFontsAllowed)) {
      RegisterAppliedNativeDefaultFont(*options.DefaultFontFamily, pdfOptions, fontMap);
      return true;
    }
    if (options.PdfOptions()) return false;
  }
  std::vector<std::optional<std::string>> candidates;
  for (const std::string& family : defaults.FontFamilies.Enumerate()) candidates.emplace_back(family);
  word::WordSettings& settings = document.Settings();
  candidates.push_back(settings.FontFamily());
  candidates.push_back(settings.FontFamilyHighAnsi());
  candidates.push_back(settings.FontFamilyEastAsia());
  candidates.push_back(settings.FontFamilyComplexScript());
  for (const auto& candidate : candidates) {
    if (IsBlank(candidate)) continue;
    if (OptionsHoldFamily(*candidate, pdfOptions)) return false;
    if (CanRegisterDeclaredCandidate(*candidate, pdfOptions, declaredFontsAllowed, fontMap)) return false;
    if (pdfOptions.TryUseInheritedOfficeFontFamily(Quote(*candidate), false, false, declaredFontsAllowed)) {
      RegisterAppliedNativeDefaultFont(*candidate, pdfOptions, fontMap);
      return true;
    }
  }
  return false;
}

pdf::PdfCreateOptionsPtr CreateNativeOptions(word::WordDocument& document, WordPdfExportOptions& options,
                                             NativeFontMap& fontMap,
                                             const NativeListMarkerLookup* listMarkers) {
  const word::WordSection* first = document.Sections().empty() ? nullptr : document.Sections().front().get();
  pdf::PdfCreateOptionsPtr pdfOptions;
  if (options.PdfOptions()) {
    pdfOptions = options.PdfOptions()->Clone();
  } else {
    pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
    pdfOptions->UseThemeDefaults = false;
  }
  pdfOptions->UseFontUnitMetrics = true;
  pdfOptions->SetDefaultFontFeatureSettings(
      NativeTextSpacing{}.ResolveFeatureSettings(pdfOptions->DefaultFontSize().ToPoints()));
  if (!pdfOptions->HasExplicitTextWhitespaceMode()) {
    pdfOptions->SetTextWhitespaceMode(pdf::PdfTextWhitespaceMode::Preserve);
  }
  if (!pdfOptions->HasExplicitCompressContentStreams()) pdfOptions->SetCompressContentStreams(true);
  pdfOptions->ReportDiagnosticsTo(options.ConversionReport, PdfExportWarning::kReportSource);

  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  if (!options.HasExplicitPdfDefaultFontSizeConfiguration())
    pdfOptions->SetDefaultFontSize(ConvertNativePointsToLength(defaults.FontSize));
  if (IsUndeterminedLanguage(pdfOptions->Language) && !IsBlank(defaults.Language)) {
    const std::u16string language = Utf8ToUtf16(*defaults.Language);
    pdf::PdfCreateOptions::ValidateOptionalLanguage(language, "Language");
    pdfOptions->Language = language;
  }

  if (first != nullptr) {
    pdfOptions->SetPageSize(GetNativePageSize(*first, options));
    // Each page group sets its own margins, widened for its headers and footers.
    pdfOptions->SetMargins(GetNativeMargins(*first, options, 0, 0));
    pdfOptions->MirrorMargins = ShouldMirrorNativeMargins(*first, options);
  } else {
    pdfOptions->SetPageSize(pdf::PdfPageSizes::Get("A4"));
    const OfficeLength margin = ConvertNativePointsToLength(kMarginWithoutSections);
    pdfOptions->SetMargins(pdf::PdfPageMargins(margin, margin, margin, margin));
    pdfOptions->MirrorMargins = false;
  }

  const bool installedFontsAllowed = options.ResourcePolicy.AllowInstalledFonts;
  const bool declaredFontsAllowed = installedFontsAllowed && options.ResourcePolicy.AllowDeclaredFonts;
  const bool explicitFonts = options.HasExplicitPdfFontConfiguration();
  bool applied = false;
  if (!(explicitFonts && IsBlank(options.DefaultFontFamily))) {
    applied = ApplyNativeDefaultFont(document, options, defaults, *pdfOptions, installedFontsAllowed,
                                     declaredFontsAllowed, fontMap);
  }
  // The caller's font choice stands as the default unless the document's own
  // default family is at hand.
  if (explicitFonts && !applied && IsBlank(options.DefaultFontFamily) &&
      !IsDocumentDefaultFamilyAvailable(defaults, *pdfOptions, declaredFontsAllowed, fontMap)) {
    fontMap.DefaultFontRegistered = true;
  }

  pdf::PdfCreateOptions::FontSlotSet takenSlots = RegisterNativeDocumentFonts(
      document, *pdfOptions, explicitFonts || applied, installedFontsAllowed, fontMap);
  const NativeHeaderFooterTextSources stories{defaults, &fontMap, listMarkers, nullptr};
  ApplyNativeTextFallbacks(document, options, stories, installedFontsAllowed, &takenSlots, *pdfOptions);

  pdfOptions->SetBackgroundColor(document.Background().Color());
  pdfOptions->OutlinesFromHeadings = true;
  ApplyNativeBiDiViewerPreferences(document, *pdfOptions);
  if (installedFontsAllowed) {
    pdfOptions->ApplyDefaultFontEmbedding(true);
  } else {
    pdfOptions->DefaultFontEmbeddingEnabled = false;
  }
  return fontMap.AttachResolvedOptions(pdfOptions);
}

}  // namespace marlune::convert
