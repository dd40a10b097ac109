/*
 * Measures one text run by wrapping it by itself at a width it should never reach, then taking the
 * widest line that results.
 */
#include "pdf/layout/PositionedTextMeasure.h"

#include <algorithm>
#include <cmath>

#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/RichRunLineBreaker.h"

namespace marlune::pdf {
namespace {

// Wide enough that a marker never wraps.
constexpr double kUnboundedWidth = 2147483647;

}  // namespace

std::optional<double> MeasurePositionedText(const PdfTextRunPtr& run, PdfCreateOptions& options) {
  if (!run) return std::nullopt;
  const PdfTextRunPtr runs[] = {run};
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = kUnboundedWidth;
  input.FontSize = options.DefaultFontSize().ToPoints();
  input.Font = options.DefaultFont();
  input.Options = &options;
  const RichWrapResult wrapped = WrapRichRunsCore(input);
  if (wrapped.Lines.empty()) return std::nullopt;
  double width = 0;
  // Should the wrap give several lines, the widest one counts: widths of 40 and 65 measure as 65.
  for (const RichLine& line : wrapped.Lines) width = std::max(width, MeasureRichLineWidth(line));
  // An infinite width is reported as no width.
  if (!std::isfinite(width)) return std::nullopt;
  return width;
}

}  // namespace marlune::pdf
