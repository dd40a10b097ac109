#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextAlignment.h"
#include "core/text/layout/rich/OfficeRichTextLine.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/RichTextRenderToken.h"

namespace marlune::core::text {

// The rules of laid-out rich lines that painters and the layout share: a
// line's height and baseline, whether it is justified, its words and
// spaces measured, and the gap justification adds to each space.
class OfficeTextBlockRenderer {
 public:
  using RichTextRenderToken = text::RichTextRenderToken;

  // The line's height when set, else the block's.
  static double ResolveRichTextRenderLineHeight(const OfficeRichTextLine& line,
                                                double defaultLineHeight) noexcept;
  // The baseline's y: from the publisher geometry when the line has it,
  // else below the tallest glyph box, centred in the line when asked.
  static double ResolveRichTextRenderBaseline(const OfficeRichTextLine& line, bool centerInLine,
                                              double lineHeight, double top) noexcept;
  // Only a justified line that is not the last, has room left beyond 0.01,
  // more than one word and no tab advance.
  static bool ShouldJustifyRichTextLine(const OfficeRichTextLine& line, std::size_t index,
                                        std::size_t lineCount, double availableWidth,
                                        OfficeTextAlignment alignment) noexcept;
  // Runs of non-white-space units across the segments; a word split over
  // two segments counts once.
  static std::int32_t CountRichTextJustifiableWords(const OfficeRichTextLine& line) noexcept;
  // The tokens the line was built with when it holds them; a segment with
  // a prepared shaping is cut into slices of it, and one that cannot be cut
  // at a token raises InvalidOperationError.
  static std::vector<RichTextRenderToken> CreateRichTextRenderTokens(
      const OfficeRichTextLine& line, const OfficeRichTextMeasurement& measurement);
  // The piece [start, start + length) of the segment as one token; nothing
  // for an empty piece.
  static void AddRichTextRenderToken(std::vector<RichTextRenderToken>& tokens,
                                     const OfficeRichTextSegment& segment,
                                     const OfficeRichTextMeasurement& measurement, bool isWhitespace,
                                     std::size_t length, std::size_t start);
  // The room left over the tokens shared by the spaces between words; may
  // be negative when the line is wider than the room.
  static double ResolveRichTextJustificationGap(const std::vector<RichTextRenderToken>& tokens,
                                                double availableWidth) noexcept;
  static std::int32_t CountJustifiableRichTextGaps(const std::vector<RichTextRenderToken>& tokens) noexcept;
  // Whether a word comes at or after the index.
  static bool HasWordAfter(const std::vector<RichTextRenderToken>& tokens, std::size_t index) noexcept;
};

}  // namespace marlune::core::text
