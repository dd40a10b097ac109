/*
 * Builds the finding codes of each kind of painted content by adding fixed endings to the
 * content's name. Each accessor keeps one shared set, and hashing and text output walk the same
 * five members.
 */
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"

#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"

namespace marlune::pdf {
namespace {

// Fills the members by position, so the order here must follow their declaration: "paragraph" puts
// "paragraph-paint-clipped" first and "paragraph-paint-bounds-unmeasured" last.
PaintDiagnosticCodes CodesOf(const std::string& content) {
  return {content + "-paint-clipped", content + "-canvas-clip-paint-clipped",
          content + "-page-bounds-paint-clipped", content + "-paint-overflow",
          content + "-paint-bounds-unmeasured"};
}

// Folds the upper half into the lower so that both count: 0x0000000100000002 becomes 3. std::hash
// may differ between library implementations, so the value must not be stored.
std::int32_t HashText(const std::string& text) noexcept {
  const std::uint64_t hash = std::hash<std::string>()(text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

}  // namespace

std::int32_t PaintDiagnosticCodes::GetHashCode() const noexcept {
  std::int32_t hash = HashText(PaintClipped);
  hash = core::CombineHash(hash, HashText(CanvasClipPaintClipped));
  hash = core::CombineHash(hash, HashText(PageBoundsPaintClipped));
  hash = core::CombineHash(hash, HashText(PaintOverflow));
  return core::CombineHash(hash, HashText(PaintBoundsUnmeasured));
}

std::string PaintDiagnosticCodes::ToString() const {
  return core::text::RecordText("PaintDiagnosticCodes")
      .Add("PaintClipped", PaintClipped)
      .Add("CanvasClipPaintClipped", CanvasClipPaintClipped)
      .Add("PageBoundsPaintClipped", PageBoundsPaintClipped)
      .Add("PaintOverflow", PaintOverflow)
      .Add("PaintBoundsUnmeasured", PaintBoundsUnmeasured)
      .Finish();
}

// Built on the first call, which the language makes safe across threads, and then returned by
// reference without copying the strings again.
const PaintDiagnosticCodes& PaintDiagnosticCodes::CanvasTextBox() {
  static const PaintDiagnosticCodes codes = CodesOf("canvas-text-box");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::FreeTextAnnotation() {
  static const PaintDiagnosticCodes codes = CodesOf("free-text-annotation");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::Paragraph() {
  static const PaintDiagnosticCodes codes = CodesOf("paragraph");
  return codes;
}

const PaintDiagnosticCodes& PaintDiagnosticCodes::TableCell() {
  static const PaintDiagnosticCodes codes = CodesOf("table-cell");
  return codes;
}

}  // namespace marlune::pdf
