/*
 * Gives a placement value semantics for use as a hash key or in messages: equality, hash and text
 * form go through the same seven members in the same order, so a member added to one belongs in
 * all three.
 */
#include "pdf/layout/glyphs/GlyphPaintPlacement.h"

#include "core/text/RecordText.h"

namespace marlune::pdf {

bool operator==(const GlyphPaintPlacement& a, const GlyphPaintPlacement& b) noexcept {
  return core::SameDouble(a.X, b.X) && core::SameDouble(a.Baseline, b.Baseline) &&
         core::SameDouble(a.OffsetX, b.OffsetX) && core::SameDouble(a.OffsetY, b.OffsetY) &&
         core::SameDouble(a.HorizontalScale, b.HorizontalScale) && core::SameDouble(a.Shear, b.Shear) &&
         a.SyntheticBold == b.SyntheticBold;
}

std::int32_t GlyphPaintPlacement::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("GlyphPaintPlacement");
  // Equality treats NaN as equal to NaN, so placements holding NaN count as duplicates; the hash
  // has to read exactly the members equality reads.
  for (const double member : {X, Baseline, OffsetX, OffsetY, HorizontalScale, Shear})
    hash = core::CombineHash(hash, core::HashDouble(member));
  return core::CombineHash(hash, SyntheticBold ? 1 : 0);
}

std::string GlyphPaintPlacement::ToString() const {
  return core::text::RecordText("GlyphPaintPlacement")
      .Add("X", X)
      .Add("Baseline", Baseline)
      .Add("OffsetX", OffsetX)
      .Add("OffsetY", OffsetY)
      .Add("HorizontalScale", HorizontalScale)
      .Add("Shear", Shear)
      .Add("SyntheticBold", SyntheticBold)
      .Finish();
}

}  // namespace marlune::pdf
