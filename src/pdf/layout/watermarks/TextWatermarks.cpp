/*
 * Builds, measures and draws a single line of watermark text as a list of runs.
 * PrepareTextWatermark makes the runs and adds up their width, and AppendTextWatermark uses that
 * width to centre the line and writes the runs into a page's content string. Both resolve the
 * runs' faces against the regular face of the watermark's font, so the prepared value must come
 * from the same watermark and options as the drawing.
 */
#include "pdf/layout/watermarks/TextWatermarks.h"

#include <cmath>

#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kScriptScale = 0.65;
// Red 148, green 163, blue 184, for a watermark without a colour. Both the runs and the fill
// colour of the drawing fall back to it, so the two agree.
const core::OfficeColor kDefaultWatermarkColor{0x94, 0xA3, 0xB8, 255};

// The run's own size wins over fontSize, and any baseline but the normal one shrinks the result: a
// 20 point superscript is measured at 20 * 0.65 = 13 points.
double RunSize(const PdfTextRun& run, double fontSize) {
  const double size = run.FontSize() ? run.FontSize()->ToPoints() : fontSize;
  return run.Baseline() == PdfTextBaseline::Normal ? size : size * kScriptScale;
}

}  // namespace

// The font is first reduced to its regular face, so a watermark font that is itself bold comes out
// regular unless Bold() is set. The pair is tested before the single flags, or a bold italic
// watermark would stop at bold.
PdfStandardFont GetTextWatermarkFont(const PdfTextWatermark& watermark) {
  const PdfStandardFont base = ChooseNormal(watermark.Font());
  if (watermark.Bold() && watermark.Italic()) return ChooseBoldItalic(base);
  if (watermark.Bold()) return ChooseBold(base);
  if (watermark.Italic()) return ChooseItalic(base);
  return base;
}

std::vector<PdfTextRunPtr> BuildTextWatermarkRuns(const PdfTextWatermark& watermark,
                                                  PdfCreateOptions& options) {
  return BuildPageTextRuns(watermark.Text(), GetTextWatermarkFont(watermark), std::nullopt, options,
                           watermark.Color().value_or(kDefaultWatermarkColor),
                           watermark.FontSize().ToPoints());
}

// Runs are measured one by one and added, with nothing for the joins between them; an empty list
// gives 0.
double MeasureTextWatermarkRuns(const std::vector<PdfTextRunPtr>& runs, PdfStandardFont baseFace,
                                PdfCreateOptions& options, double fontSize) {
  double width = 0;
  for (const PdfTextRunPtr& run : runs) {
    width += EstimateSimpleTextWidthForOptions(run->Text(), ResolvePageTextRunFont(*run, baseFace), nullptr,
                                               RunSize(*run, fontSize), &options, nullptr);
  }
  return width;
}

// Calls register_ once per run, so runs that share a face hand over the same face and name again;
// register_ has to bear repeats.
void EnsureTextWatermarkFontResources(
    const std::vector<PdfTextRunPtr>& runs, const PdfCreateOptions& options,
    const std::function<void(PdfStandardFont, const std::string&)>& register_) {
  const PdfStandardFont defaultFace = ChooseNormal(options.DefaultFont());
  for (const PdfTextRunPtr& run : runs) {
    const PdfStandardFont face = ResolvePageTextRunFont(*run, defaultFace);
    register_(face, GetStandardFontResourceName(face, defaultFace));
  }
}

PreparedTextWatermark PrepareTextWatermark(const PdfTextWatermark& watermark, PdfCreateOptions& options) {
  PreparedTextWatermark prepared;
  const PdfStandardFont base = ChooseNormal(watermark.Font());
  prepared.Runs = BuildTextWatermarkRuns(watermark, options);
  prepared.Width = MeasureTextWatermarkRuns(prepared.Runs, base, options, watermark.FontSize().ToPoints());
  // One run in a synthetic bold face is enough to set the flag, and once it is set the options are
  // no longer asked.
  for (const PdfTextRunPtr& run : prepared.Runs)
    prepared.SyntheticBold =
        prepared.SyntheticBold || options.NeedsSyntheticBold(ResolvePageTextRunFont(*run, base));
  return prepared;
}

