#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/KeptParagraphWraps.h"
#include "pdf/layout/paragraphs/PictureParagraphPlan.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

std::uintptr_t Identity(const void* object) noexcept {
  return reinterpret_cast<std::uintptr_t>(object);
}

// The line breaker's request for the block in the text frame.
RichRunBreakRequest ParagraphBreakRequest(const LayoutContext& context, const RichParagraphBlock& block,
                                          const ParagraphFlowMetrics& metrics,
                                          const ParagraphTextFrame& frame) {
  const PdfParagraphStyle* style = metrics.Style;
  RichRunBreakRequest request;
  request.Runs = block.Runs();
  request.MaxWidth = frame.TextWidth;
  request.FontSize = metrics.FontSize;
  request.Font = PdfWriter::ChooseNormal(context.currentOptions->DefaultFont());
  request.LineHeight = metrics.Leading;
  request.FirstLineMaxWidth = frame.FirstLineWidth;
  request.FirstLineOrigin = frame.FirstLineLeft - frame.TextLeft;
  request.DefaultTabWidth = GetParagraphTabStopWidth(style);
  request.Options = context.currentOptions.get();
  request.Cancellation = context.cancellation;
  if (style != nullptr) {
    request.TabStops = &style->TabStops();
    request.LineSpacing = style->LineSpacing().get();
    request.WhitespaceMode = style->TextWhitespaceMode();
    if (style->UseWordJustificationSpacing() && block.Align() == PdfAlign::Justify) {
      request.Justification = style->JustificationMode();
      request.CompressWordSpaces = style->LayoutGeneration() == PdfLayoutGeneration::Modern;
    }
  }
  return request;
}

}  // namespace

// Keyed by block first, so that the wraps of one block form one range. A
// block and its options are known by their instance ids: blocks made for
// one measurement (a table of contents per pass) and frames made for one
// cell die, and a later one at the same address must not find their wraps.
// The style is the block's own or the options' default, so it lives while
// either does.
class ParagraphWrapCache {
 public:
  using Key = ParagraphWrapKey;
  std::map<Key, RecordedParagraphWrap> Wraps;

  // The wraps around exclusions, kept for the block's place in its story,
  // with the exclusions from the story's origin, so that running content
  // measured at one height and drawn at another wraps once.
  std::unordered_map<PictureParagraphPlanKey, PictureParagraphPlan> Plans;
};

const PdfParagraphStyle* EffectiveParagraphStyle(const LayoutContext& context,
                                                 const RichParagraphBlock& block) {
  if (block.Style()) return block.Style().get();
  return context.currentOptions->DefaultParagraphStyle.get();
}

ParagraphFlowMetrics PrepareParagraphFlowMetrics(const LayoutContext& context,
                                                 const RichParagraphBlock& block) {
  ParagraphFlowMetrics metrics;
  metrics.Style = EffectiveParagraphStyle(context, block);
  metrics.FontSize = metrics.Style != nullptr && metrics.Style->FontSize()
                         ? metrics.Style->FontSize()->ToPoints()
                         : context.currentOptions->DefaultFontSize().ToPoints();
  metrics.Leading = GetParagraphLeading(metrics.Style, metrics.FontSize);
  metrics.SpacingBefore = GetParagraphSpacingBefore(metrics.Style);
  metrics.SpacingAfter = GetParagraphSpacingAfter(metrics.Style, metrics.Leading);
  return metrics;
}

double ResolveParagraphSpacingBefore(const LayoutContext& context, const ParagraphFlowMetrics& metrics) {
  const PdfParagraphStyle* style = metrics.Style;
  const bool keptAtTop = style != nullptr && style->KeepSpacingBeforeAtTop() &&
                         !context.outsideFloatingContent && !context.runningContentMode &&
                         (context.columnScope == nullptr || context.columnScope->ColumnIndex == 0) &&
                         IsOnSectionFirstPage(context);
  return keptAtTop ? metrics.SpacingBefore : ResolveTopLevelSpacingBefore(context, metrics.SpacingBefore);
}

