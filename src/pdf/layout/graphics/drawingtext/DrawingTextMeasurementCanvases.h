#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"

namespace marlune::pdf::PdfWriter {

// What a measurement canvas was chosen for: the font data (by identity),
// the style bits, the shaping provider (by identity), the family and the
// shaping language.
struct DrawingTextCanvasKey {
  core::fonts::FontBytes FontData;
  std::int32_t Style = 0;
  std::shared_ptr<const core::text::IOfficeTextShapingProvider> Provider;
  std::u16string Family;
  std::optional<std::string> Language;

  bool Matches(const core::fonts::FontBytes& fontData, const std::optional<std::string>& language,
               const std::shared_ptr<const core::text::IOfficeTextShapingProvider>& provider,
               std::int32_t style, std::u16string_view family) const noexcept;
};

// The CFF operation budget that one metrics bundle spends on each canvas it
// measures on, made on first use; so a drawing that exhausts its budget
// does not starve the others sharing the canvas. Each canvas is kept with
// its budget, so its address names no other canvas meanwhile.
class DrawingTextCanvasBudgets {
 public:
  static constexpr std::int64_t kOperationsPerCanvas = 1'000'000;
  using Canvas = std::shared_ptr<core::text::OfficeRasterCanvas>;

  const core::text::OfficeRasterCanvas::CffBudget& For(const Canvas& canvas);

 private:
  std::unordered_map<const core::text::OfficeRasterCanvas*,
                     std::pair<Canvas, core::text::OfficeRasterCanvas::CffBudget>>
      budgets_;
};

// The one-pixel canvases drawing text is measured on, one per font
// selection, shared by the metrics of a document. The cache starts afresh
// at 256 canvases; each fresh start is a new generation, so that a
// remembered selection from before it is not used again. Locked: metrics
// of several layouts may share it.
class DrawingTextMeasurementCanvases {
 public:
  static constexpr std::size_t kLimit = 256;
  using Canvas = std::shared_ptr<core::text::OfficeRasterCanvas>;

  // The canvas over a face collection that holds the data under the
  // family, charging its CFF outlines to the bundle's budget for it; none
  // when the data cannot be added to one.
  Canvas GetOrCreate(const core::fonts::FontBytes& fontData, const core::CancellationToken& cancellation,
                     DrawingTextCanvasBudgets& budgets, std::int32_t style, std::u16string_view family,
                     const std::shared_ptr<const core::text::IOfficeTextShapingProvider>& provider,
                     const std::optional<std::string>& language);
  std::uint64_t Generation() const;
  std::size_t Count() const;

 private:
  struct Entry {
    DrawingTextCanvasKey Key;
    Canvas Value;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t generation_ = 0;
};

// The last canvas a metrics bundle chose, with the bundle's budget on it
// and the generation it was chosen in.
struct DrawingTextCanvasSelection {
  DrawingTextCanvasKey Key;
  DrawingTextMeasurementCanvases::Canvas Canvas;
  core::text::OfficeRasterCanvas::CffBudget Budget;
  std::uint64_t Generation = 0;
};

}  // namespace marlune::pdf::PdfWriter
