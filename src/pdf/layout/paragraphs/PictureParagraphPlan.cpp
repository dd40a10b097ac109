/*
 * Compares, hashes and writes out the key under which a paragraph's wrap is looked up for reuse.
 * Equality, hash and text each go through the same members, so a member added to the key belongs
 * in all three. Left out of the comparison, it would let a wrap made for one value pass as the
 * wrap for another.
 */
#include "pdf/layout/paragraphs/PictureParagraphPlan.h"

#include "core/text/RecordText.h"

namespace marlune::pdf {

// SameDouble stands in for == because a NaN is unequal to itself under ==, and a key holding one
// would then never match its own copy.
bool operator==(const PictureParagraphPlanKey& a, const PictureParagraphPlanKey& b) noexcept {
  using core::SameDouble;
  return a.Block == b.Block && a.Story == b.Story && a.Page == b.Page && SameDouble(a.X, b.X) &&
         SameDouble(a.Width, b.Width) && SameDouble(a.FirstLineX, b.FirstLineX) &&
         SameDouble(a.FirstLineWidth, b.FirstLineWidth) && SameDouble(a.Top, b.Top) &&
         SameDouble(a.Size, b.Size) && a.Options == b.Options && a.Style == b.Style &&
         SameDouble(a.Leading, b.Leading) && a.BesideTables == b.BesideTables;
}

std::int32_t PictureParagraphPlanKey::GetHashCode() const noexcept {
  using core::CombineHash;
  using core::HashDouble;
  std::int32_t hash = core::HashInteger(static_cast<std::int64_t>(Block));
  // The standard library chooses this string hash and Style is an address, so the result serves
  // lookups within one run and must not be stored.
  hash = CombineHash(hash, core::HashInteger(static_cast<std::int64_t>(std::hash<std::u16string>()(Story))));
  hash = CombineHash(hash, Page);
  for (const double value : {X, Width, FirstLineX, FirstLineWidth, Top, Size})
    hash = CombineHash(hash, HashDouble(value));
  hash = CombineHash(hash, core::HashInteger(static_cast<std::int64_t>(Options)));
  hash = CombineHash(hash, core::HashInteger(static_cast<std::int64_t>(Style)));
  hash = CombineHash(hash, HashDouble(Leading));
  return CombineHash(hash, BesideTables ? 1 : 0);
}

std::string PictureParagraphPlanKey::ToString() const {
  return core::text::RecordText("PictureParagraphPlanKey")
      .Add("Block", Block)
      .Add("Story", Story)
      .Add("Page", Page)
      .Add("X", X)
      .Add("Width", Width)
      .Add("FirstLineX", FirstLineX)
      .Add("FirstLineWidth", FirstLineWidth)
      .Add("Top", Top)
      .Add("Size", Size)
      .Add("Options", Options)
      .Add("Style", static_cast<std::uint64_t>(Style))
      .Add("Leading", Leading)
      .Add("BesideTables", BesideTables)
      .Finish();
}

}  // namespace marlune::pdf
