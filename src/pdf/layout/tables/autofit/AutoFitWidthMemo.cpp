/*
 * Answers text widths from a hash map and measures only on a miss, storing the result for later
 * requests. Both measuring methods share the map, and entries are never removed. Whatever a width
 * depends on must therefore be in the key or stay the same while the memo lives, as the options
 * must.
 */
#include "pdf/layout/tables/autofit/AutoFitWidthMemo.h"

#include <functional>

#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {

std::size_t AutoFitWidthMemo::KeyHash::operator()(const KeyView& key) const noexcept {
  std::size_t hash = std::hash<std::u16string_view>{}(key.Text);
  // Equal keys must hash alike, so -0.0 is turned into 0.0, which compares equal to it.
  for (const std::size_t part :
       {static_cast<std::size_t>(key.Font), key.NamedFace ? key.NamedFace->Hash() : 0,
        std::hash<double>{}(key.Size == 0 ? 0.0 : key.Size), std::hash<const void*>{}(key.Features),
        static_cast<std::size_t>(key.FontLess)}) {
    hash ^= part + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  }
  return hash;
}

bool AutoFitWidthMemo::KeyEqual::Equal(const KeyView& a, const KeyView& b) noexcept {
  const bool sameFace = a.NamedFace == nullptr ? b.NamedFace == nullptr
                                               : b.NamedFace != nullptr && *a.NamedFace == *b.NamedFace;
  // Faces compare by value but features by address, and the key does not own them, so the settings
  // must live as long as the memo.
  return a.Text == b.Text && a.Font == b.Font && sameFace && a.Size == b.Size && a.Features == b.Features &&
         a.FontLess == b.FontLess;
}

double AutoFitWidthMemo::Estimate(std::u16string_view text, PdfStandardFont font,
                                  const core::fonts::PdfNamedFontFace* namedFace, double size,
                                  const PdfTextRun::FeatureSettingsPtr& features) {
  const KeyView view{text, font, namedFace, size, features.get()};
  if (const auto found = widths_.find(view); found != widths_.end()) return found->second;
  const double width = EstimateSimpleTextWidthForOptions(text, font, namedFace, size, options_, features);
  widths_.emplace(Key{std::u16string(text), font, namedFace ? std::optional(*namedFace) : std::nullopt, size,
                      features.get()},
                  width);
  return width;
}

}  // namespace marlune::pdf

namespace marlune::pdf {

double AutoFitWidthMemo::Measured(std::u16string_view text, PdfStandardFont font, double size,
                                  const core::text::OfficeTextMeasurementStyle& style) {
  // The last field keeps this entry apart from one of Estimate. The style is not in the key, so it
  // must follow from font and size.
  const KeyView view{text, font, nullptr, size, nullptr, true};
  if (const auto found = widths_.find(view); found != widths_.end()) return found->second;
  // A measured 16 at 96 Dpi becomes 12 points.
  const double width = core::text::OfficeTextMeasurer::MeasureWidth(text, style) * 72 / style.Dpi;
  widths_.emplace(Key{std::u16string(text), font, std::nullopt, size, nullptr, true}, width);
  return width;
}

}  // namespace marlune::pdf
