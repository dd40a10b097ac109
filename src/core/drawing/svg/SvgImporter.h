#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing::svg {

// The bounds an SVG picture must stay within; past one the import fails
// like unsupported content, so a picture's raster fallback is drawn.
namespace SvgImportLimits {
inline constexpr std::size_t kMaximumElements = 50'000;  // elements visited, use expansions included
inline constexpr int kMaximumDepth = 256;                // element nesting, use expansions included
inline constexpr int kMaximumUseChain = 32;              // use elements expanded within each other
inline constexpr std::size_t kMaximumPathCommands = 1'000'000;
inline constexpr int kMaximumReferenceChain = 16;  // gradient href chains
}  // namespace SvgImportLimits

struct SvgImportResult {
  // The scene in points (CSS px × 0.75), or none.
  std::unique_ptr<OfficeDrawing> Drawing;
  // Without a drawing: what could not be imported, naming the element or
  // the bound ("the <text> element", "more than 50000 elements").
  std::string Refusal;
};

// Reads an SVG document (UTF-8) into a scene of shapes, clipped groups and
// positioned text: svg, g, a, path, rect, circle, ellipse, line, polyline,
// polygon, defs/use/symbol, presentation attributes, style attributes and
// <style> sheets of simple selectors, inherited paint and stroke settings,
// transforms, linear and radial gradients with href inheritance, clipPath,
// and text with tspan where every line starts at a position of its own
// (one text element per line, in its font, size, weight, slant, fill,
// anchor and decorations, moved, evenly scaled and turned by its
// transforms). Text on a path, per-character positions or rotations,
// textLength, vertical or letter-spaced text, stroked text, text in two
// styles on one line, images, filters, masks, patterns, markers, scripts,
// foreign objects, embedded fonts and any reference outside the document
// refuse the picture; nothing outside the bytes is ever opened. The parse
// refuses a DOCTYPE (so no entities), and the walk uses an explicit stack.
SvgImportResult ImportSvg(std::span<const std::uint8_t> bytes, const CancellationToken* cancellation);

}  // namespace marlune::core::drawing::svg
