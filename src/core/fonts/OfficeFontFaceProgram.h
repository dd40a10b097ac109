#pragma once

#include <memory>
#include <string_view>

#include "core/fonts/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

class OfficeTrueTypeFont;

// The parsed program of a registered face: a TrueType face with its
// outlines, or an OpenType/CFF program. Copies share the program.
class OfficeFontFaceProgram {
 public:
  explicit OfficeFontFaceProgram(std::shared_ptr<const OfficeTrueTypeFont> trueType);
  explicit OfficeFontFaceProgram(std::shared_ptr<const PdfTrueTypeParsedFont> openTypeCff);

  // Exactly one of the two is set.
  const std::shared_ptr<const OfficeTrueTypeFont>& TrueType() const noexcept { return trueType_; }
  const std::shared_ptr<const PdfTrueTypeParsedFont>& OpenTypeCff() const noexcept { return openTypeCff_; }

  bool HasGlyph(char32_t character) const;
  // Every character has a glyph; white-space controls need none.
  bool Covers(std::u16string_view text) const;

  friend bool operator==(const OfficeFontFaceProgram& a, const OfficeFontFaceProgram& b) noexcept {
    return a.trueType_ == b.trueType_ && a.openTypeCff_ == b.openTypeCff_;
  }

 private:
  std::shared_ptr<const OfficeTrueTypeFont> trueType_;
  std::shared_ptr<const PdfTrueTypeParsedFont> openTypeCff_;
};

}  // namespace marlune::core::fonts
