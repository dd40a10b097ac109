#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/RichTextToken.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"

namespace marlune::core::text {

// How far the tab token at tokenIndex advances from x: to the first
// explicit stop beyond x (less its field for right, centred and character
// stops), else to the next default stop after x and the last explicit one.
// stop is the explicit stop used, or null. +∞ when no stop can be reached.
double ResolveTabAdvance(const OfficeTextTabStops& tabStops, const std::vector<RichTextToken>& tokens,
                         double x, std::size_t tokenIndex, const OfficeRichTextMeasurement& measure,
                         const CancellationToken& cancellation, const OfficeTextTabStop*& stop);

// The width of the text after the tab at tokenIndex up to the next tab or
// line break; with an alignment character, only the text before its first
// occurrence.
double MeasureTabField(const std::vector<RichTextToken>& tokens, std::size_t tokenIndex,
                       std::u16string_view alignmentCharacter, const OfficeRichTextMeasurement& measure,
                       const CancellationToken& cancellation);

}  // namespace marlune::core::text
