/*
 * Chooses which standard-font family slot an embedded font takes, tells which styles have to be
 * imitated because no real face exists, and moves glyph usage from one options object into
 * another. Slots are handled as sets of families: the taken ones are gathered first, then a free
 * or mapped one is chosen against that set. TrySelectAvailableFontFamilySlot only reads the set,
 * while TryRegisterMappedOfficeFontFamily also adds to it, so calls that share one set see each
 * other's claims.
 */
#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Slot choice for registrations, the synthetic styles the writer applies and
// the glyph usage carried between copies of the options.

namespace marlune::pdf {
namespace {

// These values are looked up in the slot sets as they stand, without SlotOf, so each must be a
// family value in the form SlotOf returns.
constexpr std::array<PdfStandardFont, 3> kFreeSlotOrder{PdfStandardFont::TimesRoman, PdfStandardFont::Courier,
                                                        PdfStandardFont::Helvetica};

PdfStandardFont SlotOf(PdfStandardFont face) {
  return PdfStandardFontMapper::GetFontFamily(face);
}

}  // namespace

PdfCreateOptions::FontSlotSet PdfCreateOptions::CreateRegisteredFontFamilySlots(bool includeConfiguredFonts) {
  FontSlotSet slots;
  if (includeConfiguredFonts) {
    // Counting the configured faces as taken keeps a later registration from replacing the family
    // that body, header or footer text is written with.
    for (const auto face : {DefaultFont(), HeaderFont(), FooterFont()}) slots.insert(SlotOf(face));
  }
  for (const auto& [face, font] : EmbeddedFonts()) slots.insert(SlotOf(face));
  return slots;
}

bool PdfCreateOptions::TrySelectAvailableFontFamilySlot(const std::string& familyName,
                                                        const FontSlotSet& registeredSlots,
                                                        PdfStandardFont& slot) {
  PdfStandardFont mapped{};
  // The slot the name maps to is preferred; a name that maps nowhere and one whose slot is taken
  // both go on to the free-slot search. With TimesRoman and Courier taken, that search gives
  // Helvetica.
  if (PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(familyName), false, false, mapped) &&
      !registeredSlots.contains(SlotOf(mapped))) {
    slot = SlotOf(mapped);
    return true;
  }
  for (const auto candidate : kFreeSlotOrder) {
    if (!registeredSlots.contains(candidate)) {
      slot = candidate;
      return true;
    }
  }
  // The slot gets a value on failure too, so only the return value tells that all three families
  // were taken.
  slot = PdfStandardFont::Helvetica;
  return false;
}

bool PdfCreateOptions::TryRegisterMappedOfficeFontFamily(const std::string& familyText, PdfStandardFont& slot,
                                                         bool embed, FontSlotSet& registeredSlots) {
  slot = PdfStandardFont::Helvetica;
  // A family that is already embedded keeps its slot and is not registered again; the slot is
  // still marked as taken for later calls.
  if (TryResolveEmbeddedFontFamilySlot(familyText, slot)) {
    registeredSlots.insert(slot);
    return true;
  }
  PdfStandardFont mapped{};
  if (!PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(familyText), false, false, mapped)) {
    return false;
  }
  slot = SlotOf(mapped);
  // Only the first family to claim a slot is registered. A second name that maps to the same slot
  // still returns true and shares the font already there.
  if (registeredSlots.insert(slot).second) RegisterOfficeFontFamily(familyText, embed, slot);
  return true;
}

// Builds a text that can be compared to notice a change in the embedded fonts: face number, name,
// data size and the two synthetic flags, joined by colons, with "|" between fonts. The font bytes
// themselves are not part of it, only their count.
std::string PdfCreateOptions::CaptureEmbeddedFontState() {
  std::string state;
  for (const auto& [face, font] : EmbeddedFonts()) {
    if (!state.empty()) state += "|";
    state += std::to_string(static_cast<int>(face)) + ":" + font->FontName().value_or("") + ":" +
             std::to_string(font->Data()->size()) + ":" + (font->SyntheticItalic() ? "1" : "0") + ":" +
             (font->SyntheticBold() ? "1" : "0");
  }
  return state;
}

bool PdfCreateOptions::NeedsSyntheticBold(PdfStandardFont face) {
  const auto font = TryGetEmbeddedStandardFont(face);
  return font && font->SyntheticBold();
}

bool PdfCreateOptions::NeedsSyntheticOblique(PdfStandardFont face) {
  const auto font = TryGetEmbeddedStandardFont(face);
  return font && font->SyntheticItalic();
}

// Works together with the oblique overload below to choose the nearest real face. For bold italic
// text without a bold italic face, a bold face needs only slanting, an italic face alone needs
// only emboldening, and with neither both answers are true.
bool PdfCreateOptions::NeedsSyntheticBold(const core::fonts::PdfNamedFontFace& face) const {
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held || !face.Bold()) return false;
  if (face.Italic() && (*held)->BoldItalic()) return false;
  return !(*held)->Bold();
}

bool PdfCreateOptions::NeedsSyntheticOblique(const core::fonts::PdfNamedFontFace& face) const {
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held || !face.Italic()) return false;
  if (face.Bold()) {
    if ((*held)->BoldItalic()) return false;
    // The bold face wins over the italic one here, which matches the bold overload answering
    // false, so the text is slanted even if an italic face exists.
    if ((*held)->Bold()) return true;
  }
  return !(*held)->Italic();
}

void PdfCreateOptions::ResetEmbeddedFontProgramUsage() {
  for (const auto& [face, program] : embeddedTrueTypePrograms_) program->ResetGlyphUsage();
  for (const auto& [key, program] : namedTrueTypePrograms_) program->ResetGlyphUsage();
}

void PdfCreateOptions::MergeFontProgramUsageFrom(PdfCreateOptions& other) {
  // Merging an object into itself would record usage in the same programs whose mappings are being
  // read.
  if (&other == this) return;
  const auto merge = [](const TrueTypeProgramPtr& into, const TrueTypeProgramPtr& from) {
    // Both options objects may hold the same program, whose usage is then already complete.
    if (!into || into == from) return;
    for (const auto& [text, glyph] : from->GetUsedGlyphToUnicodeMappings())
      into->RecordGlyphUsage(glyph, text);
    into->MergeTextPinsFrom(*from);
  };
  for (const auto& [face, program] : other.embeddedTrueTypePrograms_) {
    merge(TryGetEmbeddedStandardFontProgramForGeneration(face), program);
  }
  for (const auto& [key, program] : other.namedTrueTypePrograms_) {
    // The key ends in "|" and two flag digits, bold before italic. For "Abc|10" the separator is
    // at 3 and 3 + 3 equals the size 6, giving family "Abc", bold, not italic. Searching from the
    // end allows a "|" inside the family; keys of another shape are skipped.
    const auto separator = key.rfind('|');
    if (separator == std::string::npos || separator + 3 != key.size()) continue;
    const core::fonts::PdfNamedFontFace face(key.substr(0, separator), key.substr(0, separator),
                                             key[separator + 1] == '1', key[separator + 2] == '1');
    merge(TryGetNamedFontProgramForGeneration(face), program);
  }
}

}  // namespace marlune::pdf
