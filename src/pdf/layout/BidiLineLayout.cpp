/*
 * Works out, for text with right-to-left content, the base level of a paragraph and then the x
 * position of each segment on a line. ResolveRichParagraphBidiLevels groups lines into paragraphs
 * and gives every line of a group the same level, because a wrapped line may lack the character
 * that decides it. CreateBidiLineLayout takes such a level, lets ICU order whole segments and
 * their leading spaces, and turns that order into offsets. An empty result from either step means
 * there is no ordering to apply, which covers ICU failures as well as text that needs none.
 */
#include "pdf/layout/BidiLineLayout.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <string>

namespace marlune::pdf {
namespace {

constexpr char16_t kObjectReplacement = u'\uFFFC';
// Zero-width and strongly right-to-left. It goes only into the text given to ICU; offsets come
// from the segments' own advances.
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
// A separate object is needed because an ICU line object keeps referring to the paragraph object
// it was set from. Setting either again overwrites the thread's previous result.
UBiDi& LineResolver() {
  thread_local BidiPtr bidi(ubidi_open());
  return *bidi;
}

// Arabic-Indic digits count although their class is not strong, so text made of them alone is
// still resolved.
bool IsRightToLeftClass(UCharDirection direction) {
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ||
         direction == U_ARABIC_NUMBER || direction == U_RIGHT_TO_LEFT_EMBEDDING ||
         direction == U_RIGHT_TO_LEFT_OVERRIDE || direction == U_RIGHT_TO_LEFT_ISOLATE;
}

// Text below U+0590 is never right-to-left: it is passed over without a
// property lookup.
bool ContainsRightToLeft(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x0590) {
      ++i;
      continue;
    }
    // Surrogate units lie above the limit and land here; U16_NEXT joins a pair into one scalar and
    // moves i past it.
    UChar32 scalar = 0;
    U16_NEXT(text.data(), i, text.size(), scalar);
    if (IsRightToLeftClass(u_charDirection(scalar))) return true;
  }
  return false;
}

bool IsRightToLeftSegment(const RichSeg& segment) {
  return segment.Fields().TextDirection == core::text::OfficeTextDirection::RightToLeft;
}

// A segment marked right-to-left counts even when its text is Latin or digits, so the result may
// be true for a paragraph whose level is 0.
bool HasRightToLeftContent(const std::vector<RichLine>& lines, std::size_t count, std::size_t first) {
  for (std::size_t i = first; i < first + count; ++i) {
    for (const RichSeg& segment : lines[i].Segments) {
      if (segment.Fields().InlineElement) continue;
      if (IsRightToLeftSegment(segment) || ContainsRightToLeft(segment.Text())) return true;
    }
  }
  return false;
}

bool EndsParagraph(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(),
                     [](const RichSeg& segment) { return segment.Fields().EndsWithHardBreak; });
}

// A segment's place in the line text: its one leading-space unit (-1 when
// it has none) and its text units.
struct SegmentSpan {
  std::int32_t Space = -1;
  std::int32_t Start = 0;
  std::int32_t End = 0;
};

// One piece to order: a segment's leading space or its text.
struct Item {
  std::size_t Segment = 0;
  bool Space = false;
  UBiDiLevel Level = 0;
};

}  // namespace

std::vector<std::optional<std::uint8_t>> ResolveRichParagraphBidiLevels(const std::vector<RichLine>& lines) {
  std::vector<std::optional<std::uint8_t>> levels(lines.size());
  for (std::size_t first = 0; first < lines.size();) {
    std::size_t count = 1;
    while (first + count - 1 < lines.size() - 1 && !EndsParagraph(lines[first + count - 1])) ++count;
    const std::optional<std::uint8_t> level = ResolveRichParagraphBidiLevel(lines, count, first);
    std::fill(levels.begin() + static_cast<std::ptrdiff_t>(first),
              levels.begin() + static_cast<std::ptrdiff_t>(first + count), level);
    first += count;
  }
  return levels;
}