void AppendTextWatermark(std::string& content, PdfCreateOptions& options,
                         const std::optional<std::string>& graphicsState, const PageTextFontResources& fonts,
                         const std::string& fontResource, const PdfTextWatermark& watermark,
                         const PreparedTextWatermark& prepared) {
  const PdfStandardFont base = ChooseNormal(watermark.Font());
  const double w = prepared.Width;
  const double s = watermark.FontSize().ToPoints();
  const double angle = watermark.RotationAngle() * kPi / 180;
  const double c = std::cos(angle);
  const double n = std::sin(angle);
  const double pageWidth = options.PageWidth().ToPoints();
  const double pageHeight = options.PageHeight().ToPoints();
  // The middle of the text box (half its width along the baseline, half the
  // size up) on the middle of the page.
  const double tx = pageWidth * 0.5 - c * w * 0.5 + s * n * 0.5;
  // On a 595 by 842 page with w = 200 and s = 48, angle 0 gives tx = 297.5 - 100 = 197.5 and ty =
  // 421 - 24 = 397. At 90 degrees c is 0 and n is 1, so tx = 297.5 + 24 = 321.5 and ty = 421 - 100
  // = 321.
  const double ty = pageHeight * 0.5 - n * w * 0.5 - s * c * 0.5;
  const PdfStandardFont face = GetTextWatermarkFont(watermark);
  const bool oblique = options.NeedsSyntheticOblique(face);
  // The builder and the direct appends below write to the same string, so the order of the
  // statements is the order of the operators.
  ContentStreamBuilder builder(content);
  builder.SaveState();
  if (graphicsState && !graphicsState->empty()) builder.GraphicsState(*graphicsState);
  builder.BeginText();
  builder.Font(fontResource, s, oblique, false, options.NeedsSyntheticBold(face));
  builder.FillColor(watermark.Color().value_or(kDefaultWatermarkColor));
  // The slant is multiplied into the rotation: at angle 0 the matrix starts 1 0 1/3 1, which moves
  // a point 30 units up by 10 to the right. With k = 0 it is the plain rotation c n -n c.
  const double k = oblique ? 1.0 / 3.0 : 0.0;
  // Written in full precision: the turn of a page-wide text shows every
  // rounding of its matrix.
  for (const double value : {c, n, k * c - n, k * n + c, tx, ty}) {
    PdfNumberFormatter::AppendPrecise(content, value);
    content += ' ';
  }
  content += "Tm\n";
  // The span carries the whole text once, so a reader that extracts text gets it unbroken even
  // when fallback faces split it into several runs. EMC must close it before the text object ends.
  content += "/Span << /ActualText ";
  content += PdfSyntaxEscaper::TextString(watermark.Text());
  content += " >> BDC\n";
  // The matrix is set once for the line: showing a run moves the text position on, so the next run
  // starts where the last one ended.
  for (const PdfTextRunPtr& run : prepared.Runs) {
    if (run->Text().empty()) continue;
    const PdfStandardFont runFace = ResolvePageTextRunFont(*run, base);
    const double size = run->FontSize() ? run->FontSize()->ToPoints() : s;
    builder.Font(ResolvePageTextFontResource(fonts, runFace), size, options.NeedsSyntheticOblique(runFace),
                 false, options.NeedsSyntheticBold(runFace));
    TextShowRequest show;
    show.Text = run->Text();
    show.Font = runFace;
    show.Options = &options;
    builder.ShowText(EncodeTextShowCommand(show), size, 0, true);
  }
  content += "EMC\n";
  builder.EndText();
  builder.RestoreState();
}

}  // namespace marlune::pdf::PdfWriter
