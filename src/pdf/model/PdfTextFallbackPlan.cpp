/*
 * Splits a text into segments that one font candidate each can write, and later turns such a plan
 * into styled runs. Planning keeps at most one segment open; it grows while the same candidate is
 * found and is closed by a change of candidate, a control character or an uncovered element.
 * Segments store offsets into the plan's own copy of the text, so the conversion can rebuild the
 * tabs, breaks and white space lying between them. Conversion needs a plan with nothing uncovered.
 */
#include "pdf/model/PdfTextFallbackPlan.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/OfficeFontFamilyParser.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::pdf {
namespace {

struct Scalar {
  char32_t Value;
  std::size_t Length;
};

// A valid surrogate pair is one scalar; a lone surrogate stands for itself.
Scalar ReadScalar(std::u16string_view text, std::size_t index) {
  const char16_t first = text[index];
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, with a length of 2 units.
  if (first >= 0xD800 && first <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF)
    return {0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[index + 1] - 0xDC00), 2};
  return {first, 1};
}

bool IsLayoutControl(char32_t c) noexcept {
  return c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsControl(char32_t c) noexcept {
  return c < 0x20 || c == 0x7F;
}

// One missing scalar refuses the whole element, so a letter and its combining mark are not split
// between two fonts.
bool CoversElement(const PdfEmbeddedFontFallbackCandidate& candidate, std::u16string_view element) {
  for (std::size_t i = 0; i < element.size();) {
    const Scalar scalar = ReadScalar(element, i);
    if (!candidate.Covers(scalar.Value)) return false;
    i += scalar.Length;
  }
  return true;
}

// The candidate for the text element at the index, or none; the length is
// the element's either way.
std::optional<std::size_t> FindCoveringFont(const PdfEmbeddedFontFallbackSet& candidates,
                                            std::u16string_view text, std::size_t index,
                                            std::optional<std::size_t> preferred, std::size_t& length) {
  std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, index);
  // An empty element would stop the caller's walk from advancing, so a single scalar stands in for
  // it.
  if (element.empty()) element = text.substr(index, ReadScalar(text, index).Length);
  length = element.size();
  // The shortcut below needs the first scalar to fill the element; a space joined with a combining
  // mark goes through the full search instead.
  const Scalar first = ReadScalar(element, 0);
  // White space stays with the open segment, so words keep one font.
  if (preferred && first.Length == element.size() && core::text::IsWhiteSpace(element[0]) &&
      candidates[*preferred]->Covers(first.Value))
    return preferred;
  // List order is priority: an element that candidates 0 and 1 both cover goes to 0, even while a
  // segment of 1 is open.
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (CoversElement(*candidates[i], element)) return i;
  return std::nullopt;
}

}  // namespace

PdfTextFallbackPlan::PdfTextFallbackPlan(PdfEmbeddedFontFallbackSet candidates, std::u16string text,
                                         std::vector<PdfTextFallbackSegment> segments,
                                         std::size_t uncoveredCount)
    : candidates_(std::move(candidates)),
      text_(std::move(text)),
      segments_(std::move(segments)),
      uncoveredCount_(uncoveredCount) {}

PdfTextFallbackPlan PlanEmbeddedFontFallbackText(std::u16string_view text,
                                                 const PdfEmbeddedFontFallbackSet& candidates) {
  // Both checks come before the walk, which dereferences candidates without testing them again.
  if (candidates.empty())
    throw core::ArgumentError("At least one embedded font fallback candidate is required.", "candidates");
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates)
    if (!candidate)
      throw core::ArgumentError("Embedded font fallback candidates cannot contain null entries.",
                                "candidates");

  std::vector<PdfTextFallbackSegment> segments;
  std::size_t uncovered = 0;
  std::optional<std::size_t> openStart;
  std::optional<std::size_t> openCandidate;
  // Ends the open segment just before end. Without an open segment it adds nothing, so callers
  // need not test first.
  const auto close = [&](std::size_t end) {
    if (openStart && *openStart < end) {
      segments.push_back({std::u16string(text.substr(*openStart, end - *openStart)),
                          candidates[*openCandidate]->FontName(), *openStart, end - *openStart,
                          *openCandidate});
    }
    openStart.reset();
    openCandidate.reset();
  };

  // If candidate 0 covers Latin letters and the space and candidate 1 only Greek, "ab αβ" opens at
  // 0, keeps the space, closes as start 0, length 3 when α is met, and ends with a second segment
  // of start 3, length 2.
  for (std::size_t i = 0; i < text.size();) {
    const Scalar scalar = ReadScalar(text, i);
    if (IsLayoutControl(scalar.Value) || IsControl(scalar.Value)) {
      close(i);
      // Tabs and line breaks split segments but leave the plan complete; another control character
      // counts as uncovered.
      if (!IsLayoutControl(scalar.Value)) ++uncovered;
      i += scalar.Length;
      continue;
    }
    std::size_t length = 0;
    const std::optional<std::size_t> found = FindCoveringFont(candidates, text, i, openCandidate, length);
    if (found && openStart && openCandidate == found) {
      i += length;
      continue;
    }
    close(i);
    if (found) {
      openStart = i;
      openCandidate = found;
      i += length;
      continue;
    }
    // White space no candidate has is left between segments.
    if (!(scalar.Value <= 0xFFFF && core::text::IsWhiteSpace(scalar.Value))) ++uncovered;
    // The whole element is skipped, so an uncovered one made of several scalars is counted once.
    i += std::max(length, scalar.Length);
  }
  // The loop closes a segment only when something follows it, so the last one is closed here.
  close(text.size());
  return PdfTextFallbackPlan(candidates, std::u16string(text), std::move(segments), uncovered);
}

