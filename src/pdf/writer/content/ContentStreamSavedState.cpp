/*
 * Lets saved graphics states be compared, hashed and printed by value, over the same seven fields.
 * Equality and hash must cover matching fields, since hashed containers look for equal states in
 * one bucket. A field added to the state needs a place in all three functions.
 */
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

using State = ContentStreamBuilder::SavedGraphicsState;

bool operator==(const State& a, const State& b) noexcept {
  return core::SameDouble(a.HorizontalScale, b.HorizontalScale) && core::SameDouble(a.Leading, b.Leading) &&
         core::SameDouble(a.WordSpacing, b.WordSpacing) &&
         core::SameDouble(a.CharacterSpacing, b.CharacterSpacing) &&
         a.SyntheticOblique == b.SyntheticOblique && a.SyntheticBold == b.SyntheticBold &&
         a.FillColor == b.FillColor;
}

// Folds the fields in one after another, starting from the horizontal scale. A field hashed here
// but ignored by the equality would give equal states different hashes.
std::size_t State::Hash() const noexcept {
  std::int32_t hash = core::HashDouble(HorizontalScale);
  for (const double value : {Leading, WordSpacing, CharacterSpacing})
    hash = core::CombineHash(hash, core::HashDouble(value));
  hash = core::CombineHash(hash, SyntheticOblique ? 1 : 0);
  hash = core::CombineHash(hash, SyntheticBold ? 1 : 0);
  return core::ToStdHash(core::CombineHash(hash, FillColor.GetHashCode()));
}

std::string State::ToString() const {
  return core::text::RecordText("SavedGraphicsState")
      .Add("HorizontalScale", HorizontalScale)
      .Add("Leading", Leading)
      .Add("WordSpacing", WordSpacing)
      .Add("CharacterSpacing", CharacterSpacing)
      .Add("SyntheticOblique", SyntheticOblique)
      .Add("SyntheticBold", SyntheticBold)
      .Add("FillColor", FillColor.ToString())
      .Finish();
}

}  // namespace marlune::pdf
