/*
 * Maps text to glyphs one Unicode scalar at a time, with Latin ligatures as an option. A single
 * walk decides whether a scalar yields a glyph, is dropped, is reported or throws; shaping,
 * measuring, encoding and analysis each hand it their own callback and so agree on these choices.
 * Only ShapeText reorders: it gathers glyphs in text order and then arranges them by the bidi
 * levels ICU resolves. Usage is recorded glyph by glyph during the walk, so a text that throws
 * midway has already recorded the glyphs before that point.
 */
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/fonts/OfficeMissingSpaceMetrics.h"
#include "core/fonts/shaping/LogicalText.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextLigatures.h"

namespace marlune::core::fonts {

namespace {

// An em quad and an em space are one em wide.
constexpr std::int32_t kEmAdvance1000 = 1000;

// Digits are taken from the highest nibble down and zeros skipped until the first other digit; the
// last one is written regardless, so 0x41 gives "41" and 0 gives "0".
std::string HexWithoutLeadingZeros(char32_t scalar) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const char digit = kHex[(scalar >> shift) & 0xF];
    if (!hex.empty() || digit != '0' || shift == 0) hex.push_back(digit);
  }
  return hex;
}

[[noreturn]] void ThrowMissingGlyph(char32_t scalar, std::size_t index, bool cffOutlines) {
  std::string message = "Text contains character U+" + HexWithoutLeadingZeros(scalar);
  const std::u16string utf16 = ScalarToUtf16(scalar);
  const char16_t first = utf16[0];
  const bool control = first < 0x20 || (first >= 0x7F && first <= 0x9F);
  // The character itself is quoted only when it is a valid scalar and no control: U+41 is followed
  // by 'A', while U+7 appears by its number alone.
  if (scalar <= 0x10FFFF && !(scalar >= 0xD800 && scalar <= 0xDFFF) && !control)
    message += " '" + text::Utf16ToUtf8(utf16) + "'";
  message += " at index " + std::to_string(index) + " that is not covered by the embedded " +
             (cffOutlines ? "OpenType/CFF" : "TrueType") + " font.";
  throw ArgumentError(message, "text");
}

// The em spaces of the text that the font has no glyph for, when it has a
// space to draw them with; none otherwise.
std::optional<std::vector<bool>> MissingEmSpaces(std::u16string_view text,
                                                 const PdfTrueTypeFontProgram& font) {
  // Without an em space in the text, or a space glyph to draw in its place, there is nothing to
  // substitute and the per-unit lists are not built.
  if (!OfficeMissingSpaceMetrics::ContainsEmSpace(text) || font.CoveringGlyph(U' ') <= 0) return std::nullopt;
  std::vector<std::int32_t> glyphIds(text.size(), 0);
  // The list has one slot per UTF-16 unit, matching the unit index the walk later looks up; units
  // other than em spaces keep 0.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (OfficeMissingSpaceMetrics::IsEmSpace(text[i])) glyphIds[i] = std::max(font.CoveringGlyph(text[i]), 0);
  if (!OfficeMissingSpaceMetrics::ContainsUnmappedEmSpace(glyphIds, text)) return std::nullopt;
  return OfficeMissingSpaceMetrics::FindMissingEmSpaces(
      glyphIds, text, [&font](char32_t character) { return font.CoveringGlyph(character) > 0; });
}

