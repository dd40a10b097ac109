#include "pdf/layout/lines/BidiLineLayout.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace marlune::pdf {
namespace {

constexpr char16_t kObjectReplacement = u'\uFFFC';
constexpr char16_t kRightToLeftMark = u'\u200F';

struct BidiDeleter {
  void operator()(UBiDi* bidi) const noexcept { ubidi_close(bidi); }
};
using BidiPtr = std::unique_ptr<UBiDi, BidiDeleter>;

// One resolver per thread, reused by every paragraph and line.
UBiDi& ParagraphResolver() {
  thread_local BidiPtr bidi(ubidi_open());
  return *bidi;
}
UBiDi& LineResolver() {
  thread_local BidiPtr bidi(ubidi_open());
  return *bidi;
}

bool IsRightToLeftClass(UCharDirection direction) {
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ||
         direction == U_ARABIC_NUMBER || direction == U_RIGHT_TO_LEFT_EMBEDDING ||
         direction == U_RIGHT_TO_LEFT_OVERRIDE || direction == U_RIGHT_TO_LEFT_ISOLATE;
}

constexpr char16_t kFirstRightToLeftUnit = 0x0590;

constexpr std::size_t kUnitsPerWord = 4;

// Whether any of the four units from data stands at or above U+0200: they
// are read as one word and tested against one mask.
bool AnyOfFourAtOrAboveU0200(const char16_t* data) noexcept {
  constexpr std::uint64_t kHighBits = 0xFE00FE00FE00FE00u;
  std::uint64_t units = 0;
  std::memcpy(&units, data, sizeof units);
  return (units & kHighBits) != 0;
}

}  // namespace

// Text below U+0590 is never right-to-left: it is passed over without a
// property lookup, four units at a time where they all stay below U+0200
// (Latin text, extended letters included).
bool ContainsRightToLeftText(std::u16string_view text) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    if (i + kUnitsPerWord <= text.size() && !AnyOfFourAtOrAboveU0200(text.data() + i)) {
      i += kUnitsPerWord;
      continue;
    }
    for (const std::size_t end = std::min(text.size(), i + kUnitsPerWord); i < end;) {
      if (text[i] < kFirstRightToLeftUnit) {
        ++i;
        continue;
      }
      UChar32 scalar = 0;
      U16_NEXT(text.data(), i, text.size(), scalar);
      if (IsRightToLeftClass(u_charDirection(scalar))) return true;
    }
  }
  return false;
}

