/*
 * Decides which of the three standard slots a font family goes into and which fonts the default,
 * header and footer text then use. The choices work on a set of taken slots, written as the
 * family's base face, and end in RegisterFontFamily or RegisterOfficeFontFamily. Further down are
 * the order and duplicate test for family names, the tests for styles that must be imitated, and
 * the merging of glyph usage from another options object. Several look-ups are not const because
 * reading the embedded fonts can first resolve pending default families.
 */
#include <algorithm>
#include <tuple>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Slot choice for registrations, the synthetic styles the writer applies and
// the glyph usage carried between copies of the options.

namespace marlune::pdf {
namespace {

constexpr std::array<PdfStandardFont, 3> kFreeSlotOrder{PdfStandardFont::TimesRoman, PdfStandardFont::Courier,
                                                        PdfStandardFont::Helvetica};

PdfStandardFont SlotOf(PdfStandardFont face) {
  return PdfStandardFontMapper::GetFontFamily(face);
}

}  // namespace

PdfCreateOptions::FontSlotSet PdfCreateOptions::CreateRegisteredFontFamilySlots(bool includeConfiguredFonts) {
  FontSlotSet slots;
  if (includeConfiguredFonts) {
    for (const auto face : {DefaultFont(), HeaderFont(), FooterFont()})
      AddRegisteredFontFamilySlot(&slots, face);
  }
  for (const auto& [face, font] : EmbeddedFonts()) AddRegisteredFontFamilySlot(&slots, face);
  return slots;
}

void PdfCreateOptions::AddRegisteredFontFamilySlot(FontSlotSet* registeredFontSlots, PdfStandardFont face) {
  if (!registeredFontSlots)
    throw core::ArgumentNullError("registeredFontSlots", "Parameter 'registeredFontSlots' cannot be null.");
  registeredFontSlots->insert(SlotOf(face));
}

bool PdfCreateOptions::TrySelectAvailableFontFamilySlot(const std::string& familyName,
                                                        const FontSlotSet& registeredSlots,
                                                        PdfStandardFont& slot) {
  PdfStandardFont mapped{};
  // The family's own slot wins if it is free. With TimesRoman taken, a family that maps there gets
  // Courier, and Helvetica only if Courier is taken too. When all three are taken, slot is still
  // set but the result is false, so callers must test it.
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
  slot = PdfStandardFont::Helvetica;
  return false;
}

bool PdfCreateOptions::TryRegisterMappedOfficeFontFamily(const std::string& familyText, PdfStandardFont& slot,
                                                         bool embed, FontSlotSet& registeredSlots) {
  slot = PdfStandardFont::Helvetica;
  if (TryResolveEmbeddedFontFamilySlot(familyText, slot)) {
    AddRegisteredFontFamilySlot(&registeredSlots, slot);
    return true;
  }
  PdfStandardFont mapped{};
  if (!PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(familyText), false, false, mapped)) {
    return false;
  }
  slot = SlotOf(mapped);
  // insert tells whether the slot was free. If another family already holds it, nothing is
  // registered, yet the call returns true with that slot, so two families can share it.
  if (registeredSlots.insert(slot).second) RegisterOfficeFontFamily(familyText, embed, slot);
  return true;
}

bool PdfCreateOptions::TryUseInheritedOfficeFontFamily(const std::string& familyText, bool useEmptySlotSet,
                                                       bool requireInstalledFamily, bool embed) {
  if (core::text::IsBlankUtf8(familyText)) return false;
  PdfStandardFont mappedFace{};
  const bool mapped =
      PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(familyText), false, false, mappedFace);
  const FontFamilyPtr family = embed ? TryLoadOfficeFontFamily(familyText) : nullptr;
  // Without embedding, or when no installed family loads, the name can still be used through its
  // mapping alone; that is refused if the caller requires an installed family or if there is no
  // mapping.
  if (!family && (requireInstalledFamily || !mapped)) return false;
  PdfStandardFont target = mapped ? SlotOf(mappedFace) : PdfStandardFont::Helvetica;
  if (family) {
    // An empty set lets the family replace embedded fonts that are already there, but the slots of
    // an explicitly set header or footer font count as taken either way.
    FontSlotSet slots = useEmptySlotSet ? FontSlotSet{} : CreateRegisteredFontFamilySlots(false);
    if (HasExplicitHeaderFont()) slots.insert(SlotOf(HeaderFont()));
    if (HasExplicitFooterFont()) slots.insert(SlotOf(FooterFont()));
    PdfStandardFont chosen{};
    // A taken slot is used all the same if it already holds this family. Otherwise a free one is
    // looked for: with the header font explicitly in Helvetica, no other slot taken and a family
    // that maps nowhere, TimesRoman is chosen.
    if (!slots.contains(target) || EmbeddedFontFamilySlotMatches(target, family->Name())) {
      chosen = target;
    } else if (TrySelectAvailableFontFamilySlot(family->Name(), slots, chosen)) {
      target = chosen;
    } else {
      return false;
    }
    RegisterFontFamily(target, family);
    ReportInstalledOfficeFontSubstitution(familyText, false, *family);
  }
  SetDefaultFont(target);
  ApplyInheritedFontFamily(target);
  return true;
}