namespace {

// The wraps kept between passes, when the current options are the page's
// own (a document's or a section's, which every pass uses) or a running
// frame that a frame of the next pass stands for, rather than a frame made
// for one column, cell or panel.
KeptParagraphWraps* KeptWraps(const LayoutContext& context) {
  KeptParagraphWraps* kept = context.keptParagraphWraps.get();
  if (kept == nullptr) return nullptr;
  if (context.currentOptions == context.pageOptions || kept->IsRunningFrame(*context.currentOptions))
    return kept;
  return nullptr;
}

// A pass that laid out a table of contents is followed by another, and so
// is a first pass with running content, which cannot know yet the page
// count it shows; in other documents another pass is rare, and keeping
// wraps costs memory.
bool KeepsWrapsForNextPass(const LayoutContext& context) {
  return context.hasTableOfContents ||
         (!context.previousPageNumbers && context.pageOptions && context.pageOptions->HasAnyRunningContent());
}

ParagraphWrapCache& WrapCache(LayoutContext& context) {
  if (!context.paragraphWraps) context.paragraphWraps = std::make_shared<ParagraphWrapCache>();
  return *context.paragraphWraps;
}

ParagraphWrapCache::Key WrapKey(const LayoutContext& context, const RichParagraphBlock& block,
                                const ParagraphFlowMetrics& metrics, const ParagraphTextFrame& frame) {
  return {
      block.InstanceId(),   context.currentOptions->InstanceId(), Identity(metrics.Style), frame.TextWidth,
      frame.FirstLineWidth, frame.FirstLineLeft - frame.TextLeft, metrics.FontSize,        metrics.Leading};
}

RichWrapResult WrapAroundExclusions(const LayoutContext& context, const RichParagraphBlock& block,
                                    const ParagraphFlowMetrics& metrics, const ParagraphTextFrame& frame,
                                    const std::vector<TextExclusion>& exclusions, double top,
                                    bool besideTables) {
  RichRunBreakRequest request = ParagraphBreakRequest(context, block, metrics, frame);
  const double leading = metrics.Leading;
  request.RowFrames = [&](int row, double consumed, std::optional<double> fitHeight, double minimumWidth) {
    const bool first = row == 0;
    const double x = first ? frame.FirstLineLeft : frame.TextLeft;
    const double width = first ? frame.FirstLineWidth : frame.TextWidth;
    // A sliver beside a floating table takes no text.
    if (besideTables) minimumWidth = FloatingTextMinimumWidth(context, minimumWidth, width);
    RichTextRowFrame resolved =
        ResolveTextRowFrame(exclusions, x, width, top - consumed, fitHeight.value_or(leading), minimumWidth);
    // The painter places a row's pieces from the body frame's left edge.
    auto intervals = std::make_shared<std::vector<RichTextInterval>>(*resolved.Intervals);
    for (RichTextInterval& interval : *intervals) interval.X -= frame.TextLeft;
    resolved.Intervals = std::move(intervals);
    return resolved;
  };
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

}  // namespace

std::shared_ptr<const RichWrapResult> WrapParagraphForFrame(LayoutContext& context,
                                                            const RichParagraphBlock& block,
                                                            const ParagraphFlowMetrics& metrics,
                                                            const ParagraphTextFrame& frame) {
  const ParagraphWrapCache::Key key = WrapKey(context, block, metrics, frame);
  auto& wraps = WrapCache(context).Wraps;
  if (const auto found = wraps.find(key); found != wraps.end()) return found->second.Wrap;
  KeptParagraphWraps* kept = KeptWraps(context);
  if (kept != nullptr) {
    if (auto taken = kept->Take(key, *context.currentOptions))
      return wraps.emplace(key, std::move(*taken)).first->second.Wrap;
  }

  // What wrapping reports is recorded with the wrap (and passed on to the
  // pass as usual), so a later pass that takes the wrap reports it too; in
  // a running frame, so is what it does to the frame's fonts.
  PdfLayoutDiagnosticBuffer recording(PdfLayoutDiagnosticBuffer::EveryReport{});
  std::optional<ParagraphWrapFontRecording> fonts;
  if (kept != nullptr && KeepsWrapsForNextPass(context) && kept->IsRunningFrame(*context.currentOptions))
    fonts.emplace(*context.currentOptions);
  RecordedParagraphWrap recorded;
  try {
    recorded.Wrap = std::make_shared<const RichWrapResult>(
        WrapRichRunsCoreWithFirstLineOrigin(ParagraphBreakRequest(context, block, metrics, frame)));
  } catch (...) {
    recording.Commit();
    throw;
  }
  if (fonts) recorded.FontEffects = fonts->Finish();
  if (!recording.Captured().empty())
    recorded.Diagnostics =
        std::make_shared<const std::vector<PdfLayoutDiagnosticBuffer::Action>>(recording.Captured());
  recording.Commit();
  return wraps.emplace(key, std::move(recorded)).first->second.Wrap;
}

std::shared_ptr<const RichWrapResult> WrapParagraphAroundExclusions(
    LayoutContext& context, const RichParagraphBlock& block, const ParagraphFlowMetrics& metrics,
    const ParagraphTextFrame& frame, const std::vector<TextExclusion>& exclusions, double top) {
  const bool besideTables = HasFloatingTables(context);
  const double origin =
      context.runningContentMode ? context.runningStoryOrigin.value_or(context.frameTop) : 0;
  const auto fromOrigin = [origin](TextExclusion exclusion) {
    exclusion.Top -= origin;
    exclusion.Bottom -= origin;
    return exclusion;
  };
  const PictureParagraphPlanKey key{block.InstanceId(),
                                    context.story,
                                    PicturePage(context),
                                    frame.TextLeft,
                                    frame.TextWidth,
                                    frame.FirstLineLeft,
                                    frame.FirstLineWidth,
                                    top - origin,
                                    metrics.FontSize,
                                    context.currentOptions->InstanceId(),
                                    Identity(metrics.Style),
                                    metrics.Leading,
                                    besideTables};
  auto& plans = WrapCache(context).Plans;
  if (const auto found = plans.find(key);
      found != plans.end() && std::ranges::equal(*found->second.Exclusions, exclusions, {}, {}, fromOrigin))
    return found->second.Wrap;
  auto wrapped = std::make_shared<const RichWrapResult>(
      WrapAroundExclusions(context, block, metrics, frame, exclusions, top, besideTables));
  auto relative = std::make_shared<std::vector<TextExclusion>>();
  relative->reserve(exclusions.size());
  std::ranges::transform(exclusions, std::back_inserter(*relative), fromOrigin);
  plans.insert_or_assign(key, PictureParagraphPlan{wrapped, std::move(relative)});
  return wrapped;
}

std::shared_ptr<const RichWrapResult> WrapPictureText(LayoutContext& context, const RichParagraphBlock& block,
                                                      const ParagraphFlowMetrics& metrics,
                                                      const ParagraphTextFrame& frame,
                                                      const PdfCanvasBlock* canvas, double top) {
  RegisterParagraphPictures(context, canvas, top);
  const std::vector<TextExclusion> exclusions = CurrentTextExclusions(context);
  if (exclusions.empty()) return WrapParagraphForFrame(context, block, metrics, frame);
  return WrapParagraphAroundExclusions(context, block, metrics, frame, exclusions, top);
}

std::shared_ptr<const RichWrapResult> WrapPictureParagraph(LayoutContext& context,
                                                           const RichParagraphBlock& block, double top,
                                                           double frameX, double frameWidth) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const PdfCanvasBlock* canvas = metrics.Style != nullptr ? metrics.Style->AnchoredCanvas().get() : nullptr;
  return WrapPictureText(context, block, metrics, GetParagraphTextFrame(metrics.Style, frameWidth, frameX),
                         canvas, top);
}