std::optional<std::uint8_t> ResolveRichParagraphBidiLevel(const std::vector<RichLine>& lines,
                                                          std::size_t count, std::size_t first) {
  if (!HasRightToLeftContent(lines, count, first)) return std::nullopt;
  std::u16string text;
  for (std::size_t i = first; i < first + count; ++i) {
    for (const RichSeg& segment : lines[i].Segments) {
      if (segment.Fields().InlineElement) {
        // One neutral character holds the element's place without influencing the base level.
        text += kObjectReplacement;
        continue;
      }
      if (segment.LeadingSpace()) text += u' ';
      text += segment.Text();
    }
  }
  UBiDi& bidi = ParagraphResolver();
  UErrorCode status = U_ZERO_ERROR;
  // UBIDI_DEFAULT_LTR takes the level from the first strong character: Latin first gives 0, Hebrew
  // first gives 1, none gives 0. ICU keeps a pointer to the text, so the level is read while the
  // string lives.
  ubidi_setPara(&bidi, reinterpret_cast<const UChar*>(text.data()), static_cast<std::int32_t>(text.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return ubidi_getParaLevel(&bidi);
}

std::optional<BidiLineLayout> CreateBidiLineLayout(const std::vector<RichSeg>& segments, std::uint8_t level,
                                                   double wordSpacing) {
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
    if (IsRightToLeftSegment(segment) && !segment.Text().empty() && !ContainsRightToLeft(segment.Text())) {
      // One mark per text unit keeps the span's length. In a paragraph of level 1, "123" would
      // resolve to level 2; as marks it gets level 1.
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
  // ICU calls do nothing once status holds a failure, so one check covers all three, and it must
  // come before levels is read.
  if (U_FAILURE(status)) return std::nullopt;

  std::vector<Item> items;
  items.reserve(2 * segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const SegmentSpan& span = spans[k];
    if (span.Space >= 0) items.push_back({k, true, levels[span.Space]});
    // A segment moves as one piece, so a mixed one takes its lowest level: 0, 0, 1, 1 gives 0.
    // Empty text takes the paragraph's level.
    UBiDiLevel lowest = level;
    if (span.End > span.Start) lowest = *std::min_element(levels + span.Start, levels + span.End);
    items.push_back({k, false, lowest});
  }
  std::vector<UBiDiLevel> itemLevels(items.size());
  std::transform(items.begin(), items.end(), itemLevels.begin(), [](const Item& item) { return item.Level; });
  std::vector<std::int32_t> visual(items.size());
  // visual[v] is the logical index of the item shown at place v: levels 0, 1, 1 give 0, 2, 1.
  ubidi_reorderVisual(itemLevels.data(), static_cast<std::int32_t>(items.size()), visual.data());
  bool reordered = false;
  for (std::size_t v = 0; v < visual.size(); ++v)
    reordered = reordered || visual[v] != static_cast<std::int32_t>(v);
  if (!reordered) return std::nullopt;

  BidiLineLayout layout{std::vector<double>(segments.size(), 0.0), std::vector<double>(segments.size(), 0.0)};
  double x = 0;
  for (const std::int32_t logical : visual) {
    const Item& item = items[static_cast<std::size_t>(logical)];
    const RichSeg& segment = segments[item.Segment];
    const RichSegFields& f = segment.Fields();
    if (item.Space) {
      layout.SpaceOffsets[item.Segment] = x;
      // Justification widens each counted space: an advance of 6 with two spaces and a word
      // spacing of 1.5 gives 9.
      x += f.LeadingAdvance + (f.LeadingSpaceJustifiable ? f.LeadingSpaceCount * wordSpacing : 0.0);
    } else {
      layout.TextOffsets[item.Segment] = x;
      x += segment.Advance();
    }
  }
  return layout;
}

}  // namespace marlune::pdf
