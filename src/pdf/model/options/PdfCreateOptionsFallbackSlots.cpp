/*
 * Places fallback font candidates in standard family slots and keeps track of which slots they
 * hold and which have been used. Slot sets are keyed by family, so a face is reduced to its family
 * before it is looked up. Registration fills a slot, marking records its use, merging carries used
 * slots over from another options object, and releasing empties slots held by a previous fallback
 * set. The used set is guarded by its own lock; the set of fallback-held slots is not covered by
 * it.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// Fallback candidates written in the faces of a standard family the
// document leaves free.

namespace marlune::pdf {
namespace {

// Indexed by the same bits as FallbackFace: 1 is bold, 2 is italic, 3 is both.
constexpr std::array<const char*, 4> kFallbackFaceNames{"Regular", "Bold", "Italic", "BoldItalic"};

PdfStandardFont FallbackSlotOf(PdfStandardFont face) {
  return PdfStandardFontMapper::GetFontFamily(face);
}

// Face i of a slot's family (bit 0 bold, bit 1 italic) and its name suffix.
PdfStandardFont FallbackFace(PdfStandardFont slot, int i) {
  return PdfStandardFontMapper::GetStyledFont(FallbackSlotOf(slot), (i & 1) != 0, (i & 2) != 0);
}

// The name face i of the candidate is registered under: as for any family
// in a slot, none when the family keeps its programs' own names.
std::optional<std::string> FallbackFaceName(const PdfEmbeddedFontFallbackCandidate& candidate, int i) {
  if (candidate.Family()->UsesProgramFontNames()) return std::nullopt;
  // A candidate named "Sample" gives "Sample-BoldItalic" for face 3.
  return candidate.FontName() + "-" + kFallbackFaceNames[i];
}

}  // namespace

// Fills all four faces, with the candidate stating per face whether bold or italic must be
// synthesized. The slot is recorded last, so an exception during registration leaves it
// unrecorded.
void PdfCreateOptions::RegisterFallbackFontFamily(PdfStandardFont slot,
                                                  const PdfEmbeddedFontFallbackCandidate& candidate) {
  for (int i = 0; i < 4; ++i) {
    const PdfFallbackSlotFace face = candidate.GetSlotFace((i & 1) != 0, (i & 2) != 0);
    RegisterEmbeddedFont(std::make_shared<const PdfEmbeddedFont>(
        FallbackFace(slot, i), face.Face, FallbackFaceName(candidate, i), face.SynthesizeItalic,
        face.SynthesizeBold));
  }
  fallbackFontSlots_.insert(FallbackSlotOf(slot));
}

// Faces the slot does not hold are skipped, but one held face that differs means no match, and so
// does a slot holding no faces. The synthesis flags are compared as well as the data, since a
// synthesized style can share its program with the regular face.
bool PdfCreateOptions::IsRegisteredFallbackFontFamily(PdfStandardFont slot,
                                                      const PdfEmbeddedFontFallbackCandidate& candidate) {
  if (!fallbackFontSlots_.contains(FallbackSlotOf(slot))) return false;
  bool matched = false;
  for (int i = 0; i < 4; ++i) {
    const PdfEmbeddedFontPtr held = TryGetEmbeddedStandardFont(FallbackFace(slot, i));
    if (!held) continue;
    const PdfFallbackSlotFace face = candidate.GetSlotFace((i & 1) != 0, (i & 2) != 0);
    if (held->FontName() != FallbackFaceName(candidate, i) ||
        held->SyntheticBold() != face.SynthesizeBold || held->SyntheticItalic() != face.SynthesizeItalic ||
        !PdfEmbeddedFontFallbackCandidate::SameFace(held->Data(), face.Face))
      return false;
    matched = true;
  }
  return matched;
}

void PdfCreateOptions::MarkEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont face) {
  const std::lock_guard lock(*usedFallbackFontSlotsLock_);
  if (!usedFallbackFontSlots_) usedFallbackFontSlots_.emplace();
  usedFallbackFontSlots_->insert(FallbackSlotOf(face));
}

bool PdfCreateOptions::IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont face) const {
  const std::lock_guard lock(*usedFallbackFontSlotsLock_);
  return usedFallbackFontSlots_ && usedFallbackFontSlots_->contains(FallbackSlotOf(face));
}

// Returns a copy made under the lock, so the caller can iterate it without holding the lock. No
// value means no slot was ever marked, while an empty set can remain after removals.
std::optional<PdfCreateOptions::FontSlotSet> PdfCreateOptions::CloneUsedEmbeddedFallbackFontSlots() const {
  const std::lock_guard lock(*usedFallbackFontSlotsLock_);
  return usedFallbackFontSlots_;
}

void PdfCreateOptions::RemoveUsedEmbeddedFallbackFontSlot(PdfStandardFont slot) {
  const std::lock_guard lock(*usedFallbackFontSlotsLock_);
  if (usedFallbackFontSlots_) usedFallbackFontSlots_->erase(slot);
}

// Returns at most count slots, possibly fewer, trying Times first and Helvetica last. With count 2
// and a Times face reserved, the answer is Courier and Helvetica if both are free.
std::vector<PdfStandardFont> PdfCreateOptions::GetAvailableEmbeddedFallbackFontSlots(
    std::size_t count, const FontSlotSet* reservedFontSlots) {
  if (!reservedFontSlots)
    throw core::ArgumentNullError("reservedFontSlots", "Parameter 'reservedFontSlots' cannot be null.");
  FontSlotSet unavailable = CreateRegisteredFontFamilySlots(true);
  for (const PdfStandardFont face : *reservedFontSlots) unavailable.insert(FallbackSlotOf(face));
  std::vector<PdfStandardFont> slots;
  for (const PdfStandardFont slot : {PdfStandardFont::TimesRoman, PdfStandardFont::Courier,
                                     PdfStandardFont::Helvetica}) {
    if (slots.size() >= count) break;
    if (!unavailable.contains(slot) && !TryGetEmbeddedStandardFont(slot)) slots.push_back(slot);
  }
  return slots;
}

void PdfCreateOptions::MergeResolvedFallbackFontMappingsFrom(PdfCreateOptions& other) {
  if (&other == this) return;
  MergeResolvedNamedFallbackFontMappingsFrom(other);
  const std::optional<FontSlotSet> used = other.CloneUsedEmbeddedFallbackFontSlots();
  if (!used || other.fallbackFontSlots_.empty()) return;
  for (const PdfStandardFont slot : *used) {
    // A slot can be marked used without holding a fallback family; such slots are not carried
    // over.
    if (!other.fallbackFontSlots_.contains(slot)) continue;
    if (HasCallerOwnedEmbeddedFontFamily(slot))
      throw core::InvalidOperationError("Nested fallback fonts cannot replace a caller-owned font family.");
    for (int i = 0; i < 4; ++i) {
      const PdfStandardFont face = FallbackFace(slot, i);
      const PdfEmbeddedFontPtr theirs = other.TryGetEmbeddedStandardFont(face);
      if (!theirs) continue;
      const PdfEmbeddedFontPtr held = TryGetEmbeddedStandardFont(face);
      // A slot this object has already used accepts only an identical registration, because text
      // may depend on the font held there. An unused fallback slot is simply overwritten.
      if (IsEmbeddedFallbackFontFamilySlotUsed(slot) && held && !held->SameRegistration(*theirs))
        throw core::InvalidOperationError(
            "Nested fallback fonts cannot replace a font family already used by the page.");
      RegisterEmbeddedFont(theirs);
    }
    fallbackFontSlots_.insert(slot);
    MarkEmbeddedFallbackFontFamilySlotUsed(slot);
  }
}

// Promoted families are released in every case. Slots are examined only for a previous set that is
// not named, and one that no longer matches any of its candidates is left as it is.
void PdfCreateOptions::ReleasePreviousFallbackFontSlots(const PdfEmbeddedFontFallbackSet* previous) {
  ReleasePromotedFallbackFamilies();
  if (!previous || previous->IsNamed()) return;
  // Iterates over a copy because the loop erases from fallbackFontSlots_.
  for (const PdfStandardFont slot : FontSlotSet(fallbackFontSlots_)) {
    const bool holdsPrevious = std::any_of(
        previous->Candidates().begin(), previous->Candidates().end(),
        [&](const PdfEmbeddedFontFallbackCandidatePtr& candidate) {
          return IsRegisteredFallbackFontFamily(slot, *candidate);
        });
    if (!holdsPrevious) continue;
    for (int i = 0; i < 4; ++i) {
      const PdfStandardFont face = FallbackFace(slot, i);
      if (!embeddedFonts_ || !embeddedFonts_->Find(face)) continue;
      embeddedFonts_->Remove(face);
      // The program and failure records for the face go with the font, so the next font registered
      // there does not inherit them.
      embeddedTrueTypePrograms_.erase(face);
      failedEmbeddedFontPrograms_.erase(face);
      ClearReportedEmbeddedFontProgramFailure(face);
    }
    RaiseFontRevision();
    fallbackFontSlots_.erase(slot);
    // Clearing the used mark lets a later merge put a different family here without hitting the
    // already-used check.
    RemoveUsedEmbeddedFallbackFontSlot(slot);
  }
}

}  // namespace marlune::pdf
