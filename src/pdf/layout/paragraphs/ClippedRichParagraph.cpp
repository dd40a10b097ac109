/*
 * Paints a rich paragraph, optionally inside a clip rectangle, and trims the links it adds to that
 * rectangle. The paragraph's links are told apart by position alone: the list's size before
 * painting marks where they begin, so painting has to append to the list and leave earlier entries
 * in place.
 */
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"

#include <algorithm>

#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

void ClipLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& annotations, std::size_t first,
                         const RichParagraphClip& clip, bool picturesOnly) {
  // A negative width counts as zero, which leaves no area and removes the links examined.
  const double right = clip.X + std::max(0.0, clip.Width);
  const double top = clip.Y + std::max(0.0, clip.Height);
  // Walking backwards means an erase shifts only entries already handled.
  for (std::size_t i = annotations.size(); i-- > first;) {
    PdfWriter::LinkAnnotation& link = annotations[i];
    if (picturesOnly && !link.LinkedImage) continue;
    const double x1 = std::max(link.X1, clip.X);
    const double x2 = std::min(link.X2, right);
    const double y1 = std::max(link.Y1, clip.Y);
    const double y2 = std::min(link.Y2, top);
    // Touching is not overlapping: a link from 10 to 50 against a clip starting at 50 gives x1 =
    // x2 = 50 and is erased.
    if (x1 >= x2 || y2 <= y1) {
      annotations.erase(annotations.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    link.X1 = x1;
    link.X2 = x2;
    link.Y1 = y1;
    link.Y2 = y2;
  }
}

void WriteClippedRichParagraph(const RichParagraphPaintRequest& request,
                               const std::optional<RichParagraphClip>& clip) {
  auto* annotations = request.Annotations;
  // An empty link ahead of the paragraph's own keeps them from continuing a
  // link written before.
  const bool barrier = annotations && !annotations->empty();
  if (barrier) annotations->emplace_back();
  // Taken after the barrier is added: with three earlier links the barrier is at index 3 and start
  // is 4.
  const std::size_t start = annotations ? annotations->size() : 0;
  ContentStreamBuilder builder(*request.Content);
  if (clip) {
    builder.SaveState().Rectangle(clip->X, clip->Y, clip->Width, clip->Height).ClipPath();
    request.Content->append(" n\n");
  }
  auto removeBarrier = [&] {
    if (barrier) annotations->erase(annotations->begin() + static_cast<std::ptrdiff_t>(start - 1));
  };
  try {
    WriteRichParagraph(request);
  } catch (...) {
    // An empty link must never reach the page.
    removeBarrier();
    throw;
  }
  // Trimming comes before the barrier is removed, because start still counts it.
  if (clip && annotations) ClipLinkAnnotations(*annotations, start, *clip);
  removeBarrier();
  if (clip) builder.RestoreState();
}

}  // namespace marlune::pdf
