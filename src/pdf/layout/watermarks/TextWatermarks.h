#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/pagetext/PageTextWriting.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf::PdfWriter {

// A text watermark: one line of text across the middle of the page, turned
// counter-clockwise by its angle, painted under the page's body.

// The watermark's standard face: its family's regular face in its bold and
// italic.
PdfStandardFont GetTextWatermarkFont(const PdfTextWatermark& watermark);

// The text in its face, size and colour, split over the fallback families
// where the face cannot write it.
std::vector<PdfTextRunPtr> BuildTextWatermarkRuns(const PdfTextWatermark& watermark,
                                                  PdfCreateOptions& options);

// The advance of the runs (points), each at its own size or the given one,
// scripts at 0.65 of it.
double MeasureTextWatermarkRuns(const std::vector<PdfTextRunPtr>& runs, PdfStandardFont baseFace,
                                PdfCreateOptions& options, double fontSize);

// Hands register every face the runs are drawn in with the name it takes
// on the page.
void EnsureTextWatermarkFontResources(
    const std::vector<PdfTextRunPtr>& runs, const PdfCreateOptions& options,
    const std::function<void(PdfStandardFont, const std::string&)>& register_);

// The runs and width of one watermark, made once for every page that shows it.
struct PreparedTextWatermark {
  std::vector<PdfTextRunPtr> Runs;
  double Width = 0;
  // Whether a face of the runs is drawn as synthetic bold (stroked glyphs).
  bool SyntheticBold = false;
};
PreparedTextWatermark PrepareTextWatermark(const PdfTextWatermark& watermark, PdfCreateOptions& options);

// Appends the drawing: in its own graphics state (named when given), one
// text object centred on the page in the face named fontResource, every run
// in its page face inside one ActualText span of the whole text.
void AppendTextWatermark(std::string& content, PdfCreateOptions& options,
                         const std::optional<std::string>& graphicsState, const PageTextFontResources& fonts,
                         const std::string& fontResource, const PdfTextWatermark& watermark,
                         const PreparedTextWatermark& prepared);

}  // namespace marlune::pdf::PdfWriter
