/*
 * Measures how wide an imported cell's text must be, as its widest line, inline object or
 * unbreakable word. MeasureImportedTableTextWidth walks the laid-out lines, working out each
 * line's indents, and in word mode WidestWord cuts a line into runs of segments.
 * MeasureImportedTableWordMinimumWithIndents then joins a run's text and measures the pieces
 * between its break positions. Two indents travel down together: the line's own for pieces with a
 * text spacer, and the larger of line and paragraph indent for the rest.
 */
#include "pdf/layout/tables/autofit/ImportedTextWidths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/UnicodeLineBreaks.h"
#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichLineResolution.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

namespace {

// So wide that ordinary text does not wrap. Line indents are also derived from it, as the
// difference to a line's frame width.
constexpr double kMeasureWidth = 1'000'000;

bool IsTextSpacer(const RichSeg& segment) {
  // A segment without an inline element gives a null pointer here and counts as no spacer.
  const auto* box = dynamic_cast<const PdfInlineBox*>(segment.Fields().InlineElement.get());
  return box != nullptr && box->IsTextSpacer();
}

// The left plus right indent of the paragraph the line belongs to.
double ParagraphIndents(const TableCellTextLayout& text, int line) {
  const auto* ranges = text.ParagraphRanges();
  if (!ranges) return 0;
  for (const TableCellParagraphRange& range : *ranges) {
    if (line >= range.StartLine && line < range.StartLine + range.LineCount) {
      const auto& fields = range.Paragraph->Values();
      // A negative indent may offset the other one, but the sum never drops below 0.
      return std::max(0.0, fields.LeftIndent.ToPoints() + fields.RightIndent.ToPoints());
    }
  }
  return 0;
}

// The widest word of a line: a segment with a leading space or tab starts a
// word, one that ends with a hard break or a separator ends it, and an
// inline object other than a text spacer stands by itself.
double WidestWord(const RichLine& line, PdfCreateOptions* options, double spacerIndent, double indent) {
  const std::span<const RichSeg> segments(line.Segments);
  double widest = 0;
  std::size_t start = 0;
  // Measures the segments from start up to end as one word and begins the next at end; an empty
  // range adds nothing.
  const auto flush = [&](std::size_t end) {
    if (end > start) {
      widest = std::max(widest, MeasureImportedTableWordMinimumWithIndents(
                                    segments.subspan(start, end - start), options, spacerIndent, indent));
    }
    start = end;
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const RichSeg& segment = segments[i];
    if (segment.Fields().InlineElement && !IsTextSpacer(segment)) {
      // The object closes the word before it and belongs to neither neighbour, so the next word
      // starts behind it.
      flush(i);
      widest = std::max(widest, GetRichSegmentWidth(segment) + indent);
      start = i + 1;
      continue;
    }
    // The first check closes the word before this segment, the second the word including it.
    // Segments "foo", "bar" and " baz" make two words, "foobar" and " baz", since a mere change of
    // segment is no break.
    if (segment.LeadingSpace() || segment.Fields().LeadingIsTab) flush(i);
    if (segment.Fields().EndsWithHardBreak || segment.Fields().EndsWithTextSeparator) flush(i + 1);
  }
  flush(segments.size());
  return widest;
}

}  // namespace

double MeasureImportedTableTextWidth(const TableCellLayout& cell, const ImportedTextWidthRequest& request,
                                     const TableCellTextLayout* text) {
  // Keeps a layout created here alive while text points into it.
  std::shared_ptr<const TableCellTextLayout> owned;
  if (text == nullptr) {
    TableCellTextRequest layout;
    layout.Font = request.Font;
    layout.Options = request.Options;
    layout.AvailableWidth = kMeasureWidth;
    layout.FontSize = request.FontSize;
    layout.LineHeight = 1.25 * request.FontSize;
    layout.MeasureOnly = true;
    layout.Cancellation = request.Cancellation;
    owned = CreateTableCellTextLayout(cell, layout);
    text = owned.get();
  }
  // Natural measuring takes precedence over object mode, so a no-wrap cell yields its full line
  // width in either mode.
  const bool natural = request.NaturalMode || cell.NoWrap;
  double widest = 0;
  for (int i = 0; i < static_cast<int>(text->Lines().size()); ++i) {
    const RichLine& line = text->Lines()[i];
    const double width = MeasureRichLineWidth(line);
    // Lines without width are skipped before their indents are read, so an empty indented
    // paragraph does not widen the cell.
    if (width <= 0) continue;
    const auto* frames = text->LineWidths();
    // A frame of 999,964 means an indent of 36. A layout passed in by the caller is read against
    // the same measuring width.
    const double lineIndent =
        frames && i < static_cast<int>(frames->size()) ? std::max(0.0, kMeasureWidth - (*frames)[i]) : 0;
    if (natural) {
      widest = std::max(widest, width + lineIndent);
      continue;
    }
    // The larger of the two counts, not their sum, as the line's frame may already reflect the
    // paragraph's indents.
    const double indent = std::max(lineIndent, ParagraphIndents(*text, i));
    if (request.ObjectMode) {
      // A line without any object still asks for its indent. Unlike in word mode, text spacers
      // count as objects here.
      widest = std::max(widest, indent);
      for (const RichSeg& segment : line.Segments) {
        if (segment.Fields().InlineElement) widest = std::max(widest, GetRichSegmentWidth(segment) + indent);
      }
    } else {
      widest = std::max(widest, WidestWord(line, request.Options, lineIndent, indent));
    }
  }
  return widest;
}

