/*
 * Holds the embedded fonts of the standard slots and answers questions about them. A family is
 * loaded from the installed fonts, RegisterFontFamily spreads its bytes over four styled faces,
 * and RegisterEmbeddedFont stores each face and drops what was derived from the font it replaces.
 * Reads first resolve pending default families, so they may themselves change the registrations.
 * Family names are matched without regard to case, spaces and hyphens.
 */
#include "core/Errors.h"
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/text/IsBlankUtf8.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Registration of font families in the three standard slots.

namespace marlune::pdf {
namespace {

using core::fonts::PdfEmbeddedFontFamily;

constexpr std::array<const char*, 4> kFaceNames{"Regular", "Bold", "Italic", "BoldItalic"};

PdfStandardFont SlotOf(PdfStandardFont face) {
  return PdfStandardFontMapper::GetFontFamily(face);
}

void CheckLookupFace(PdfStandardFont face) {
  if (!IsDefined(face)) {
    throw core::ArgumentOutOfRangeError(
        "font", "PDF embedded font lookup must target one of the supported standard PDF fonts.");
  }
}

bool SameOfficeKey(std::string_view a, std::string_view b) {
  return PdfCreateOptions::NormalizeNamedFontFamilyKey(PdfCreateOptions::NormalizeOfficeFontFamilyKey(a)) ==
         PdfCreateOptions::NormalizeNamedFontFamilyKey(PdfCreateOptions::NormalizeOfficeFontFamilyKey(b));
}

// Tests for "-regular" in any ASCII case; the 8 counts the hyphen and seven letters.
// "Sample-Regular" has 14 characters, so the hyphen is looked for at index 6.
bool EndsWithRegular(const std::string& name) {
  static constexpr std::string_view kSuffix = "regular";
  if (name.size() < 8) return false;
  if (name[name.size() - 8] != '-') return false;
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    const char c = name[name.size() - 7 + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kSuffix[i]) return false;
  }
  return true;
}

}  // namespace

std::map<PdfStandardFont, PdfEmbeddedFontPtr> PdfCreateOptions::EmbeddedFonts() {
  ResolvePendingDefaultFontFamilies();
  return embeddedFonts_ ? embeddedFonts_->Entries() : std::map<PdfStandardFont, PdfEmbeddedFontPtr>{};
}

PdfCreateOptions& PdfCreateOptions::RegisterEmbeddedFont(PdfEmbeddedFontPtr font) {
  PdfArgument::NotNull(font, "font");
  if (!embeddedFonts_) embeddedFonts_.emplace();
  const PdfStandardFont face = font->Font();
  // A face the caller registers is no longer the default family's, nor a
  // fallback's.
  defaultEmbeddedFamilies_.erase(SlotOf(face));
  fallbackFontSlots_.erase(SlotOf(face));
  // The slot's marks are already cleared above, so registering an identical font still claims the
  // slot while keeping the parsed program.
  if (const auto* held = embeddedFonts_->Find(face); held && (*held)->SameRegistration(*font)) return *this;
  embeddedFonts_->Set(face, std::move(font));
  // The program, the failure mark and the reported keys belong to the old font; left in place, the
  // look-ups would go on answering from them.
  embeddedTrueTypePrograms_.erase(face);
  failedEmbeddedFontPrograms_.erase(face);
  ClearReportedEmbeddedFontProgramFailure(face);
  RaiseFontRevision();
  return *this;
}

PdfEmbeddedFontPtr PdfCreateOptions::TryGetEmbeddedStandardFont(PdfStandardFont face) {
  CheckLookupFace(face);
  ResolvePendingDefaultFontFamilies(face);
  if (!embeddedFonts_) return nullptr;
  const auto* held = embeddedFonts_->Find(face);
  return held ? *held : nullptr;
}

bool PdfCreateOptions::HasEmbeddedStandardFontFamily(PdfStandardFont face) {
  CheckLookupFace(face);
  return TryGetEmbeddedStandardFont(SlotOf(face)) != nullptr;
}

bool PdfCreateOptions::HasEmbeddedFontInFamily(PdfStandardFont face) {
  CheckLookupFace(face);
  const PdfStandardFont slot = SlotOf(face);
  // Relies on the enum listing a family's four faces one after another, starting with the base
  // face.
  for (int i = 0; i < 4; ++i) {
    if (TryGetEmbeddedStandardFont(static_cast<PdfStandardFont>(static_cast<int>(slot) + i))) return true;
  }
  return false;
}

bool PdfCreateOptions::HasCallerOwnedEmbeddedFontFamily(PdfStandardFont face) {
  CheckLookupFace(face);
  // Must come before the test of fallbackFontSlots_, since resolving can register fonts and
  // RegisterEmbeddedFont changes that set.
  ResolvePendingDefaultFontFamilies(face);
  return !fallbackFontSlots_.contains(SlotOf(face)) && HasEmbeddedFontInFamily(face);
}

