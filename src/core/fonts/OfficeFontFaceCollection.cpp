/*
 * Merges and copies face collections that share their face objects through pointers.
 */
#include "core/fonts/OfficeFontFaceCollection.h"

#include <algorithm>

#include "core/text/CaseMapping.h"

namespace marlune::core::fonts {

void OfficeFontFaceCollection::AddRange(const OfficeFontFaceCollection* other) {
  // Inserting a vector's own range into itself is undefined, so the collection itself is turned
  // away first.
  if (other == nullptr || other == this) return;
  // Faces are not compared, so adding a collection twice holds its faces twice.
  faces_.insert(faces_.end(), other->faces_.begin(), other->faces_.end());
  for (const std::u16string& name : other->familyNames_) {
    const std::u16string key = text::ToUpperInvariant(name);
    const bool held = std::any_of(familyNames_.begin(), familyNames_.end(), [&](const std::u16string& mine) {
      return text::ToUpperInvariant(mine) == key;
    });
    if (!held) familyNames_.push_back(name);
  }
}

std::unique_ptr<OfficeFontFaceCollection> OfficeFontFaceCollection::Clone() const {
  return std::make_unique<OfficeFontFaceCollection>(*this);
}

}  // namespace marlune::core::fonts
