/*
 * Finds the horizontal spans of a segment's words and draws the decoration lines under or through
 * text. Spans come from the shaped glyphs' advances where the command has glyphs or justification,
 * and otherwise from measuring text prefixes. Lines are built in a separate string and appended
 * once complete, with a double line drawn as two single ones.
 */
#include "pdf/layout/glyphs/TextDecorations.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/GlyphAdvances.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

constexpr int kSingle = 1;
constexpr int kDouble = 2;
constexpr int kDotted = 3;
constexpr int kDashed = 4;
constexpr int kWavy = 5;
constexpr int kMaximumWaveSteps = 65'536;
constexpr const char* kWaveLimitMessage = "Wavy text decoration exceeds its bounded segment limit.";

// Draws a zigzag whose corners alternate between the two sides of the line, starting on it. At
// thickness 0.5 the step is 3 and the amplitude 1.25, so a line from 0 to 7 has corners at x 3, 6
// and 7, the last step being cut short.
void AppendWave(ContentStreamBuilder& builder, const TextDecoration& line, double thickness) {
  const double step = std::max(2.8, 6 * thickness);
  const double amplitude = std::max(1.2, 2.5 * thickness);
  builder.LineJoin(1);
  builder.MoveTo(line.X1, line.Y);
  double x = line.X1;
  double sign = 1;
  int steps = 0;
  while (x < line.X2) {
    const double next = std::min(line.X2, x + step);
    // At a very large x the step can vanish in rounding and x would stop moving; that case and an
    // overlong wave both throw instead of looping on.
    if (next <= x || ++steps > kMaximumWaveSteps) throw core::NotSupportedError(kWaveLimitMessage);
    builder.LineTo(next, line.Y + sign * amplitude);
    sign = -sign;
    x = next;
  }
}

double MeasurePrefix(const RichSeg& segment, PdfCreateOptions* options, std::u16string_view prefix) {
  return MeasureRichText(SegmentMeasureRequest(segment, prefix, options));
}

}  // namespace

void VisitRichWordDecorationAdvances(const RichSeg& segment, const core::fonts::PdfTextShowCommand& command,
                                     PdfCreateOptions* options,
                                     const std::function<void(double start, double end)>& visit) {
  const auto& glyphs = command.Glyphs();
  if ((glyphs && !glyphs->empty()) || command.HasJustification()) {
    // The glyphs' text positions index the text as shown, without its zero
    // width spaces.
    std::u16string storage;
    const std::u16string_view text = WithoutZeroWidthSpaces(segment.Text(), storage);
    RichGlyphAdvanceReader advances(segment, text, command, options);
    std::optional<double> start;
    double x = 0;
    for (std::int32_t i = 0; i < command.GlyphCount(); ++i) {
      const auto code = static_cast<std::size_t>(i);
      // Without glyph records each code stands for the character at its own index.
      const std::int32_t position = glyphs && code < glyphs->size() ? (*glyphs)[code].TextIndex : i;
      // A position outside the text counts as part of a word, not as a gap.
      if (position >= 0 && static_cast<std::size_t>(position) < text.size() &&
          core::text::IsWhiteSpace(text[static_cast<std::size_t>(position)])) {
        if (start) visit(*start, x);
        start.reset();
      } else if (!start) {
        start = x;
      }
      // Whitespace advances too: with five codes of width 5 for "ab cd", the visits are 0 to 10
      // and 15 to 25.
      x += advances.Get(code);
    }
    if (start) visit(*start, x);
    return;
  }
  // Soft hyphens are removed before measuring, so they neither add width nor split a word.
  std::u16string text;
  for (const char16_t c : segment.Text()) {
    if (c != u'\u00AD') text.push_back(c);
  }
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && core::text::IsWhiteSpace(text[i])) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !core::text::IsWhiteSpace(text[i])) ++i;
    const std::u16string_view view(text);
    // Both ends are measured from the start of the text, so the spaces and words before this one
    // are included in its position.
    visit(MeasurePrefix(segment, options, view.substr(0, start)),
          MeasurePrefix(segment, options, view.substr(0, i)));
  }
}

void AppendPageTextDecorationLine(std::string& content, const TextDecoration& line, double thickness) {
  if (line.Style == 0 || line.X1 >= line.X2) return;
  if (line.Style == kDouble) {
    // Half the distance between the two lines: 0.9 at thickness 1, and never below 0.4, which
    // keeps thin lines apart. The copies are single, so the recursion goes one level deep.
    const double offset = std::max(0.8, 1.8 * thickness) / 2;
    TextDecoration single = line;
    single.Style = kSingle;
    single.Y = line.Y - offset;
    AppendPageTextDecorationLine(content, single, thickness);
    single.Y = line.Y + offset;
    AppendPageTextDecorationLine(content, single, thickness);
    return;
  }
  // A wave is planned before anything is written, so a refused one leaves
  // the content as it was.
  std::string path;
  ContentStreamBuilder builder(path);
  builder.SaveState().StrokeColor(line.Color).LineWidth(thickness);
  if (line.Style == kDashed) {
    const std::array<double, 2> dash{std::max(2.0, 5 * thickness), std::max(1.0, 3 * thickness)};
    builder.StrokeDash(dash, 0);
  } else if (line.Style == kDotted) {
    // Round caps add half the thickness at each end of a dash. At thickness 1 the dash of 1 and
    // gap of 3 therefore show as 2 and 2.
    builder.LineCap(1);
    const std::array<double, 2> dash{std::max(0.5, thickness), std::max(1.0, 3 * thickness)};
    builder.StrokeDash(dash, 0);
  }
  if (line.Style == kWavy) {
    AppendWave(builder, line, thickness);
  } else {
    // Styles without a case of their own are also drawn as one straight line.
    builder.MoveTo(line.X1, line.Y).LineTo(line.X2, line.Y);
  }
  builder.StrokePath().RestoreState();
  content.append(path);
}

}  // namespace marlune::pdf
