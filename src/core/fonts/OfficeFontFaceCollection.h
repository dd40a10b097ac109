#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/OfficeFontFaceDescriptor.h"

namespace marlune::core::fonts {

// One font face a drawing's text may use: immutable, shared by every
// collection that holds it.
struct OfficeFontFace {
  std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
  std::u16string FamilyName;
  OfficeFontFaceDescriptor Descriptor;
};

// The font faces scoped to a drawing scene, with the family names they
// bring, each name once (compared without regard to case).
class OfficeFontFaceCollection {
 public:
  OfficeFontFaceCollection() = default;

  // Appends the other collection's faces, then its family names not yet
  // held; none or this collection itself changes nothing.
  void AddRange(const OfficeFontFaceCollection* other);
  std::unique_ptr<OfficeFontFaceCollection> Clone() const;

  std::size_t Count() const noexcept { return faces_.size(); }
  const std::vector<std::shared_ptr<const OfficeFontFace>>& Faces() const noexcept { return faces_; }
  const std::vector<std::u16string>& FamilyNames() const noexcept { return familyNames_; }

 private:
  std::vector<std::shared_ptr<const OfficeFontFace>> faces_;
  std::vector<std::u16string> familyNames_;
};

}  // namespace marlune::core::fonts
