#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The piece of a word that continues the previous run's last word, extended
// over the following runs while they continue it, so that a word split over
// runs (a bold part, a merged field) moves to a new line whole.
struct RichWordContinuation {
  double Width = 0;
  // The largest font size among the pieces; 0 without a piece.
  double Size = 0;
  // Kerning probes of the pieces, in order (a view of the shared list).
  std::span<const RichSeg> Probes;
  // A piece has "kern" on.
  bool Kern = false;
};

// One continuation per run (the first always empty), and the probe list the
// entries look into.
struct RichWordContinuations {
  std::vector<RichWordContinuation> Entries;
  std::shared_ptr<const std::vector<RichSeg>> ProbeStore;
};

// Fewer than two runs give no entries.
RichWordContinuations MeasureRichWordContinuations(const std::vector<PdfTextRunPtr>& runs,
                                                   PdfStandardFont paragraphFont, double defaultSize,
                                                   PdfCreateOptions* options);

// Calls the visitor with the advance before and after every word of the
// text; white space between words is measured too.
void VisitWordDecorationAdvances(std::u16string_view text,
                                 const std::function<double(std::u16string_view)>& measure,
                                 const std::function<void(double, double)>& visitor);

bool IsFiniteWordBreakMetric(double value) noexcept;

// Whether a justified line should break before the token and stretch its
// spaces rather than squeeze the token in by compression: always with no
// slack, never for a line without text, else when the slack per unit of
// expansion capacity is at most the overflow per unit of compression
// capacity of the line with the token.
bool PreferWordExpansionBreak(const std::vector<RichSeg>& currentLine,
                              const std::vector<RichSeg>& lineWithToken, double widthWithoutToken,
                              double widthWithToken, double maximumWidth);

}  // namespace marlune::pdf
