/*
 * Equality, hash and text form of an exclusion rectangle, all built from the same five members, so
 * a member added to one belongs in the others too.
 */
#include "pdf/layout/lines/TextExclusion.h"

#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"

namespace marlune::pdf {

// With the built-in comparison an exclusion holding a NaN edge would differ from itself, and a
// hashed container could not find it again.
bool operator==(const TextExclusion& a, const TextExclusion& b) noexcept {
  return core::SameDouble(a.Left, b.Left) && core::SameDouble(a.Right, b.Right) &&
         core::SameDouble(a.Top, b.Top) && core::SameDouble(a.Bottom, b.Bottom) && a.WrapKind == b.WrapKind;
}

std::int32_t TextExclusion::GetHashCode() const noexcept {
  std::int32_t hash = core::HashDouble(Left);
  hash = core::CombineHash(hash, core::HashDouble(Right));
  hash = core::CombineHash(hash, core::HashDouble(Top));
  hash = core::CombineHash(hash, core::HashDouble(Bottom));
  return core::CombineHash(hash, WrapKind);
}

std::string TextExclusion::ToString() const {
  return core::text::RecordText("TextExclusion")
      .Add("Left", Left)
      .Add("Right", Right)
      .Add("Top", Top)
      .Add("Bottom", Bottom)
      .Add("WrapKind", WrapKind)
      .Finish();
}

}  // namespace marlune::pdf
