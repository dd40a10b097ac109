/*
 * Gives a rule's stroke value semantics: equality, hash and text form each read the thickness,
 * colour and baseline offset in that order, so a field added to one belongs in all three, or equal
 * bands could stop having equal hashes.
 */
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

using InkBand = PdfInlineRule::InkBand;

bool operator==(const InkBand& a, const InkBand& b) noexcept {
  return core::SameDouble(a.Thickness, b.Thickness) && a.Color == b.Color &&
         core::SameDouble(a.BaselineOffset, b.BaselineOffset);
}

std::size_t InkBand::Hash() const noexcept {
  const std::int32_t hash = core::CombineHash(core::HashDouble(Thickness), Color.GetHashCode());
  return core::ToStdHash(core::CombineHash(hash, core::HashDouble(BaselineOffset)));
}

std::string InkBand::ToString() const {
  return core::text::RecordText("InkBand")
      .Add("Thickness", Thickness)
      .Add("Color", Color.ToString())
      .Add("BaselineOffset", BaselineOffset)
      .Finish();
}

}  // namespace marlune::pdf
