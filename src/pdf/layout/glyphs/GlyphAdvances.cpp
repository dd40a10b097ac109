/*
 * Computes how far the pen moves after each code of an encoded text command.
 * RichGlyphAdvanceReader finds the raw width in 1/1000 em from the command's glyph records, the
 * standard width tables or the embedded program, in that order, and ScaleRichGlyphAdvance turns it
 * into points. The index is the position of the code in the command throughout, so text and
 * command must belong together.
 */
#include "pdf/layout/glyphs/GlyphAdvances.h"

#include "core/Errors.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

namespace marlune::pdf {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw core::FormatError("The glyph code is not hexadecimal.");
}

// Relies on the Courier faces standing next to each other in the enumeration.
bool IsCourier(PdfStandardFont font) {
  return font >= PdfStandardFont::Courier && font <= PdfStandardFont::CourierBoldOblique;
}

}  // namespace

std::int32_t GetGlyphPaintId(std::string_view hex, std::size_t start) {
  // Testing start first keeps the unsigned subtraction from wrapping round.
  if (start > hex.size() || hex.size() - start < 4)
    throw core::ArgumentOutOfRangeError("start", "The glyph code runs past its hexadecimal text.");
  std::int32_t id = 0;
  // Four digits from start make one id: "004100E9" read from 4 gives 00E9, which is 233.
  for (std::size_t k = 0; k < 4; ++k) id = id * 16 + HexDigit(hex[start + k]);
  return id;
}

double GetSimpleGlyphAdvance1000(const RichSeg& segment, std::u16string_view text, std::size_t index,
                                 const core::fonts::PdfTextShowCommand& command) {
  std::int32_t width = 600;
  if (!IsCourier(segment.Fields().Font)) {
    // A character without a width, or an index past the text, counts as 0 wide, but kerning is
    // still added below.
    if (index >= text.size() ||
        !PdfStandardFontWidths::TryGetWidth1000(segment.Fields().Font, text[index], width))
      width = 0;
  }
  const auto& kerning = command.CodeAdjustments();
  return width + (kerning && index < kerning->size() ? (*kerning)[index] : 0);
}

double ScaleRichGlyphAdvance(const RichSeg& segment, const core::fonts::PdfTextShowCommand& command,
                             double width1000, std::size_t index) {
  const RichSegFields& f = segment.Fields();
  const double size = EffectiveRichFontSize(f.Baseline, f.FontSize);
  const double advance = size * width1000 / 1000;
  const double tracked =
      command.IsTrackingBoundary(index) ? advance + command.GetIntrinsicGlyphTrackingAdvance(size) : advance;
  // Only the glyph width and tracking are scaled horizontally. Size 10, width 600, scaling 50 and
  // a character spacing of 1, without tracking or justification, give 6, then 3, then 4 points.
  return tracked * f.HorizontalTextScaling / 100 + f.CharacterSpacing +
         command.GetJustificationAdvance(index);
}

// The reader keeps references to the segment and command and a view of the text, so all three must
// outlive it.
RichGlyphAdvanceReader::RichGlyphAdvanceReader(const RichSeg& segment, std::u16string_view text,
                                               const core::fonts::PdfTextShowCommand& command,
                                               PdfCreateOptions* options)
    : segment_(segment), text_(text), command_(command), options_(options) {}

double RichGlyphAdvanceReader::Get(std::size_t index) {
  const auto& glyphs = command_.Glyphs();
  if (glyphs && index < glyphs->size())
    return ScaleRichGlyphAdvance(segment_, command_, (*glyphs)[index].Advance1000, index);
  const std::string& hex = command_.GlyphHex();
  // Two hex digits per code mean single-byte codes: 3 codes in 6 digits are characters, while 3
  // codes in 12 digits are glyph ids.
  if (hex.size() == 2 * static_cast<std::size_t>(command_.GlyphCount()))
    return ScaleRichGlyphAdvance(segment_, command_,
                                 GetSimpleGlyphAdvance1000(segment_, text_, index, command_), index);
  if (!program_ && options_) {
    const RichSegFields& f = segment_.Fields();
    if (f.NamedFont) program_ = options_->TryGetNamedFontProgram(*f.NamedFont);
    if (!program_) program_ = options_->TryGetEmbeddedStandardFontProgram(f.Font);
  }
  if (!program_) throw core::InvalidOperationError("The selected embedded glyph has no PDF advance metrics.");
  return ScaleRichGlyphAdvance(segment_, command_,
                               program_->GetGlyphWidth1000(GetGlyphPaintId(hex, 4 * index)), index);
}

}  // namespace marlune::pdf