bool PdfCreateOptions::TryUseOfficeFontFamilyCore(const std::string& familyText, bool embed,
                                                  bool requireEmbedded) {
  if (core::text::IsBlankUtf8(familyText)) return false;
  // The state is taken before and compared at the end, so the result tells whether anything
  // changed. Asking for a family that is already in place everywhere returns false, as does a name
  // that neither maps nor loads.
  const auto before = std::make_tuple(DefaultFont(), HeaderFont(), FooterFont(), CaptureEmbeddedFontState());
  PdfStandardFont mappedFace{};
  if (PdfStandardFontMapper::TryMapFontFamily(core::text::Utf8ToUtf16(familyText), false, false,
                                              mappedFace)) {
    const PdfStandardFont slot = SlotOf(mappedFace);
    RegisterOfficeFontFamily(familyText, embed, slot);
    SetDefaultFont(slot);
    SetHeaderFont(slot);
    SetFooterFont(slot);
  } else if (embed) {
    if (const auto family = TryLoadOfficeFontFamily(familyText)) {
      RegisterFontFamily(PdfStandardFont::Helvetica, family);
      ReportInstalledOfficeFontSubstitution(familyText, true, *family);
      SetDefaultFont(PdfStandardFont::Helvetica);
      SetHeaderFont(PdfStandardFont::Helvetica);
      SetFooterFont(PdfStandardFont::Helvetica);
    }
  }
  if (std::make_tuple(DefaultFont(), HeaderFont(), FooterFont(), CaptureEmbeddedFontState()) == before)
    return false;
  return requireEmbedded ? HasEmbeddedStandardFontFamily(DefaultFont()) : true;
}

// Writes the fields directly, so fonts set explicitly keep their slot and the explicit flags stay
// as they are.
void PdfCreateOptions::ApplyInheritedFontFamily(PdfStandardFont face) {
  const PdfStandardFont slot = SlotOf(face);
  if (!explicitDefaultFont_) defaultFont_ = slot;
  if (!explicitHeaderFont_) headerFont_ = slot;
  if (!explicitFooterFont_) footerFont_ = slot;
}

bool PdfCreateOptions::HasEmbeddedFontMappings() {
  // Entries that exist already settle the answer, so pending families are resolved only when there
  // are none.
  if (embeddedFonts_ && !embeddedFonts_->Entries().empty()) return true;
  ResolvePendingDefaultFontFamilies();
  return embeddedFonts_ && !embeddedFonts_->Entries().empty();
}

bool PdfCreateOptions::HasDocumentFontConfiguration() {
  return explicitDefaultFont_ || HasEmbeddedFontMappings() ||
         (fontFamilySubstitutions_ && !fontFamilySubstitutions_->empty()) ||
         embeddedFontFallbacks_.has_value();
}

bool PdfCreateOptions::OfficeFontFamilyKeyLess::operator()(const std::string& a, const std::string& b) const {
  // Family names are nearly always ASCII, where trimming and upper-casing
  // need neither a copy nor the Unicode tables.
  const auto isAscii = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  // One container may hold ASCII and other names, so both paths must give the same order. A single
  // non-ASCII name sends the pair through the full keys; " arial" and "ARIAL" are equal on either
  // path.
  if (!isAscii(a) || !isAscii(b)) return NormalizeNamedFontFamilyKey(a) < NormalizeNamedFontFamilyKey(b);
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::ranges::lexicographical_compare(
      core::text::TrimAsciiWhiteSpace(a), core::text::TrimAsciiWhiteSpace(b), std::less<>{}, upper, upper);
}

bool PdfCreateOptions::TryAddOfficeFontFamilyKey(
    const std::string& familyText, OfficeFontFamilyKeySet& registeredFamilies, std::string& trimmedFamily,
    const std::function<std::string(const std::string&)>& keySelector) {
  // An empty trimmedFamily with a false result means blank text; a filled one with false means the
  // key was there already. Without a keySelector the trimmed text itself is the key.
  trimmedFamily.clear();
  if (core::text::IsBlankUtf8(familyText)) return false;
  trimmedFamily = core::text::Utf16ToUtf8(core::text::Trim(core::text::Utf8ToUtf16(familyText)));
  return registeredFamilies.insert(keySelector ? keySelector(trimmedFamily) : trimmedFamily).second;
}

