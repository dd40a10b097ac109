/*
 * Widens a justified line to its target by giving extra advance to its spaces, inline elements or
 * glyphs. PlanRichLineJustification measures the line, resolves the policy and picks a
 * distribution: one advance per space for the line as a whole, wider leading spaces on copied
 * segments, or advances per character. The character path joins the segments into one probe text,
 * reduces its opportunities to one point per painting text element and turns the amounts into
 * shares per segment. With word spacing the amounts come from OfficeTextSpacingAllocator instead
 * of an even division. A plan that changes no segment points at the caller's vector, which must
 * outlive it.
 */
#include "pdf/layout/lines/Justification.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfGlyphClusters.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/CodePoints.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextSpacingAllocator.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineHardBreaks.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichWordCompression.h"

namespace marlune::pdf {

namespace {

using core::fonts::PdfTextShowCommand;
using core::text::OfficeTextSpacingAllocator;
using core::text::OfficeTextSpacingResource;

// The plan for a line that cannot or may not grow: no advance per space, the measured width, and
// the address of the caller's vector instead of a copy.
RichLineJustificationPlan Unchanged(const std::vector<RichSeg>& segments, double width) {
  return {0, width, {}, &segments};
}

// Looser than IsWordExpansionSpace: it neither rules out a tab nor checks the space count, so
// callers sum the counts and test the total before dividing by it.
bool IsJustifiableGap(const RichSeg& segment) noexcept {
  return segment.LeadingSpace() && segment.Fields().LeadingSpaceJustifiable;
}

std::optional<std::size_t> LastTabSegment(const std::vector<RichSeg>& segments) noexcept {
  // The index is tested before it is decremented, so the unsigned counter is never used past zero
  // and an empty line falls through to none.
  for (std::size_t i = segments.size(); i-- > 0;)
    if (segments[i].Fields().LeadingIsTab) return i;
  return std::nullopt;
}

// The first segment that carries a policy decides for the whole line; style, last-line flag and
// hard break count only when no segment has one. Segments is dereferenced unchecked, so the caller
// must have ruled out null.
RichLineJustificationPolicy ResolvePolicy(const RichLineJustificationRequest& request) {
  for (const RichSeg& segment : *request.Segments)
    if (segment.JustificationPolicy) return *segment.JustificationPolicy;
  return RichLineJustificationPolicy::FromStyle(request.Style, request.IsLastLine,
                                                EndsWithHardBreak(*request.Segments));
}

// One place where a character-distributed line may take extra advance.
enum class OpportunityKind { Space, Object, Code };

struct Opportunity {
  OpportunityKind Kind = OpportunityKind::Code;
  std::size_t Segment = 0;
  // Stays 0 for spaces and objects, where AddShare does not read it.
  std::size_t Code = 0;      // glyph or code index in the segment's command
  std::size_t Position = 0;  // index in the probe text
};

// Returns the command whose glyphs will take the advances. A prepared command with a glyph list is
// used as it is; otherwise the text is encoded with the segment's own font, direction and
// features, so that the codes can be matched to characters.
std::shared_ptr<const PdfTextShowCommand> EncodeForDistribution(const RichSeg& segment,
                                                                PdfCreateOptions* options) {
  const auto& f = segment.Fields();
  const auto& prepared = segment.PreparedGlyphs;
  if (prepared && prepared->Glyphs() && !prepared->Glyphs()->empty()) return prepared;
  TextShowRequest request;
  request.Text = segment.Text();
  request.Font = f.Font;
  request.ForceShaping = true;
  request.PreservePaintedGlyphs = f.PreservesPaintedGlyphs;
  request.HorizontalScaling = f.HorizontalTextScaling;
  request.FontMetricScale = f.FontSizeScale;
  request.Direction = f.TextDirection;
  request.Features = f.FeatureSettings;
  request.Options = options;
  request.NamedFace = f.NamedFont ? &*f.NamedFont : nullptr;
  auto encoded = EncodeSharedTextShowCommand(request);
  if (!prepared) return encoded;
  // Here the fresh encoding serves only as a check. Advances are stored by glyph index, so a
  // prepared command with another count or other codes would receive them on the wrong glyphs.
  if (prepared->GlyphCount() != encoded->GlyphCount() || prepared->GlyphHex() != encoded->GlyphHex())
    throw core::InvalidOperationError("Character distribution must retain the prepared encoded glyphs.");
  return prepared;
}

// One painting code point is enough, so a control joined to a letter does not cost that letter its
// spacing, while an element made up of controls alone gets none.
bool ContainsPaintingCharacter(std::u16string_view element) {
  bool painting = false;
  core::text::ForEachCodePoint(element, [&](char32_t c) {
    if (!core::text::IOfficeTextShapingProvider::IsNonPaintingControl(c)) painting = true;
  });
  return painting;
}

// Per text element that paints, the opportunity at its last position; the
// line's last one is dropped so nothing follows the last character.
std::vector<std::size_t> FindSpacingPoints(const std::u16string& probe,
                                           const std::vector<Opportunity>& opportunities) {
  // Glyphs may be listed in another order than their characters, as in right-to-left text, so
  // indices are sorted by probe position. The stable sort keeps glyphs of one position in list
  // order, which makes the last of them the one that is widened.
  std::vector<std::size_t> order(opportunities.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return opportunities[a].Position < opportunities[b].Position;
  });
  std::vector<std::size_t> points;
  std::size_t next = 0;
  for (std::u16string_view element : core::text::OfficeTextElements::Enumerate(probe)) {
    // Relies on the elements being views into probe itself; an element copied elsewhere would make
    // this subtraction meaningless.
    const auto start = static_cast<std::size_t>(element.data() - probe.data());
    const std::size_t end = start + element.size();
    while (next < order.size() && opportunities[order[next]].Position < start) ++next;
    // Later opportunities inside the element overwrite earlier ones. With one code at each of
    // positions 0 to 3 and elements covering 0, 1-2 and 3, the points are codes 0, 2 and 3;
    // dropping the final one leaves 0 and 2, so the element at 1-2 is never split.
    std::optional<std::size_t> last;
    while (next < order.size() && opportunities[order[next]].Position < end) last = order[next++];
    if (last && ContainsPaintingCharacter(element)) points.push_back(*last);
  }
  // A line with a single painting element ends up with no points, so callers must test for that
  // before dividing by the count.
  if (!points.empty()) points.pop_back();
  return points;
}

// What a distribution gives one segment.
struct SegmentShare {
  // Leading widens the space before the segment. Extra sums what its object or glyphs gain, and
  // Codes splits the glyphs' part by glyph index.
  double Leading = 0;
  double Extra = 0;
  std::vector<double> Codes;
  // Set by the first non-zero amount; a segment without it is copied unchanged.
  bool Touched = false;
};

// The three vectors run in parallel, one entry per segment. DropUnusedCodes must have run before,
// or arrays holding nothing but zeros would still cause a new command to be built.
std::vector<RichSeg> ApplyShares(const std::vector<RichSeg>& segments, std::vector<SegmentShare>& shares,
                                 const std::vector<std::shared_ptr<const PdfTextShowCommand>>& commands) {
  std::vector<RichSeg> result;
  result.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const SegmentShare& share = shares[i];
    if (!share.Touched) {
      result.push_back(segments[i]);
      continue;
    }
    // Stays null when only the leading space or an inline element grew, since then no glyph
    // advance changes.
    std::shared_ptr<const PdfTextShowCommand> glyphs;
    if (!share.Codes.empty() && commands[i])
      glyphs =
          std::make_shared<const PdfTextShowCommand>(commands[i]->WithJustificationAdvances(share.Codes));
    // The leading advance is passed as the new total, not as the increase.
    result.push_back(segments[i].WithJustification(std::move(glyphs), share.Extra,
                                                   segments[i].LeadingAdvance() + share.Leading));
  }
  return result;
}

