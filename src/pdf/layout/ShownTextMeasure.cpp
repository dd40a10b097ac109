#include "pdf/layout/ShownTextMeasure.h"

#include <algorithm>
#include <string>

#include "core/text/OfficeTextFeatureSettings.h"
#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/TextShowProgramEncoding.h"
#include "pdf/layout/ZeroWidthSpaces.h"

namespace marlune::pdf {

std::optional<ShownTextMeasure> FindShownRichText(const RichTextMeasureRequest& request) {
  PdfCreateOptions* options = request.Options;
  if (!options || request.PreserveGlyphs || request.HorizontalScaling != 100 ||
      request.CharacterSpacing != 0 || request.SizeScale != 1 ||
      request.Direction != core::text::OfficeTextDirection::Auto ||
      request.Text.find_first_of(u"\r\n") != std::u16string_view::npos)
    return std::nullopt;
  std::u16string storage;
  const std::u16string_view text = WithoutZeroWidthSpaces(request.Text, storage);
  if (text.empty()) return std::nullopt;

  // The program the text is measured in; a named face without one is
  // measured and painted in different programs and is left to them.
  const PdfCreateOptions::TrueTypeProgramPtr program =
      request.NamedFace ? options->TryGetNamedFontProgram(*request.NamedFace)
                        : options->TryGetEmbeddedStandardFontProgram(request.Font);
  if (!program) return std::nullopt;

  // The request painting encodes the segment's text with: a segment without
  // features carries the empty settings.
  TextShowRequest show;
  show.Text = request.Text;
  show.Font = request.Font;
  show.Features = request.Features ? request.Features : core::text::OfficeTextFeatureSettings::Default();
  show.Options = options;
  show.NamedFace = request.NamedFace;
  PdfTextRun::FeatureSettingsPtr features = show.Features;
  if (features->Count() == 0 && options->DefaultFontFeatureSettings())
    features = options->DefaultFontFeatureSettings();
  auto glyphs = FindProgramTextShowCommand(text, show, features, *program);
  if (!glyphs) return std::nullopt;
  const std::optional<double>& advance =
      options->UseFontUnitMetrics ? glyphs->FontUnitLayoutAdvance() : glyphs->AdvanceWidth1000();
  if (!advance) return std::nullopt;
  const double size = EffectiveRichFontSize(request.Baseline, request.Size);
  return ShownTextMeasure{std::max(0.0, *advance * size / 1000.0), std::move(glyphs)};
}

}  // namespace marlune::pdf
