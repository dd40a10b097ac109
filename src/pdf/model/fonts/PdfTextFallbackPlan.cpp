/*
 * Splits a text into segments that one fallback font each can write, then turns that plan into
 * text runs. One walk, PlanSegments, serves both the full plan with its findings and the lighter
 * list of stretches, so the two agree on the boundaries. Conversion goes through PlanToRuns, which
 * alternates between the gaps and the segments; its two callers differ only in how a segment
 * becomes runs, by candidate or by standard font slot. A plan with findings is refused before any
 * run is made.
 */
#include "pdf/model/fonts/PdfTextFallbackPlan.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/fonts/PdfFallbackFontSearch.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Length counts UTF-16 units, 1 or 2, and is how far a walk must step past the value.
struct Scalar {
  char32_t Value;
  std::size_t Length;
};

// A valid surrogate pair is one scalar; a lone surrogate stands for itself.
Scalar ReadScalar(std::u16string_view text, std::size_t index) {
  const char16_t first = text[index];
  if (first >= 0xD800 && first <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF)
    return {0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[index + 1] - 0xDC00), 2};
  return {first, 1};
}

bool IsLayoutControl(char32_t c) noexcept {
  return c == u'\t' || c == u'\n' || c == u'\r';
}

// Tab and line breaks match here too, so the planner asks IsLayoutControl separately before it
// reports a finding.
bool IsControl(char32_t c) noexcept {
  return c < 0x20 || c == 0x7F;
}

// Runs before planning because the font search dereferences each candidate without a null test.
void RequireCandidates(const PdfEmbeddedFontFallbackCandidates& candidates) {
  if (candidates.empty())
    throw core::ArgumentError("At least one embedded font fallback candidate is required.", "candidates");
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates)
    if (!candidate)
      throw core::ArgumentError("Embedded font fallback candidates cannot contain null entries.",
                                "candidates");
}

// Calls emit(start, length, candidate index) for each segment of the text
// in order; gives the findings too when a list is given.
template <typename Emit>
void PlanSegments(std::u16string_view text, const PdfEmbeddedFontFallbackCandidates& candidates,
                  core::text::PdfTextShapingMode mode, const std::string& source,
                  std::vector<PdfTextEncodingDiagnostic>* diagnostics, Emit&& emit) {
  // Both are set and cleared together: either a segment is open with its candidate, or neither
  // holds a value.
  std::optional<std::size_t> openStart;
  std::optional<std::size_t> openCandidate;
  const auto close = [&](std::size_t end) {
    if (openStart && *openStart < end) emit(*openStart, end - *openStart, *openCandidate);
    openStart.reset();
    openCandidate.reset();
  };

  for (std::size_t i = 0; i < text.size();) {
    const Scalar scalar = ReadScalar(text, i);
    // A control ends the segment even if the same font goes on after it: "ab\tcd" gives segments
    // (0, 2) and (3, 2), with the tab left in the gap between them.
    if (IsLayoutControl(scalar.Value) || IsControl(scalar.Value)) {
      close(i);
      if (diagnostics && !IsLayoutControl(scalar.Value))
        diagnostics->push_back(PdfEmbeddedFontDiagnostics::CreateControlCharacterDiagnostic(
            source, static_cast<std::int32_t>(i), scalar.Value));
      i += scalar.Length;
      continue;
    }
    std::size_t length = 0;
    // The open candidate is passed as the preferred one. After a control or an uncovered element
    // it is empty, so white space there is searched from the front of the list.
    const std::optional<std::size_t> found =
        PdfFallbackFontSearch::FindCoveringFont(candidates, text, openCandidate, mode, i, length);
    // The segment just grows; it is emitted when something closes it, with its end taken from the
    // position at that time.
    if (found && openStart && openCandidate == found) {
      i += length;
      continue;
    }
    // The old segment must be emitted before openStart moves to the new one.
    close(i);
    if (found) {
      openStart = i;
      openCandidate = found;
      i += length;
      continue;
    }
    // The step is at least the scalar just read, so the walk advances whatever length the search
    // reports.
    const std::size_t end = i + std::max(length, scalar.Length);
    // White space no candidate has is left between segments.
    if (diagnostics && !(scalar.Value <= 0xFFFF && core::text::IsWhiteSpace(scalar.Value)))
      diagnostics->push_back(
          PdfFallbackFontSearch::CreateUncoveredSpanDiagnostic(text, i, end, candidates, source));
    i = end;
  }
  // A segment that reaches the end of the text has nothing after it to close it.
  close(text.size());
}

}  // namespace

