/*
 * Writes the dictionary texts that tie an embedded font together: the Type 0 font refers to a CID
 * font, which refers to a descriptor, which refers to the font file. Each builder checks its font
 * pointer and object numbers first, then assembles the text in one pass. The TrueType and
 * OpenType/CFF variants share the CID font head and the descriptor body and differ in subtype,
 * glyph map and font file key. The links are object numbers from the caller, so those must be
 * assigned before the texts are built.
 */
#include "pdf/writer/fonts/PdfEmbeddedFontDictionaryBuilder.h"

#include "core/Errors.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/Utf.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfEmbeddedFontDictionaryBuilder {

namespace {

using core::fonts::PdfTrueTypeFontProgram;

void RequireFont(const PdfTrueTypeFontProgram* font) {
  if (!font) throw core::ArgumentNullError("font", "Parameter 'font' cannot be null.");
}

// Names pass through UTF-16 because the escaper takes that form; the slash is added here and is
// not part of the name.
void AppendName(std::string& out, const std::string& utf8) {
  out += '/';
  PdfSyntaxEscaper::AppendName(out, core::text::Utf8ToUtf16(utf8));
}

// A CFF font has no TrueType subset: its own name is the plain font name.
std::string NameOr(const std::optional<std::string>& name, const PdfTrueTypeFontProgram& font) {
  // A given name wins as it stands, even an empty one. The Type 0, CID font and descriptor
  // builders all choose through this function, so callers should pass the same name, or none, to
  // each of them for one font.
  if (name) return *name;
  return font.Parsed().HasCffOutlines() ? font.FontName() : font.SubsetFontName();
}

// Continues a dictionary whose /BaseFont key the caller has just written, and leaves it open for
// the caller to close.
void AppendCidFontHead(std::string& out, const PdfTrueTypeFontProgram& font, std::int32_t descriptorObjectId,
                       const std::optional<std::string>& baseFontName) {
  AppendName(out, NameOr(baseFontName, font));
  out += " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
  PdfSyntaxEscaper::AppendIndirectReference(out, descriptorObjectId);
  // /DW is the width a reader uses for a CID missing from /W, so a glyph left out of the widths is
  // laid out at 500 units whatever its real advance.
  out += " /DW 500 /W [" + BuildWidths(font) + "]";
}

// Object number 0 is reserved in PDF, so the lowest number that can be referred to is 1.
void RequireDescriptor(std::int32_t descriptorObjectId) {
  if (descriptorObjectId < 1)
    throw core::ArgumentOutOfRangeError("descriptorObjectId",
                                        "PDF font descriptor object number must be positive.");
}

std::string BuildFontDescriptor(const PdfTrueTypeFontProgram* font, std::int32_t fontFileObjectId,
                                const std::optional<std::string>& fontName, const char* fontFileKey) {
  RequireFont(font);
  if (fontFileObjectId <= 0)
    throw core::ArgumentOutOfRangeError("fontFileObjectId",
                                        "PDF embedded font file object number must be positive.");
  const auto& parsed = font->Parsed();
  std::string out = "<< /Type /FontDescriptor /FontName ";
  AppendName(out, NameOr(fontName, *font));
  out += " /Flags " + std::to_string(parsed.Flags()) + " /FontBBox [";
  // The box is written as exactly four numbers, in the order the parsed font holds them.
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) out += ' ';
    out += std::to_string(parsed.FontBBox()[i]);
  }
  out += "] /ItalicAngle ";
  // The angle can have a fraction, so it goes through the number formatter. std::to_string on a
  // floating value would give six decimals and follow the C locale's decimal sign.
  PdfNumberFormatter::AppendFixedDecimals(out, 3, parsed.ItalicAngle());
  out += " /Ascent " + std::to_string(parsed.Ascent()) + " /Descent " + std::to_string(parsed.Descent()) +
         " /CapHeight " + std::to_string(parsed.CapHeight()) + " /StemV " + std::to_string(parsed.StemV()) +
         ' ' + fontFileKey + ' ';
  // Completes the fontFileKey entry written just before, so nothing may be put between the two.
  PdfSyntaxEscaper::AppendIndirectReference(out, fontFileObjectId);
  out += " >>\n";
  return out;
}

}  // namespace

