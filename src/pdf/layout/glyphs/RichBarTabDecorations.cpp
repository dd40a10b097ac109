/*
 * Draws the vertical bar rules of a paragraph's lines into a content stream. One saved graphics
 * state, with its optional clip and artifact span, encloses all the rules. The lines are then
 * walked from the top down while their advances are summed, and each line with bar stops turns
 * that sum into a top and bottom edge shared by its stops.
 */
#include "pdf/layout/glyphs/RichBarTabDecorations.h"

#include <algorithm>
#include <span>

#include "pdf/layout/lines/RichLineResolution.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

bool HasBarTabs(const RichLine& line) noexcept {
  return line.BarTabs && !line.BarTabs->empty();
}

double ValueAt(const std::vector<double>* values, std::size_t index, double fallback) noexcept {
  return values && index < values->size() ? (*values)[index] : fallback;
}

}  // namespace

void AppendRichBarTabDecorations(const RichBarTabDecorationRequest& request) {
  if (!request.Content || !request.Lines) return;
  const std::vector<RichLine>& lines = *request.Lines;
  if (std::none_of(lines.begin(), lines.end(), HasBarTabs)) return;

  ContentStreamBuilder builder(*request.Content);
  builder.SaveState();
  if (request.GraphicsState) builder.GraphicsState(*request.GraphicsState);
  if (request.Clip) {
    const RichClipRectangle& clip = *request.Clip;
    builder.Rectangle(clip.Left, clip.Top - clip.Height, clip.Width, clip.Height).ClipPath();
    // The n operator ends the path without painting it, so the rectangle only clips.
    request.Content->append(" n\n");
  }
  // Cap 2 is the projecting square: each rule reaches half its width past both ends. The empty
  // dash array makes the line solid.
  builder.LineCap(2).LineJoin(1).StrokeDash(std::span<const double>(), 0);
  if (request.Artifact) request.Content->append("/Artifact << /Type /Layout >> BDC\n");

  PdfStandardFont face = PdfStandardFont::Helvetica;
  if (request.Font)
    face = *request.Font;
  else if (request.Options)
    face = PdfWriter::ChooseNormal(request.Options->DefaultFont());
  const double ascender = GetAscenderForOptions(face, request.Options, request.FontSize);

  double above = 0;  // advances of the lines before this one
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RichLine& line = lines[i];
    // Runs before the skip below, because lines without bar stops still push later ones down.
    if (i > 0) above += ValueAt(request.Advances, i - 1, request.Leading);
    if (!HasBarTabs(line)) continue;
    // With a first baseline of 700, advances of 14, no offset and an ascender of 9, the third
    // line's top is 700 - 28 + 9 = 681.
    const double lineTop = request.FirstBaseline - above - ValueAt(request.VerticalOffsets, i, 0) + ascender;
    double top = lineTop;
    double bottom = lineTop - line.BarTabHeight;
    if (line.IsFirstParagraphLine) top += request.SpacingBefore + line.SpaceBefore;
    if (line.IsLastParagraphLine) bottom -= request.SpacingAfter + line.SpaceAfter;
    if (request.Clip) {
      top = std::min(top, request.Clip->Top);
      bottom = std::max(bottom, request.Clip->Top - request.Clip->Height);
    }
    // Skips a line the clip leaves no height; written negated, it also skips NaN edges.
    if (!(top > bottom)) continue;
    const double x0 =
        ResolveRichLineXOrigin(request.XOffsets, i, request.FirstLineX, request.BodyX) + line.BarTabOffset;
    for (const PdfTabStop& stop : *line.BarTabs) {
      const double x = x0 + stop.Position().ToPoints();
      builder.StrokeColor(stop.BarColor()).LineWidth(stop.BarWidth().ToPoints());
      builder.MoveTo(x, top).LineTo(x, bottom).StrokePath();
    }
  }

  // Closes the span before the state is restored, mirroring the order in which they were opened.
  if (request.Artifact) request.Content->append("EMC\n");
  builder.RestoreState();
}

}  // namespace marlune::pdf
