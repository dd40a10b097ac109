/*
 * Turns linked text rectangles into link annotation records, widening the last record in place
 * when the next rectangle continues it and appending a new one otherwise. Just the last record is
 * compared, so the pieces of one link merge only when they arrive one after another, from left to
 * right.
 */
#include "pdf/layout/glyphs/TextLinks.h"

#include <algorithm>
#include <cmath>

namespace marlune::pdf {
namespace {

constexpr double kEdgeTolerance = 0.5;
constexpr double kOverlapTolerance = 0.25;
constexpr double kMaximumGap = 18;

const std::optional<std::u16string>& OrNone(const std::optional<std::u16string>* text) {
  static const std::optional<std::u16string> none;
  // The fallback is static, so the returned reference stays valid after the call.
  return text ? *text : none;
}

}  // namespace

void AddRichTextLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations,
                               const TextLinkRectangle& link) {
  if (link.X1 >= link.X2 || link.Y1 >= link.Y2) return;
  const auto& uri = OrNone(link.Uri);
  const auto& destination = OrNone(link.DestinationName);
  const auto& contents = OrNone(link.Contents);
  if (!annotations.empty() && !link.StructElementIndex && !annotations.back().StructElementIndex) {
    PdfWriter::LinkAnnotation& last = annotations.back();
    // Negative when the pieces overlap: with last.X2 = 100, an X1 of 99.8 gives −0.2 and merges,
    // while 99.7 gives −0.3 and starts a new record.
    const double gap = link.X1 - last.X2;
    if (last.Uri == uri && last.DestinationName == destination && last.Contents == contents &&
        std::abs(last.Y1 - link.Y1) <= kEdgeTolerance && std::abs(last.Y2 - link.Y2) <= kEdgeTolerance &&
        gap >= -kOverlapTolerance && gap <= kMaximumGap) {
      last.Y1 = std::min(last.Y1, link.Y1);
      last.X2 = std::max(last.X2, link.X2);
      last.Y2 = std::max(last.Y2, link.Y2);
      return;
    }
  }
  PdfWriter::LinkAnnotation record;
  record.X1 = link.X1;
  record.Y1 = link.Y1;
  record.X2 = link.X2;
  record.Y2 = link.Y2;
  record.Uri = uri;
  record.DestinationName = destination;
  record.Contents = contents;
  record.StructElementIndex = link.StructElementIndex;
  annotations.push_back(std::move(record));
}

}  // namespace marlune::pdf
