#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/breaking/PendingSpaceFragments.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

// Word compression lets a justified line that is a little too long fit by
// narrowing its word spaces, each by at most a quarter of its width. Only
// the words after the line's last tab may shrink, and none when that tab is
// not left-aligned.

// The first segment that may be compressed: 0 without a tab, the segment
// after the last tab segment when that tab is left-aligned, else the count.
std::size_t WordCompressionStart(const std::vector<RichSeg>& segments) noexcept;
// A quarter of the leading advance of a justifiable word space (leading
// space from space characters, no tab, positive advance), else 0.
double WordCompressionCapacity(const RichSeg& segment) noexcept;
// The capacities summed from the compression start.
double MeasureWordCompressionCapacity(const std::vector<RichSeg>& segments) noexcept;
// width − the capacity of the segments.
double MeasureWordCompressionMinimumWidth(const std::vector<RichSeg>& segments, double width) noexcept;

// The whitespace between the line so far and the next word, as the line
// breaker holds it.
struct WordCompressionCandidateRequest {
  const std::vector<RichSeg>* LineSegments = nullptr;
  // Spaces measured but not yet placed; each becomes one spacing segment.
  const PendingSpaceFragments* PendingSpaces = nullptr;
  // The word that would join the line (may be null) and the segments of
  // its continuation after it.
  const RichSeg* WordSegment = nullptr;
  const std::vector<RichSeg>* FollowingSegments = nullptr;
  // Without pending spaces: the separator that precedes the word.
  PdfTabAlignment LeadingTabAlignment = PdfTabAlignment::Left;
  bool LeadingIsSpace = false;
  bool LeadingSpaceJustifiable = false;
  bool LeadingIsTab = false;
  int LeadingSpaceCount = 0;
  double LeadingAdvance = 0;
  // The face spacing segments are made in.
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double FontSize = 0;
  const core::fonts::PdfNamedFontFace* NamedFace = nullptr;
};

// The line the breaker measures for compression: the line's segments, one
// empty spacing segment per pending space (or one from the separator values
// when there is a leading advance, a space count or a tab), the word, and
// the following segments.
std::vector<RichSeg> WordCompressionCandidate(const WordCompressionCandidateRequest& request);

// When the line is wider than the target but fits after compression
// (within 1e-7), shares the needed compression over the compressible word
// spaces; every segment is replaced by a copy that refers to the one plan.
void BindWordCompressionPlan(std::vector<RichSeg>& segments, double targetWidth);

// The outcome of honouring a bound plan.
struct AppliedWordCompression {
  double Width = 0;
  std::vector<RichSeg> Segments;
};

// The compressed segments when the line still is the one the plan was bound
// to for this very target: same plan on every segment, one adjustment per
// segment, the natural width unchanged, some compression. Otherwise none.
std::optional<AppliedWordCompression> TryApplyWordCompressionPlan(const std::vector<RichSeg>& segments,
                                                                  double targetWidth);

}  // namespace marlune::pdf
