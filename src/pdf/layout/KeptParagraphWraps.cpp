/*
 * Carries finished paragraph wraps from one layout pass to the next, with a running segment total
 * as the budget. Keep stores a wrap together with the revisions of its options, and Take removes
 * it again and hands it out only when both revisions still match.
 */
#include "pdf/layout/KeptParagraphWraps.h"

#include "pdf/model/PdfCreateOptions.h"

namespace marlune::pdf {

namespace {

std::size_t SegmentCount(const RichWrapResult& wrap) noexcept {
  std::size_t count = 0;
  for (const RichLine& line : wrap.Lines) count += line.Segments.size();
  return count;
}

}  // namespace

void KeptParagraphWraps::Keep(const ParagraphWrapKey& key, RecordedParagraphWrap wrap,
                              const PdfCreateOptions& options) {
  if (!wrap.Wrap) return;
  const std::size_t segments = SegmentCount(*wrap.Wrap);
  const auto found = wraps_.find(key);
  // A wrap already under this key gives its segments back first. With 16000 held, 500 of them
  // here, a new wrap of 900 would make 16400, so it is refused and the old one stays.
  const std::size_t replaced = found == wraps_.end() ? 0 : found->second.Segments;
  if (segments_ - replaced + segments > kMaxSegments) return;
  segments_ = segments_ - replaced + segments;
  wraps_.insert_or_assign(key, Kept{std::move(wrap), options.FontConfigurationRevision(),
                                    options.MeasurementRevision(), segments});
}

std::optional<RecordedParagraphWrap> KeptParagraphWraps::Take(const ParagraphWrapKey& key,
                                                              const PdfCreateOptions& options) {
  const auto found = wraps_.find(key);
  if (found == wraps_.end()) return std::nullopt;
  Kept kept = std::move(found->second);
  wraps_.erase(found);
  segments_ -= kept.Segments;
  if (kept.FontRevision != options.FontConfigurationRevision() ||
      kept.MeasurementRevision != options.MeasurementRevision())
    return std::nullopt;
  if (kept.Recorded.Diagnostics) {
    for (const PdfLayoutDiagnosticBuffer::Action& report : *kept.Recorded.Diagnostics) report();
  }
  return std::move(kept.Recorded);
}

}  // namespace marlune::pdf
