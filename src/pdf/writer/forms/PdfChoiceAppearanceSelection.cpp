/*
 * Works out what a choice field shows and which options count as selected. Selections may arrive
 * as values, as indices or as both; indices are preferred when there is one for each value, and
 * otherwise the values are looked up among the export values. SortChoiceSelections puts the
 * resolved indices in ascending order, which ResolveListBoxTopIndex needs to find the first
 * selected row.
 */
#include "pdf/writer/forms/PdfChoiceAppearanceSelection.h"

#include <algorithm>
#include <cmath>

namespace marlune::pdf::PdfWriter {

namespace {

std::u16string Join(const std::vector<std::u16string>& texts) {
  std::u16string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined.append(u", ");
    joined.append(texts[i]);
  }
  return joined;
}

}  // namespace

// Explicit pairs win; a plain option serves as both its export value and its display text.
std::vector<PdfFormFieldOption> ResolveChoiceOptionPairs(const FormFieldAnnotation& field) {
  if (!field.ChoiceOptions.empty()) return field.ChoiceOptions;
  std::vector<PdfFormFieldOption> pairs;
  pairs.reserve(field.Options.size());
  for (const std::u16string& option : field.Options) pairs.push_back({option, option});
  return pairs;
}

std::u16string ResolveChoiceAppearanceValue(const FormFieldAnnotation& field) {
  // An empty value list falls back to the single value, so there is always at least one entry.
  const std::vector<std::u16string> values =
      field.Values.empty() ? std::vector<std::u16string>{field.Value} : field.Values;
  if (field.ChoiceOptions.empty()) return Join(values);
  const std::vector<PdfFormFieldOption>& options = field.ChoiceOptions;
  std::vector<std::u16string> shown;
  shown.reserve(values.size());
  // Indices can tell apart options that share an export value, which a lookup by value cannot.
  if (!field.SelectedIndices.empty() && field.SelectedIndices.size() == values.size()) {
    for (const std::int32_t index : field.SelectedIndices) {
      const bool inside = index >= 0 && static_cast<std::size_t>(index) < options.size();
      shown.push_back(inside ? options[static_cast<std::size_t>(index)].DisplayText : values.front());
    }
    return Join(shown);
  }
  for (const std::u16string& value : values) {
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const PdfFormFieldOption& o) { return o.ExportValue == value; });
    // A value that matches no option is shown as it is, as with text typed into an editable field.
    shown.push_back(option == options.end() ? value : option->DisplayText);
  }
  return Join(shown);
}

std::vector<std::int32_t> ResolveChoiceSelectedIndices(const FormFieldAnnotation& field,
                                                       const std::vector<PdfFormFieldOption>& options) {
  if (!field.SelectedIndices.empty() && field.SelectedIndices.size() == field.Values.size())
    return field.SelectedIndices;
  std::vector<std::int32_t> indices;
  std::vector<bool> taken(options.size(), false);
  for (const std::u16string& value : field.Values) {
    for (std::size_t i = 0; i < options.size(); ++i) {
      // An option is taken only once, so the values a, a over the options a, b, a give 0 and 2. A
      // value without a match adds nothing, and the result can be shorter than the value list.
      if (taken[i] || options[i].ExportValue != value) continue;
      taken[i] = true;
      indices.push_back(static_cast<std::int32_t>(i));
      break;
    }
  }
  return indices;
}

void SortChoiceSelections(std::vector<std::int32_t>& indices, std::vector<std::u16string>& values) {
  // Lists of different lengths cannot be paired, so both are left untouched.
  if (indices.empty() || indices.size() != values.size()) return;
  std::vector<std::pair<std::int32_t, std::u16string>> pairs;
  pairs.reserve(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) pairs.emplace_back(indices[i], std::move(values[i]));
  // Index and value move together: 2, 0 with c, a becomes 0, 2 with a, c. Equal indices keep their
  // order.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    indices[i] = pairs[i].first;
    values[i] = std::move(pairs[i].second);
  }
}

std::int32_t ResolveListBoxTopIndex(std::int32_t optionCount, const std::vector<std::int32_t>& sortedIndices,
                                    double fontSize, double height) {
  if (sortedIndices.empty()) return 0;
  const double rowHeight = std::max(fontSize + 2, fontSize * 1.2);
  // At least one row counts as shown, even in a very low box. Size 12 gives rows of 14.4, so a
  // height of 40 shows two.
  const auto rowsShown = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::floor(std::max(rowHeight, height - 4) / rowHeight)));
  // Stops the list from scrolling past its end: with 10 options and two rows the top is at most 8,
  // even if option 9 is the first selected.
  const std::int64_t lowest = std::max<std::int64_t>(0, optionCount - rowsShown);
  return static_cast<std::int32_t>(std::min<std::int64_t>(lowest, sortedIndices.front()));
}

}  // namespace marlune::pdf::PdfWriter