struct CharacterOpportunities {
  // Each Position in List is an index into Probe. Commands has one entry per segment, null for an
  // inline element or a segment without text.
  std::vector<Opportunity> List;
  std::vector<std::shared_ptr<const PdfTextShowCommand>> Commands;
  std::u16string Probe;
};

// Joins the whole line into one probe so that a text element running across two segments still
// counts once. List and Probe grow in step: two leading spaces before "ab" give spaces at
// positions 0 and 1 and, with one glyph per letter, codes at 2 and 3.
CharacterOpportunities CollectCharacterOpportunities(const std::vector<RichSeg>& segments,
                                                     PdfCreateOptions* options) {
  CharacterOpportunities found;
  found.Commands.resize(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const RichSeg& segment = segments[i];
    // A leading tab adds neither an opportunity nor a probe character, so character distribution
    // does not widen it.
    if (segment.LeadingSpace() && !segment.Fields().LeadingIsTab) {
      for (int k = 0; k < segment.Fields().LeadingSpaceCount; ++k) {
        found.List.push_back({OpportunityKind::Space, i, 0, found.Probe.size()});
        found.Probe.push_back(u' ');
      }
    }
    if (segment.Fields().InlineElement) {
      found.List.push_back({OpportunityKind::Object, i, 0, found.Probe.size()});
      // The object replacement character gives the element one position of its own in the probe,
      // keeping later positions aligned.
      found.Probe.push_back(u'\uFFFC');
      continue;
    }
    if (segment.Text().empty()) continue;
    auto command = EncodeForDistribution(segment, options);
    // Taken before the text is appended, because glyph text indices count from the start of the
    // segment's text and not of the line.
    const std::size_t textStart = found.Probe.size();
    std::u16string storage;
    // Positions refer to the text without zero-width spaces. The storage is declared outside the
    // call so that it lives as long as the view.
    const std::u16string_view text = WithoutZeroWidthSpaces(segment.Text(), storage);
    found.Probe += text;
    const auto count = static_cast<std::size_t>(std::max(0, command->GlyphCount()));
    if (command->Glyphs() && !command->Glyphs()->empty()) {
      // Glyphs of one cluster all get the cluster's start as their position, so FindSpacingPoints
      // picks one of them and no advance opens up inside a ligature or between a base and its
      // mark.
      const auto starts = ResolveRichGlyphClusterStarts(command->Glyphs());
      for (std::size_t j = 0; j < starts.size() && j < count; ++j)
        found.List.push_back(
            {OpportunityKind::Code, i, j, textStart + static_cast<std::size_t>(std::max(0, starts[j]))});
    } else {
      // Without a glyph list the only link from code to character is the index, which holds just
      // when there is one code per UTF-16 unit.
      if (count != text.size())
        throw core::InvalidOperationError("Character distribution requires encoded glyph source ownership.");
      for (std::size_t j = 0; j < count; ++j)
        found.List.push_back({OpportunityKind::Code, i, j, textStart + j});
    }
    found.Commands[i] = std::move(command);
  }
  return found;
}