// Walks the segments in order, with position at the end of the last one written, and first emits
// whatever lies between position and the next segment. This relies on the segments being sorted
// and not overlapping, as the planner makes them.
std::vector<PdfTextRunPtr> PdfTextFallbackPlan::ToNamedFallbackTextRuns(const PdfTextRun& baseRun) const {
  if (!IsComplete())
    throw core::InvalidOperationError(
        "Cannot convert an incomplete embedded-font fallback plan to renderable text runs. Inspect "
        "Diagnostics and add fallback font coverage first.");
  std::vector<PdfTextRunPtr> runs;
  const auto addLayoutRuns = [&](std::size_t from, std::size_t to) {
    const std::u16string_view gap = std::u16string_view(text_).substr(from, to - from);
    for (std::size_t i = 0; i < gap.size();) {
      const char16_t c = gap[i];
      if (c == u'\t') {
        runs.push_back(PdfTextRun::Tab(PdfTabLeaderStyle::None, PdfTabAlignment::Left));
        ++i;
      } else if (c == u'\n' || c == u'\r') {
        runs.push_back(PdfTextRun::LineBreak());
        // A carriage return followed by a line feed is one break; in the reverse order they are
        // two.
        i += (c == u'\r' && i + 1 < gap.size() && gap[i + 1] == u'\n') ? 2 : 1;
      } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        ++i;
      } else {
        std::u16string_view element = core::text::OfficeTextElements::NextTextElement(gap, i);
        if (element.empty()) element = gap.substr(i, 1);
        // The family is cleared because no segment, and so no candidate, claims this text.
        runs.push_back(baseRun.WithText(std::u16string(element))->WithFontFamily(std::nullopt));
        i += element.size();
      }
    }
  };
  const auto addRun = [&](std::u16string_view text, const std::string& fontName) {
    runs.push_back(baseRun.WithText(std::u16string(text))
                       ->WithFontFamily(core::fonts::OfficeFontFamilyParser::SerializeLiteral(
                           core::text::Utf8ToUtf16(fontName))));
  };
  std::size_t position = 0;
  for (const PdfTextFallbackSegment& segment : segments_) {
    addLayoutRuns(position, segment.Start);
    // What the run's styled face lacks goes to the regular-face companion,
    // which writes it with synthetic styles.
    const PdfEmbeddedFontFallbackCandidate& candidate = *candidates_[segment.CandidateIndex];
    const PdfEmbeddedFontFallbackCandidatePtr& companion = candidate.RegularFaceCompanion();
    // The split is needed only for bold or italic text; a regular run, or a candidate without a
    // companion, writes the segment whole.
    if (companion && (baseRun.Bold() || baseRun.Italic())) {
      for (const PdfStyledFacePiece& piece :
           candidate.SplitByStyledFaceCoverage(segment.Text, baseRun.Bold(), baseRun.Italic()))
        addRun(piece.Text, piece.NeedsRegularFace ? companion->FontName() : segment.FontName);
    } else {
      addRun(segment.Text, segment.FontName);
    }
    position = segment.Start + segment.Length;
  }
  // Tabs, breaks or white space after the last segment would be lost without this; a text with no
  // segments is handled here entirely.
  addLayoutRuns(position, text_.size());
  // Several runs may derive from the one base run, and its offset must not shift the line again at
  // each of them.
  KeepHorizontalOffsetOnFirstGeneratedRun(runs);
  return runs;
}

// Only positive offsets count: 3, 0, 3 becomes 3, 0, 0, and a negative one stays. A changed run
// replaces the pointer in the list.
void KeepHorizontalOffsetOnFirstGeneratedRun(std::vector<PdfTextRunPtr>& runs) {
  bool kept = false;
  for (PdfTextRunPtr& run : runs) {
    if (run->HorizontalOffset() <= 0) continue;
    if (kept)
      run = run->WithHorizontalOffset(0);
    else
      kept = true;
  }
}

}  // namespace marlune::pdf
