/*
 * Works out how far a tab advances, which stop it goes to and what leader text fills it.
 * NormalizeExplicitTabStops prepares a sorted list, TakeNextParagraphTabStop hands its stops out
 * one by one, and CalculateTabAdvance turns a stop, or the default interval, into an advance.
 * Right, centre and decimal tabs also depend on the text after them, which RichTabFieldMeasurement
 * measures from the segments. Leader text is fitted to a tab width that is already known.
 */
#include "pdf/layout/lines/TabStops.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/layout/tabs/OfficeTextTabLeaderLayout.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/GlyphAdvances.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"

namespace marlune::pdf {

namespace {

bool IsFiniteNonNegative(double value) noexcept {
  return std::isfinite(value) && value >= 0;
}

// Without a given separator the first full stop or comma counts, so 1,234.5 is anchored at its
// comma.
std::size_t FindSeparator(std::u16string_view text, std::optional<char16_t> separator) {
  return separator ? text.find(*separator) : text.find_first_of(u".,");
}

// The named face is borrowed by pointer, so the style must not outlive the segment.
TabFieldStyle StyleOf(const RichSeg& segment, PdfCreateOptions* options) {
  const RichSegFields& f = segment.Fields();
  return {f.Font,
          f.FontSize,
          f.Baseline,
          options,
          f.NamedFont ? &*f.NamedFont : nullptr,
          f.FeatureSettings,
          f.HorizontalTextScaling,
          f.CharacterSpacing};
}

}  // namespace

double CalculateDefaultTabAdvance(double x, double minimumAdvance, double interval) {
  if (!IsFiniteNonNegative(x) || !(std::isfinite(interval) && interval > 0)) return minimumAdvance;
  // Adding 1 after the floor moves a position lying exactly on a stop to the next one: with
  // interval 36, x 72 goes to 108, and x 80 also goes to 108, an advance of 28.
  const double stop = (std::floor(x / interval) + 1) * interval;
  return std::max(stop - x, minimumAdvance);
}

// These are the alignments that pull the field back from the stop, so its text has to be known
// before the advance.
bool AlignsCompleteTabField(PdfTabAlignment alignment) noexcept {
  return alignment == PdfTabAlignment::Right || alignment == PdfTabAlignment::Center ||
         alignment == PdfTabAlignment::DecimalSeparator;
}

double CalculateTabAdvance(const TabAdvanceRequest& r) {
  const double interval = r.Interval;
  // Returns ahead of the checks on field width and origin offset, and does not apply MaxWidth.
  if (!r.Stop && r.Alignment == PdfTabAlignment::Left)
    return CalculateDefaultTabAdvance(r.X, r.MinimumAdvance, interval);
  if (!IsFiniteNonNegative(r.X) || !IsFiniteNonNegative(r.FieldWidth) || !std::isfinite(r.OriginOffset))
    return r.MinimumAdvance;
  if (!r.Stop && !(std::isfinite(interval) && interval > 0)) return r.MinimumAdvance;
  std::optional<double> limit;
  if (r.Bounded && std::isfinite(r.MaxWidth) && r.MaxWidth > 0) limit = r.MaxWidth;

  const PdfTabAlignment alignment = r.Stop ? r.Stop->Alignment() : r.Alignment;
  // How much of the field lies left of the stop: for a field 40 wide, 40 on a right tab and 20 on
  // a centred one.
  double offset = 0;
  switch (alignment) {
    case PdfTabAlignment::Right:
      offset = r.FieldWidth;
      break;
    case PdfTabAlignment::Center:
      offset = r.FieldWidth / 2;
      break;
    case PdfTabAlignment::DecimalSeparator:
      offset = r.AnchorKnown ? r.AnchorWidth
                             : MeasureDecimalAnchorWidth(r.FieldText, r.Style,
                                                         r.Stop ? r.Stop->DecimalSeparator() : std::nullopt);
      break;
    case PdfTabAlignment::Left:
    case PdfTabAlignment::Bar:
      break;
  }
  // An explicit position is brought into the line's coordinates by taking off the origin offset;
  // otherwise the target is the next multiple of the interval after X.
  double target =
      r.Stop ? r.Stop->Position().ToPoints() - r.OriginOffset : (std::floor(r.X / interval) + 1) * interval;
  if (limit) target = std::min(target, *limit);
  double room = target - offset - r.X;
  // An explicit stop ignores MinimumAdvance: a field too wide for the room gets an advance of 0
  // instead of moving to another stop.
  if (r.Stop) return std::max(room, 0.0);
  if (r.MinimumAdvance > room) {
    // At the limit there is no later position to move to, so the room is used even if it is under
    // the minimum.
    if (limit && *limit <= target) return std::max(room, 0.0);
    // Moves on by whole intervals until the minimum fits. A right-aligned field 40 wide at X 30,
    // with interval 36 and minimum 3, has target 36 and room -34; 37 / 36 rounds up to 2, so the
    // target becomes 108 and the room 38.
    target += std::max(1.0, std::ceil((r.MinimumAdvance - room) / interval)) * interval;
    if (limit) target = std::min(target, *limit);
    room = target - offset - r.X;
    if (limit && *limit <= target) return std::max(room, 0.0);
  }
  return std::max(room, r.MinimumAdvance);
}

double MeasureDecimalAnchorWidth(std::u16string_view text, const TabFieldStyle& style,
                                 std::optional<char16_t> separator) {
  if (text.empty()) return 0;
  const std::size_t at = FindSeparator(text, separator);
  RichTextMeasureRequest request;
  // Text without a separator is measured whole, so 125 ends at the stop as on a right tab.
  request.Text = at == std::u16string_view::npos ? text : text.substr(0, at);
  request.Font = style.Font;
  request.NamedFace = style.NamedFace;
  request.Size = style.Size;
  request.Baseline = style.Baseline;
  request.Options = style.Options;
  request.Features = style.Features;
  request.HorizontalScaling = style.HorizontalScaling;
  request.CharacterSpacing = style.CharacterSpacing;
  return MeasureRichText(request);
}

RichTabFieldMeasurement::RichTabFieldMeasurement(const std::vector<RichSeg>& segments, std::size_t start)
    : segments_(segments), start_(start), end_(segments.size()) {
  // The field ends before the next tab segment, or with the last segment.
  for (std::size_t i = start + 1; i < segments.size(); ++i) {
    if (segments[i].Fields().LeadingIsTab) {
      end_ = i;
      break;
    }
  }
  for (std::size_t i = start_; i < end_ && i < segments.size(); ++i) {
    const RichSeg& seg = segments[i];
    width_ += seg.Advance();
    // The advance of the tab that opens the field is left out, as it precedes the field; other
    // leading advances count.
    if (seg.LeadingSpace() && !(i == start_ && seg.Fields().LeadingIsTab)) width_ += seg.LeadingAdvance();
  }
}

double RichTabFieldMeasurement::GetDecimalAnchorWidth(PdfCreateOptions* options,
                                                      std::optional<char16_t> separator) const {
  double width = 0;
  for (std::size_t i = start_; i < end_ && i < segments_.size(); ++i) {
    const RichSeg& seg = segments_[i];
    if (seg.LeadingSpace() && !(i == start_ && seg.Fields().LeadingIsTab)) width += seg.LeadingAdvance();
    std::u16string storage;
    // The text may be a view into storage, which must stay alive while it is used. The index found
    // refers to this stripped text, so the same text is passed on with it.
    const std::u16string_view text = WithoutZeroWidthSpaces(seg.Text(), storage);
    const std::size_t at = FindSeparator(text, separator);
    if (at != std::u16string::npos) return width + MeasureRichSegmentDecimalAnchor(seg, text, at, options);
    width += seg.Advance();
  }
  // No separator in the field: its full width is the anchor, which right-aligns it.
  return width_;
}

namespace {

// The glyphs the segment's text is painted with, when a program shapes it.
std::shared_ptr<const core::fonts::PdfTextShowCommand> ShapedGlyphs(const RichSeg& segment,
                                                                    std::u16string_view text,
                                                                    PdfCreateOptions* options) {
  // Glyphs already prepared are used even when there are no options.
  if (segment.PreparedGlyphs) return segment.PreparedGlyphs;
  const RichSegFields& f = segment.Fields();
  if (!options || f.InlineElement) return nullptr;
  // With neither a named nor an embedded standard font program there is nothing to shape with, and
  // null sends the caller to plain text measurement.
  if (!(f.NamedFont && options->TryGetNamedFontProgram(*f.NamedFont)) &&
      !options->TryGetEmbeddedStandardFontProgram(f.Font))
    return nullptr;
  TextShowRequest show;
  show.Text = text;
  show.Font = f.Font;
  show.PreservePaintedGlyphs = f.PreservesPaintedGlyphs;
  show.FontMetricScale = f.FontSizeScale;
  show.Direction = f.TextDirection;
  show.Features = f.FeatureSettings;
  show.Options = options;
  show.NamedFace = f.NamedFont ? &*f.NamedFont : nullptr;
  return EncodeSharedTextShowCommand(show);
}

}  // namespace

double MeasureRichSegmentDecimalAnchor(const RichSeg& segment, std::u16string_view text, std::size_t index,
                                       PdfCreateOptions* options) {
  // The glyphs before the anchor advance as shaped in the whole text, so a
  // pair kerned across the anchor counts as painted.
  const auto command = ShapedGlyphs(segment, text, options);
  // In a reversed run the glyphs stored first are not the ones that come first in the text, so
  // their sum would not reach the anchor.
  if (command && command->Glyphs() && !command->IsReversedRun()) {
    const auto& glyphs = *command->Glyphs();
    RichGlyphAdvanceReader advances(segment, text, *command, options);
    double width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      // If shaping merged the separator into a glyph of another cluster, nothing matches and the
      // text measurement below decides.
      if (glyphs[i].Cluster == static_cast<std::int32_t>(index)) {
        const RichSegFields& f = segment.Fields();
        // The offset is in thousandths of the font size: 50 at size 12 and 100 percent scaling
        // adds 0.6 points.
        return width + glyphs[i].XOffset1000 * EffectiveRichFontSize(f.Baseline, f.FontSize) / 1000 *
                           f.HorizontalTextScaling / 100;
      }
      width += advances.Get(i);
    }
  }
  // Names the character found as the separator, so the text is cut at the same place.
  return MeasureDecimalAnchorWidth(text, StyleOf(segment, options), text[index]);
}