namespace {

void DropParagraphWraps(LayoutContext& context, const RichParagraphBlock& block, bool keepForNextPass) {
  if (!context.paragraphWraps) return;
  auto& wraps = context.paragraphWraps->Wraps;
  const std::uint64_t id = block.InstanceId();
  constexpr double kLowest = -std::numeric_limits<double>::infinity();
  auto first =
      wraps.lower_bound(ParagraphWrapCache::Key{id, 0, 0, kLowest, kLowest, kLowest, kLowest, kLowest});
  auto last = first;
  while (last != wraps.end() && std::get<0>(last->first) == id) ++last;
  KeptParagraphWraps* kept = keepForNextPass && KeepsWrapsForNextPass(context) ? KeptWraps(context) : nullptr;
  if (kept != nullptr) {
    for (auto it = first; it != last; ++it) {
      // Only wraps made in these options: the block may have been wrapped
      // in a frame of this pass too.
      if (std::get<1>(it->first) == context.currentOptions->InstanceId())
        kept->Keep(it->first, std::move(it->second), *context.currentOptions);
    }
  }
  wraps.erase(first, last);
  std::erase_if(context.paragraphWraps->Plans, [id](const auto& plan) { return plan.first.Block == id; });
}

}  // namespace

void ForgetParagraphWraps(LayoutContext& context, const RichParagraphBlock& block) {
  DropParagraphWraps(context, block, false);
}

void KeepParagraphWrapsForNextPass(LayoutContext& context, const RichParagraphBlock& block) {
  DropParagraphWraps(context, block, true);
}

}  // namespace marlune::pdf
