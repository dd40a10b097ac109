#include "pdf/layout/ParagraphFlowPreparation.h"

#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

#include "pdf/layout/LineWriting.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/writer/PdfWriteFonts.h"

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
    if (style->UseWordJustificationSpacing() && block.Align() == PdfAlign::Justify)
      request.Justification = style->JustificationMode();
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
  // Block and options ids, style identity, then the frame and the sizes.
  using Key =
      std::tuple<std::uint64_t, std::uint64_t, std::uintptr_t, double, double, double, double, double>;
  std::map<Key, std::shared_ptr<const RichWrapResult>> Wraps;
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

std::shared_ptr<const RichWrapResult> WrapParagraphForFrame(LayoutContext& context,
                                                            const RichParagraphBlock& block,
                                                            const ParagraphFlowMetrics& metrics,
                                                            const ParagraphTextFrame& frame) {
  if (!context.paragraphWraps) context.paragraphWraps = std::make_shared<ParagraphWrapCache>();
  const double origin = frame.FirstLineLeft - frame.TextLeft;
  const ParagraphWrapCache::Key key{block.InstanceId(),      context.currentOptions->InstanceId(),
                                    Identity(metrics.Style), frame.TextWidth,
                                    frame.FirstLineWidth,    origin,
                                    metrics.FontSize,        metrics.Leading};
  auto& wraps = context.paragraphWraps->Wraps;
  if (const auto found = wraps.find(key); found != wraps.end()) return found->second;

  auto wrapped = std::make_shared<const RichWrapResult>(
      WrapRichRunsCoreWithFirstLineOrigin(ParagraphBreakRequest(context, block, metrics, frame)));
  wraps.emplace(key, wrapped);
  return wrapped;
}

RichWrapResult WrapParagraphAroundExclusions(const LayoutContext& context, const RichParagraphBlock& block,
                                             const ParagraphFlowMetrics& metrics,
                                             const ParagraphTextFrame& frame,
                                             const std::vector<TextExclusion>& exclusions, double top) {
  RichRunBreakRequest request = ParagraphBreakRequest(context, block, metrics, frame);
  const double leading = metrics.Leading;
  const bool besideTables = HasFloatingTables(context);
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

void ForgetParagraphWraps(LayoutContext& context, const RichParagraphBlock& block) {
  if (!context.paragraphWraps) return;
  auto& wraps = context.paragraphWraps->Wraps;
  const std::uint64_t id = block.InstanceId();
  constexpr double kLowest = -std::numeric_limits<double>::infinity();
  auto first =
      wraps.lower_bound(ParagraphWrapCache::Key{id, 0, 0, kLowest, kLowest, kLowest, kLowest, kLowest});
  auto last = first;
  while (last != wraps.end() && std::get<0>(last->first) == id) ++last;
  wraps.erase(first, last);
}

}  // namespace marlune::pdf
