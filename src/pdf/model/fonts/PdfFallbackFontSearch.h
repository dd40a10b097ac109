#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/shaping/PdfTextShapingMode.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

// Which fallback candidate writes a character or a text element, and the
// finding for text that none writes.
namespace marlune::pdf::PdfFallbackFontSearch {

// The first candidate whose ranges hold the scalar and whose regular face
// has a glyph for it.
std::optional<std::size_t> FindCoveringFont(const PdfEmbeddedFontFallbackCandidates& candidates,
                                            char32_t scalar);

// The candidate for what starts at the index: with Latin ligatures on, a
// ligature sequence the candidate has the presentation form of; a lone
// white-space scalar stays with the preferred candidate when its face has
// it (whatever its ranges); else the first candidate that covers the whole
// text element. The covered length is the sequence's or the element's,
// found or not.
std::optional<std::size_t> FindCoveringFont(const PdfEmbeddedFontFallbackCandidates& candidates,
                                            std::u16string_view text, std::optional<std::size_t> preferred,
                                            core::text::PdfTextShapingMode mode, std::size_t index,
                                            std::size_t& length);

// Every scalar of the element lies in the candidate's ranges and has a glyph.
bool CoversTextElement(std::u16string_view text, std::size_t index, std::size_t length,
                       const PdfEmbeddedFontFallbackCandidate& candidate);

// "missing-embedded-font-fallback-glyph" for the span [start, end) that no
// candidate writes: at the first scalar no candidate has, else (each scalar
// has a candidate, none has them all) at the span's start for the element.
PdfTextEncodingDiagnostic CreateUncoveredSpanDiagnostic(std::u16string_view text, std::size_t start,
                                                        std::size_t end,
                                                        const PdfEmbeddedFontFallbackCandidates& candidates,
                                                        const std::string& source);

}  // namespace marlune::pdf::PdfFallbackFontSearch
