#pragma once

#include <optional>

#include "core/fonts/OfficeOpenTypeMetrics.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Where an underline or strike-out line sits: its position relative to the
// baseline (up is positive, the baseline rise included) and its thickness,
// in points.
struct FontDecoration {
  double Position = 0;
  double Thickness = 0;
};

// The decoration metrics of the program that writes the face: the named
// face's program when the options bind one, else the standard slot's
// embedded program; none for the standard faces' own metrics.
std::optional<core::fonts::OfficeOpenTypeDecorationMetrics> ResolveFontDecorationMetrics(
    PdfStandardFont font, PdfCreateOptions* options, const core::fonts::PdfNamedFontFace* namedFace);

// The run's underline (or strike-out) line in whole device pixels of the
// given size; none when its font has no such metric. A points-per-pixel or
// size that is not positive and finite is an ArgumentOutOfRangeError.
std::optional<FontDecoration> MeasureFontDecoration(const PdfTextRun& run, PdfCreateOptions& options,
                                                    bool strikeOut, double pointsPerPixel);

}  // namespace marlune::pdf