std::string PdfCreateOptions::CaptureEmbeddedFontState() {
  std::string state;
  for (const auto& [face, font] : EmbeddedFonts()) {
    if (!state.empty()) state += "|";
    // One font reads like "1:Sample-Bold:52000:0:1": face number, name, byte count, synthetic
    // italic, synthetic bold. The bytes themselves enter by their count alone.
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

bool PdfCreateOptions::NeedsSyntheticBold(const core::fonts::PdfNamedFontFace& face) const {
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  // Follows the fallback in TryGetNamedFontData. For bold italic without a face of its own, held
  // bold bytes need no thickening, while italic or regular bytes do.
  if (!held || !face.Bold()) return false;
  if (face.Italic() && (*held)->BoldItalic()) return false;
  return !(*held)->Bold();
}

bool PdfCreateOptions::NeedsSyntheticOblique(const core::fonts::PdfNamedFontFace& face) const {
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held || !face.Italic()) return false;
  if (face.Bold()) {
    // Bold bytes are chosen before italic ones, so a bold italic face drawn from them still has to
    // be slanted, even if the family holds an italic face.
    if ((*held)->BoldItalic()) return false;
    if ((*held)->Bold()) return true;
  }
  return !(*held)->Italic();
}

void PdfCreateOptions::ResetEmbeddedFontProgramUsage() {
  for (const auto& [face, program] : embeddedTrueTypePrograms_) program->ResetGlyphUsage();
  for (const auto& [key, slots] : namedTrueTypePrograms_) {
    for (const auto& slot : slots)
      if (slot.program) slot.program->ResetGlyphUsage();
  }
}

void PdfCreateOptions::MergeFontProgramUsageFrom(PdfCreateOptions& other) {
  if (&other == this) return;
  // Families the copy registered for fallbacks first, so their programs
  // below find a family to merge into.
  MergeResolvedFallbackFontMappingsFrom(other);
  const auto merge = [](const TrueTypeProgramPtr& into, const TrueTypeProgramPtr& from) {
    // Both sides may hold the very same program object, which then already has the usage. A null
    // target means this object has no such registration.
    if (!into || into == from) return;
    for (const auto& [text, glyph] : from->GetUsedGlyphToUnicodeMappings())
      into->RecordGlyphUsage(glyph, text);
    into->MergeTextPinsFrom(*from);
  };
  for (const auto& [face, program] : other.embeddedTrueTypePrograms_) {
    // The generation look-up is used so that a font that cannot be parsed throws instead of
    // silently losing its glyph usage.
    merge(TryGetEmbeddedStandardFontProgramForGeneration(face), program);
  }
  for (const auto& [key, slots] : other.namedTrueTypePrograms_) {
    for (std::size_t style = 0; style < slots.size(); ++style) {
      if (!slots[style].program) continue;
      // Undoes StyleIndex: 2 is bold, 1 italic, 3 both.
      const core::fonts::PdfNamedFontFace face(key, key, (style & 2) != 0, (style & 1) != 0);
      merge(TryGetNamedFontProgramForGeneration(face), slots[style].program);
    }
  }
}

std::shared_ptr<const core::drawing::OfficeDrawingText> PdfCreateOptions::ResolveDrawingFont(
    const std::shared_ptr<const core::drawing::OfficeDrawingText>& text) const {
  if (!FontFaces || !text) return text;
  const core::fonts::OfficeFontInfo& font = text->Font();
  core::fonts::OfficeFontFaceCollection::Face face;
  // The given text comes back as the same pointer unless a face is found and its family passes
  // IsRenderingProfileFamilyName.
  if (!FontFaces->TryResolveFaceForText(text->Text(), font.FamilyName,
                                        core::fonts::OfficeFontFaceDescriptor::FromStyle(font.Style & 3),
                                        face) ||
      !face || !IsRenderingProfileFamilyName(core::text::Utf16ToUtf8(face->FamilyName)))
    return text;
  core::fonts::OfficeFontInfo resolved = font;
  resolved.FamilyName = face->FamilyName;
  // The low two bits come from the found face and the higher ones are kept: style 7 with a face of
  // style 1 gives 4 | 1 = 5.
  resolved.Style = (font.Style & ~3) | (face->Descriptor.ToStyle() & 3);
  return text->CloneWithFont(resolved);
}

}  // namespace marlune::pdf
