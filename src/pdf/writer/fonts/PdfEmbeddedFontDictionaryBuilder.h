#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::core::fonts {
class PdfTrueTypeFontProgram;
class PdfOpenTypeCffFontProgram;
}  // namespace marlune::core::fonts

namespace marlune::pdf {

// The dictionary texts of an embedded program: the Type 0 font, its CID font
// (CIDFontType2 for TrueType, CIDFontType0 for OpenType/CFF) and its font
// descriptor. Each text is one object without its header and ends with
// " >>\n"; the writer numbers the objects. A missing name means the
// program's subset font name (TrueType) or its font name (OpenType/CFF).
namespace PdfEmbeddedFontDictionaryBuilder {

std::string BuildEmbeddedType0FontObject(const core::fonts::PdfTrueTypeFontProgram* font,
                                         std::int32_t descendantFontObjectId,
                                         const std::optional<std::string>& baseFontName,
                                         std::int32_t toUnicodeObjectId);
// cidToGlyphMapObjectId 0 writes the identity map.
std::string BuildCidFontType2DescendantObject(const core::fonts::PdfTrueTypeFontProgram* font,
                                              std::int32_t descriptorObjectId,
                                              const std::optional<std::string>& baseFontName,
                                              std::int32_t cidToGlyphMapObjectId);
std::string BuildTrueTypeFontDescriptorObject(const core::fonts::PdfTrueTypeFontProgram* font,
                                              std::int32_t fontFileObjectId,
                                              const std::optional<std::string>& fontName);
std::string BuildCidFontType0DescendantObject(const core::fonts::PdfOpenTypeCffFontProgram* font,
                                              std::int32_t descriptorObjectId,
                                              const std::optional<std::string>& baseFontName);
std::string BuildOpenTypeCffFontDescriptorObject(const core::fonts::PdfOpenTypeCffFontProgram* font,
                                                 std::int32_t fontFileObjectId,
                                                 const std::optional<std::string>& fontName);
// The /W array content: runs of consecutive used glyphs (or every glyph when
// none was used), then the alias codes.
std::string BuildWidths(const core::fonts::PdfTrueTypeFontProgram& font);

}  // namespace PdfEmbeddedFontDictionaryBuilder

}  // namespace marlune::pdf
