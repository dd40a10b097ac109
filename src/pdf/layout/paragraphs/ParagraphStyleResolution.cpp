#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::pdf {
namespace {

constexpr double kDefaultLineHeight = 1.4;
constexpr double kDefaultSpacingAfterFactor = 0.3;
constexpr double kDefaultTabStopWidth = 36;

void Require(bool holds, const char* message) {
  if (!holds) throw core::ArgumentError(message);
}

}  // namespace

double GetParagraphLeading(const PdfParagraphStyle* style, double fontSize) {
  if (style != nullptr && style->LineSpacing()) return style->LineSpacing()->GetAdvance(fontSize);
  const double factor = style != nullptr && style->LineHeight() ? *style->LineHeight() : kDefaultLineHeight;
  Require(std::isfinite(factor) && factor > 0, "Paragraph line height must be a positive finite value.");
  return factor * fontSize;
}

double GetParagraphSpacingBefore(const PdfParagraphStyle* style) {
  const double spacing = style != nullptr ? style->SpacingBefore().ToPoints() : 0;
  Require(std::isfinite(spacing) && spacing >= 0,
          "Paragraph spacing before must be a non-negative finite value.");
  return spacing;
}

double GetParagraphSpacingAfter(const PdfParagraphStyle* style, double size) {
  const double spacing = style != nullptr && style->SpacingAfter() ? style->SpacingAfter()->ToPoints()
                                                                   : kDefaultSpacingAfterFactor * size;
  Require(std::isfinite(spacing) && spacing >= 0,
          "Paragraph spacing after must be a non-negative finite value.");
  return spacing;
}

double GetParagraphTabStopWidth(const PdfParagraphStyle* style) {
  const double width = style != nullptr && style->DefaultTabStopWidth()
                           ? style->DefaultTabStopWidth()->ToPoints()
                           : kDefaultTabStopWidth;
  Require(std::isfinite(width) && width > 0,
          "Paragraph default tab stop width must be a positive finite value.");
  return width;
}

ParagraphTextFrame GetParagraphTextFrame(const PdfParagraphStyle* style, double availableWidth, double x) {
  const double left = style != nullptr ? style->LeftIndent().ToPoints() : 0;
  const double right = style != nullptr ? style->RightIndent().ToPoints() : 0;
  const double firstLine = style != nullptr ? style->FirstLineIndent().ToPoints() : 0;
  Require(std::isfinite(left), "Paragraph left indent must be a finite value.");
  Require(std::isfinite(right), "Paragraph right indent must be a finite value.");
  Require(std::isfinite(firstLine), "Paragraph first line indent must be a finite value.");
  const double textWidth = availableWidth - left - right;
  Require(std::isfinite(textWidth) && textWidth > 0,
          "Paragraph left and right indents must leave a positive text width.");
  const double firstLineWidth = textWidth - firstLine;
  Require(std::isfinite(firstLineWidth) && firstLineWidth > 0,
          "Paragraph first line indent must leave a positive text width.");
  // A right-to-left first line starts at the right: its indent (or the
  // hanging part) is taken from or added at the right end.
  if (style != nullptr && style->RightToLeft()) return {x + left, textWidth, x + left, firstLineWidth};
  return {x + left, textWidth, x + left + firstLine, firstLineWidth};
}

int ResolveMinimumOrphanLines(const PdfParagraphStyle& style) {
  return style.EffectiveMinimumOrphanLines();
}

int ResolveMinimumWidowLines(const PdfParagraphStyle& style) {
  return style.EffectiveMinimumWidowLines();
}

bool TryApplyWidowControl(const PdfParagraphStyle* style, int totalLines, bool mayDefer,
                          const std::vector<double>& lineHeights, double& usedHeight, int& fittingLines,
                          int firstLineIndex) {
  if (style == nullptr || fittingLines <= 0) return false;
  const int orphans = ResolveMinimumOrphanLines(*style);
  const int widows = ResolveMinimumWidowLines(*style);
  if (orphans <= 1 && widows <= 1) return false;
  const int remaining = totalLines - firstLineIndex - fittingLines;
  if (remaining <= 0) return false;
  if (fittingLines < orphans && mayDefer) return true;
  if (remaining >= widows) return false;
  const int need = widows - remaining;
  if (fittingLines - need >= orphans) {
    for (int i = 0; i < need; ++i) {
      --fittingLines;
      const auto line = static_cast<std::size_t>(firstLineIndex + fittingLines);
      if (line < lineHeights.size()) usedHeight -= lineHeights[line];
    }
    return false;
  }
  return mayDefer;
}

}  // namespace marlune::pdf
