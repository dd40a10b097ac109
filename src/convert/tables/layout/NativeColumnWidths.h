#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;

// Points per grid column; an empty entry reads as 0 where summed.
using NativeColumnMinimums = std::vector<std::optional<double>>;

// Raises the minimums of the columns start .. start + span - 1 so that
// together they reach required, in proportion to the grid widths; columns
// already wider than their share keep their minimum.
void ApplyNativeSpanMinimum(const NativeTableLayout& layout, NativeColumnMinimums& minimums, double required,
                            std::int32_t span, std::int32_t start);

// The width passes that turn the Word grid into the style's column
// members, in the order the table block runs them: minimums that keep cell
// margins visible in fixed tables, percentage column preferences, the frame
// width of tables fitted to their content, then the final widths or weights.
void ApplyNativeFixedTableMinimumWidths(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                        bool enforce);
void ApplyNativeFixedPercentageColumnPreferences(const NativeTableLayout& layout, pdf::PdfTableStyle& style);
void ApplyNativeAutomaticTableFrameWidth(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                         std::optional<double> availableWidth);
void ApplyNativeColumnWidths(const NativeTableLayout& layout, std::optional<double> availableWidth,
                             bool autoFitToContents, pdf::PdfTableStyle& style);

// Parts of the final pass, exposed for their own rules.
void ApplyNativeAbsoluteNoWrapMinimums(const NativeTableLayout& layout, pdf::PdfTableStyle& style);
void ApplyNativeAutoFitGridMinimums(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                    std::optional<double> availableWidth);
// Fixed widths per column (the grid, never below the column's minimum);
// none for an auto-fit style, an empty grid or a negative grid width.
std::optional<std::vector<double>> CreateNativeColumnWidthPoints(const NativeTableLayout& layout,
                                                                 const pdf::PdfTableStyle& style);

// Half the painted thickness of the outer left and right lines (points).
std::pair<double, double> GetNativeTableOuterBorderInsets(const NativeTableLayout& layout,
                                                          const pdf::PdfTableStyle& style);

}  // namespace marlune::convert
