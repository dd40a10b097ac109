/*
 * Draws a laid-out block of plain text on a raster surface. DrawRasterTextBlock finds the top of
 * the block from the vertical alignment, steps down by the block's line height and places each
 * line by its offset and alignment. Lines to be justified go to DrawRasterJustifiedTextLine, which
 * draws word by word; the others are a single call to the surface. No state is kept between calls.
 */
#include "core/text/layout/OfficeRasterTextBlock.h"

#include <algorithm>

#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeTextPlacement.h"

namespace marlune::core::text {
namespace {

constexpr double kScriptScale = 0.65;
constexpr double kSuperscriptRise = 0.3;
constexpr double kSubscriptDrop = 0.15;
constexpr double kJustifyTolerance = 0.01;

// The comparison is false for NaN, so NaN becomes 0 as well.
double NonNegative(double value) noexcept { return value >= 0 ? value : 0; }

}  // namespace

std::vector<std::u16string_view> OfficeRasterTextBlock::SplitJustifiableWords(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  std::size_t start = 0;
  // Runs one step past the end so that a word reaching the end is closed too; the size check comes
  // first and keeps that step from reading text.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsWhiteSpace(text[i])) continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

void OfficeRasterTextBlock::DrawRasterJustifiedTextLine(IOfficeRasterTextSurface& surface,
                                                        std::u16string_view text,
                                                        const OfficeRasterTextStyle& style, double size,
                                                        double availableWidth, double x, double y) {
  const std::vector<std::u16string_view> words = SplitJustifiableWords(text);
  // A single word has no gap to widen, and the division below would be by zero.
  if (words.size() < 2) {
    surface.DrawTextLine(text, style, size, OfficeTextAlignment::Left, x, y);
    return;
  }
  std::vector<double> widths;
  widths.reserve(words.size());
  double total = 0;
  for (const std::u16string_view word : words) {
    widths.push_back(surface.MeasureText(word, style.FontStyle, style.FontFamily, size));
    total += widths.back();
  }
  // Words 20, 30 and 10 wide in a width of 100 get gaps of 20 and start at x, x + 40 and x + 90.
  // Words too wide for the line get no gap rather than overlap.
  const double gap = std::max(0.0, (availableWidth - total) / static_cast<double>(words.size() - 1));
  double pen = x;
  for (std::size_t i = 0; i < words.size(); ++i) {
    surface.DrawTextLine(words[i], style, size, OfficeTextAlignment::Left, pen, y);
    pen += widths[i] + gap;
  }
}

void OfficeRasterTextBlock::DrawRasterTextBlock(IOfficeRasterTextSurface& surface,
                                                const OfficeTextBlockLayout& layout, double x, double y,
                                                double width, double height,
                                                const OfficeRasterTextStyle& style,
                                                OfficeTextAlignment alignment,
                                                OfficeTextVerticalAlignment verticalAlignment,
                                                bool centerInLine, OfficeTextBaseline baseline) {
  // Written as negations so that a NaN width or height also draws nothing. A transparent text
  // colour skips the decorations too, whatever their own colour.
  if (layout.Lines.empty() || style.Color.A() == 0 || !(width > 0) || !(height > 0)) return;
  const double top =
      OfficeTextPlacement::ResolveTop(verticalAlignment, y, height, layout.Height) + layout.TopOverhang;
  const bool script = baseline != OfficeTextBaseline::Normal;
  const double size = script ? layout.FontSize * kScriptScale : layout.FontSize;
  const double shift = baseline == OfficeTextBaseline::Superscript ? -kSuperscriptRise * layout.FontSize
                       : baseline == OfficeTextBaseline::Subscript ? kSubscriptDrop * layout.FontSize
                                                                   : 0;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const OfficeTextLine& line = layout.Lines[i];
    const double left = x + line.Offset;
    // The offset is taken off the width, so right-aligned lines still end at the frame's right
    // edge.
    const double free = std::max(0.0, width - line.Offset);
    const double anchor = alignment == OfficeTextAlignment::Right    ? left + NonNegative(free)
                          : alignment == OfficeTextAlignment::Center ? left + NonNegative(free) * 0.5
                                                                     : left;
    double lineTop = top + static_cast<double>(i) * layout.LineHeight;
    // Uses the full font size for scripts as well, so that the shift starts from the position of
    // normal text: line height 24 and size 20 add 2.
    if (centerInLine) lineTop += std::max(0.0, (layout.LineHeight - layout.FontSize) * 0.5);
    const double textTop = lineTop + shift;
    // The block's last line is not spread, nor is one that already fills the width within the
    // tolerance.
    if (alignment == OfficeTextAlignment::Justify && i + 1 < layout.Lines.size() &&
        free > line.Width + kJustifyTolerance && SplitJustifiableWords(line.Text).size() > 1) {
      DrawRasterJustifiedTextLine(surface, line.Text, style, size, free, left, textTop);
    } else {
      surface.DrawTextLine(line.Text, style, size, alignment, anchor, textTop);
    }
  }
}

}  // namespace marlune::core::text
