#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/PdfEmbeddedFontFallbackCandidate.h"
#include "pdf/model/PdfTextRun.h"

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
// candidate has makes the plan incomplete.
class PdfTextFallbackPlan {
 public:
  PdfTextFallbackPlan(PdfEmbeddedFontFallbackSet candidates, std::u16string text,
                      std::vector<PdfTextFallbackSegment> segments, std::size_t uncoveredCount);

  const PdfEmbeddedFontFallbackSet& Candidates() const noexcept { return candidates_; }
  const std::u16string& Text() const noexcept { return text_; }
  const std::vector<PdfTextFallbackSegment>& Segments() const noexcept { return segments_; }
  // Characters (control characters among them) no candidate writes.
  std::size_t UncoveredCount() const noexcept { return uncoveredCount_; }
  bool IsComplete() const noexcept { return uncoveredCount_ == 0; }

  // The runs that replace the text of the base run: each segment in its
  // candidate's family (its name written as a family literal), tabs and
  // line breaks as layout-control runs, control characters dropped and any
  // other text between segments one run per text element without a
  // family. An incomplete plan is an InvalidOperationError.
  std::vector<PdfTextRunPtr> ToNamedFallbackTextRuns(const PdfTextRun& baseRun) const;

 private:
  PdfEmbeddedFontFallbackSet candidates_;
  std::u16string text_;
  std::vector<PdfTextFallbackSegment> segments_;
  std::size_t uncoveredCount_;
};

// Walks the text by scalar and gives each text element to the first
// candidate that has all of its scalars; a white-space element stays with
// the candidate of the open segment when that candidate has it. An empty
// candidate list is an ArgumentError ("candidates"), a null candidate too.
PdfTextFallbackPlan PlanEmbeddedFontFallbackText(std::u16string_view text,
                                                 const PdfEmbeddedFontFallbackSet& candidates);

// Only the first run with a horizontal offset keeps it; later ones get 0.
void KeepHorizontalOffsetOnFirstGeneratedRun(std::vector<PdfTextRunPtr>& runs);

}  // namespace marlune::pdf