std::string BuildWidths(const PdfTrueTypeFontProgram& font) {
  std::string out;
  // An empty list means no glyph use was recorded. The widths then cover the whole font as one run
  // that starts at glyph 0.
  const std::vector<std::int32_t> used = font.GetUsedGlyphIds();
  if (used.empty()) {
    out += "0 [";
    for (std::int32_t g = 0; g < font.Parsed().GlyphCount(); ++g) {
      if (g > 0) out += ' ';
      out += std::to_string(font.GetGlyphWidth1000(g));
    }
    out += ']';
  } else {
    for (std::size_t i = 0; i < used.size(); ++i) {
      // A run goes on only while each id is one more than the last, so the ids should come in
      // ascending order to give few runs. Ids 3, 4, 5 and 9 give 3 [w3 w4 w5] 9 [w9], where w3 is
      // the width of glyph 3. The test for i == 0 comes first and keeps used[i - 1] in bounds.
      const bool runStart = i == 0 || used[i] != used[i - 1] + 1;
      if (runStart) {
        if (i > 0) out += "] ";
        out += std::to_string(used[i]) + " [";
      } else {
        out += ' ';
      }
      out += std::to_string(font.GetGlyphWidth1000(used[i]));
    }
    // Closes the last run; the earlier ones were closed when the next run began.
    out += ']';
  }
  // An alias is a code that stands for a glyph with another number, so its width is looked up by
  // glyph but listed under the code. Code 700 for glyph 12 adds 700 [w12].
  for (const auto& alias : font.TextPins()->GetAliases())
    out +=
        ' ' + std::to_string(alias.Code) + " [" + std::to_string(font.GetGlyphWidth1000(alias.GlyphId)) + ']';
  return out;
}

std::string BuildEmbeddedType0FontObject(const PdfTrueTypeFontProgram* font,
                                         std::int32_t descendantFontObjectId,
                                         const std::optional<std::string>& baseFontName,
                                         std::int32_t toUnicodeObjectId) {
  RequireFont(font);
  if (descendantFontObjectId <= 0)
    throw core::ArgumentOutOfRangeError("descendantFontObjectId",
                                        "PDF descendant font object number must be positive.");
  // Under Identity-H the codes in the text are CIDs and say nothing about characters, so
  // /ToUnicode is what lets a reader search and copy the text. It is therefore required here, not
  // optional.
  if (toUnicodeObjectId <= 0)
    throw core::ArgumentOutOfRangeError("toUnicodeObjectId",
                                        "PDF Type0 embedded fonts require a ToUnicode object number.");
  std::string out = "<< /Type /Font /Subtype /Type0 /BaseFont ";
  AppendName(out, NameOr(baseFontName, *font));
  out += " /Encoding /Identity-H /DescendantFonts [ ";
  PdfSyntaxEscaper::AppendIndirectReference(out, descendantFontObjectId);
  out += " ] /ToUnicode ";
  PdfSyntaxEscaper::AppendIndirectReference(out, toUnicodeObjectId);
  out += " >>\n";
  return out;
}

std::string BuildCidFontType2DescendantObject(const PdfTrueTypeFontProgram* font,
                                              std::int32_t descriptorObjectId,
                                              const std::optional<std::string>& baseFontName,
                                              std::int32_t cidToGlyphMapObjectId) {
  RequireFont(font);
  RequireDescriptor(descriptorObjectId);
  // Zero is allowed here, unlike for the other object numbers, because it selects the identity map
  // below.
  if (cidToGlyphMapObjectId < 0)
    throw core::ArgumentOutOfRangeError("cidToGlyphMapObjectId",
                                        "PDF CID-to-glyph map object number cannot be negative.");
  std::string out = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont ";
  AppendCidFontHead(out, *font, descriptorObjectId, baseFontName);
  out += " /CIDToGIDMap ";
  // With a map object a CID can lead to a glyph of another number; /Identity takes the CID as the
  // glyph number.
  if (cidToGlyphMapObjectId > 0) {
    PdfSyntaxEscaper::AppendIndirectReference(out, cidToGlyphMapObjectId);
  } else {
    out += "/Identity";
  }
  out += " >>\n";
  return out;
}

std::string BuildCidFontType0DescendantObject(const core::fonts::PdfOpenTypeCffFontProgram* font,
                                              std::int32_t descriptorObjectId,
                                              const std::optional<std::string>& baseFontName) {
  // The CFF program converts to the TrueType program type here, so both kinds share the same
  // checks and head. No /CIDToGIDMap follows, as that key belongs to CIDFontType2 only.
  RequireFont(font);
  RequireDescriptor(descriptorObjectId);
  std::string out = "<< /Type /Font /Subtype /CIDFontType0 /BaseFont ";
  AppendCidFontHead(out, *font, descriptorObjectId, baseFontName);
  out += " >>\n";
  return out;
}

std::string BuildTrueTypeFontDescriptorObject(const PdfTrueTypeFontProgram* font,
                                              std::int32_t fontFileObjectId,
                                              const std::optional<std::string>& fontName) {
  // The key has to match the kind of font file: /FontFile2 holds a TrueType program, while
  // /FontFile3 in the CFF variant below relies on the /Subtype of the stream it refers to.
  return BuildFontDescriptor(font, fontFileObjectId, fontName, "/FontFile2");
}

std::string BuildOpenTypeCffFontDescriptorObject(const core::fonts::PdfOpenTypeCffFontProgram* font,
                                                 std::int32_t fontFileObjectId,
                                                 const std::optional<std::string>& fontName) {
  return BuildFontDescriptor(font, fontFileObjectId, fontName, "/FontFile3");
}

}  // namespace marlune::pdf::PdfEmbeddedFontDictionaryBuilder
