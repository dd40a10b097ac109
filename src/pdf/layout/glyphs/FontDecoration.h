#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/fonts/OfficeOpenTypeMetrics.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Where an underline or strike-out line sits: its position relative to the
// baseline (up is positive, the baseline rise included) and its thickness,
// in points. Equal member by member, NaN equal to NaN and +0 to −0.
struct TextDecorationMeasurement {
  double Position = 0;
  double Thickness = 0;

  friend bool operator==(const TextDecorationMeasurement& a, const TextDecorationMeasurement& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "TextDecorationMeasurement { Position = -1.5, Thickness = 0.75 }".
  std::string ToString() const;
};

// The decoration metrics of the program that writes the face: the named
// face's program when the options bind one, else the standard slot's
// embedded program; none for the standard faces' own metrics.
std::optional<core::fonts::OfficeOpenTypeDecorationMetrics> ResolveFontDecorationMetrics(
    PdfStandardFont font, PdfCreateOptions* options, const core::fonts::PdfNamedFontFace* namedFace);

// The run's underline (or strike-out) line in whole device pixels of the
// given size; none when its font has no such metric. A points-per-pixel or
// size that is not positive and finite is an ArgumentOutOfRangeError.
std::optional<TextDecorationMeasurement> MeasureFontDecoration(const PdfTextRun& run,
                                                               PdfCreateOptions& options, bool strikeOut,
                                                               double pointsPerPixel);

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::TextDecorationMeasurement> : marlune::core::GetHashCodeHasher {};
