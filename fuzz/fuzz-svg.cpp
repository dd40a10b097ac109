// SVG pictures as the importer meets them: any bytes are read into a scene
// or refused with a reason, within the importer's bounds, never crashing or
// hanging; a scene that comes out has a positive size and is rendered to a
// small raster, or refused there by one of the stroke and shape work limits
// (an invalid-operation or not-supported error); nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Errors.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/drawing/svg/SvgImporter.h"

namespace drawing = marlune::core::drawing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const drawing::svg::SvgImportResult result = drawing::svg::ImportSvg(std::span(data, size), nullptr);
  if (!result.Drawing) {
    if (result.Refusal.empty()) __builtin_trap();
    return 0;
  }
  if (!(result.Drawing->Width() > 0) || !(result.Drawing->Height() > 0)) __builtin_trap();
  try {
    drawing::OfficeDrawingRasterRenderer::ToPng(*result.Drawing, 1, 10'000, {});
  } catch (const marlune::core::InvalidOperationError&) {
  } catch (const marlune::core::NotSupportedError&) {
  }
  return 0;
}
