/*
 * Stores registered faces as shared immutable objects, so that merging and cloning copy pointers
 * and not fonts. Place puts each face in its slot and drops the memoised selections, which were
 * computed from the earlier faces.
 */
#include "core/fonts/faces/OfficeFontFaceCollection.h"

#include <algorithm>

#include "core/fonts/faces/OfficeFontFaceSelectionCache.h"

namespace marlune::core::fonts {

OfficeFontFaceCollection::OfficeFontFaceCollection() = default;
OfficeFontFaceCollection::~OfficeFontFaceCollection() = default;

void OfficeFontFaceCollection::Place(Face face) {
  // All three parts must match, so faces of one family and style with different resource names
  // stand side by side.
  const auto same = std::find_if(faces_.rbegin(), faces_.rend(), [&](const Face& held) {
    return held->Style == face->Style && SameFamilyName(held->FamilyName, face->FamilyName) &&
           SameFamilyName(held->ResourceFamilyName, face->ResourceFamilyName);
  });
  if (same != faces_.rend())
    *same = std::move(face);
  else
    faces_.push_back(std::move(face));
  selections_.store(nullptr);
}

OfficeFontFaceCollection& OfficeFontFaceCollection::AddRange(const OfficeFontFaceCollection* other) {
  if (other == nullptr || other == this) return *this;
  // Faces are immutable: sharing one is copying it.
  for (const Face& face : other->faces_) Place(face);
  for (const std::u16string& name : other->fallbackFamilies_) {
    if (std::none_of(fallbackFamilies_.begin(), fallbackFamilies_.end(),
                     [&](const std::u16string& mine) { return SameFamilyName(mine, name); })) {
      // Families already held keep their rank; new ones go behind them.
      fallbackFamilies_.push_back(name);
      selections_.store(nullptr);
    }
  }
  return *this;
}

std::unique_ptr<OfficeFontFaceCollection> OfficeFontFaceCollection::Clone() const {
  // The copy starts without memoised selections. Unlike AddRange, cloning also takes over the
  // provider and the selector.
  auto copy = std::make_unique<OfficeFontFaceCollection>();
  copy->faces_ = faces_;
  copy->fallbackFamilies_ = fallbackFamilies_;
  copy->FontProgramProvider = FontProgramProvider;
  copy->VariationSelector = VariationSelector;
  return copy;
}

}  // namespace marlune::core::fonts