// One step of the walk: a glyph (or none when the scalar is dropped or
// missing) and the text it stands for. Findings are collected only when a
// list is given (shaping, not measuring).
template <typename Emit>
void WalkScalars(std::u16string_view text, const PdfTextShapingOptions& options,
                 const PdfTrueTypeFontProgram& font, std::vector<PdfTextDiagnosticFinding>* findings,
                 Emit emit) {
  auto report = [&](PdfTextDiagnosticFinding::Kind kind, char32_t scalar, std::size_t start) {
    if (!findings) return;
    findings->push_back({kind, static_cast<std::int32_t>(start), scalar,
                         options.FontName().empty() ? font.FontName() : options.FontName(),
                         options.DiagnosticContext()});
  };
  const bool ligatures = options.ShapingMode() == text::PdfTextShapingMode::ScalarMappingWithLatinLigatures;
  const std::optional<std::vector<bool>> emSpaces = MissingEmSpaces(text, font);
  std::size_t index = 0;
  while (index < text.size()) {
    // ReadScalar moves index on, so the start is kept for slicing out the scalar's text and for
    // reporting its position.
    const std::size_t start = index;
    if (ligatures) {
      bool matched = false;
      for (const core::text::LatinLigature& ligature : core::text::kLatinLigatures) {
        // The first entry whose letters match and whose form the font covers wins, so a sequence
        // listed after its own prefix is reached only when the prefix's form is not covered.
        if (text.substr(start).starts_with(ligature.Letters)) {
          const std::int32_t glyph = font.CoveringGlyph(ligature.Form);
          if (glyph > 0) {
            // One glyph stands for all the letters: for "fi" it carries the text "fi", the code
            // point of 'f' and the index of the 'f', and the walk moves on by 2.
            emit(glyph, ligature.Letters, static_cast<char32_t>(ligature.Letters[0]), start, true, false);
            index += ligature.Letters.size();
            matched = true;
            break;
          }
        }
      }
      if (matched) continue;
    }
    const char32_t scalar = PdfUnicodeScalarTextShaper::ReadScalar(text, index);
    // This test comes before the control report, so with both options on, tab, line feed and
    // carriage return leave no finding.
    if (options.SkipLineControls() && (scalar == 0x09 || scalar == 0x0A || scalar == 0x0D)) continue;
    if (options.ReportControlCharacters() && (scalar < 0x20 || scalar == 0x7F)) {
      report(PdfTextDiagnosticFinding::Kind::ControlCharacter, scalar, start);
      continue;
    }
    const std::int32_t glyph = font.CoveringGlyph(scalar);
    // Tested before the missing-glyph branch, so a substituted em space is neither reported nor a
    // cause to throw.
    if (glyph <= 0 && emSpaces && (*emSpaces)[start]) {
      // The font's space drawn one em wide stands for the em space it lacks.
      emit(font.CoveringGlyph(U' '), text.substr(start, index - start), scalar, start, false, true);
      continue;
    }
    if (glyph <= 0) {
      report(PdfTextDiagnosticFinding::Kind::MissingEmbeddedFontGlyph, scalar, start);
      if (options.ThrowOnMissingGlyph()) ThrowMissingGlyph(scalar, start, font.Parsed().HasCffOutlines());
      // When throwing is off the scalar yields no glyph, so a glyph's position in the output no
      // longer tells its position in the text; callbacks get the start index for that.
      continue;
    }
    emit(glyph, text.substr(start, index - start), scalar, start, false, false);
  }
}

}  // namespace

// The index must lie inside the text. It moves by one unit, or by two for a surrogate pair, and
// stays where it was when an unmatched surrogate throws.
char32_t PdfUnicodeScalarTextShaper::ReadScalar(std::u16string_view text, std::size_t& index) {
  const char16_t unit = text[index];
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    if (index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
      // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      const char32_t scalar =
          0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
      index += 2;
      return scalar;
    }
    throw ArgumentError("Text contains an unmatched high surrogate at index " + std::to_string(index) + ".",
                        "text");
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF)
    throw ArgumentError("Text contains an unmatched low surrogate at index " + std::to_string(index) + ".",
                        "text");
  ++index;
  return unit;
}

