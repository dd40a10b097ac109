/*
 * Turns a glyph command the font program already holds into a width in points, so that a text
 * painted before needs no second measurement. ShownTextProgram picks the program, and
 * FindShownRichText takes it with the same request and gives no value once a condition for the
 * plain look-up fails.
 */
#include "pdf/layout/ShownTextMeasure.h"

#include <algorithm>
#include <string>

#include "core/text/OfficeTextFeatureSettings.h"
#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/TextShowProgramEncoding.h"
#include "pdf/layout/ZeroWidthSpaces.h"

namespace marlune::pdf {

PdfCreateOptions::TrueTypeProgramPtr ShownTextProgram(const RichTextMeasureRequest& request) {
  if (!request.Options) return nullptr;
  return request.NamedFace ? request.Options->TryGetNamedFontProgram(*request.NamedFace)
                           : request.Options->TryGetEmbeddedStandardFontProgram(request.Font);
}

std::optional<ShownTextMeasure> FindShownRichText(const RichTextMeasureRequest& request,
                                                  const core::fonts::PdfTrueTypeFontProgram* program) {
  PdfCreateOptions* options = request.Options;
  if (!program || !options || request.PreserveGlyphs || request.HorizontalScaling != 100 ||
      request.CharacterSpacing != 0 || request.SizeScale != 1 ||
      request.Direction != core::text::OfficeTextDirection::Auto ||
      request.Text.find_first_of(u"\r\n") != std::u16string_view::npos)
    return std::nullopt;
  std::u16string storage;
  // The view may point into storage, so storage has to live as long as text does.
  const std::u16string_view text = WithoutZeroWidthSpaces(request.Text, storage);
  if (text.empty()) return std::nullopt;

  // The request painting encodes the segment's text with: a segment without
  // features carries the empty settings.
  TextShowRequest show;
  show.Text = request.Text;
  show.Font = request.Font;
  show.Features = request.Features ? request.Features : core::text::OfficeTextFeatureSettings::Default();
  show.Options = options;
  show.NamedFace = request.NamedFace;
  PdfTextRun::FeatureSettingsPtr features = show.Features;
  // The document's default features stand in only when the segment's own settings are empty;
  // show.Features keeps the segment's own.
  if (features->Count() == 0 && options->DefaultFontFeatureSettings())
    features = options->DefaultFontFeatureSettings();
  auto glyphs = FindProgramTextShowCommand(text, show, features, *program);
  if (!glyphs) return std::nullopt;
  const std::optional<double>& advance =
      options->UseFontUnitMetrics ? glyphs->FontUnitLayoutAdvance() : glyphs->AdvanceWidth1000();
  // A command without an advance in the chosen metric mode counts as not found.
  if (!advance) return std::nullopt;
  const double size = EffectiveRichFontSize(request.Baseline, request.Size);
  const double tracking = glyphs->TrackingBoundaryCount() * glyphs->GetIntrinsicGlyphTrackingAdvance(size);
  // Advances are thousandths of the font size: 500 at size 12 gives 6 points before tracking.
  // Braces evaluate left to right, so the advance is read before glyphs is moved.
  return ShownTextMeasure{std::max(0.0, *advance * size / 1000.0 + tracking), std::move(glyphs)};
}

}  // namespace marlune::pdf
