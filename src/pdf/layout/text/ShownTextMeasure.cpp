#include "pdf/layout/text/ShownTextMeasure.h"

#include <algorithm>
#include <string>

#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/breaking/ZeroWidthSpaces.h"
#include "pdf/layout/glyphs/TextShowProgramEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/ShapingLanguage.h"

namespace marlune::pdf {

PdfCreateOptions::TrueTypeProgramPtr ShownTextProgram(const RichTextMeasureRequest& request) {
  if (!request.Options) return nullptr;
  return request.NamedFace ? request.Options->TryGetNamedFontProgram(*request.NamedFace)
                           : request.Options->TryGetEmbeddedStandardFontProgram(request.Font);
}

ShownRichTextFinder::ShownRichTextFinder(const RichTextMeasureRequest& request,
                                         core::fonts::PdfTrueTypeFontProgram* program) {
  PdfCreateOptions* options = request.Options;
  if (!program || !options || request.PreserveGlyphs || request.HorizontalScaling != 100 ||
      request.CharacterSpacing != 0 || request.SizeScale != 1 ||
      request.Direction != core::text::OfficeTextDirection::Auto)
    return;
  program_ = program;
  // The request painting encodes the segment's text with: a segment without
  // features carries the empty settings.
  show_.Font = request.Font;
  show_.Features = request.Features ? request.Features : core::text::OfficeTextFeatureSettings::Default();
  show_.Options = options;
  features_ = show_.Features;
  if (features_->Count() == 0 && options->DefaultFontFeatureSettings())
    features_ = options->DefaultFontFeatureSettings();
  language_ = ShapingLanguageOf(*options);
  size_ = EffectiveRichFontSize(request.Baseline, request.Size);
  fontUnits_ = options->UseFontUnitMetrics;
  // The language is set per look-up: a view into language_ would not follow
  // the finder when it is moved.
  probe_ = ProgramTextShowProbe({}, show_, features_, std::nullopt);
}

std::optional<ShownTextMeasure> ShownRichTextFinder::Find(std::u16string_view text) const {
  if (!program_) return std::nullopt;
  // One look at each character of the word, asked for every word a line
  // breaker measures: a line break refuses the text, a zero-width space is
  // dropped from it.
  bool zeroWidthSpace = false;
  for (const char16_t c : text) {
    // Letters, digits and punctuation lie between the two: one compare.
    if (c > u'\r' && c < u'\u200B') [[likely]]
      continue;
    if (c == u'\r' || c == u'\n') return std::nullopt;
    zeroWidthSpace |= c == u'\u200B';
  }
  std::u16string storage;
  if (zeroWidthSpace) text = WithoutZeroWidthSpaces(text, storage);
  if (text.empty()) return std::nullopt;
  core::fonts::PdfTextMemoProbe probe = probe_;
  probe.Text = text;
  if (language_) probe.Language = *language_;
  auto show = program_->TryGetTextShow(probe);
  if (!show) return std::nullopt;
  const auto& glyphs = show->Command();
  const std::optional<double>& advance =
      fontUnits_ ? glyphs->FontUnitLayoutAdvance() : glyphs->AdvanceWidth1000();
  if (!advance) return std::nullopt;
  const double tracking = glyphs->TrackingBoundaryCount() * glyphs->GetIntrinsicGlyphTrackingAdvance(size_);
  return ShownTextMeasure{std::max(0.0, *advance * size_ / 1000.0 + tracking), glyphs, std::move(show)};
}

std::shared_ptr<const core::fonts::PdfPreparedTextShow> ShownRichTextFinder::Prepare(
    std::u16string_view text) const {
  if (!program_ || text.empty() || text.find_first_of(u"\r\n\u200B") != std::u16string_view::npos)
    return nullptr;
  return PrepareProgramTextShowCommand(text, show_, features_, language_, *program_);
}

}  // namespace marlune::pdf
