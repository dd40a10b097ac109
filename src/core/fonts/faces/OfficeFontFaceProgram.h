#pragma once

#include <memory>
#include <string_view>

#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

class OfficeTrueTypeFont;

// The parsed program of a registered face: a TrueType face with its
// outlines, or an OpenType/CFF program with the outline face drawn text
// measures it by. Copies share the program.
class OfficeFontFaceProgram {
 public:
  explicit OfficeFontFaceProgram(std::shared_ptr<const OfficeTrueTypeFont> trueType);
  OfficeFontFaceProgram(std::shared_ptr<const PdfTrueTypeParsedFont> openTypeCff,
                        std::shared_ptr<const OfficeTrueTypeFont> cffOutlines);

  // Exactly one of the two is set.
  const std::shared_ptr<const OfficeTrueTypeFont>& TrueType() const noexcept { return trueType_; }
  const std::shared_ptr<const PdfTrueTypeParsedFont>& OpenTypeCff() const noexcept { return openTypeCff_; }
  // The face drawn text is measured and outlined with, of either kind.
  const std::shared_ptr<const OfficeTrueTypeFont>& DrawingFace() const noexcept {
    return trueType_ ? trueType_ : cffOutlines_;
  }

  bool HasGlyph(char32_t character) const;
  // Every character has a glyph; white-space controls need none.
  bool Covers(std::u16string_view text) const;

  friend bool operator==(const OfficeFontFaceProgram& a, const OfficeFontFaceProgram& b) noexcept {
    return a.trueType_ == b.trueType_ && a.openTypeCff_ == b.openTypeCff_;
  }

 private:
  std::shared_ptr<const OfficeTrueTypeFont> trueType_;
  std::shared_ptr<const PdfTrueTypeParsedFont> openTypeCff_;
  std::shared_ptr<const OfficeTrueTypeFont> cffOutlines_;
};

}  // namespace marlune::core::fonts
