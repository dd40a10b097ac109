#include "pdf/layout/paragraphs/KeptParagraphWraps.h"

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

namespace {

std::size_t SegmentCount(const RichWrapResult& wrap) noexcept {
  std::size_t count = 0;
  for (const RichLine& line : wrap.Lines) count += line.Segments.size();
  return count;
}

}  // namespace

void KeptParagraphWraps::AddRunningFrame(const PdfCreateOptions& page, double top, double bottom,
                                         const RunningFrameChanges& changes, const PdfCreateOptions& frame) {
  const std::tuple<std::uint64_t, double, double, RunningFrameChanges> place{page.InstanceId(), top, bottom,
                                                                             changes};
  auto found = runningFrames_.find(place);
  if (found == runningFrames_.end()) {
    if (runningFrames_.size() >= kMaxRunningFrames) return;
    found = runningFrames_.emplace(place, frame.InstanceId()).first;
  }
  standIns_.insert_or_assign(frame.InstanceId(), found->second);
}

bool KeptParagraphWraps::IsRunningFrame(const PdfCreateOptions& options) const {
  return standIns_.contains(options.InstanceId());
}

ParagraphWrapKey KeptParagraphWraps::StoredKey(ParagraphWrapKey key) const {
  if (const auto standIn = standIns_.find(std::get<1>(key)); standIn != standIns_.end())
    std::get<1>(key) = standIn->second;
  return key;
}

void KeptParagraphWraps::Keep(const ParagraphWrapKey& key, RecordedParagraphWrap wrap,
                              const PdfCreateOptions& options) {
  if (!wrap.Wrap) return;
  // A frame's wrap without its font effects would leave the taker's frame
  // without the glyphs and fallbacks it needs.
  const bool frame = IsRunningFrame(options);
  if (frame && !wrap.FontEffects) return;
  const ParagraphWrapKey stored = StoredKey(key);
  const std::size_t segments = SegmentCount(*wrap.Wrap);
  const auto found = wraps_.find(stored);
  // An entry under the same key gives its segments back first: with 16000 held, 300 of them
  // replaced by 600, the total is 16300 and fits. A refused wrap leaves the older entry in place.
  const std::size_t replaced = found == wraps_.end() ? 0 : found->second.Segments;
  if (segments_ - replaced + segments > kMaxSegments) return;
  segments_ = segments_ - replaced + segments;
  const std::int64_t fontRevision =
      frame ? wrap.FontEffects->FontRevision() : options.FontConfigurationRevision();
  const std::int64_t measurementRevision =
      frame ? wrap.FontEffects->MeasurementRevision() : options.MeasurementRevision();
  wraps_.insert_or_assign(stored, Kept{std::move(wrap), fontRevision, measurementRevision, segments});
}

std::optional<RecordedParagraphWrap> KeptParagraphWraps::Take(const ParagraphWrapKey& key,
                                                              PdfCreateOptions& options) {
  const auto found = wraps_.find(StoredKey(key));
  if (found == wraps_.end()) return std::nullopt;
  // The entry leaves the map before the revision check, so a stale wrap is dropped as well.
  Kept kept = std::move(found->second);
  wraps_.erase(found);
  segments_ -= kept.Segments;
  // This comparison has to precede the replay, which works on the same options.
  if (kept.FontRevision != options.FontConfigurationRevision() ||
      kept.MeasurementRevision != options.MeasurementRevision())
    return std::nullopt;
  if (kept.Recorded.FontEffects) {
    // The recorded diagnostics stand for whatever the replay reports again.
    PdfLayoutDiagnosticBuffer replayed(PdfLayoutDiagnosticBuffer::EveryReport{});
    kept.Recorded.FontEffects->ReplayInto(options);
    // Disposed before the recorded reports run below, so that the buffer does not take them in.
    replayed.Dispose();
  }
  if (kept.Recorded.Diagnostics) {
    for (const PdfLayoutDiagnosticBuffer::Action& report : *kept.Recorded.Diagnostics) report();
  }
  return std::move(kept.Recorded);
}

}  // namespace marlune::pdf
