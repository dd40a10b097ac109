#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fonts/OfficeFontFaceDescriptor.h"
#include "core/fonts/OfficeFontFaceProgram.h"
#include "core/fonts/OfficeFontUnicodeRangeSet.h"

namespace marlune::core::fonts {

// One registered face: immutable, so every collection that holds it shares
// the one object.
struct OfficeFontFace {
  std::u16string FamilyName;  // trimmed
  // The name runs refer to the face by: the family name when the face
  // covers all of Unicode, else a name derived from the style and ranges.
  std::u16string ResourceFamilyName;
  std::int32_t Style = 0;  // 1 bold, 2 italic
  OfficeFontFaceDescriptor Descriptor;
  OfficeFontUnicodeRangeSet UnicodeRanges;
  OfficeFontFaceProgram Program;
  FontBytes FontData;
  // Neither variable nor a face of a font collection file.
  bool IsStaticProgram = false;

  // The ranges hold every character (ignorable ones aside) and the program
  // has their glyphs.
  bool Covers(std::u16string_view text) const;
  // The face to draw at a point size. Faces are loaded without variation
  // axes, so every size shows the face itself.
  const OfficeFontFace& ForOpticalSize(double pointSize) const noexcept;
};

}  // namespace marlune::core::fonts
