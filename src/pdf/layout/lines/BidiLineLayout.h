#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/text/RichSeg.h"

namespace marlune::pdf {

// Where the segments of one line stand once its right-to-left runs are in
// visual order. A segment whose text changes level is cut into one piece
// per level (the pieces then replace the line's segments); per segment or
// piece, the x offset of its text and of its leading space (points from the
// start of the line; 0 without a leading space).
struct BidiLineLayout {
  // Empty when no segment is cut: the offsets index the line's segments.
  std::vector<RichSeg> Pieces;
  std::vector<double> TextOffsets;
  std::vector<double> SpaceOffsets;
};

// Whether the text holds a character of a right-to-left class (right-to-left
// letters, Arabic digits, right-to-left embeddings, overrides, isolates).
bool ContainsRightToLeftText(std::u16string_view text) noexcept;

// One embedding level per line (odd: right-to-left). A paragraph runs up to
// and including the first line with a hard break; all its lines carry the
// level its first strong character gives, none when it holds no
// right-to-left text. Every line of a right-to-left paragraph takes level 1.
std::vector<std::optional<std::uint8_t>> ResolveRichParagraphBidiLevels(const std::vector<RichLine>& lines,
                                                                        bool rightToLeft);

// The level of the paragraph of count lines from first.
std::optional<std::uint8_t> ResolveRichParagraphBidiLevel(const std::vector<RichLine>& lines,
                                                          std::size_t count, std::size_t first);

// The visual layout of a line of a paragraph of the level; wordSpacing is
// the extra advance per justifiable space; the options measure cut pieces.
// A piece is shaped in its level's direction; a justified segment widened
// per character keeps one piece at its lowest level. None for an empty
// line, a line with an inline element, a leading tab or a tab leader, and a
// line whose visual order is its logical order.
std::optional<BidiLineLayout> CreateBidiLineLayout(const std::vector<RichSeg>& segments, std::uint8_t level,
                                                   double wordSpacing, PdfCreateOptions* options);

}  // namespace marlune::pdf
