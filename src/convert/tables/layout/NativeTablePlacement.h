#pragma once

#include <cstdint>
#include <optional>

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

struct NativeTableLayout;
struct NativeTableStyleDefaults;

// The grid column where the row's last cell starts; the row's first column
// when it has no cells.
std::int32_t GetNativeTableLastCellStartColumn(const NativeTableLayout& layout, std::int32_t row);

// A table whose preferred width is a percentage takes it of the available
// width less its outer border insets; in Word's legacy layout, where a
// collapsed table's edge stands a cell margin outside its text, the first
// row's outer margins add to the width first.
void ApplyNativeTablePercentageWidth(word::WordTable& table, const NativeTableLayout& layout,
                                     const NativeTableStyleDefaults& defaults,
                                     std::optional<double> availableWidth, pdf::PdfTableStyle& style);

// A legacy left-aligned percentage table without an indent and without a
// table style of the document indents by its first cell's left margin.
void ApplyNativeLegacyPercentageTableDefaultIndent(word::WordTable& table, const NativeTableLayout& layout,
                                                   const NativeTableStyleDefaults& defaults,
                                                   pdf::PdfTableStyle& style);

// Where Word puts an in-flow table whose cells touch: in the legacy layout a
// left-aligned table stands its first cell margin left of the indent (the
// text lines up with the body) and a right-aligned one that far right; in
// the modern layout and in nested tables the outer border insets shift it.
// Every cell's margin is at least its border's inset.
void ApplyNativeInlineTablePlacement(word::WordTable& table, const NativeTableLayout& layout, bool nested,
                                     const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