PdfTextFallbackPlan::PdfTextFallbackPlan(PdfEmbeddedFontFallbackCandidates candidates, std::u16string text,
                                         std::vector<PdfTextFallbackSegment> segments,
                                         std::vector<PdfTextEncodingDiagnostic> diagnostics)
    : candidates_(std::move(candidates)),
      text_(std::move(text)),
      segments_(std::move(segments)),
      diagnostics_(std::move(diagnostics)) {}

PdfTextFallbackPlan PlanEmbeddedFontFallbackText(std::u16string_view text,
                                                 const PdfEmbeddedFontFallbackCandidates& candidates,
                                                 core::text::PdfTextShapingMode mode,
                                                 const std::string& source) {
  RequireCandidates(candidates);
  std::vector<PdfTextEncodingDiagnostic> diagnostics;
  std::vector<PdfTextFallbackSegment> segments;
  PlanSegments(text, candidates, mode, source, &diagnostics,
               [&](std::size_t start, std::size_t length, std::size_t candidate) {
                 // Start and length are UTF-16 offsets into the whole text, which the conversion
                 // later uses to find the gaps.
                 segments.push_back({std::u16string(text.substr(start, length)),
                                     candidates[candidate]->FontName(), start, length, candidate});
               });
  return PdfTextFallbackPlan(candidates, std::u16string(text), std::move(segments), std::move(diagnostics));
}

std::vector<std::u16string_view> PlanEmbeddedFontFallbackStretches(
    std::u16string_view text, const PdfEmbeddedFontFallbackCandidates& candidates,
    core::text::PdfTextShapingMode mode) {
  RequireCandidates(candidates);
  std::vector<std::u16string_view> stretches;
  // With no findings list the source is never read, so an empty one will do. The results point
  // into the caller's text, which must outlive them.
  PlanSegments(text, candidates, mode, std::string(), nullptr,
               [&](std::size_t start, std::size_t length, std::size_t) {
                 stretches.push_back(text.substr(start, length));
               });
  return stretches;
}

namespace {

void RequireCompletePlan(const PdfTextFallbackPlan& plan) {
  if (!plan.IsComplete())
    throw core::InvalidOperationError(
        "Cannot convert an incomplete embedded-font fallback plan to renderable text runs. Inspect "
        "Diagnostics and add fallback font coverage first.");
}

// The text between segments: tabs and line breaks as layout-control runs,
// control characters dropped, each other text element a run of its own
// without a family.
void AddPlanLayoutControlRuns(std::u16string_view gap, const PdfTextRun& baseRun, std::vector<PdfTextRunPtr>& runs) {
  for (std::size_t i = 0; i < gap.size();) {
    const char16_t c = gap[i];
    if (c == u'\t') {
      runs.push_back(PdfTextRun::Tab(PdfTabLeaderStyle::None, PdfTabAlignment::Left));
      ++i;
    } else if (c == u'\n' || c == u'\r') {
      runs.push_back(PdfTextRun::LineBreak());
      // CR LF is one break, while LF CR gives two. Both units of a CR LF lie in the same gap,
      // since neither can open a segment.
      i += (c == u'\r' && i + 1 < gap.size() && gap[i + 1] == u'\n') ? 2 : 1;
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      ++i;
    } else {
      std::u16string_view element = core::text::OfficeTextElements::NextTextElement(gap, i);
      // Takes one unit when no element is returned, as an empty one would keep the loop from
      // advancing.
      if (element.empty()) element = gap.substr(i, 1);
      runs.push_back(baseRun.WithText(std::u16string(element))->WithFontFamily(std::nullopt)->WithoutLink());
      i += element.size();
    }
  }
}

// Text between the segments (white space no candidate has) and blank
// segment runs do not link: the link stays on the text the fallbacks
// write.
template <typename SegmentRuns>
std::vector<PdfTextRunPtr> PlanToRuns(const PdfTextFallbackPlan& plan, const PdfTextRun& baseRun,
                                  const SegmentRuns& segmentRuns) {
  std::vector<PdfTextRunPtr> runs;
  const std::u16string_view text = plan.Text();
  // The end of the last segment handled. Segments must be in text order without overlap, or the
  // unsigned gap length would wrap. For "a\tb" in one font the steps are an empty gap, "a", the
  // gap "\t", "b" and an empty tail.
  std::size_t position = 0;
  for (const PdfTextFallbackSegment& segment : plan.Segments()) {
    AddPlanLayoutControlRuns(text.substr(position, segment.Start - position), baseRun, runs);
    for (PdfTextRunPtr& run : segmentRuns(segment))
      runs.push_back(core::text::IsBlank(run->Text()) ? run->WithoutLink() : std::move(run));
    position = segment.Start + segment.Length;
  }
  AddPlanLayoutControlRuns(text.substr(position), baseRun, runs);
  // Needs the finished list, because the run that keeps the offset may come from a gap or from a
  // segment.
  KeepHorizontalOffsetOnFirstGeneratedRun(runs);
  return runs;
}

// A face is bold if the bold or bold-italic choice made from it gives the same face back, which
// leaves the mapping of faces to PdfWriter.
bool IsBoldSlotFace(PdfStandardFont face) {
  return face == PdfWriter::ChooseBold(face) || face == PdfWriter::ChooseBoldItalic(face);
}
bool IsItalicSlotFace(PdfStandardFont face) {
  return face == PdfWriter::ChooseItalic(face) || face == PdfWriter::ChooseBoldItalic(face);
}

}  // namespace

