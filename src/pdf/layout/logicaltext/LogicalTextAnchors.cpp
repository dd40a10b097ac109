/*
 * Writes invisible runs of spaces that hold a place for extracted text. WriteLogicalTextAnchor
 * counts the text's characters, encodes that many spaces as one command, and stretches them by
 * horizontal scaling until they span the given width. It opens a graphics state and leaves it
 * open, so a caller that does not restore it would leak the invisible mode into later content.
 */
#include "pdf/layout/logicaltext/LogicalTextAnchors.h"

#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"

namespace marlune::pdf {
namespace {

bool IsHighSurrogate(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void WriteLogicalTextAnchor(ContentStreamBuilder& builder, PdfCreateOptions& options, PdfStandardFont face,
                            const std::string& fontResource, double y, double x, std::u16string_view text,
                            double width, double size) {
  const bool bounded = size > 0 && width > 0;
  const core::fonts::PdfTextShowCommand command =
      bounded ? EncodeBoundedLogicalTextAnchor(face, options, CountLogicalAnchorScalars(text))
              : EncodeActualTextAnchor(face, &options, 1);
  const double anchorSize = bounded ? size : 1;
  builder.SaveState();
  builder.BeginText();
  builder.Font(fontResource, anchorSize, options.NeedsSyntheticOblique(face));
  builder.TextRenderingMode(3);
  builder.TextMatrixApplied(1, 0, builder.T().SyntheticOblique ? 1.0 / 3.0 : 0.0, 1, x, y);
  if (bounded) {
    // Left-over word spacing would widen the spaces beyond the advance the scaling is computed
    // from, and a left-over rise would lift them off the baseline.
    builder.WordSpacing(0);
    builder.TextRise(0);
    builder.HorizontalTextScaling(ResolveLogicalAnchorScaling(command, width, anchorSize));
  }
  builder.ShowText(command, anchorSize, 0, true);
  builder.EndText();
}

core::fonts::PdfTextShowCommand EncodeBoundedLogicalTextAnchor(PdfStandardFont face,
                                                               PdfCreateOptions& options,
                                                               std::int32_t count) {
  const core::fonts::PdfTextShowCommand anchor = EncodeActualTextAnchor(face, &options, count);
  double advance = anchor.AdvanceWidth1000().value_or(0);
  // A positioned run carries its advances per glyph, so their sum replaces the command's own:
  // three glyphs of 250 give 750. The positions themselves are dropped below.
  if (anchor.HasPositioning()) {
    advance = 0;
    for (const core::fonts::PdfGlyphInfo& glyph : *anchor.PositionedGlyphs()) advance += glyph.Advance1000;
  }
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.GlyphCount = anchor.GlyphCount();
  settings.FontMetricScale = anchor.FontMetricScale();
  settings.AdvanceWidth1000 = advance;
  return core::fonts::PdfTextShowCommand(anchor.GlyphHex(), std::move(settings));
}

double ResolveLogicalAnchorScaling(const core::fonts::PdfTextShowCommand& command, double width,
                                   double size) {
  const double advance = command.AdvanceWidth1000().value_or(0) * size / 1000;
  // Written as a negated comparison so that a NaN advance is refused along with zero and negative
  // ones, before the division.
  if (!(advance > 0))
    throw core::InvalidOperationError("The logical text anchor font requires a positive space advance.");
  // Four spaces of 250 at size 10 advance 10 points, so a width of 25 needs 250 percent.
  return width / advance * 100;
}

std::int32_t CountLogicalAnchorScalars(std::u16string_view text) noexcept {
  std::int32_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++count) {
    // A surrogate without its partner counts as one character, and the bounds test comes before
    // the read of the next unit.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return count;
}

}  // namespace marlune::pdf
