/*
 * Appends segments to a list owned by the caller, in call order, which becomes the order within
 * the zone. The builder keeps only a reference, so the list must outlive it.
 */
#include "pdf/model/running/PdfHeaderFooterTextBuilder.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::Text(const std::optional<std::u16string>& s) {
  // Only an absent text is refused by this check; an empty one goes on to the segment.
  if (!s) PdfArgument::ThrowNull("s");
  segments_.push_back(std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::Text, s));
  return *this;
}

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::Run(const PdfTextRunPtr& run) {
  segments_.push_back(PdfFooterSegment::RichText(run));
  return *this;
}

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::CurrentPage(const PdfTextRunPtr& style) {
  segments_.push_back(PdfFooterSegment::PageNumber(style));
  return *this;
}

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::TotalPages(const PdfTextRunPtr& style) {
  segments_.push_back(PdfFooterSegment::TotalPages(style));
  return *this;
}

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::DocumentPages(const PdfTextRunPtr& style) {
  segments_.push_back(PdfFooterSegment::DocumentPages(style));
  return *this;
}

PdfHeaderFooterTextBuilder& PdfHeaderFooterTextBuilder::Segment(const PdfFooterSegmentPtr& segment) {
  // The null check is evaluated before the append, so a null segment leaves the list as it was.
  segments_.push_back(PdfArgument::NotNull(segment, "segment"));
  return *this;
}

}  // namespace marlune::pdf