PdfGlyphRun PdfUnicodeScalarTextShaper::ShapeText(std::u16string_view text,
                                                  const PdfTextShapingOptions& options,
                                                  PdfTrueTypeFontProgram& font) {
  std::vector<PdfGlyphInfo> glyphs;
  PdfGlyphRun::Settings settings;
  WalkScalars(text, options, font, &settings.Diagnostics,
              [&](std::int32_t glyph, std::u16string_view letters, char32_t codePoint, std::size_t start,
                  bool, bool emSpace) {
                // Width and advance differ only for a space standing in for an em space: a space
                // 250 wide is stored with its width of 250 and an advance of 1000.
                const std::int32_t width = font.GetGlyphWidth1000(glyph);
                const auto at = static_cast<std::int32_t>(start);
                glyphs.push_back({std::u16string(letters), glyph, static_cast<std::int32_t>(codePoint), at,
                                  at, width, emSpace ? kEmAdvance1000 : width, 0, 0, 0});
                if (options.RecordUsage()) font.RecordGlyphUsage(glyph, letters);
              });

  // A single glyph has only one order, so it skips the bidi work even in right-to-left text.
  const bool reorder = !options.PreserveLogicalOrder() &&
                       text::OfficeTextElements::ContainsRightToLeft(text) && glyphs.size() > 1;
  if (reorder) {
    std::vector<PdfGlyphInfo> visual = ToVisualOrder(text, glyphs);
    // An exact reversal means the whole text runs right to left, as with three Hebrew letters, and
    // is marked by its direction alone. Two Latin letters followed by two Hebrew ones come out as
    // 0, 1, 3, 2, which is no reversal and goes on below.
    if (std::equal(visual.begin(), visual.end(), glyphs.rbegin(), glyphs.rend())) {
      settings.Direction = text::OfficeTextDirection::RightToLeft;
      settings.WritesByCluster = true;
      return PdfGlyphRun(std::make_shared<const std::vector<PdfGlyphInfo>>(std::move(visual)), settings);
    }
    glyphs = std::move(visual);
  }
  // A lone right-to-left glyph is not reordered, yet its base direction still makes the run keep
  // its source text.
  if (!options.PreserveLogicalOrder() && (reorder || text::OfficeTextElements::ResolveBaseDirection(text) ==
                                                         text::OfficeTextDirection::RightToLeft))
    settings.SourceText = std::u16string(text);
  settings.WritesByCluster =
      options.PreserveLogicalOrder() || reorder ||
      (options.ShapingMode() == text::PdfTextShapingMode::OpenTypeShaping && !options.ShapingProvider() &&
       !text::IOfficeTextShapingProvider::RequiresComplexLayout(text));
  settings.IsVisualOrder = reorder;
  return PdfGlyphRun(std::make_shared<const std::vector<PdfGlyphInfo>>(std::move(glyphs)), settings);
}

std::int32_t PdfUnicodeScalarTextShaper::MeasureAdvanceWidth1000(std::u16string_view text,
                                                                 PdfTrueTypeFontProgram& font,
                                                                 const GlyphCallback& callback,
                                                                 const PdfTextShapingOptions& options) {
  std::int32_t total = 0;
  WalkScalars(
      text, options, font, nullptr,
      [&](std::int32_t glyph, std::u16string_view letters, char32_t, std::size_t, bool, bool emSpace) {
        if (options.RecordUsage()) font.RecordGlyphUsage(glyph, letters);
        // The callback is optional, and calling an empty std::function would throw.
        if (callback) callback(glyph, letters);
        const std::int32_t width = emSpace ? kEmAdvance1000 : font.GetGlyphWidth1000(glyph);
        // The builtin reports a sum that does not fit 32 bits instead of overflowing a signed
        // integer, which would be undefined behaviour.
        if (__builtin_add_overflow(total, width, &total))
          throw OverflowError("Arithmetic operation resulted in an overflow.");
      });
  return total;
}

