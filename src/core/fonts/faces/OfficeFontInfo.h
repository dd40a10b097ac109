#pragma once

#include <cstdint>
#include <string>

#include "core/fonts/faces/OfficeFontFaceDescriptor.h"

namespace marlune::core::fonts {

// The font of a piece of drawing text.
struct OfficeFontInfo {
  std::u16string FamilyName;
  double Size = 11;
  std::int32_t Style = 0;  // bit 0 bold, bit 1 italic, other bits decorations
  OfficeFontFaceDescriptor Face;

  // Calibri 11, regular.
  static OfficeFontInfo Default();
  // The family replaced; style bits 0 and 1 follow the face, the others stay.
  OfficeFontInfo WithFamilyName(std::u16string name) const;
};

}  // namespace marlune::core::fonts
