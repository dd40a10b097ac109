#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/text/shaping/OfficeTextMeasurer.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The text widths of one column measurement: a table repeats its codes,
// words and units in every row, so each (face, size, features, text) is
// measured once, and a repeated one is found without allocating.
class AutoFitWidthMemo {
 public:
  explicit AutoFitWidthMemo(PdfCreateOptions* options) : options_(options) {}

  PdfCreateOptions* Options() const noexcept { return options_; }
  // EstimateSimpleTextWidthForOptions of the text in the face.
  double Estimate(std::u16string_view text, PdfStandardFont font,
                  const core::fonts::PdfNamedFontFace* namedFace, double size,
                  const PdfTextRun::FeatureSettingsPtr& features);
  // The font-less width in points of the text in the face at the size, the
  // style being the one the measurer builds from them.
  double Measured(std::u16string_view text, PdfStandardFont font, double size,
                  const core::text::OfficeTextMeasurementStyle& style);

 private:
  struct KeyView {
    std::u16string_view Text;
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    const core::fonts::PdfNamedFontFace* NamedFace = nullptr;
    double Size = 0;
    const void* Features = nullptr;
    bool FontLess = false;
  };
  struct Key {
    std::u16string Text;
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    std::optional<core::fonts::PdfNamedFontFace> NamedFace;
    double Size = 0;
    const void* Features = nullptr;
    bool FontLess = false;
    KeyView View() const noexcept {
      return {Text, Font, NamedFace ? &*NamedFace : nullptr, Size, Features, FontLess};
    }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const noexcept;
    std::size_t operator()(const Key& key) const noexcept { return (*this)(key.View()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static bool Equal(const KeyView& a, const KeyView& b) noexcept;
    bool operator()(const Key& a, const Key& b) const noexcept { return Equal(a.View(), b.View()); }
    bool operator()(const KeyView& a, const Key& b) const noexcept { return Equal(a, b.View()); }
    bool operator()(const Key& a, const KeyView& b) const noexcept { return Equal(a.View(), b); }
  };

  PdfCreateOptions* options_;
  std::unordered_map<Key, double, KeyHash, KeyEqual> widths_;
};

}  // namespace marlune::pdf