// Sizes Codes to the command's glyph count, so that a glyph index from the same command can
// address it directly; segments without a command keep an empty array.
std::vector<SegmentShare> EmptyShares(
    const std::vector<RichSeg>& segments,
    const std::vector<std::shared_ptr<const PdfTextShowCommand>>& commands) {
  std::vector<SegmentShare> shares(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (commands[i])
      shares[i].Codes.assign(static_cast<std::size_t>(std::max(0, commands[i]->GlyphCount())), 0.0);
  return shares;
}

// A zero amount returns before Touched is set, so the segment is not rebuilt for nothing. A
// glyph's amount goes into both Extra and Codes, because the segment's width and the single
// advance have to grow together.
void AddShare(SegmentShare& share, const Opportunity& opportunity, double amount) {
  if (amount == 0) return;
  share.Touched = true;
  switch (opportunity.Kind) {
    case OpportunityKind::Space:
      share.Leading += amount;
      break;
    case OpportunityKind::Object:
      share.Extra += amount;
      break;
    case OpportunityKind::Code:
      share.Extra += amount;
      if (opportunity.Code < share.Codes.size()) share.Codes[opportunity.Code] += amount;
      break;
  }
}

// Only the commands that receive an advance keep their per-code array.
void DropUnusedCodes(std::vector<SegmentShare>& shares) {
  for (SegmentShare& share : shares)
    if (std::all_of(share.Codes.begin(), share.Codes.end(), [](double v) { return v == 0; }))
      share.Codes.clear();
}

// Needs at least one point, since the extra width is divided by their number. Points, not
// segments, are the allocator's indices here, and the resulting width is what the allocator handed
// out rather than the target itself.
RichLineJustificationPlan PlanRichWordCharacterDistribution(const std::vector<RichSeg>& segments,
                                                            const CharacterOpportunities& found,
                                                            const std::vector<std::size_t>& points,
                                                            PdfCreateOptions* options, double targetWidth,
                                                            double lineWidth) {
  const double extra = targetWidth - lineWidth;
  const auto n = static_cast<std::int32_t>(points.size());
  std::vector<std::optional<double>> preferred(segments.size());
  // Worked out once per segment, because many points can fall in the same segment and the value
  // depends on the segment's font alone, not on the character.
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (!segments[i].Text().empty() && !segments[i].Fields().InlineElement)
      preferred[i] = GetWordPreferredCharacterCapacity(segments[i], options);
  std::vector<OfficeTextSpacingResource> resources;
  for (std::int32_t p = 0; p < n; ++p) {
    const Opportunity& opportunity = found.List[points[static_cast<std::size_t>(p)]];
    const RichSeg& segment = segments[opportunity.Segment];
    if (opportunity.Kind == OpportunityKind::Space && IsWordExpansionSpace(segment)) {
      // Half the width of one space, as each space is a point of its own: a leading advance of 6
      // over 2 spaces gives 6 / 2 * 0.5 = 1.5. A negative advance offers nothing.
      const double capacity =
          std::max(0.0, segment.LeadingAdvance() / segment.Fields().LeadingSpaceCount * 0.5);
      resources.emplace_back(p, 0, 0.0, capacity);
    } else if (opportunity.Kind == OpportunityKind::Code && preferred[opportunity.Segment]) {
      resources.emplace_back(p, 2, 0.0, *preferred[opportunity.Segment]);
    }
    // Each point also offers an even share, whatever its kind. With 6 left over and 3 points that
    // is 2 each, so these shares alone add up to the whole extra width.
    resources.emplace_back(p, 4, 0.0, extra / n);
  }
  const auto allocation = OfficeTextSpacingAllocator::Allocate(n, resources, extra);
  auto shares = EmptyShares(segments, found.Commands);
  for (std::int32_t p = 0; p < n; ++p) {
    const Opportunity& opportunity = found.List[points[static_cast<std::size_t>(p)]];
    AddShare(shares[opportunity.Segment], opportunity, allocation.Amounts[static_cast<std::size_t>(p)]);
  }
  DropUnusedCodes(shares);
  return {0, lineWidth + allocation.Total, ApplyShares(segments, shares, found.Commands)};
}

// Reads the average character width from the font's OS/2 table, in font units. A table too short
// to hold it, or a value that is zero or negative, gives none.
std::optional<std::int32_t> ReadAverageCharWidth(const core::fonts::PdfTrueTypeFontProgram& program) {
  const std::string_view os2 = program.Parsed().TableData("OS/2");
  if (os2.size() < 4) return std::nullopt;
  // The field is big-endian: bytes 0x04 0x80 give 1152. Going through uint8_t first keeps a byte
  // of 0x80 or more from being sign-extended and spoiling the high byte.
  const auto value =
      static_cast<std::int16_t>((static_cast<std::uint8_t>(os2[2]) << 8) | static_cast<std::uint8_t>(os2[3]));
  if (value <= 0) return std::nullopt;
  return value;
}

}  // namespace

