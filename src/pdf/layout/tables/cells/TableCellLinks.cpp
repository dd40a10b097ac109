/*
 * Tells whether a cell or a piece of its text carries a link, and takes the inner links off when
 * the whole cell is one. Both strip functions look for something to strip first and hand the
 * content back as it came when there is nothing.
 */
#include "pdf/layout/tables/cells/TableCellLinks.h"

#include <algorithm>

namespace marlune::pdf {
namespace {

// A target that is set but empty does not count, so the text in such a cell keeps its own links.
bool NotEmpty(const std::optional<std::u16string>& text) {
  return text && !text->empty();
}

}  // namespace

bool HasCellLinkTarget(const TableCellLayout& cell) {
  return NotEmpty(cell.LinkUri) || NotEmpty(cell.LinkDestinationName);
}

// Being set is enough here; unlike the cell's target, the text is not looked at.
bool IsLinkedRun(const PdfTextRun& run) {
  return run.LinkUri() || run.LinkDestinationName();
}

bool IsLinkedSegment(const RichSeg& segment) {
  const RichSegExtras& extras = segment.Fields().ExtrasOrNone();
  return extras.LinkUri || extras.LinkDestinationName;
}

bool IsLinkedLine(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(), IsLinkedSegment);
}

PdfRunList StripRunLinksWhenCellLinked(const TableCellLayout& cell, const PdfRunList& runs) {
  if (!HasCellLinkTarget(cell) || std::none_of(runs.begin(), runs.end(), [](const PdfTextRunPtr& run) {
        return run && IsLinkedRun(*run);
      }))
    return runs;
  PdfRunList stripped;
  stripped.reserve(runs.size());
  // Null and unlinked entries are carried over as they are, so the result matches the source entry
  // for entry.
  for (const PdfTextRunPtr& run : runs)
    stripped.push_back(run && IsLinkedRun(*run) ? run->WithoutLink() : run);
  return stripped;
}

std::vector<RichLine> StripRichLineLinksWhenCellLinked(const TableCellLayout& cell,
                                                       std::vector<RichLine> lines) {
  if (!HasCellLinkTarget(cell) || std::none_of(lines.begin(), lines.end(), IsLinkedLine)) return lines;
  for (RichLine& line : lines)
    for (RichSeg& segment : line.Segments)
      if (IsLinkedSegment(segment)) segment = segment.WithoutLink();
  return lines;
}

}  // namespace marlune::pdf
