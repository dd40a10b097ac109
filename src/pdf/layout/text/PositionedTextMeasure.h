#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The runs a positioned run is measured as: split onto fallback fonts
// where its face lacks characters (in the normal face of the default font);
// none when one of them still cannot be written with its selected font, so
// that the caller can fall back.
std::optional<std::vector<PdfTextRunPtr>> GetPositionedTextMeasurementRuns(const PdfTextRunPtr& run,
                                                                           PdfCreateOptions& options);

// The width (points) of one run as the layout would set it on a line of its
// own with the options' fonts: its face or named family, fallback fonts for
// what the face lacks, scaling, spacing and features. A run without a size
// or face takes the options' defaults. None when the run gives no line or no
// finite width, or when no font writes it.
std::optional<double> MeasurePositionedText(const PdfTextRunPtr& run, PdfCreateOptions& options);

// The run set that way on one line: its segments in order (the faces that
// draw each piece chosen), empty when it gives no line. Text no font writes
// keeps its segments: the writer's own check names it rather than the line
// losing it.
std::vector<RichSeg> CreatePositionedTextSegments(const std::shared_ptr<const PdfTextRun>& run,
                                                  PdfCreateOptions& options);

// The box of that line: its width and the largest ascent and descent of its
// faces at their sizes, raised or lowered with their baseline (points,
// positive); none as MeasurePositionedText. Equal member by member, NaN
// equal to NaN and +0 to −0.
struct PositionedTextBoxMeasurement {
  double Width = 0;
  double Ascent = 0;
  double Descent = 0;

  friend bool operator==(const PositionedTextBoxMeasurement& a,
                         const PositionedTextBoxMeasurement& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "PositionedTextBoxMeasurement { Width = 12.5, Ascent = 9, Descent = 2.25 }".
  std::string ToString() const;
};
std::optional<PositionedTextBoxMeasurement> MeasurePositionedTextBox(
    const std::shared_ptr<const PdfTextRun>& run, PdfCreateOptions& options);

// The embedded program a prepared drawing segment is written with: its
// named face's, else its standard slot's; none without one.
PdfCreateOptions::TrueTypeProgramPtr ResolvePreparedDrawingFont(const RichSeg& segment,
                                                                PdfCreateOptions& options);

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PositionedTextBoxMeasurement> : marlune::core::GetHashCodeHasher {};
