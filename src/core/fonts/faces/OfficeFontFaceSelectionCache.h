#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/io/OfficeBoundedCache.h"
#include "core/text/CaseMapping.h"

namespace marlune::core::fonts {

// A text (compared ordinally) with the face descriptor it was asked for.
struct DescribedText {
  std::u16string Text;
  OfficeFontFaceDescriptor Descriptor;
  friend bool operator==(const DescribedText&, const DescribedText&) = default;
};

struct DescribedTextHash {
  std::size_t operator()(const DescribedText& key) const noexcept {
    return std::hash<std::u16string>()(key.Text) * 31 +
           static_cast<std::size_t>(key.Descriptor.GetHashCode());
  }
};

// Names of one run are mostly the very same text: that needs no case
// mapping.
inline bool SameFamilyName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && (a == b || text::ToUpperInvariant(a) == text::ToUpperInvariant(b));
}

// Names compared without regard to case: the keys are upper-cased.
using NameSet = std::unordered_set<std::u16string>;

inline constexpr std::int32_t kSelectionCacheCapacity = 4'096;
// Longer texts are planned every time instead of being memoised.
inline constexpr std::size_t kMemoisedTextLength = 1'024;

// What one family list and descriptor resolve to, with the answers found
// for its texts.
struct OfficeFontFallbackSelection {
  using Face = OfficeFontFaceCollection::Face;
  using FamilyFace = std::pair<std::u16string, Face>;

  std::vector<Face> Candidates;
  NameSet RequestedFamilies;
  NameSet CandidateResourceNames;
  // The candidates asked for by their resource names: their ranges do not
  // restrict them.
  std::unordered_set<const OfficeFontFace*> Unranged;
  mutable OfficeBoundedCache<std::u16string, FamilyFace> Clusters{kSelectionCacheCapacity};
  mutable OfficeBoundedCache<std::u16string, OfficeFontFaceCollection::Runs> RunPlans{
      kSelectionCacheCapacity};
  mutable OfficeBoundedCache<std::u16string, Face> TextFaces{kSelectionCacheCapacity};
};

struct OfficeFontFaceSelectionCache {
  using Face = OfficeFontFaceCollection::Face;
  OfficeBoundedCache<std::u16string, std::shared_ptr<const std::vector<std::u16string>>> Families{
      kSelectionCacheCapacity};
  OfficeBoundedCache<DescribedText, std::shared_ptr<const std::vector<Face>>, DescribedTextHash> Rankings{
      kSelectionCacheCapacity};
  OfficeBoundedCache<DescribedText, std::shared_ptr<const OfficeFontFallbackSelection>, DescribedTextHash>
      Selections{kSelectionCacheCapacity};
};

}  // namespace marlune::core::fonts
