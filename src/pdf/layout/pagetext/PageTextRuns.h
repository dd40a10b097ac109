#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf::PdfWriter {

// The small text engine of page furniture (simple headers and footers and
// other short text drawn outside the paragraph flow): styled runs, lines,
// widths and the vertical extent. Points in PDF page space, y up; the block
// face and size are what runs without their own fall back to.

using PageTextLine = std::vector<PdfTextRunPtr>;

// The numbers a page's text tokens and page-number segments stand for.
struct PageTextNumbers {
  std::int32_t PageNumber = 1;
  std::int32_t TotalPages = 1;
  std::int32_t DocumentPages = 1;
};

struct PageTextFontStyle {
  bool Bold = false;
  bool Italic = false;
};
// The bold and italic a standard face implies.
PageTextFontStyle GetPageTextFontStyle(PdfStandardFont face) noexcept;
// The run's standard face (else the block face) in the run's bold and
// italic; a run that is neither keeps the base face, so a bold block face
// stays bold.
PdfStandardFont ResolvePageTextRunFont(const PdfTextRun& run, PdfStandardFont blockFace) noexcept;
// The registered named family's face in the standard face's style; none
// when the family is not registered.
std::optional<core::fonts::PdfNamedFontFace> TryResolvePageTextNamedFont(
    PdfCreateOptions& options, const std::optional<std::u16string>& familyName, PdfStandardFont face);

// One run of the text in the face's style, split over the fallback
// families where the face cannot write it.
std::vector<PdfTextRunPtr> BuildPageTextRuns(const std::u16string& text, PdfStandardFont face,
                                             const std::optional<std::u16string>& familyName,
                                             PdfCreateOptions& options,
                                             const std::optional<core::OfficeColor>& color, double size);
// One run per segment (page-number kinds formatted in the options' page
// number style), then the fallback split. An unknown kind is an
// ArgumentOutOfRangeError on "segments".
std::vector<PdfTextRunPtr> BuildPageTextRunsFromSegments(const PdfFooterSegmentList& segments,
                                                         const PageTextNumbers& numbers, PdfStandardFont face,
                                                         double size,
                                                         const std::optional<core::OfficeColor>& color,
                                                         PdfCreateOptions& options,
                                                         const std::optional<std::u16string>& familyName);

// Lines split at CR, LF and CR LF; a text ending in a break leaves an empty
// last line. More than 100,000 lines is an InvalidDataError.
std::vector<PageTextLine> BuildPageTextLineRuns(const std::vector<PdfTextRunPtr>& runs);
// One rich segment per run of the line, kerned across runs.
std::vector<RichSeg> BuildPageTextSegments(const PageTextLine& line, PdfStandardFont blockFace,
                                           PdfCreateOptions& options, double size);
// Horizontal offsets plus segment advances.
double MeasurePageTextLineRuns(const PageTextLine& line, const std::vector<RichSeg>& segments);
// The widest line.
double MeasurePageTextRuns(const std::vector<PdfTextRunPtr>& runs, PdfStandardFont blockFace,
                           PdfCreateOptions& options, double size);

// 1.2 × the largest of the block size and the runs' paint sizes.
double GetPageTextLineLeading(const PageTextLine& line, double size);
// Each line one leading (of the line above) below the previous one.
std::vector<double> BuildPageTextLineBaselines(const std::vector<PageTextLine>& lines, double size,
                                               double firstBaseline);

struct PageTextVerticalBounds {
  double Top = 0;
  double Bottom = 0;
};
// The ink extent of the text with its highlights and decorations; none
// when no run has text.
std::optional<PageTextVerticalBounds> TryGetPageTextVerticalBounds(const std::vector<PdfTextRunPtr>& runs,
                                                                   PdfStandardFont blockFace,
                                                                   double firstBaseline,
                                                                   PdfCreateOptions& options, double size);
// Widens [bottom, top] by one decoration line of the style (underline
// style values) and thickness at y.
void IncludeDecorationVerticalBounds(int style, double& bottom, double& top, double thickness, double y);

// The size of a run: its own, else the block size; the paint size scales
// superscript and subscript by 0.65.
double PageTextRunSize(const PdfTextRun& run, double size) noexcept;
double PageTextRunPaintSize(const PdfTextRun& run, double size) noexcept;

}  // namespace marlune::pdf::PdfWriter
