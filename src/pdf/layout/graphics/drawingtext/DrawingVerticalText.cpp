/*
 * Sets a top-to-bottom text with the font's own vertical glyphs, or answers false so that the
 * caller can paint it another way. TryDrawNativeVerticalText goes through its conditions first: a
 * plain centred line, a shaping provider, a font program, a shaped run that covers the text and
 * holds a vertical cluster, and outlines that show where the ink starts. WriteGlyphs runs only
 * after the last of them, so a refusal leaves no half-painted text. The ink's top, found by
 * TryGetVerticalInkTop, decides how far the pen moves down to keep the ink inside the frame.
 */
#include "pdf/layout/graphics/drawingtext/DrawingVerticalText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/fonts/PdfFontNames.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfFontResourceName.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawingText;
using core::text::OfficeTextDecorationStyle;
using core::text::OfficeTextDirection;

// Outline points read to find where the ink starts.
constexpr std::size_t kInkPointBudget = 100000;

// The text the native road can set: one centred, top-aligned, plain line.
bool IsNativeVerticalCandidate(const OfficeDrawingText& text) {
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const core::fonts::OfficeFontInfo& font = text.Font();
  // Of the style bits, 1 and 2 get past this mask and 2 has its own test below, so bold is the one
  // style let through: 1 passes, while 5 fails because bit 4 is left.
  constexpr std::int32_t kDecorationBits = ~3;
  return !s.Wrap && !s.ShrinkToFit && !text.HasPadding() && !text.HasParagraphIndent() &&
         s.Alignment == core::text::OfficeTextAlignment::Center &&
         s.VerticalAlignment == core::text::OfficeTextVerticalAlignment::Top &&
         (font.Style & kDecorationBits) == 0 && s.UnderlineStyle == OfficeTextDecorationStyle::None &&
         s.StrikethroughStyle == OfficeTextDecorationStyle::None && *s.BaselineLevel == 0 &&
         *s.BaselineOffset == 0 && !s.TextAdvanceWidth && (font.Style & 2) == 0 &&
         font.Face.Slant() == core::fonts::OfficeFontSlant::Normal &&
         s.Text.find_first_of(u"\r\n") == std::u16string::npos;
}

// A cluster is set vertically when the font has vertical metrics or the
// shaper put another glyph than the horizontal one in its place.
bool HasVerticalCluster(const core::fonts::PdfGlyphRun& run,
                        const core::fonts::PdfTrueTypeFontProgram& program) {
  // The table settles it for the whole run; without it, a single substituted glyph is enough.
  // Glyphs with no text of their own are passed over, as they have no character to compare with.
  if (program.Parsed().FindTable("vmtx") != nullptr) return true;
  return std::any_of(run.Glyphs().begin(), run.Glyphs().end(), [&](const core::fonts::PdfGlyphInfo& glyph) {
    return !glyph.Text.empty() &&
           glyph.GlyphId != program.CoveringGlyph(static_cast<char32_t>(glyph.CodePoint));
  });
}

bool CoversText(const core::fonts::PdfGlyphRun& run, std::u16string_view text) {
  // Glyphs without text add no cluster, and a run made of just such glyphs covers nothing, even
  // before the coverage check.
  std::vector<std::pair<std::u16string, std::int32_t>> clusters;
  for (const core::fonts::PdfGlyphInfo& glyph : run.Glyphs())
    if (!glyph.Text.empty()) clusters.emplace_back(glyph.Text, glyph.TextIndex);
  return !clusters.empty() && HasCompleteLogicalCoverage(text, clusters);
}

// What one call paints with.
struct VerticalPaint {
  // Filled before painting, except FillState: it is set when the glyphs are written and stays
  // empty for translucent bold, whose group carries the opacity.
  std::string FontResource;
  bool Bold = false;
  bool Oblique = false;
  double Size = 0;
  core::OfficeColor Color;
  std::optional<std::string> FillState;
};

