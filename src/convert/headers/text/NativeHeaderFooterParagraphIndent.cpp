/*
 * Adds a start indent and a first-line offset into one distance in points, looking at the
 * paragraph first and its style second, and returns 0 early for right-to-left paragraphs.
 */
#include "convert/headers/text/NativeHeaderFooterParagraphIndent.h"

#include <algorithm>

#include "convert/paragraphs/NativeParagraphDirection.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

constexpr double kMaxOffset = 14400;

double Points(core::OfficeLength length) {
  return static_cast<double>(length.Emu()) / 12700.0;
}

}  // namespace

double ResolveNativeHeaderFooterParagraphIndent(const word::WordParagraph& paragraph) {
  if (IsNativeParagraphRightToLeft(paragraph)) return 0;
  const NativeParagraphStyleDefaults& style = GetNativeParagraphStyleDefaults(paragraph);
  double start = 0;
  if (const auto own = paragraph.IndentationBefore()) {
    start = Points(*own);
  } else if (style.LeftIndent) {
    start = *style.LeftIndent;
  }
  double firstLine = 0;
  // The paragraph's own hanging indent outranks any first-line value. A start of 36 with a hanging
  // 18 gives 18; a start of 0 with a hanging 18 gives -18, which the clamp raises to 0.
  if (const auto hanging = paragraph.IndentationHanging()) {
    firstLine = -Points(*hanging);
  } else if (const auto own = paragraph.IndentationFirstLine()) {
    firstLine = Points(*own);
  } else if (style.FirstLineIndent) {
    firstLine = *style.FirstLineIndent;
  }
  return std::clamp(start + firstLine, 0.0, kMaxOffset);
}

}  // namespace marlune::convert
