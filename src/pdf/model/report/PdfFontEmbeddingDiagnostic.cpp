/*
 * Turns font embedding trouble into diagnostics that a conversion report can hold. One analysis
 * reads the first four bytes of the font data to pick a parser and reports a failure when that
 * parser rejects the bytes or when no parser fits. The other describes an OpenType/CFF font whose
 * embedding plan left the glyph programs unsubsetted. Both return an empty list when there is
 * nothing to tell, and ToConversionWarning later flattens a result into a warning.
 */
#include "pdf/model/report/PdfFontEmbeddingDiagnostic.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf {
namespace {

// Overwrites in place when the key exists, so the entry keeps its position, and appends otherwise.
// Order counts here, so the list is scanned instead of being indexed by key.
void SetDetail(PdfWarningDetails& details, const std::string& key, const std::string& value) {
  const auto it =
      std::find_if(details.begin(), details.end(), [&](const auto& entry) { return entry.first == key; });
  if (it != details.end()) {
    it->second = value;
  } else {
    details.emplace_back(key, value);
  }
}

PdfFontEmbeddingDiagnostic Diagnostic(const std::string& key, const std::string& name, std::string format,
                                      std::string code, std::string message) {
  PdfFontEmbeddingDiagnostic diagnostic;
  diagnostic.Source = key;
  diagnostic.FontName = name;
  diagnostic.Format = std::move(format);
  diagnostic.Code = std::move(code);
  diagnostic.Message = std::move(message);
  return diagnostic;
}

// Writes all eight digits from the highest nibble down and keeps leading zeros, so 0x00020000
// gives "0x00020000" and not "0x20000".
std::string HexScaler(std::uint32_t scaler) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kDigits[(scaler >> shift) & 0xF]);
  return text;
}

// OpenType tags are padded with spaces to four characters, and the padding is dropped here: "CFF "
// and "glyf" give "CFF,glyf". An empty list gives an empty string.
std::string JoinTags(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& tag : tags) {
    if (!out.empty()) out += ',';
    const auto last = tag.find_last_not_of(' ');
    out.append(tag, 0, last == std::string::npos ? 0 : last + 1);
  }
  return out;
}

}  // namespace

PdfConversionWarning PdfFontEmbeddingDiagnostic::ToConversionWarning(const std::string& reportSource) const {
  PdfWarningDetails details{{"fontName", FontName}, {"format", Format}};
  // The diagnostic's own details go in last, so one keyed "fontName" or "format" replaces the
  // value set above but stays in its leading place.
  for (const auto& [key, value] : Details) SetDetail(details, key, value);
  return PdfConversionWarning(reportSource, details, PdfLayoutDiagnostic(Kind, Source, Message), Severity,
                              Message, Source, Code);
}