void WriteGlyphs(LayoutContext& context, const OfficeDrawingText& text, const core::fonts::PdfGlyphRun& run,
                 const VerticalPaint& paint, double x0, double y0, double penX, double penY) {
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  ContentStreamBuilder builder(context.content);
  builder.SaveState();
  if (paint.FillState) builder.GraphicsState(*paint.FillState);
  builder.Rectangle(x0, y0 - s.Height, s.Width, s.Height).ClipPath();
  // Ends the path without painting it, which PDF needs for the clip to take hold before the text
  // begins.
  context.content += " n\n";
  builder.FillColor(paint.Color);
  builder.BeginText();
  builder.Font(paint.FontResource, paint.Size, paint.Oblique, false, paint.Bold);
  // Each glyph's text matrix replaces the one before it, slant included, so the shear is written
  // again for each glyph.
  const double shear = paint.Oblique ? 1.0 / 3.0 : 0.0;
  // Shaper distances are in thousandths of the font size: at size 12 an advance of 500 moves the
  // pen 6 points.
  const double unit = paint.Size / 1000;
  for (const core::fonts::PdfGlyphInfo& glyph : run.Glyphs()) {
    context.cancellation.ThrowIfCancellationRequested();
    std::string& out = context.content;
    out += "1 0 ";
    ContentStreamBuilder::AppendF(out, shear);
    out += " 1 ";
    ContentStreamBuilder::AppendF(out, penX + glyph.XOffset1000 * unit);
    out += ' ';
    ContentStreamBuilder::AppendF(out, penY + glyph.YOffset1000 * unit);
    out += " Tm\n";
    char digits[4];
    core::fonts::PdfGlyphRun::WriteGlyphHex(digits, glyph.GlyphId);
    builder.ShowHexText(std::string_view(digits, 4));
    penX += glyph.Advance1000 * unit;
    // Vertical advances run down the page.
    penY -= glyph.VerticalAdvance1000 * unit;
  }
  builder.EndText();
  builder.RestoreState();
}

}  // namespace

std::optional<double> TryGetVerticalInkTop(const core::fonts::PdfGlyphRun& run, double size,
                                           const core::fonts::PdfTrueTypeFontProgram& program,
                                           const core::CancellationToken& token) {
  // The result is the distance in points from the pen's start down to the highest outline point,
  // negative when the ink rises above it. At size 10 with 1000 units per em, a point at 800 in a
  // glyph offset by -900 lies 1 below: -(-9 + 8).
  if (run.Glyphs().empty()) return std::nullopt;
  std::shared_ptr<const core::fonts::GlyphOutlineFont> outlines;
  try {
    outlines = core::fonts::GlyphOutlineFont::ForData(program.Parsed().FontDataBytes());
  } catch (const core::NotSupportedError&) {
    return std::nullopt;
  }
  const double unit = size / 1000;
  const double scale = size / outlines->UnitsPerEm();
  double penY = 0;
  std::optional<double> top;
  std::size_t points = 0;
  for (const core::fonts::PdfGlyphInfo& glyph : run.Glyphs()) {
    token.ThrowIfCancellationRequested();
    const double y = penY + glyph.YOffset1000 * unit;
    for (const auto& contour : outlines->Outline(glyph.GlyphId)) {
      // Counted by whole contours before their points are read, so a complex run is given up on
      // early.
      points += contour.size();
      if (points > kInkPointBudget) return std::nullopt;
      for (const core::fonts::GlyphOutlineFont::Point& point : contour) {
        const double down = -(y + point.Y * scale);
        if (!std::isfinite(down)) return std::nullopt;
        top = top ? std::min(*top, down) : down;
      }
    }
    penY -= glyph.VerticalAdvance1000 * unit;
  }
  // Still empty when no glyph has an outline, as in a run of blanks, and the caller then refuses
  // the run.
  return top;
}

