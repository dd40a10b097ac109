/*
 * Keeps the canvases that drawing text is measured on, so that a font selection is set up once and
 * then found again. GetOrCreate searches the entries by key under the lock, builds a canvas on a
 * miss and hooks the caller's operation budget to it on either way out; at the limit it drops the
 * entries and moves the generation on.
 */
#include "pdf/layout/graphics/drawingtext/DrawingTextMeasurementCanvases.h"

#include <algorithm>

#include "core/fonts/faces/OfficeFontFaceCollection.h"

namespace marlune::pdf::PdfWriter {

bool DrawingTextCanvasKey::Matches(
    const core::fonts::FontBytes& fontData, const std::optional<std::string>& language,
    const std::shared_ptr<const core::text::IOfficeTextShapingProvider>& provider, std::int32_t style,
    std::u16string_view family) const noexcept {
  return FontData == fontData && Style == style && Provider == provider && Family == family &&
         Language == language;
}

const core::text::OfficeRasterCanvas::CffBudget& DrawingTextCanvasBudgets::For(const Canvas& canvas) {
  auto& [kept, budget] = budgets_[canvas.get()];
  if (!budget) {
    kept = canvas;
    budget = std::make_shared<core::fonts::OfficeCffOperationBudget>(kOperationsPerCanvas);
  }
  return budget;
}

DrawingTextMeasurementCanvases::Canvas DrawingTextMeasurementCanvases::GetOrCreate(
    const core::fonts::FontBytes& fontData, const core::CancellationToken& cancellation,
    DrawingTextCanvasBudgets& budgets, std::int32_t style, std::u16string_view family,
    const std::shared_ptr<const core::text::IOfficeTextShapingProvider>& provider,
    const std::optional<std::string>& language) {
  std::lock_guard lock(mutex_);
  // The canvas is shared, so the budget left on it by another bundle is replaced on a hit as well.
  const auto withBudget = [&](const Canvas& canvas) {
    if (canvas) canvas->UseCffOperationBudget(budgets.For(canvas));
    return canvas;
  };
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.Key.Matches(fontData, language, provider, style, family);
  });
  if (found != entries_.end()) return withBudget(found->Value);
  // Canvases still held elsewhere outlive the clearing through their shared pointers.
  if (entries_.size() >= kLimit) {
    entries_.clear();
    ++generation_;
  }
  core::fonts::OfficeFontFaceCollection faces;
  Canvas canvas;
  if (fontData && faces.TryAdd(family, fontData, style)) {
    canvas = std::make_shared<core::text::OfficeRasterCanvas>(
        std::make_shared<core::images::OfficeRasterImage>(1, 1), nullptr, &faces, provider, language, nullptr,
        std::nullopt, cancellation);
  }
  // A font that could not be added is remembered as an empty canvas, so that it is not tried again
  // until the cache is emptied.
  entries_.push_back({{fontData, style, provider, std::u16string(family), language}, canvas});
  return withBudget(canvas);
}

std::uint64_t DrawingTextMeasurementCanvases::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

std::size_t DrawingTextMeasurementCanvases::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace marlune::pdf::PdfWriter
