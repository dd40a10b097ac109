/*
 * Finds which font of a fallback list can write a character, a Latin ligature sequence or a whole
 * text element, and words the finding for a span that no font writes whole. Searches go from the
 * front of the list, so its order is the priority; the one exception is white space, which may
 * stay with a preferred font. Results are positions in the list, not fonts. The text search also
 * reports how many UTF-16 units its answer spans, even when nothing is found, so that a caller can
 * step past them.
 */
#include "pdf/model/fonts/PdfFallbackFontSearch.h"

#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/OfficeTextLigatures.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

namespace marlune::pdf::PdfFallbackFontSearch {
namespace {

// A valid surrogate pair is one scalar; a lone surrogate stands for itself.
char32_t ScalarAt(std::u16string_view text, std::size_t index, std::size_t& length) {
  // The index must lie inside the text; only the second unit of a pair is bounds-checked, so a
  // high surrogate at the very end is read alone.
  const char16_t first = text[index];
  if (first >= 0xD800 && first <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF) {
    length = 2;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
  }
  length = 1;
  return first;
}

bool InRanges(const PdfEmbeddedFontFallbackCandidate& candidate, std::u16string_view letters) {
  const auto& ranges = candidate.UnicodeRanges();
  // A candidate without ranges is unrestricted, so only its glyphs decide.
  if (!ranges) return true;
  for (const char16_t c : letters)
    if (!ranges->Contains(c)) return false;
  return true;
}

std::string CandidateList(const PdfEmbeddedFontFallbackCandidates& candidates) {
  std::string list;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates) {
    if (!list.empty()) list += ", ";
    list += "'" + candidate->FontName() + "'";
  }
  return list;
}

}  // namespace

std::optional<std::size_t> FindCoveringFont(const PdfEmbeddedFontFallbackCandidates& candidates,
                                            char32_t scalar) {
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i]->Covers(scalar)) return i;
  return std::nullopt;
}

bool CoversTextElement(std::u16string_view text, std::size_t index, std::size_t length,
                       const PdfEmbeddedFontFallbackCandidate& candidate) {
  const std::size_t end = index + length;
  for (std::size_t i = index; i < end;) {
    std::size_t scalarLength = 1;
    // One missing scalar rejects the element, since a base and its marks must come from the same
    // font.
    if (!candidate.Covers(ScalarAt(text, i, scalarLength))) return false;
    i += scalarLength;
  }
  return true;
}

std::optional<std::size_t> FindCoveringFont(const PdfEmbeddedFontFallbackCandidates& candidates,
                                            std::u16string_view text, std::optional<std::size_t> preferred,
                                            core::text::PdfTextShapingMode mode, std::size_t index,
                                            std::size_t& length) {
  if (mode == core::text::PdfTextShapingMode::ScalarMappingWithLatinLigatures) {
    // The ranges are tested on the letters but the glyph on the presentation form, so a font
    // limited to ranges that hold the letters can still supply the ligature. If no font has the
    // form, the length set here is overwritten below and the letters are searched as ordinary
    // text.
    if (const auto ligature = core::text::TryGetLatinPresentationForm(text, index)) {
      length = ligature->Letters.size();
      for (std::size_t i = 0; i < candidates.size(); ++i)
        if (InRanges(*candidates[i], ligature->Letters) && candidates[i]->HasGlyph(ligature->Form)) return i;
    }
  }
  std::size_t scalarLength = 1;
  const char32_t scalar = ScalarAt(text, index, scalarLength);
  const std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, index);
  // An empty element falls back to one scalar, so the length is at least 1. White space that
  // shares its element with other scalars is longer than its scalar and must pass the
  // whole-element search.
  length = element.empty() ? scalarLength : element.size();
  // White space stays with the open segment, so words keep one font.
  if (preferred && length == scalarLength && core::text::IsWhiteSpace(text[index]) &&
      candidates[*preferred]->HasGlyph(scalar))
    return preferred;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (CoversTextElement(text, index, length, *candidates[i])) return i;
  return std::nullopt;
}

PdfTextEncodingDiagnostic CreateUncoveredSpanDiagnostic(std::u16string_view text, std::size_t start,
                                                        std::size_t end,
                                                        const PdfEmbeddedFontFallbackCandidates& candidates,
                                                        const std::string& source) {
  const std::string list = CandidateList(candidates);
  std::size_t at = start;
  // Stays true when each scalar alone has some font, which leaves the combination as the problem.
  bool element = true;
  for (std::size_t i = start; i < end;) {
    std::size_t scalarLength = 1;
    if (!FindCoveringFont(candidates, ScalarAt(text, i, scalarLength))) {
      at = i;
      element = false;
      break;
    }
    i += scalarLength;
  }
  // Without a single culprit this reads the scalar at the span's start, so the finding's character
  // and code point are the element's first.
  std::size_t scalarLength = 1;
  const char32_t scalar = ScalarAt(text, at, scalarLength);
  const std::string codePoint = PdfEmbeddedFontDiagnostics::FormatCodePoint(scalar);
  const std::string character = PdfEmbeddedFontDiagnostics::CharacterText(scalar);
  PdfTextEncodingDiagnostic::MessageFactory message;
  if (element) {
    // The text is built from an index given later, so the lambdas hold copies of the strings
    // rather than references to locals.
    message = [list](std::int32_t index) {
      return "No single embedded font fallback candidate covers the text element at index " +
             std::to_string(index) + ": " + list +
             ". Add a fallback font that covers the entire text element.";
    };
  } else {
    const std::string quoted = character.empty() ? std::string() : " '" + character + "'";
    message = [codePoint, quoted, list](std::int32_t index) {
      return "Text contains character " + codePoint + quoted + " at index " + std::to_string(index) +
             " that is not covered by any embedded font fallback candidate: " + list +
             ". Add a fallback font that contains this glyph or replace the character before rendering.";
    };
  }
  return PdfTextEncodingDiagnostic(source, std::move(message), "missing-embedded-font-fallback-glyph", false,
                                   character, codePoint, static_cast<std::int32_t>(at));
}

}  // namespace marlune::pdf::PdfFallbackFontSearch
