#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pdf/layout/forms/FormFieldAnnotation.h"

// What a choice field's appearance shows: the text of a combo box, and the
// selected rows and first row of a list box.
namespace marlune::pdf::PdfWriter {

// The record's option pairs, else each plain option exporting itself.
std::vector<PdfFormFieldOption> ResolveChoiceOptionPairs(const FormFieldAnnotation& field);

// The display texts of the selected values (or of the value alone), joined
// by ", ": through the selected indices when there is one per value, else by
// the first option exporting each value; a value no option exports shows as
// itself.
std::u16string ResolveChoiceAppearanceValue(const FormFieldAnnotation& field);

// The record's indices when there is one per value; otherwise, per value,
// the first option not taken yet that exports it (values without one are
// skipped).
std::vector<std::int32_t> ResolveChoiceSelectedIndices(const FormFieldAnnotation& field,
                                                       const std::vector<PdfFormFieldOption>& options);

// Indices and values ordered by index together, when there is one index per
// value; otherwise both unchanged.
void SortChoiceSelections(std::vector<std::int32_t>& indices, std::vector<std::u16string>& values);

// The first row of a list box: its first selected option, lowered so that
// the rows below it stay filled; 0 without selection.
std::int32_t ResolveListBoxTopIndex(std::int32_t optionCount, const std::vector<std::int32_t>& sortedIndices,
                                    double fontSize, double height);

}  // namespace marlune::pdf::PdfWriter