// The positive count is part of the test because the character plan divides a segment's leading
// advance by it.
bool IsWordExpansionSpace(const RichSeg& segment) noexcept {
  const auto& f = segment.Fields();
  return f.LeadingSpace && f.LeadingIsSpace && f.LeadingSpaceJustifiable && !f.LeadingIsTab &&
         f.LeadingSpaceCount > 0;
}

// Covers all the spaces before the segment together: an advance of 6 gives 3, however many spaces
// it spans.
double WordPreferredExpansionCapacity(const RichSeg& segment) noexcept {
  return IsWordExpansionSpace(segment) ? std::max(0.0, segment.LeadingAdvance() * 0.5) : 0;
}

// One thirty-second of the font's average character width at the painted size. An average of 1024
// in 2048 units per em, at effective size 12 and scaling 100, gives 0.5 * 12 / 32 = 0.1875. The
// named font is tried before the standard one; without a program or usable metrics the result is
// none, and the segment's glyphs then offer only the even share.
std::optional<double> GetWordPreferredCharacterCapacity(const RichSeg& segment, PdfCreateOptions* options) {
  if (!options) return std::nullopt;
  const auto& f = segment.Fields();
  PdfCreateOptions::TrueTypeProgramPtr program;
  if (f.NamedFont) program = options->TryGetNamedFontProgram(*f.NamedFont);
  if (!program) program = options->TryGetEmbeddedStandardFontProgram(f.Font);
  if (!program) return std::nullopt;
  const auto average = ReadAverageCharWidth(*program);
  const std::int32_t unitsPerEm = program->Parsed().UnitsPerEm();
  if (!average || unitsPerEm <= 0) return std::nullopt;
  return *average / static_cast<double>(unitsPerEm) * EffectiveRichFontSize(f.Baseline, f.FontSize) *
         f.HorizontalTextScaling / 100 / 32;
}