namespace PdfFontDiagnostics {

// The pointer form of dynamic_cast yields null on a mismatch instead of throwing, which is what
// allows noexcept. Types derived from the listed ones match too.
bool IsFontProgramException(const std::exception& error) noexcept {
  return dynamic_cast<const core::NotSupportedError*>(&error) ||
         dynamic_cast<const core::ArgumentError*>(&error) ||
         dynamic_cast<const core::OverflowError*>(&error) || dynamic_cast<const core::FormatError*>(&error) ||
         dynamic_cast<const core::InvalidOperationError*>(&error) ||
         dynamic_cast<const std::out_of_range*>(&error);
}

std::vector<PdfFontEmbeddingDiagnostic> AnalyzeEmbeddedFontFailure(
    const std::shared_ptr<const std::string>& fontData, const std::string& fontKey,
    const std::exception* error, const std::string& fontName) {
  if (!fontData) throw core::ArgumentNullError("fontData");
  // The substitute name is for the diagnostics alone; the cache calls below still get fontName as
  // it was passed.
  const std::string name = core::text::IsBlankUtf8(fontName) ? "embedded font" : fontName;
  const std::string& data = *fontData;
  // Twelve bytes is the size of the header that opens a TrueType or OpenType file. The check also
  // keeps the four byte reads below within bounds.
  if (data.size() < 12) {
    return {Diagnostic(fontKey, name, "Unknown", "unsupported-embedded-font-data",
                       "Embedded font data is too small to parse as a supported TrueType font.")};
  }
  // The scaler is stored big-endian: bytes 00 01 00 00 give 0x00010000. Each char passes through
  // unsigned char first, because a negative char would sign-extend and set the higher bits.
  const std::uint32_t scaler = (static_cast<std::uint32_t>(static_cast<unsigned char>(data[0])) << 24) |
                               (static_cast<std::uint32_t>(static_cast<unsigned char>(data[1])) << 16) |
                               (static_cast<std::uint32_t>(static_cast<unsigned char>(data[2])) << 8) |
                               static_cast<unsigned char>(data[3]);
  const std::string_view tag(data.data(), 4);
  // The version number 1.0 and the tag "true" both mark TrueType outlines, so they share one
  // parser.
  if (scaler == 0x00010000u || tag == "true") {
    try {
      core::fonts::PdfFontProgramCache::GetTrueType(fontData, fontName);
      return {};
    } catch (const std::exception& parseError) {
      // Errors that are not about the font, such as std::bad_alloc, must not become a font
      // finding. The bare throw passes on the original exception with its type intact.
      if (!IsFontProgramException(parseError)) throw;
      // The caller's error, when there is one, supplies the message in place of the fresh parse
      // error. The other branches do not use it.
      return {Diagnostic(fontKey, name, "TrueType", "unsupported-truetype-font",
                         error ? error->what() : parseError.what())};
    }
  }
  if (tag == "OTTO") {
    try {
      core::fonts::PdfFontProgramCache::GetOpenTypeCff(fontData, fontName);
      return {};
    } catch (const std::exception& parseError) {
      if (!IsFontProgramException(parseError)) throw;
      return {Diagnostic(
          fontKey, name, "OpenType/CFF", "unsupported-opentype-cff-font",
          std::string("OpenType/CFF font data could not be parsed by Vantrelox.Pdf: ") + parseError.what())};
    }
  }
  // A collection holds several faces behind one header, so it is turned down by its tag without a
  // parse.
  if (tag == "ttcf") {
    return {Diagnostic(
        fontKey, name, "TrueType Collection", "unsupported-truetype-collection-font",
        "TrueType collection files cannot be embedded directly by this generated font path. Load or "
        "extract a single TrueType face before embedding.")};
  }
  // The scaler in hex serves both as the format and in the message. Data that starts with "wOFF",
  // for example, is reported as 0x774F4646.
  const std::string hex = HexScaler(scaler);
  return {
      Diagnostic(fontKey, name, hex, "unsupported-embedded-font-format",
                 "Embedded font data uses unsupported scaler type " + hex +
                     ". Use a single-face TrueType font with glyf outlines or OpenType/CFF font with an OTTO "
                     "scaler.")};
}

std::vector<PdfFontEmbeddingDiagnostic> AnalyzeOpenTypeCffCompactEmbedding(
    const core::fonts::PdfOpenTypeCffFontProgram& font, const std::string& fontKey,
    const core::fonts::PdfOpenTypeCffCompactFontFile& plan) {
  if (plan.IsRealSubset()) return {};
  constexpr std::size_t kPreviewLength = 16;
  const std::vector<std::int32_t> used = font.GetUsedGlyphIds();
  const std::int32_t glyphCount = font.Parsed().GlyphCount();
  const auto usedCount = static_cast<std::int32_t>(used.size());
  std::string preview;
  // Lists at most the first 16 used glyph ids. With 20 used glyphs the preview holds 16 and
  // usedGlyphIdsPreviewTruncated becomes "true".
  for (std::size_t i = 0; i < used.size() && i < kPreviewLength; ++i) {
    if (i > 0) preview += ',';
    preview += std::to_string(used[i]);
  }
  const char* mode = plan.IsCompact ? "compact" : "full";
  // A plan without a reason leaves this empty. The detail below then stays empty, while the
  // message falls back to saying that there were no unused glyph programs.
  const std::string reason = plan.CharStringSubset && plan.CharStringSubset->UnsupportedReason
                                 ? *plan.CharStringSubset->UnsupportedReason
                                 : std::string();
  PdfFontEmbeddingDiagnostic diagnostic = Diagnostic(
      fontKey, font.FontName(), "OpenType/CFF", "opentype-cff-charstrings-not-subset",
      "OpenType/CFF font '" + font.FontName() + "' is embedded as a " + mode +
          " /FontFile3 OpenType stream without charstring subsetting because " +
          (core::text::IsBlankUtf8(reason) ? "the font did not contain any unused glyph programs" : reason) +
          ". Used-glyph widths and /ToUnicode mappings remain limited to the generated glyph usage.");
  // The font is still embedded, only larger than it could be, so the struct's defaults of Error
  // and SkippedContent would overstate it.
  diagnostic.Severity = PdfConversionWarningSeverity::Warning;
  diagnostic.Kind = PdfLayoutDiagnosticKind::SimplifiedContent;
  // The retained count equals the total because no glyph program was dropped. With 500 glyphs of
  // which 120 are used, it is 500 and the unused count is 380; the clamp keeps that from going
  // below zero.
  diagnostic.Details = {
      {"glyphCount", std::to_string(glyphCount)},
      {"usedGlyphCount", std::to_string(usedCount)},
      {"retainedCffGlyphCount", std::to_string(glyphCount)},
      {"unusedCffGlyphCount", std::to_string(std::max(glyphCount - usedCount, 0))},
      {"fontFileLength", std::to_string(font.Parsed().FontData().size())},
      {"embeddedFontFileLength", std::to_string(plan.Data.size())},
      {"cffTableLength", std::to_string(font.CffTable().size())},
      {"embeddingMode", std::string(mode) + "-opentype-cff"},
      {"openTypeTablesEmbedded", JoinTags(plan.EmbeddedTables)},
      {"openTypeTablesRemoved", JoinTags(plan.RemovedTables)},
      {"openTypeLayoutTablesEmbedded", plan.RemovedLayoutTables.empty() ? "unchanged" : "false"},
      {"openTypeLayoutTablesRemoved", JoinTags(plan.RemovedLayoutTables)},
      {"cffCharstringsSubset", "false"},
      {"cffCharstringsRetained", "true"},
      {"cffCharstringsSubsetUnsupportedReason", reason},
      {"usedGlyphIdsPreview", preview},
      {"usedGlyphIdsPreviewTruncated", used.size() > kPreviewLength ? "true" : "false"}};
  return {std::move(diagnostic)};
}

}  // namespace PdfFontDiagnostics
}  // namespace marlune::pdf