double MeasureImportedTableWordMinimumWithIndents(std::span<const RichSeg> word, PdfCreateOptions* options,
                                                  double spacerIndent, double indent) {
  if (word.empty()) return indent;
  std::u16string text;
  std::vector<std::size_t> starts;
  starts.reserve(word.size());
  bool anySpacer = false;
  double widthSum = 0;
  for (const RichSeg& segment : word) {
    // Offsets into the joined text let a piece span several segments and a segment be cut by
    // several pieces.
    starts.push_back(text.size());
    text += segment.Text();
    anySpacer = anySpacer || IsTextSpacer(segment);
    widthSum += GetRichSegmentWidth(segment);
  }
  // With no text there is nowhere to break, so the whole run of segments counts as one piece.
  if (text.empty()) return widthSum + (anySpacer ? spacerIndent : indent);
  // The breaker may also cut the word at the options' soft line breaks and
  // hyphenation points; a piece that ends at a hyphenation point carries
  // the hyphen.
  const std::vector<std::size_t> hyphenation = GetValidHyphenationBreakpoints(text, options);
  std::vector<std::size_t> breaks = GetValidSoftLineBreakpoints(text, options);
  const bool provided = !breaks.empty() || !hyphenation.empty();
  breaks.insert(breaks.end(), hyphenation.begin(), hyphenation.end());
  for (const std::size_t position : core::text::GetUnicodeLineBreakPositions(text)) {
    // "a/b" stays whole at the slash unless the options themselves offer a break there.
    if (text[position - 1] != u'/') breaks.push_back(position);
  }
  // Merging the lists disturbs their order and may repeat positions. Without breaks from the
  // options, the Unicode positions are used in the order they come; the loop below needs them
  // ascending.
  if (provided) {
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  }
  breaks.push_back(text.size());
  double widest = 0;
  std::size_t pieceStart = 0;
  std::size_t first = 0;  // the first segment that may still reach into a piece
  for (const std::size_t pieceEnd : breaks) {
    double width = 0;
    bool spacer = false;
    const RichSeg* lastText = nullptr;
    // Pieces only move forward, so segments that ended before this one are dropped for good. An
    // empty segment standing exactly at the piece's start is kept, because it belongs to this
    // piece.
    while (first < word.size() && starts[first] + word[first].Text().size() <= pieceStart &&
           !(word[first].Text().empty() && starts[first] == pieceStart)) {
      ++first;
    }
    for (std::size_t i = first; i < word.size() && starts[i] <= pieceEnd; ++i) {
      const RichSeg& segment = word[i];
      const std::size_t start = starts[i];
      const std::size_t end = start + segment.Text().size();
      if (segment.Text().empty()) {
        // An empty segment counts with the piece it stands in.
        if (start < pieceEnd || (start == pieceEnd && pieceEnd == text.size())) {
          width += GetRichSegmentWidth(segment);
          spacer = spacer || IsTextSpacer(segment);
        }
        continue;
      }
      // The overlap of segment and piece: with "ab" and "cde" broken at 3, the first piece takes
      // all of "ab" and the "c", the second takes "de".
      const std::size_t from = std::max(start, pieceStart);
      const std::size_t to = std::min(end, pieceEnd);
      if (from >= to) continue;
      spacer = spacer || IsTextSpacer(segment);
      lastText = &segment;
      // A segment wholly inside the piece keeps its known width; only a cut one has to be measured
      // anew.
      if (from == start && to == end) {
        width += GetRichSegmentWidth(segment);
      } else {
        width += MeasureRichText(
            SegmentMeasureRequest(segment, std::u16string_view(text).substr(from, to - from), options));
      }
    }
    // The hyphen is measured with the piece's last text segment. The search relies on the
    // hyphenation points being in ascending order, and the end of the word never gets a hyphen.
    if (lastText != nullptr && pieceEnd < text.size() &&
        std::binary_search(hyphenation.begin(), hyphenation.end(), pieceEnd)) {
      width += MeasureRichText(SegmentMeasureRequest(*lastText, u"-", options));
    }
    // The indent is chosen per piece, so a spacer affects only the piece it stands in.
    widest = std::max(widest, width + (spacer ? spacerIndent : indent));
    pieceStart = pieceEnd;
  }
  return widest;
}

}  // namespace marlune::pdf
