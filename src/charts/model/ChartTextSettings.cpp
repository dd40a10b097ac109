/*
 * Reduces optional chart texts to either a usable value or none, so OfficeChartLayout can treat
 * blank and absent alike.
 */
#include "charts/model/ChartTextSettings.h"

#include "core/text/WhiteSpace.h"

namespace marlune::charts {

std::optional<std::u16string> NormalizeTextSetting(const std::optional<std::u16string>& text) {
  if (!text || core::text::IsBlank(*text)) return std::nullopt;
  // The text is returned untrimmed, unlike a number format.
  return text;
}

std::optional<std::u16string> NormalizeNumberFormat(const std::optional<std::u16string>& format) {
  if (!format) return std::nullopt;
  const std::u16string_view trimmed = core::text::Trim(*format);
  if (trimmed.empty() || trimmed.size() > kMaximumNumberFormatLength) return std::nullopt;
  return std::u16string(trimmed);
}

}  // namespace marlune::charts
