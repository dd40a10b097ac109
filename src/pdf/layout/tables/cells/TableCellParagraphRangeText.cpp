/*
 * Writes a paragraph range as one line of record text, in which the order of the Add calls is the
 * order of the members.
 */
#include "pdf/layout/tables/cells/TableCellParagraphRangeText.h"

#include <optional>
#include <string_view>

#include "core/text/RecordText.h"

namespace marlune::pdf {

std::string ToString(const TableCellParagraphRange& range) {
  return core::text::RecordText("TableCellParagraphRange")
      .Add("Paragraph",
           range.Paragraph ? std::optional<std::string_view>("PdfTableCellParagraph") : std::nullopt)
      .Add("StartLine", range.StartLine)
      .Add("LineCount", range.LineCount)
      .Finish();
}

}  // namespace marlune::pdf
