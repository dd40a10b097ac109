/*
 * Wraps the painting of a word broken at zero-width spaces in an ActualText span, so that it is
 * extracted without the breaks. BreaksOnlyAtZeroWidthSpaces decides whether a paragraph qualifies,
 * TryBeginOptionalBreakText opens the span and returns its text, and EndOptionalBreakText closes
 * it with that same text. The end may be written only when the beginning returned a text, or the
 * marked content would be unbalanced.
 */
#include "pdf/layout/logicaltext/OptionalBreakText.h"

#include "core/text/WhiteSpace.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/logicaltext/LogicalTextAnchors.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';

std::u16string ActualTextOf(const std::vector<RichLine>& lines) {
  std::u16string text;
  // One scratch buffer serves all segments; each result is appended before the next call can reuse
  // the buffer.
  std::u16string storage;
  for (const RichLine& line : lines)
    for (const RichSeg& segment : line.Segments) text += WithoutZeroWidthSpaces(segment.Text(), storage);
  return text;
}

// Leaves the anchor's graphics state saved.
void WriteAnchor(ContentStreamBuilder& builder, PdfCreateOptions& options, std::u16string_view text,
                 const OptionalBreakAnchor& anchor) {
  const PdfStandardFont face = PdfWriter::ChooseNormal(options.DefaultFont());
  WriteLogicalTextAnchor(builder, options, face, PdfWriter::GetStandardFontResourceName(face, face), anchor.Y,
                         anchor.X, text, anchor.Width, anchor.Size);
}

}  // namespace

// Only a single word broken at zero-width spaces is read back whole: text
// with white space already separates its words, and an inline element
// paints something the span's text cannot stand for.
bool BreaksOnlyAtZeroWidthSpaces(const PdfRunList& runs) {
  bool breaks = false;
  for (const PdfTextRunPtr& run : runs) {
    if (run->InlineElement()) return false;
    for (const char16_t c : run->Text()) {
      // This test runs first, so the function relies on IsWhiteSpace not counting U+200B as white
      // space.
      if (core::text::IsWhiteSpace(c)) return false;
      breaks = breaks || c == kZeroWidthSpace;
    }
  }
  // Still false for no runs, empty runs or a plain unbroken word, none of which needs a span.
  return breaks;
}

std::optional<std::u16string> TryBeginOptionalBreakText(std::string& content,
                                                        bool breaksOnlyAtZeroWidthSpaces,
                                                        const std::vector<RichLine>& lines, bool alreadyOpen,
                                                        PdfCreateOptions& options,
                                                        const OptionalBreakAnchor& anchor) {
  if (alreadyOpen || !breaksOnlyAtZeroWidthSpaces) return std::nullopt;
  std::u16string text = ActualTextOf(lines);
  // Lines that hold nothing but zero-width spaces end up empty here, before anything has been
  // written.
  if (text.empty()) return std::nullopt;
  content += "/Span << /ActualText ";
  PdfSyntaxEscaper::AppendTextStringCancellable(content, text, core::CancellationToken());
  content += " >> BDC\n";
  ContentStreamBuilder builder(content);
  WriteAnchor(builder, options, text, anchor);
  // Closes the state the anchor left saved; otherwise the invisible rendering mode and the scaling
  // would apply to the lines painted next.
  builder.RestoreState();
  return text;
}

void EndOptionalBreakText(std::string& content, std::u16string_view actualText, PdfCreateOptions& options,
                          const OptionalBreakAnchor& anchor) {
  ContentStreamBuilder builder(content);
  WriteAnchor(builder, options, actualText, anchor);
  content += "EMC\n";
  builder.RestoreState();
}

}  // namespace marlune::pdf