// Clusters are found on a copy sorted by text index, since glyphs of one cluster need not follow
// the reading order. The starts are written back through the sort order, so entry i belongs to
// glyph i of the original list. A null or empty list gives an empty result.
std::vector<std::int32_t> ResolveRichGlyphClusterStarts(const core::fonts::PdfGlyphList& glyphs) {
  if (!glyphs || glyphs->empty()) return {};
  const auto& list = *glyphs;
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list[a].TextIndex < list[b].TextIndex; });
  std::vector<core::fonts::PdfGlyphInfo> ordered;
  ordered.reserve(list.size());
  for (std::size_t index : order) ordered.push_back(list[index]);
  std::vector<std::int32_t> starts(list.size(), 0);
  for (std::size_t start = 0; start < ordered.size();) {
    const std::size_t end = core::fonts::PdfGlyphClusters::End(ordered, start, ordered.size());
    for (std::size_t k = start; k < end; ++k) starts[order[k]] = ordered[start].TextIndex;
    start = end;
  }
  return starts;
}

// Grows the spaces from segment first onward; earlier ones are still measured in lineWidth but get
// nothing. Each gap offers half its own advance plus a part of the extra width by space count:
// with 12 left over and gaps of 1 and 2 spaces, those parts are 4 and 8.
RichLineJustificationPlan PlanRichWordSpaceDistribution(const std::vector<RichSeg>& segments,
                                                        std::size_t first, double targetWidth,
                                                        double lineWidth) {
  int total = 0;
  for (std::size_t i = first; i < segments.size(); ++i)
    if (IsWordExpansionSpace(segments[i])) total += segments[i].Fields().LeadingSpaceCount;
  if (total == 0) return Unchanged(segments, lineWidth);
  const double extra = targetWidth - lineWidth;
  std::vector<OfficeTextSpacingResource> resources;
  for (std::size_t i = first; i < segments.size(); ++i) {
    if (!IsWordExpansionSpace(segments[i])) continue;
    const auto index = static_cast<std::int32_t>(i);
    resources.emplace_back(index, 0, 0.0, WordPreferredExpansionCapacity(segments[i]));
    resources.emplace_back(index, 4, 0.0,
                           static_cast<double>(segments[i].Fields().LeadingSpaceCount) / total * extra);
  }
  // Segment indices serve as the allocator's indices, so its size is the full segment count even
  // when first is above 0.
  const auto allocation =
      OfficeTextSpacingAllocator::Allocate(static_cast<std::int32_t>(segments.size()), resources, extra);
  std::vector<RichSeg> result;
  result.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // Two branches, not a conditional: the grown segment is moved in and an
    // untouched one copied once, where a conditional would copy both again.
    const double amount = allocation.Amounts[i];
    if (amount != 0)
      result.push_back(segments[i].WithJustification(nullptr, 0, segments[i].LeadingAdvance() + amount));
    else
      result.push_back(segments[i]);
  }
  // The width follows from what was allocated, so it stays true to the segments even if that
  // differs from the extra width asked for.
  return {0, lineWidth + allocation.Total, std::move(result)};
}

// Leaves the segments up to and including the tab's own as they are and divides the rest evenly:
// with a target of 200, a width of 188 and 3 spaces, each space gains 4 and a gap of two gains 8.
// Without a gap after the tab the line is returned unchanged, which also avoids dividing by zero.
RichLineJustificationPlan PlanRichAnchoredWordDistribution(const std::vector<RichSeg>& segments,
                                                           double targetWidth, double lineWidth,
                                                           std::size_t tabSegment) {
  int total = 0;
  for (std::size_t i = tabSegment + 1; i < segments.size(); ++i)
    if (IsJustifiableGap(segments[i])) total += segments[i].Fields().LeadingSpaceCount;
  if (total == 0) return Unchanged(segments, lineWidth);
  const double perSpace = (targetWidth - lineWidth) / total;
  std::vector<RichSeg> result(segments.begin(), segments.end());
  for (std::size_t i = tabSegment + 1; i < result.size(); ++i) {
    if (!IsJustifiableGap(result[i])) continue;
    const double grow = result[i].Fields().LeadingSpaceCount * perSpace;
    result[i] = result[i].WithJustification(nullptr, 0, result[i].LeadingAdvance() + grow);
  }
  return {0, targetWidth, std::move(result)};
}