std::optional<std::string> PdfCreateOptions::GetEmbeddedFontFamilyName(PdfStandardFont face) {
  CheckLookupFace(face);
  const auto regular = TryGetEmbeddedStandardFont(SlotOf(face));
  // The family name is read from the regular face alone; "Sample-Regular" gives "Sample", and a
  // face without a name gives none.
  if (!regular || !regular->FontName()) return std::nullopt;
  const std::string& name = *regular->FontName();
  return EndsWithRegular(name) ? name.substr(0, name.size() - 8) : name;
}

bool PdfCreateOptions::EmbeddedFontFamilySlotMatches(PdfStandardFont face, const std::string& familyName) {
  const auto registered = GetEmbeddedFontFamilyName(face);
  return registered && SameOfficeKey(*registered, familyName);
}

bool PdfCreateOptions::TryResolveEmbeddedFontFamilySlot(const std::string& familyName,
                                                        PdfStandardFont& slot) {
  slot = PdfStandardFont::Helvetica;
  ResolvePendingDefaultFontFamilies();
  if (!embeddedFonts_) return false;
  // A copy, because the matching below goes through look-ups that resolve pending families and
  // could change the entries during the loop.
  const auto entries = embeddedFonts_->Entries();
  for (const auto& [face, font] : entries) {
    if (EmbeddedFontFamilySlotMatches(face, familyName)) {
      slot = SlotOf(face);
      return true;
    }
  }
  return false;
}

PdfCreateOptions& PdfCreateOptions::RegisterFontFamily(PdfStandardFont slot, FontFamilyPtr family) {
  PdfArgument::NotNull(family, "fontFamily");
  CheckLookupFace(slot);
  const PdfStandardFont base = SlotOf(slot);
  const auto& f = *family;
  const auto pick = [](std::initializer_list<const PdfEmbeddedFontFamily::Bytes*> order) {
    for (const auto* bytes : order) {
      if (*bytes) return *bytes;
    }
    return PdfEmbeddedFontFamily::Bytes{};
  };
  // Index i: bit 0 bold, bit 1 italic.
  const std::array<PdfEmbeddedFontFamily::Bytes, 4> programs{
      f.Regular(), pick({&f.Bold(), &f.Regular()}), pick({&f.Italic(), &f.Regular()}),
      pick({&f.BoldItalic(), &f.Bold(), &f.Italic(), &f.Regular()})};
  // A style is imitated when the chosen bytes lack it. For bold italic with only regular and
  // italic held, the italic bytes are used, so bold is synthetic and italic is not. With only
  // regular and bold held it is the other way round, and with regular alone both are synthetic.
  const std::array<bool, 4> syntheticBold{false, !f.Bold(), false, !f.BoldItalic() && !f.Bold()};
  const std::array<bool, 4> syntheticItalic{false, false, !f.Italic(),
                                            !f.BoldItalic() && (f.Bold() || !f.Italic())};
  std::array<PdfEmbeddedFontPtr, 4> fonts;
  for (int i = 0; i < 4; ++i) {
    const bool bold = (i & 1) != 0;
    const bool italic = (i & 2) != 0;
    std::optional<std::string> name;
    // The name follows the style of the face, so regular bytes standing in for a missing italic
    // are still called "Sample-Italic".
    if (!f.UsesProgramFontNames()) name = f.Name() + "-" + kFaceNames[i];
    fonts[i] = std::make_shared<const PdfEmbeddedFont>(
        PdfStandardFontMapper::GetStyledFont(base, bold, italic), programs[i], std::move(name),
        syntheticItalic[i], syntheticBold[i]);
  }
  // Checked in full before anything changes.
  for (auto& font : fonts) RegisterEmbeddedFont(std::move(font));
  return *this;
}

void PdfCreateOptions::RegisterOfficeFontFamily(const std::string& familyText, bool embed,
                                                PdfStandardFont face) {
  if (core::text::IsBlankUtf8(familyText) || !embed) return;
  const auto family = TryLoadOfficeFontFamily(familyText);
  // When nothing loads, the slot keeps what it had and no substitution is reported.
  if (!family) return;
  RegisterFontFamily(face, family);
  ReportInstalledOfficeFontSubstitution(familyText, true, *family);
}

PdfCreateOptions::FontFamilyPtr PdfCreateOptions::TryLoadOfficeFontFamily(const std::string& familyText) {
  const auto candidates = EnumerateOfficeFontFamilyCandidates(familyText);
  // Every candidate is tried by its own name before any substitute. For candidates A and B with B
  // installed, B is used even if a substitute for A is installed as well.
  for (const auto& candidate : *candidates) {
    if (auto family = PdfEmbeddedFontFamily::TryFromSystem(candidate)) return family;
  }
  for (const auto& candidate : *candidates) {
    for (const auto& substitute : core::fonts::OfficeDocumentFontSubstitutions::Enumerate(candidate)) {
      if (auto family = PdfEmbeddedFontFamily::TryFromSystem(substitute)) return family;
    }
  }
  return nullptr;
}

}  // namespace marlune::pdf
