#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/office/OfficeStrokeDashStyle.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// A preset dash array; empty for a solid stroke.
struct PdfDashPattern {
  std::array<double, 4> Values{};
  std::size_t Count = 0;
  std::span<const double> Span() const noexcept { return {Values.data(), Count}; }
};

// The dash array of a preset style for a stroke of the width, with
// w = max(width, 0.1): dash 3w 1.5w, dot w 1.5w, dash-dot 3w 1.5w w 1.5w;
// none for solid, dash-dot-dot and any other value.
PdfDashPattern PdfPresetDashPattern(core::OfficeStrokeDashStyle style, double width) noexcept;
// Whether the style forces a round cap (dot and dash-dot).
bool PdfPresetLineCap(core::OfficeStrokeDashStyle style) noexcept;

// The round cap the style forces, unless the caller gave a cap, then the
// preset dash array with phase 0.
void ApplyStrokeDashStyle(ContentStreamBuilder& builder, core::OfficeStrokeDashStyle style, bool capGiven,
                          double width);

}  // namespace marlune::pdf