namespace {

bool IsRightToLeftSegment(const RichSeg& segment) {
  return segment.Fields().TextDirection == core::text::OfficeTextDirection::RightToLeft;
}

bool HasRightToLeftContent(const RichSeg& segment) {
  return !segment.Fields().InlineElement &&
         (IsRightToLeftSegment(segment) ||
          (!segment.Fields().Text.WithoutRightToLeft() && ContainsRightToLeftText(segment.Text())));
}

// The level ICU gives the text of count lines from first, which holds
// right-to-left content.
std::optional<std::uint8_t> ResolveTextParagraphLevel(const std::vector<RichLine>& lines, std::size_t count,
                                                      std::size_t first) {
  std::u16string text;
  for (std::size_t i = first; i < first + count; ++i) {
    for (const RichSeg& segment : lines[i].Segments) {
      if (segment.Fields().InlineElement) {
        text += kObjectReplacement;
        continue;
      }
      if (segment.LeadingSpace()) text += u' ';
      text += segment.Text();
    }
  }
  UBiDi& bidi = ParagraphResolver();
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(&bidi, reinterpret_cast<const UChar*>(text.data()), static_cast<std::int32_t>(text.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return ubidi_getParaLevel(&bidi);
}

// A segment's place in the line text: its one leading-space unit (-1 when
// it has none) and its text units.
struct SegmentSpan {
  std::int32_t Space = -1;
  std::int32_t Start = 0;
  std::int32_t End = 0;
};

// One piece to order: the leading space or the text of a segment or piece.
struct Item {
  std::size_t Segment = 0;
  bool Space = false;
  UBiDiLevel Level = 0;
};

// A run of one level inside a segment's text (units from its start).
struct LevelRun {
  std::size_t Start = 0;
  std::size_t End = 0;
  UBiDiLevel Level = 0;
};

// The level runs of a segment's text; one run for text of one level, for
// empty text (at its leading space's level, else the paragraph's: a word
// space between two English words must not split their run) and for a
// segment widened per character, whose extra advance belongs to the whole
// segment.
void CollectLevelRuns(const RichSeg& segment, const SegmentSpan& span, const UBiDiLevel* levels,
                      UBiDiLevel paragraphLevel, std::vector<LevelRun>& runs) {
  runs.clear();
  if (span.End == span.Start) {
    runs.push_back({0, 0, span.Space >= 0 ? levels[span.Space] : paragraphLevel});
    return;
  }
  if (segment.JustificationExtra != 0) {
    runs.push_back({0, static_cast<std::size_t>(span.End - span.Start),
                    *std::min_element(levels + span.Start, levels + span.End)});
    return;
  }
  for (std::int32_t i = span.Start; i < span.End; ++i) {
    const auto offset = static_cast<std::size_t>(i - span.Start);
    if (runs.empty() || runs.back().Level != levels[i]) {
      runs.push_back({offset, offset + 1, levels[i]});
    } else {
      runs.back().End = offset + 1;
    }
  }
}

// The piece of a segment over one level run: the leading space stays with
// the first piece, the line-end marks and the kerning after the segment
// with the last; it is measured in its own direction.
RichSeg CutPiece(const RichSeg& segment, const LevelRun& run, bool first, bool last,
                 PdfCreateOptions* options) {
  RichSegFields fields = segment.Fields();
  fields.Text = segment.Fields().Text.Sub(run.Start, run.End - run.Start);
  fields.TextDirection = run.Level % 2 == 1 ? core::text::OfficeTextDirection::RightToLeft
                                            : core::text::OfficeTextDirection::LeftToRight;
  if (!first) {
    fields.LeadingSpace = false;
    fields.LeadingAdvance = 0;
    fields.LeadingSpaceJustifiable = false;
    fields.LeadingSpaceCount = 0;
    fields.LeadingSpaceRemainder = 0;
    fields.LeadingIsSpace = false;
    fields.LeadingSpaceUnderlineStyle = PdfUnderlineStyle::None;
  }
  if (!last) {
    fields.EndsWithHardBreak = false;
    fields.EndsWithTextSeparator = false;
  }
  RichTextMeasureRequest measure = SegmentMeasureRequest(segment, fields.Text.View(), options);
  measure.Direction = fields.TextDirection;
  fields.Width = MeasureRichText(measure);
  RichSeg piece(std::move(fields));
  piece.LineAlignmentRise = segment.LineAlignmentRise;
  if (last) piece.KerningAdjustment = segment.KerningAdjustment;
  return piece;
}

}  // namespace

std::vector<std::optional<std::uint8_t>> ResolveRichParagraphBidiLevels(const std::vector<RichLine>& lines,
                                                                        bool rightToLeft) {
  if (rightToLeft) return std::vector<std::optional<std::uint8_t>>(lines.size(), std::uint8_t{1});
  std::vector<std::optional<std::uint8_t>> levels(lines.size());
  for (std::size_t first = 0; first < lines.size();) {
    // One walk over the paragraph's segments finds its last line and
    // whether it holds right-to-left content.
    std::size_t count = 0;
    bool ends = false;
    bool rightToLeftContent = false;
    while (!ends && first + count < lines.size()) {
      for (const RichSeg& segment : lines[first + count].Segments) {
        ends = ends || segment.Fields().EndsWithHardBreak;
        rightToLeftContent = rightToLeftContent || HasRightToLeftContent(segment);
      }
      ++count;
    }
    if (rightToLeftContent) {
      std::fill(levels.begin() + static_cast<std::ptrdiff_t>(first),
                levels.begin() + static_cast<std::ptrdiff_t>(first + count),
                ResolveTextParagraphLevel(lines, count, first));
    }
    first += count;
  }
  return levels;
}

std::optional<std::uint8_t> ResolveRichParagraphBidiLevel(const std::vector<RichLine>& lines,
                                                          std::size_t count, std::size_t first) {
  for (std::size_t i = first; i < first + count; ++i) {
    if (std::any_of(lines[i].Segments.begin(), lines[i].Segments.end(),
                    [](const RichSeg& segment) { return HasRightToLeftContent(segment); }))
      return ResolveTextParagraphLevel(lines, count, first);
  }
  return std::nullopt;
}

std::optional<BidiLineLayout> CreateBidiLineLayout(const std::vector<RichSeg>& segments, std::uint8_t level,
                                                   double wordSpacing, PdfCreateOptions* options) {
  if (segments.empty()) return std::nullopt;
  for (const RichSeg& segment : segments) {
    const RichSegFields& f = segment.Fields();
    if (f.InlineElement || f.LeadingIsTab || f.TabLeader != PdfTabLeaderStyle::None) return std::nullopt;
  }
  std::u16string text;
  std::vector<SegmentSpan> spans(segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const RichSeg& segment = segments[k];
    if (segment.LeadingSpace()) {
      spans[k].Space = static_cast<std::int32_t>(text.size());
      text += u' ';
    }
    spans[k].Start = static_cast<std::int32_t>(text.size());
    // Digits and other weak text of a right-to-left run resolve as
    // right-to-left.
    if (IsRightToLeftSegment(segment) && !segment.Text().empty() &&
        !ContainsRightToLeftText(segment.Text())) {
      text.append(segment.Text().size(), kRightToLeftMark);
    } else {
      text += segment.Text();
    }
    spans[k].End = static_cast<std::int32_t>(text.size());
  }
  const auto length = static_cast<std::int32_t>(text.size());
  if (length == 0) return std::nullopt;
  UBiDi& bidi = ParagraphResolver();
  UBiDi& line = LineResolver();
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(&bidi, reinterpret_cast<const UChar*>(text.data()), length, level, nullptr, &status);
  ubidi_setLine(&bidi, 0, length, &line, &status);
  const UBiDiLevel* levels = ubidi_getLevels(&line, &status);
  if (U_FAILURE(status)) return std::nullopt;

  // Items in logical order; pieces only once a segment changes level.
  BidiLineLayout layout;
  std::vector<Item> items;
  items.reserve(2 * segments.size());
  std::vector<LevelRun> runs;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const SegmentSpan& span = spans[k];
    CollectLevelRuns(segments[k], span, levels, level, runs);
    if (runs.size() > 1 && layout.Pieces.empty())
      layout.Pieces.assign(segments.begin(), segments.begin() + k);
    const bool cutting = !layout.Pieces.empty();
    const std::size_t index = cutting ? layout.Pieces.size() : k;
    if (span.Space >= 0) items.push_back({index, true, levels[span.Space]});
    for (std::size_t r = 0; r < runs.size(); ++r) {
      items.push_back({index + r, false, runs[r].Level});
      if (runs.size() > 1) {
        layout.Pieces.push_back(CutPiece(segments[k], runs[r], r == 0, r + 1 == runs.size(), options));
      } else if (cutting) {
        layout.Pieces.push_back(segments[k]);
      }
    }
  }
  std::vector<UBiDiLevel> itemLevels(items.size());
  std::transform(items.begin(), items.end(), itemLevels.begin(), [](const Item& item) { return item.Level; });
  std::vector<std::int32_t> visual(items.size());
  ubidi_reorderVisual(itemLevels.data(), static_cast<std::int32_t>(items.size()), visual.data());
  bool reordered = false;
  for (std::size_t v = 0; v < visual.size(); ++v)
    reordered = reordered || visual[v] != static_cast<std::int32_t>(v);
  if (!reordered) return std::nullopt;

  const std::vector<RichSeg>& placed = layout.Pieces.empty() ? segments : layout.Pieces;
  layout.TextOffsets.assign(placed.size(), 0.0);
  layout.SpaceOffsets.assign(placed.size(), 0.0);
  double x = 0;
  for (const std::int32_t logical : visual) {
    const Item& item = items[static_cast<std::size_t>(logical)];
    const RichSeg& segment = placed[item.Segment];
    const RichSegFields& f = segment.Fields();
    if (item.Space) {
      layout.SpaceOffsets[item.Segment] = x;
      x += f.LeadingAdvance + (f.LeadingSpaceJustifiable ? f.LeadingSpaceCount * wordSpacing : 0.0);
    } else {
      layout.TextOffsets[item.Segment] = x;
      x += segment.Advance();
    }
  }
  return layout;
}

}  // namespace marlune::pdf