std::optional<std::vector<PdfTabStop>> NormalizeExplicitTabStops(const std::vector<PdfTabStop>* stops,
                                                                 double lineWidth) {
  // No stops gives none, while a list of bar stops alone gives an empty list, so callers can tell
  // the two apart.
  if (!stops || stops->empty()) return std::nullopt;
  std::vector<PdfTabStop> result;
  for (const PdfTabStop& stop : *stops)
    if (stop.Alignment() != PdfTabAlignment::Bar) result.push_back(stop.ResolveFramePosition(lineWidth));
  // The stable sort keeps stops at one position in their given order.
  std::stable_sort(result.begin(), result.end(), [](const PdfTabStop& a, const PdfTabStop& b) {
    return a.Position().Emu() < b.Position().Emu();
  });
  return result;
}

// The index moves past rejected stops as well as the returned one, so no entry is looked at twice;
// this relies on ascending stops and an x that does not go back. The pointer refers into the list
// and lasts only as long as its element.
const PdfTabStop* TakeNextParagraphTabStop(const std::vector<PdfTabStop>* stops, std::size_t& index,
                                           double x) {
  if (!stops) return nullptr;
  while (index < stops->size()) {
    const PdfTabStop& stop = (*stops)[index++];
    // The margin keeps a tab from taking a stop the line has practically reached: at x 72 a stop
    // at 72.0005 is passed over.
    if (stop.Alignment() == PdfTabAlignment::Bar || stop.Position().ToPoints() <= x + 0.001) continue;
    return &stop;
  }
  return nullptr;
}

