/*
 * Saves the footnote references of runs made up of blanks only, whose text may leave no segment to
 * cite the note. They are recorded during breaking with the index of their line, so lines must
 * keep their places until the insertion.
 */
#include <unordered_set>

#include "pdf/layout/breaking/RichRunLineBreakerState.h"

namespace marlune::pdf {

void RichRunLineBreakerState::RecordPendingFootnoteReference() {
  const PdfTextRun& run = *style_.Run;
  if (!run.FootnoteReference() || run.InlineElement() ||
      runText_.find_first_not_of(u" \t\n") != std::u16string_view::npos)
    return;
  RichSegFields fields = style_.Fields;
  // The mark takes no room, so inserting it later cannot make a finished line too wide.
  fields.Width = 0;
  pendingReferences_.push_back({lines_.size() - 1, RichSeg(std::move(fields))});
}

void RichRunLineBreakerState::InsertPendingFootnoteReferences() {
  if (pendingReferences_.empty()) return;
  std::unordered_set<const PdfFootnoteDefinition*> placed;
  for (const RichLine& line : lines_)
    for (const RichSeg& segment : line.Segments)
      if (const auto& extras = segment.Fields().Extras; extras && extras->FootnoteReference)
        placed.insert(extras->FootnoteReference.get());
  for (PendingFootnoteReference& pending : pendingReferences_) {
    // The set grows here too, so a note pending twice goes in once, at its first place.
    if (!placed.insert(pending.Segment.Fields().Extras->FootnoteReference.get()).second) continue;
    // Before a closing break or separator mark, which stays the line's end.
    std::vector<RichSeg>& segments = lines_[pending.Line].Segments;
    const bool beforeLast = !segments.empty() && (segments.back().Fields().EndsWithHardBreak ||
                                                  segments.back().Fields().EndsWithTextSeparator);
    segments.insert(beforeLast ? segments.end() - 1 : segments.end(), std::move(pending.Segment));
  }
}

}  // namespace marlune::pdf
