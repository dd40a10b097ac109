/*
 * Answers whether a face can show a text by asking both its declared ranges and its glyphs.
 */
#include "core/fonts/OfficeFontFace.h"

namespace marlune::core::fonts {

bool OfficeFontFace::Covers(std::u16string_view text) const {
  return UnicodeRanges.ContainsTextCore(text, true) && Program.Covers(text);
}

const OfficeFontFace& OfficeFontFace::ForOpticalSize(double) const noexcept {
  return *this;
}

}  // namespace marlune::core::fonts
