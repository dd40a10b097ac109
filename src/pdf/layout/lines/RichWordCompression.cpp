/*
 * Decides whether a slightly overlong line can fit by narrowing its word spaces, and carries that
 * decision along with the segments. WordCompressionCandidate assembles the line as it would stand
 * with the next word, and the capacity functions tell how far it can shrink.
 * BindWordCompressionPlan stores one shared plan in the segments without changing their widths;
 * TryApplyWordCompressionPlan later narrows the spaces, provided the line and the target are still
 * those of the binding.
 */
#include "pdf/layout/lines/RichWordCompression.h"

#include <memory>
#include <utility>

#include "core/text/shaping/OfficeTextSpacingAllocator.h"
#include "pdf/layout/lines/RichLineMetrics.h"

namespace marlune::pdf {

namespace {

using core::text::OfficeTextSpacingAllocator;
using core::text::OfficeTextSpacingResource;

// How far the breaker may overshoot the capacity and still bind the plan.
constexpr double kCompressionTolerance = 0.0000001;

// Both users fill this by position, so a change in member order has to be made in their lists too.
struct SpacingValues {
  double Advance = 0;
  int Count = 0;
  bool IsSpace = false;
  bool Justifiable = false;
  bool IsTab = false;
  PdfTabAlignment TabAlignment = PdfTabAlignment::Left;
};

// Makes a segment without text whose width is its leading advance alone.
RichSeg MakeSpacingSegment(const WordCompressionCandidateRequest& request, const SpacingValues& values) {
  RichSegFields fields;
  fields.Font = request.Font;
  fields.FontSize = request.FontSize;
  if (request.NamedFace) fields.NamedFont = *request.NamedFace;
  fields.HorizontalTextScaling = 100;
  fields.LeadingAdvance = values.Advance;
  // An advance of 0 or less is not leading space, so such a segment has no compression capacity
  // whatever its other flags say.
  fields.LeadingSpace = values.Advance > 0;
  fields.LeadingSpaceCount = values.Count;
  fields.LeadingIsSpace = values.IsSpace;
  fields.LeadingSpaceJustifiable = values.Justifiable;
  fields.LeadingIsTab = values.IsTab;
  fields.TabAlignment = values.TabAlignment;
  return RichSeg(std::move(fields));
}

}  // namespace

std::size_t WordCompressionStart(const std::vector<RichSeg>& segments) noexcept {
  // Runs backwards, so the first tab met is the line's last. In five segments a left tab at index
  // 2 gives 3; a right tab there gives 5, which leaves the summing loops nothing to visit.
  for (std::size_t i = segments.size(); i-- > 0;) {
    if (!segments[i].Fields().LeadingIsTab) continue;
    return segments[i].Fields().TabAlignment == PdfTabAlignment::Left ? i + 1 : segments.size();
  }
  return 0;
}

double WordCompressionCapacity(const RichSeg& segment) noexcept {
  const auto& f = segment.Fields();
  // Written as a negated comparison so that a NaN advance also yields 0 and cannot spoil the sum.
  if (!f.LeadingSpace || !f.LeadingIsSpace || !f.LeadingSpaceJustifiable || f.LeadingIsTab ||
      !(f.LeadingAdvance > 0))
    return 0;
  // A space of 4 points can give up 1.
  return f.LeadingAdvance * 0.25;
}

double MeasureWordCompressionCapacity(const std::vector<RichSeg>& segments) noexcept {
  double capacity = 0;
  for (std::size_t i = WordCompressionStart(segments); i < segments.size(); ++i)
    capacity += WordCompressionCapacity(segments[i]);
  return capacity;
}

double MeasureWordCompressionMinimumWidth(const std::vector<RichSeg>& segments, double width) noexcept {
  return width - MeasureWordCompressionCapacity(segments);
}

std::vector<RichSeg> WordCompressionCandidate(const WordCompressionCandidateRequest& request) {
  std::vector<RichSeg> candidate;
  if (request.LineSegments) candidate = *request.LineSegments;
  // Pending spaces take precedence over the separator values, so the whitespace before the word is
  // not added twice.
  if (request.PendingSpaces && request.PendingSpaces->Count() > 0) {
    for (const PendingSpaceFragment& pending : *request.PendingSpaces) {
      const auto& f = pending.Segment().Fields();
      candidate.push_back(
          MakeSpacingSegment(request, {pending.Advance(), pending.SpaceCount(), f.LeadingIsSpace,
                                       f.LeadingSpaceJustifiable, f.LeadingIsTab, f.TabAlignment}));
    }
  } else if (request.LeadingAdvance != 0 || request.LeadingSpaceCount > 0 || request.LeadingIsTab) {
    candidate.push_back(MakeSpacingSegment(
        request, {request.LeadingAdvance, request.LeadingSpaceCount, request.LeadingIsSpace,
                  request.LeadingSpaceJustifiable, request.LeadingIsTab, request.LeadingTabAlignment}));
  }
  if (request.WordSegment) candidate.push_back(*request.WordSegment);
  if (request.FollowingSegments)
    candidate.insert(candidate.end(), request.FollowingSegments->begin(), request.FollowingSegments->end());
  return candidate;
}

void BindWordCompressionPlan(std::vector<RichSeg>& segments, double targetWidth) {
  const double width = MeasureRichLineWidth(segments);
  std::vector<double> adjustments(segments.size(), 0.0);
  // At width 202, target 200 and three spaces of 4 points, the capacity of 3 covers the missing 2,
  // and -2 is handed to the allocator. When the line already fits, or cannot fit, the adjustments
  // stay 0 but a plan is bound all the same.
  if (targetWidth < width &&
      targetWidth + kCompressionTolerance >= width - MeasureWordCompressionCapacity(segments)) {
    std::vector<OfficeTextSpacingResource> resources;
    for (std::size_t i = WordCompressionStart(segments); i < segments.size(); ++i) {
      const double capacity = WordCompressionCapacity(segments[i]);
      // The segment index goes along so that the amounts line up with the segments, those without
      // capacity included.
      if (capacity > 0) resources.emplace_back(static_cast<std::int32_t>(i), 0, capacity, 0.0);
    }
    adjustments = OfficeTextSpacingAllocator::Allocate(static_cast<std::int32_t>(segments.size()), resources,
                                                       targetWidth - width)
                      .Amounts;
  }
  auto plan = std::make_shared<const WordCompressionPlan>(width, targetWidth, std::move(adjustments));
  for (RichSeg& segment : segments) {
    // The leading advance is passed unchanged: binding only records the adjustments, which keeps
    // the natural width measurable when the plan is applied.
    RichSeg copy = segment.WithJustification(nullptr, 0, segment.LeadingAdvance());
    copy.WordCompressionPlan = plan;
    segment = std::move(copy);
  }
}

std::optional<AppliedWordCompression> TryApplyWordCompressionPlan(const std::vector<RichSeg>& segments,
                                                                  double targetWidth) {
  if (segments.empty()) return std::nullopt;
  const auto& plan = segments.front().WordCompressionPlan;
  // The widths are compared exactly, so even a target that differs by a rounding error gives none.
  // Measuring again catches segments whose widths changed after the binding.
  if (!plan || !plan->HasCompression() || plan->TargetWidth() != targetWidth ||
      plan->Adjustments().size() != segments.size() || MeasureRichLineWidth(segments) != plan->NaturalWidth())
    return std::nullopt;
  // Compares the shared pointer, so a segment bound in another call breaks the match even if its
  // numbers agree.
  for (const RichSeg& segment : segments)
    if (segment.WordCompressionPlan != plan) return std::nullopt;
  AppliedWordCompression applied;
  applied.Width = plan->CompressedWidth();
  applied.Segments.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const double adjustment = plan->Adjustments()[i];
    // Adjustments that compress are negative, so adding narrows the space: 4 with -0.5 becomes
    // 3.5.
    applied.Segments.push_back(
        adjustment != 0 ? segments[i].WithJustification(nullptr, 0, segments[i].LeadingAdvance() + adjustment)
                        : segments[i]);
  }
  return applied;
}

}  // namespace marlune::pdf
