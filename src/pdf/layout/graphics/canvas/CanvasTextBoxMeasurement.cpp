/*
 * Gives the text box measurement its value semantics through three hand-written walks over the
 * same seven members, so a member added to the struct has to be added to the comparison, the hash
 * and the text as well.
 */
#include "pdf/layout/graphics/canvas/CanvasTextBoxMeasurement.h"

#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"

namespace marlune::pdf {

using core::CombineHash;
using core::HashDouble;
using core::SameDouble;

bool operator==(const CanvasTextBoxMeasurement& a, const CanvasTextBoxMeasurement& b) noexcept {
  return SameDouble(a.ContentHeight, b.ContentHeight) && a.TextFits == b.TextFits &&
         SameDouble(a.TextInkTop, b.TextInkTop) && SameDouble(a.PaintLeft, b.PaintLeft) &&
         SameDouble(a.PaintTop, b.PaintTop) && SameDouble(a.PaintWidth, b.PaintWidth) &&
         SameDouble(a.PaintHeight, b.PaintHeight);
}

// Folds in exactly the members that equality looks at, the bool as 1 or 0. Hashing something that
// equality ignores would give equal values different hashes and break lookups in unordered
// containers.
std::int32_t CanvasTextBoxMeasurement::GetHashCode() const noexcept {
  std::int32_t hash = HashDouble(ContentHeight);
  hash = CombineHash(hash, TextFits ? 1 : 0);
  hash = CombineHash(hash, HashDouble(TextInkTop));
  hash = CombineHash(hash, HashDouble(PaintLeft));
  hash = CombineHash(hash, HashDouble(PaintTop));
  hash = CombineHash(hash, HashDouble(PaintWidth));
  return CombineHash(hash, HashDouble(PaintHeight));
}

std::string CanvasTextBoxMeasurement::ToString() const {
  return core::text::RecordText("CanvasTextBoxMeasurement")
      .Add("ContentHeight", ContentHeight)
      .Add("TextFits", TextFits)
      .Add("TextInkTop", TextInkTop)
      .Add("PaintLeft", PaintLeft)
      .Add("PaintTop", PaintTop)
      .Add("PaintWidth", PaintWidth)
      .Add("PaintHeight", PaintHeight)
      .Finish();
}

}  // namespace marlune::pdf
