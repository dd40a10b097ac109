#pragma once

#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Cell paragraphs marked fit-text fill their line exactly: each line of the
// paragraph is spread by letter spacing or scaled horizontally until it is
// 0.05 pt short of the frame.

struct TableCellFitTextRequest {
  double FirstLineWidth = 0;
  double LineWidth = 0;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double FontSize = 11;
  PdfCreateOptions* Options = nullptr;
  core::CancellationToken Cancellation;
};

// The runs fitted line by line; lines end at CR, LF or CR LF, and a line
// with an inline element or a tab stays as it is.
std::vector<PdfTextRunPtr> FitTableCellParagraphText(const std::vector<PdfTextRunPtr>& runs,
                                                     const TableCellFitTextRequest& request);

// The text without its trailing spaces and zero width spaces, which are not
// painted.
std::u16string_view TrimTableCellFitTextUnpaintedEnd(std::u16string_view text) noexcept;
// A character of the scripts that shape their letters together (U+0590 to
// U+109F, U+FB1D to U+FEFC): such text is scaled, never letter-spaced.
bool UsesTableCellFitTextShapingContext(std::u16string_view text) noexcept;
// The test above on the last run that paints text.
bool EndsWithTableCellFitTextShapingContext(const std::vector<PdfTextRunPtr>& runs) noexcept;
// The glyphs letter spacing applies to in the run's text as it will be
// written (fallback fonts included); a line with a tab counts none.
// InvalidOperationError when the run's advance with its spacing is not finite.
int CountTableCellFitTextGlyphs(const PdfTextRunPtr& run, const TableCellFitTextRequest& request);

}  // namespace marlune::pdf
