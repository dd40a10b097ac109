#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/fonts/containers/OfficeFontContainerDecoder.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/fonts/faces/OfficeFontFaceProgram.h"
#include "core/fonts/faces/OfficeFontUnicodeRangeSet.h"

namespace marlune::core::fonts {

// A face's optical-size instances, made on first use.
class OfficeOpticalSizeVariants;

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
  // The registered bytes as a plain font (a WOFF file unpacked).
  FontBytes FontData;
  OfficeFontContainerFormat ContainerFormat = OfficeFontContainerFormat::Sfnt;
  // The collection parsed Program from FontData itself; false when a
  // font-program provider supplied it.
  bool HasLoadedProgram = true;
  // Neither variable nor a face of a font collection file.
  bool IsStaticProgram = false;
  // Shared by the copies of the face: the one mutable part, behind its own lock.
  std::shared_ptr<OfficeOpticalSizeVariants> OpticalSizeVariants;

  // The ranges hold every character (ignorable ones aside) and the program
  // has their glyphs.
  bool Covers(std::u16string_view text) const;
  // The face to draw at a point size: for a variable TrueType face the
  // collection loaded, with an optical-size axis, a copy whose program and
  // font data are the static instance at that size (clamped to the axis;
  // the other axes at the registration's coordinates or their defaults), so
  // it embeds as drawn; each size is made once and kept (at most 16 per
  // face, then they start over). Null when the face itself serves every
  // size, and when the font cannot be instanced.
  std::shared_ptr<const OfficeFontFace> ForOpticalSize(double pointSize) const;
  // The instances' holder for a font with an optical-size axis that the
  // coordinates the face was registered at leave free; else null.
  static std::shared_ptr<OfficeOpticalSizeVariants> CreateOpticalSizeVariants(
      const FontBytes& data, const std::map<std::string, double>& coordinates = {});
};

}  // namespace marlune::core::fonts