PdfUnicodeScalarTextShaper::EncodedGlyphHex PdfUnicodeScalarTextShaper::EncodeGlyphHex(
    std::u16string_view text, PdfTrueTypeFontProgram& font, const PdfTextShapingOptions& options) {
  EncodedGlyphHex encoded;
  // A glyph stands for at least one UTF-16 unit, so four digits per unit is enough for four-digit
  // glyph codes.
  encoded.Hex.reserve(text.size() * 4);
  WalkScalars(
      text, options, font, nullptr,
      [&](std::int32_t glyph, std::u16string_view letters, char32_t, std::size_t, bool, bool emSpace) {
        if (options.RecordUsage()) font.RecordGlyphUsage(glyph, letters);
        PdfGlyphRun::AppendGlyphHex(encoded.Hex, glyph);
        const std::int32_t width = emSpace ? kEmAdvance1000 : font.GetGlyphWidth1000(glyph);
        if (__builtin_add_overflow(encoded.Width1000, width, &encoded.Width1000))
          throw OverflowError("Arithmetic operation resulted in an overflow.");
      });
  // The codes above stay in text order, unlike the glyphs of ShapeText. The source text is
  // attached only for a right-to-left base direction, so left-to-right text with a few Hebrew
  // words gets none.
  if (!options.PreserveLogicalOrder() &&
      text::OfficeTextElements::ResolveBaseDirection(text) == text::OfficeTextDirection::RightToLeft)
    encoded.ActualText = std::u16string(text);
  return encoded;
}

std::vector<PdfTextDiagnosticFinding> PdfUnicodeScalarTextShaper::AnalyzeRawDiagnostics(
    std::u16string_view text, PdfTrueTypeFontProgram& font, const PdfTextShapingOptions& options) {
  std::vector<PdfTextDiagnosticFinding> findings;
  // The empty callback means analysis records no glyph usage. ThrowOnMissingGlyph still applies,
  // so a caller who wants the complete list must turn it off, or the first uncovered scalar ends
  // the walk with an error.
  WalkScalars(text, options, font, &findings,
              [](std::int32_t, std::u16string_view, char32_t, std::size_t, bool, bool) {});
  return findings;
}

std::vector<std::uint8_t> PdfUnicodeScalarTextShaper::ResolveGlyphLevels(
    std::u16string_view text, const std::vector<PdfGlyphInfo>& glyphs) {
  std::vector<std::uint8_t> levels(glyphs.size(), 0);
  // Leaving early on empty text also keeps the clamp below valid, as its upper bound would
  // otherwise be -1.
  if (glyphs.empty() || text.empty()) return levels;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  // The base direction follows the first strong character, or left to right if there is none. ICU
  // keeps a pointer to the text instead of a copy, so the text must outlive the bidi object.
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.data()),
                static_cast<std::int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  // On failure the levels are all 0, which reads as left to right and leaves the order unchanged.
  if (U_FAILURE(status)) return levels;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // A ligature glyph takes the level of its first letter, since its index points there.
    const auto index =
        std::clamp<std::int32_t>(glyphs[i].TextIndex, 0, static_cast<std::int32_t>(text.size()) - 1);
    levels[i] = ubidi_getLevelAt(bidi.get(), index);
  }
  return levels;
}

std::vector<PdfGlyphInfo> PdfUnicodeScalarTextShaper::ToVisualOrder(std::u16string_view text,
                                                                    const std::vector<PdfGlyphInfo>& glyphs) {
  if (glyphs.empty()) return {};
  if (text.empty()) return glyphs;
  std::vector<UBiDiLevel> levels;
  {
    const std::vector<std::uint8_t> resolved = ResolveGlyphLevels(text, glyphs);
    levels.assign(resolved.begin(), resolved.end());
  }
  std::vector<std::int32_t> visualToLogical(glyphs.size());
  // Fills the map so that each visual position names a logical index: levels 0, 1, 1, 0 give 0, 2,
  // 1, 3.
  ubidi_reorderVisual(levels.data(), static_cast<std::int32_t>(levels.size()), visualToLogical.data());
  std::vector<PdfGlyphInfo> visual;
  visual.reserve(glyphs.size());
  for (std::int32_t logical : visualToLogical) visual.push_back(glyphs[static_cast<std::size_t>(logical)]);
  return visual;
}

}  // namespace marlune::core::fonts