namespace {

// The unit a leader repeats; empty for no leader.
std::u16string_view LeaderUnit(PdfTabLeaderStyle style) noexcept {
  switch (style) {
    case PdfTabLeaderStyle::Dots:
      return u".";
    case PdfTabLeaderStyle::Hyphens:
      return u"-";
    case PdfTabLeaderStyle::Underscores:
      return u"_";
    case PdfTabLeaderStyle::None:
      break;
  }
  return {};
}

// Both leader functions below use this layout, so the test for leader text agrees with the text
// built for the same width.
core::text::OfficeTextTabLeaderFill LayoutTabLeader(const RichSeg& segment, PdfCreateOptions* options,
                                                    double width) {
  constexpr std::size_t kMaxLeaderCharacters = 4096;
  constexpr std::size_t kMinimumRepeats = 3;
  const std::u16string_view unit = LeaderUnit(segment.Fields().TabLeader);
  if (unit.empty()) return {};
  return core::text::OfficeTextTabLeaderLayout::Create(
      unit, width, kMaxLeaderCharacters,
      [&](std::u16string_view text) {
        return MeasureRichText(SegmentMeasureRequest(segment, text, options));
      },
      nullptr, kMinimumRepeats);
}

}  // namespace

std::u16string BuildTabLeaderText(const RichSeg& segment, PdfCreateOptions* options, double width) {
  core::text::OfficeTextTabLeaderFill fill = LayoutTabLeader(segment, options, width);
  return fill.Text ? std::move(*fill.Text) : std::u16string();
}

bool HasTabLeaderText(const RichSeg& segment, PdfCreateOptions* options, double width) {
  const core::text::OfficeTextTabLeaderFill fill = LayoutTabLeader(segment, options, width);
  return fill.Text && !fill.Text->empty();
}

bool HasPaintedRichTabLeader(const RichSeg& segment, PdfCreateOptions* options) {
  // A leader style alone is not enough: the tab's own advance must also yield some text.
  if (!segment.LeadingSpace() || !segment.Fields().LeadingIsTab ||
      segment.Fields().TabLeader == PdfTabLeaderStyle::None)
    return false;
  // Handed on as a mutable pointer, so each thread keeps its own instance instead of sharing one.
  thread_local PdfCreateOptions defaults;
  return HasTabLeaderText(segment, options ? options : &defaults, segment.LeadingAdvance());
}

}  // namespace marlune::pdf
