#pragma once

#include <functional>
#include <string_view>

#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"

namespace marlune::pdf {

// A width in points of a piece of cell text.
using AutoFitWidthFunction = std::function<double(std::u16string_view)>;

// What a cell text asks of its column on one line: ordinary words their full
// width, machine text that may wrap at its separators only a share of it, the
// widest of its segments at least. A blank text measures 1.
double MeasureAutoFitPreferredTextWidth(std::u16string_view text, const AutoFitWidthFunction& width,
                                        const AutoFitTextProfile& profile);
// The widest of the trimmed text's pieces between dots.
double MeasureAutoFitDottedQualifiedSegmentWidth(std::u16string_view text, const AutoFitWidthFunction& width);

// Single-letter numeric codes (A-12-345): a compact code may break after
// every part, a longer one keeps its first four parts together.
double MeasureSingleLetterNumericDelimitedMinimumWidth(std::u16string_view text,
                                                       const AutoFitWidthFunction& width);
// Over the code entries of a list, the widest piece that must stay whole.
double MeasureSingleLetterNumericDelimitedSegmentWidth(std::u16string_view text,
                                                       const AutoFitWidthFunction& width);

}  // namespace marlune::pdf