std::vector<PdfTextRunPtr> PdfTextFallbackPlan::ToNamedFallbackTextRuns(const PdfTextRun& baseRun) const {
  RequireCompletePlan(*this);
  return PlanToRuns(*this, baseRun, [&](const PdfTextFallbackSegment& segment) {
    return std::vector<PdfTextRunPtr>{
        baseRun.WithText(segment.Text)->WithFallbackCandidate(candidates_[segment.CandidateIndex])};
  });
}

std::vector<PdfTextRunPtr> PdfTextFallbackPlan::ToTextRuns(const std::map<std::size_t, PdfStandardFont>& fontSlots,
                                                           const PdfTextRun& baseRun) const {
  RequireCompletePlan(*this);
  // Checks the slots of all segments before any run is built, which also lets the lambda below use
  // at() without a missing key. Map entries for candidates that no segment uses are not looked at.
  for (const PdfTextFallbackSegment& segment : segments_) {
    const auto slot = fontSlots.find(segment.CandidateIndex);
    if (slot == fontSlots.end())
      throw core::ArgumentError("Fallback font slot mapping is missing an entry for candidate index " +
                                    std::to_string(segment.CandidateIndex) + ".",
                                "fontSlots");
    if (!IsDefined(slot->second))
      throw core::ArgumentOutOfRangeError("fontSlots",
                                          "Fallback font slots must be supported generated standard PDF fonts.");
  }
  return PlanToRuns(*this, baseRun, [&](const PdfTextFallbackSegment& segment) {
    const PdfStandardFont slot = fontSlots.at(segment.CandidateIndex);
    const PdfEmbeddedFontFallbackCandidate& candidate = *candidates_[segment.CandidateIndex];
    const PdfTextRunPtr run = baseRun.WithText(segment.Text);
    // The style can come from the run or from the slot: a plain run in the HelveticaBold slot is
    // still split by the coverage of the bold face.
    const bool bold = run->Bold() || IsBoldSlotFace(slot);
    const bool italic = run->Italic() || IsItalicSlotFace(slot);
    const auto pieces = candidate.SplitByStyledFaceCoverage(segment.Text, bold, italic);
    // No pieces means no split, so the segment stays one run in its slot.
    if (!pieces) return std::vector<PdfTextRunPtr>{run->WithFallbackSlot(slot)};
    // What the slot's styled face lacks goes to the regular-face companion,
    // a named family the options register when they resolve the run.
    std::vector<PdfTextRunPtr> split;
    for (const PdfStyledFacePiece& piece : *pieces) {
      const PdfTextRunPtr part = run->WithText(std::u16string(piece.Text));
      const PdfEmbeddedFontFallbackCandidatePtr& companion = candidate.RegularFaceCompanion();
      // A piece that needs the regular face stays in the slot when the candidate has no companion.
      split.push_back(piece.NeedsRegularFace && companion ? part->WithFallbackCandidate(companion)
                                                          : part->WithFallbackSlot(slot));
    }
    return split;
  });
}

void KeepHorizontalOffsetOnFirstGeneratedRun(std::vector<PdfTextRunPtr>& runs) {
  bool kept = false;
  for (PdfTextRunPtr& run : runs) {
    // Runs without a positive offset are left alone and do not count as the first: offsets 0, 3, 3
    // become 0, 3, 0.
    if (run->HorizontalOffset() <= 0) continue;
    if (kept)
      run = run->WithHorizontalOffset(0);
    else
      kept = true;
  }
}

}  // namespace marlune::pdf
