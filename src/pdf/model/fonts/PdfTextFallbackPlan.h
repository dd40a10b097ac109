#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/shaping/PdfTextShapingMode.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// A stretch of the planned text that one candidate writes.
struct PdfTextFallbackSegment {
  std::u16string Text;
  std::string FontName;
  std::size_t Start = 0;
  std::size_t Length = 0;
  std::size_t CandidateIndex = 0;
};

// Which candidate writes which part of a text. Between segments lie only
// tabs, line breaks and white space no candidate has; anything else no
// candidate has is a finding, and makes the plan incomplete.
class PdfTextFallbackPlan {
 public:
  PdfTextFallbackPlan(PdfEmbeddedFontFallbackCandidates candidates, std::u16string text,
                      std::vector<PdfTextFallbackSegment> segments,
                      std::vector<PdfTextEncodingDiagnostic> diagnostics);

  const PdfEmbeddedFontFallbackCandidates& Candidates() const noexcept { return candidates_; }
  const std::u16string& Text() const noexcept { return text_; }
  const std::vector<PdfTextFallbackSegment>& Segments() const noexcept { return segments_; }
  // Control characters, and text no candidate writes, in text order.
  const std::vector<PdfTextEncodingDiagnostic>& Diagnostics() const noexcept { return diagnostics_; }
  bool IsComplete() const noexcept { return diagnostics_.empty(); }

  // The runs that replace the text of the base run: each segment planned
  // onto its candidate (carrying it, in the base run's family until the
  // options resolve the family the candidate is registered under), tabs and
  // line breaks as layout-control runs, control characters dropped and any
  // other text between segments one run per text element without a family.
  // An incomplete plan is an InvalidOperationError.
  std::vector<PdfTextRunPtr> ToNamedFallbackTextRuns(const PdfTextRun& baseRun) const;
  // The same runs for a slot set: each segment in the standard slot its
  // candidate index maps to, without a family; where the slot's styled
  // face lacks a character its regular face has, that piece is planned
  // onto the candidate's regular-face companion. An index without a slot
  // is an ArgumentError ("fontSlots"), a slot above 11 an
  // ArgumentOutOfRangeError ("fontSlots").
  std::vector<PdfTextRunPtr> ToTextRuns(const std::map<std::size_t, PdfStandardFont>& fontSlots,
                                        const PdfTextRun& baseRun) const;

 private:
  PdfEmbeddedFontFallbackCandidates candidates_;
  std::u16string text_;
  std::vector<PdfTextFallbackSegment> segments_;
  std::vector<PdfTextEncodingDiagnostic> diagnostics_;
};

// Walks the text by scalar and gives each text element (each Latin
// ligature sequence, with ligatures on) to the first candidate that writes
// it whole; a white-space element stays with the candidate of the open
// segment when that candidate has it. Findings name the source. An empty
// candidate list is an ArgumentError ("candidates"), a null candidate too.
PdfTextFallbackPlan PlanEmbeddedFontFallbackText(std::u16string_view text,
                                                 const PdfEmbeddedFontFallbackCandidates& candidates,
                                                 core::text::PdfTextShapingMode mode,
                                                 const std::string& source);

// The stretches of the text that plan's segments write, for callers that
// need neither findings nor the candidates: views of the text, which a
// search trying one candidate after another plans whole each time.
std::vector<std::u16string_view> PlanEmbeddedFontFallbackStretches(
    std::u16string_view text, const PdfEmbeddedFontFallbackCandidates& candidates,
    core::text::PdfTextShapingMode mode);

// Only the first run with a horizontal offset keeps it; later ones get 0.
void KeepHorizontalOffsetOnFirstGeneratedRun(std::vector<PdfTextRunPtr>& runs);

}  // namespace marlune::pdf