bool TryDrawNativeVerticalText(LayoutContext& context, const OfficeDrawingText& text, double left,
                               double top) {
  if (context.suppressNestedMarkedContent && !context.insideMaskContent) return false;
  if (!IsNativeVerticalCandidate(text)) return false;
  if (!context.currentPage) StartPage(context, context.pageOptions);
  PdfCreateOptions& options = *context.currentOptions;
  if (!options.TextShapingProvider) return false;
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const core::fonts::OfficeFontInfo& font = text.Font();

  const double size = font.Size * *s.BaselineScale;
  // This run is not painted itself; it serves to choose the face and, at the end, to mark the
  // fonts.
  PdfTextRun::Parameters parameters;
  parameters.text = s.Text;
  parameters.bold = (font.Style & 1) != 0;
  parameters.color = ToPdfColor(s.Color);
  parameters.fontSize = core::OfficeLength::FromPoints(size);
  if (!core::text::IsBlank(font.FamilyName)) parameters.fontFamily = font.FamilyName;
  parameters.decorationColor = s.DecorationColor;
  const PdfTextRunPtr run = PdfTextRun::Create(parameters)
                                ->WithFeatureSettings(s.FeatureSettings)
                                ->WithTextDirection(OfficeTextDirection::TopToBottom);
  const PdfStandardFont defaultFace = PdfWriter::ChooseNormal(options.DefaultFont());
  const PdfStandardFont face = ResolveFontForRun(*run, defaultFace);

  // A named font found for the run's family takes precedence over the standard face, for the
  // program as well as for the resource name and synthetic styles below.
  std::optional<core::fonts::PdfNamedFontFace> named;
  if (run->FontFamily()) {
    if (const auto* resolved = options.TryGetNamedFontFamilyForRun(*run->FontFamily())) {
      const std::string& key = resolved->Key;
      const std::string& family = resolved->Family->Name();
      if (core::text::IsBlankUtf8(key))
        throw core::ArgumentError("The named font family needs a key.", "familyKey");
      if (core::text::IsBlankUtf8(family))
        throw core::ArgumentError("The named font family needs a name.", "familyName");
      named.emplace(key, family, parameters.bold, false);
    }
  }
  const PdfCreateOptions::TrueTypeProgramPtr program =
      named ? options.TryGetNamedFontProgramForGeneration(*named)
            : options.TryGetEmbeddedStandardFontProgramForGeneration(face);
  if (!program) return false;

  core::fonts::PdfTextShapingOptions::Settings shaping;
  shaping.Direction = OfficeTextDirection::TopToBottom;
  // Feature settings that are present but empty count as none, and the options' defaults step in.
  shaping.FeatureSettings = s.FeatureSettings && s.FeatureSettings->Count() != 0
                                ? s.FeatureSettings
                                : options.DefaultFontFeatureSettings();
  if (options.Language && !core::text::IsBlank(*options.Language))
    shaping.Language = core::text::Utf16ToUtf8(*options.Language);
  shaping.ShapingMode = options.TextShapingMode();
  shaping.ShapedRunRecorder = options.RecordProviderShapedTextRunDelegate();
  shaping.ShapingProvider = options.TextShapingProvider;
  // First choice is the named font, then the element's family, then the standard face's base name.
  shaping.FontName = named ? named->FamilyName()
                     : !core::text::IsBlank(font.FamilyName)
                         ? core::text::Utf16ToUtf8(font.FamilyName)
                         : std::string(PdfFontNames::ToBaseFontName(face));
  std::optional<core::fonts::PdfGlyphRun> shaped;
  try {
    shaped = core::fonts::PdfExternalTextShaper::TryShapeText(
        s.Text, *program, core::fonts::PdfTextShapingOptions(std::move(shaping)));
  } catch (const core::ArgumentError&) {
    // The shaper's answer does not fit the font: the text is stacked instead.
    return false;
  }
  // Refused are a run the shaper did not set from top to bottom, one that loses part of the text
  // and one with no vertical form in it.
  if (!shaped || !shaped->IsTopToBottom() || !CoversText(*shaped, s.Text) ||
      !HasVerticalCluster(*shaped, *program))
    return false;
  const std::optional<double> inkTop = TryGetVerticalInkTop(*shaped, size, *program, context.cancellation);
  if (!inkTop) return false;

  VerticalPaint paint;
  paint.Size = size;
  paint.FontResource = PdfWriter::GetFontResourceName(face, defaultFace, named ? &*named : nullptr);
  paint.Bold = named ? options.NeedsSyntheticBold(*named) : options.NeedsSyntheticBold(face);
  paint.Oblique = named ? options.NeedsSyntheticOblique(*named) : options.NeedsSyntheticOblique(face);
  paint.Color = s.Color.value_or(core::OfficeColor(0, 0, 0));
  const double x0 = left + s.X;
  const double y0 = top - s.Y;
  // A synthetic bold face's stroke reaches above its outlines.
  const double allowance = paint.Bold ? size / 24 * 0.5 : 0;
  const double penX = x0 + s.Width * 0.5;
  // The pen moves down only when ink would cross the top edge. Size 12 in synthetic bold allows
  // 0.25; with the ink top at -2 and y0 at 700 the pen starts at 697.75. Ink that starts far
  // enough below the edge leaves it at 700.
  const double penY = y0 + std::min(0.0, *inkTop - allowance);
  const double alpha = paint.Color.A() / 255.0;
  const bool translucentBold = paint.Bold && paint.Color.A() < 255;
  // Runs inside the frame's or the opacity group when there is one, so the graphics state is asked
  // for where the glyphs are written.
  const auto glyphs = [&] {
    if (!translucentBold)
      paint.FillState = EnsureGraphicsState(context, core::drawing::OfficeBlendMode::Normal, alpha, 1);
    WriteGlyphs(context, text, *shaped, paint, x0, y0, penX, penY);
  };
  const auto colored = [&] {
    if (!translucentBold) {
      glyphs();
      return;
    }
    RenderEffectGroup(context, core::drawing::OfficeBlendMode::Normal, false, glyphs, alpha,
                      core::OfficeTransform::Identity());
  };
  // The turning or flipping goes outermost, around the opacity group and the clip written with the
  // glyphs.
  if (text.HasFrameTransform()) {
    RenderEffectGroup(
        context, core::drawing::OfficeBlendMode::Normal, false, colored, 1,
        ToTopLeftPageTransform(context, left, top, text.CreateFrameTransform().CreateDestinationTransform()));
  } else {
    colored();
  }
  MarkRichFonts(context, PdfRunList{run});
  context.SetPageDirty(true);
  return true;
}

}  // namespace marlune::pdf
