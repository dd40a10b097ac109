/*
 * Answers whether a face has glyphs for characters, asking the TrueType face if there is one and
 * otherwise the Unicode map of the OpenType/CFF program.
 */
#include "core/fonts/faces/OfficeFontFaceProgram.h"

#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/text/CodePoints.h"

namespace marlune::core::fonts {

OfficeFontFaceProgram::OfficeFontFaceProgram(std::shared_ptr<const OfficeTrueTypeFont> trueType)
    : trueType_(std::move(trueType)) {}

OfficeFontFaceProgram::OfficeFontFaceProgram(std::shared_ptr<const PdfTrueTypeParsedFont> openTypeCff,
                                             std::shared_ptr<const OfficeTrueTypeFont> cffOutlines)
    : openTypeCff_(std::move(openTypeCff)), cffOutlines_(std::move(cffOutlines)) {}

// Relies on openTypeCff_ being set whenever trueType_ is null.
bool OfficeFontFaceProgram::HasGlyph(char32_t character) const {
  if (trueType_) return trueType_->HasGlyph(character);
  return openTypeCff_->UnicodeToGlyph()->Covers(character);
}

bool OfficeFontFaceProgram::Covers(std::u16string_view text) const {
  if (trueType_) return trueType_->Covers(text);
  // Empty text counts as covered in this branch. Once a character fails, the flag skips the
  // remaining lookups.
  bool covered = true;
  text::ForEachCodePoint(text, [&](char32_t c) {
    if (covered && !(c >= 0x09 && c <= 0x0D)) covered = HasGlyph(c);
  });
  return covered;
}

}  // namespace marlune::core::fonts
