#include "core/fonts/faces/OfficeFontInfo.h"

namespace marlune::core::fonts {

OfficeFontInfo OfficeFontInfo::Default() {
  return {u"Calibri", 11, 0, OfficeFontFaceDescriptor::FromStyle(0)};
}

OfficeFontInfo OfficeFontInfo::WithFamilyName(std::u16string name) const {
  OfficeFontInfo copy = *this;
  copy.FamilyName = std::move(name);
  copy.Style = (Style & ~3) | Face.ToStyle();
  return copy;
}

}  // namespace marlune::core::fonts