// Fewer than two opportunities cannot have anything between them, and two or more may still yield
// no point when they fall in one element; both cases leave the line as it is.
RichLineJustificationPlan PlanRichCharacterDistribution(const std::vector<RichSeg>& segments,
                                                        bool useWordSpacing, PdfCreateOptions* options,
                                                        double targetWidth, double lineWidth) {
  const CharacterOpportunities found = CollectCharacterOpportunities(segments, options);
  if (found.List.size() < 2) return Unchanged(segments, lineWidth);
  const std::vector<std::size_t> points = FindSpacingPoints(found.Probe, found.List);
  if (points.empty()) return Unchanged(segments, lineWidth);
  if (useWordSpacing)
    return PlanRichWordCharacterDistribution(segments, found, points, options, targetWidth, lineWidth);
  // Four painting elements leave three points, so 9 of extra width gives 3 to each and the last
  // character ends at the target.
  const double share = (targetWidth - lineWidth) / static_cast<double>(points.size());
  auto shares = EmptyShares(segments, found.Commands);
  for (std::size_t point : points) {
    const Opportunity& opportunity = found.List[point];
    AddShare(shares[opportunity.Segment], opportunity, share);
  }
  DropUnusedCodes(shares);
  return {0, targetWidth, ApplyShares(segments, shares, found.Commands)};
}

RichLineJustificationPlan PlanRichLineJustification(const RichLineJustificationRequest& request) {
  static const std::vector<RichSeg> kNoSegments;
  const std::vector<RichSeg>& segments = request.Segments ? *request.Segments : kNoSegments;
  const double target = request.TargetWidth;
  const bool justify = request.Alignment == PdfAlign::Justify;
  // A line the breaker accepted only by compressing its spaces is wider than
  // its frame without them, whatever alignment it is painted with.
  if (auto compressed = TryApplyWordCompressionPlan(segments, target))
    return {0, compressed->Width, std::move(compressed->Segments)};
  const double width = MeasureRichLineWidth(segments);
  // The null test has to come before ResolvePolicy, which dereferences the request's segments.
  if (!justify || !request.Segments) return Unchanged(segments, width);

  const RichLineJustificationPolicy policy = ResolvePolicy(request);
  // Written as a negation so that a target or width that is not a number also leaves the line
  // unchanged. Past this point the extra width is positive.
  if (!(target > width)) return Unchanged(segments, width);
  // A hard break takes precedence: on a line that has one, the last-line settings are not
  // consulted.
  if (policy.HasHardBreak ? !policy.JustifyHardBreakLines : policy.IsLastLine && !policy.JustifyLastLine)
    return Unchanged(segments, width);

  const bool distribute = policy.Mode == PdfJustificationMode::Distribute;
  const auto tab = LastTabSegment(segments);
  if (!tab) {
    if (distribute)
      return PlanRichCharacterDistribution(segments, policy.UseWordSpacing, request.Options, target, width);
    if (policy.UseWordSpacing) return PlanRichWordSpaceDistribution(segments, 0, target, width);
    // Even word spacing needs no new segments. The plan carries one advance per space and borrows
    // the line: a target of 100, a width of 94 and 3 spaces give 2 per space.
    int count = 0;
    for (const RichSeg& segment : segments)
      if (IsJustifiableGap(segment)) count += segment.Fields().LeadingSpaceCount;
    if (count > 0) return {(target - width) / count, target, {}, &segments};
    return Unchanged(segments, width);
  }
  // Only the words after a left tab may grow; a right, centre or decimal tab
  // would move off its stop.
  if (segments[*tab].Fields().TabAlignment != PdfTabAlignment::Left) return Unchanged(segments, width);
  // After a tab even Distribute widens words only, not characters.
  if (!policy.UseWordSpacing || distribute)
    return PlanRichAnchoredWordDistribution(segments, target, width, *tab);
  // Starts behind the tab's segment, so the text placed by the tab keeps its position.
  return PlanRichWordSpaceDistribution(segments, *tab + 1, target, width);
}

}  // namespace marlune::pdf
