/*
 * Shapes text into PDF glyph runs through a text shaping provider and checks what the provider
 * returns. TryShapeText picks the route: plain Latin text goes to ShapeDefaultLatin, other text
 * through a provider's Shape call with fallbacks, and BuildRun turns a full result into a run. An
 * empty optional means that no run was made, which is not an error. Widths and offsets arrive in
 * font units and leave in thousandths of the em. Glyph usage is recorded in the font program along
 * the way when the options ask for it.
 */
#include "core/fonts/shaping/PdfExternalTextShaper.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/math/Rounding.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"

namespace marlune::core::fonts {

namespace {

using text::IOfficeTextShapingProvider;
using text::OfficeTextDirection;
using text::OfficeTextFeatureSettings;
using text::OfficeTextShapingRequest;
using text::OfficeTextShapingResult;

const std::shared_ptr<const OfficeTextFeatureSettings>& LigatureFeatures() {
  static const auto settings = OfficeTextFeatureSettings::Default()->With("liga", 1);
  return settings;
}

// With skipLineControls, tab, line feed and carriage return do not count, so a text of letters and
// tabs gives false while a unit of 1 still gives true.
bool HasLiteralDiagnosticControl(std::u16string_view text, bool skipLineControls) {
  for (char16_t unit : text) {
    if (skipLineControls && (unit == 9 || unit == 10 || unit == 13)) continue;
    if (unit < 32 || unit == 127) return true;
  }
  return false;
}

std::int32_t FirstScalar(std::u16string_view text) {
  if (text.empty()) return 0;
  std::size_t index = 0;
  return static_cast<std::int32_t>(PdfUnicodeScalarTextShaper::ReadScalar(text, index));
}

OfficeTextShapingRequest MakeRequest(std::u16string_view text, const PdfTrueTypeFontProgram& font,
                                     const PdfTextShapingOptions& options,
                                     std::shared_ptr<const OfficeTextFeatureSettings> features,
                                     OfficeTextDirection direction, bool defaultLatin) {
  OfficeTextShapingRequest::Settings settings;
  settings.Text = std::u16string(text);
  settings.FontName = font.FontName();
  settings.FontData = font.Parsed().FontDataBytes();
  settings.UnitsPerEm = font.Parsed().UnitsPerEm();
  settings.HasCffOutlines = font.Parsed().HasCffOutlines();
  settings.Direction = direction;
  settings.Language = options.Language();
  settings.FeatureSettings = std::move(features);
  settings.DefaultLatinShaping = defaultLatin;
  return OfficeTextShapingRequest(std::move(settings));
}

// Only Auto is resolved from the text; an explicit direction passes through.
OfficeTextDirection DirectionOrBase(std::u16string_view text, OfficeTextDirection direction) {
  return direction == OfficeTextDirection::Auto ? text::OfficeTextElements::ResolveBaseDirection(text)
                                                : direction;
}

std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    throw OverflowError("Arithmetic operation resulted in an overflow.");
  return sum;
}

[[noreturn]] void ThrowGlyphRange(std::int32_t glyphId, const char* parameter) {
  throw ArgumentError("PDF text shaping provider returned glyph id " + std::to_string(glyphId) +
                          ", which is outside the embedded font glyph range.",
                      parameter);
}

// Checks every glyph of a provider result, converts its metrics and decides how the run maps back
// to text. keepResult attaches the whole result to the run; otherwise only its advance adjustments
// are kept. complexLayout is the caller's verdict, which a plainly reversed right-to-left run can
// still overturn.
PdfGlyphRun BuildRun(std::u16string_view text, OfficeTextShapingResult result, bool keepResult,
                     bool complexLayout, PdfTrueTypeFontProgram& font, const PdfTextShapingOptions& options) {
  if (result.Glyphs().empty())
    throw ArgumentError("PDF text shaping provider returned no glyphs for non-null text.", "result");
  const std::int32_t upem = font.Parsed().UnitsPerEm();
  std::vector<PdfGlyphInfo> glyphs;
  glyphs.reserve(result.Glyphs().size());
  bool allVertical = true;
  for (std::size_t i = 0; i < result.Glyphs().size(); ++i) {
    const auto& shaped = result.Glyphs()[i];
    // Glyph 0, the missing glyph, is refused along with ids past the end of the font.
    if (shaped.GlyphId() < 1 || shaped.GlyphId() >= font.Parsed().GlyphCount())
      ThrowGlyphRange(shaped.GlyphId(), "result");
    // An index equal to the text length is accepted, as the position just after the last unit.
    if (shaped.TextIndex() < 0 || static_cast<std::size_t>(shaped.TextIndex()) > text.size())
      throw ArgumentError("PDF text shaping provider returned a text index outside the source text.",
                          "result");
    // Nominal is the font's own width, applied the width to advance by. With 2048 units per em, an
    // advance of 1229 becomes 600 and an adjustment of -100 becomes -49, so applied is 551. Each
    // part is rounded before the addition.
    const std::int32_t nominal = font.GetGlyphWidth1000(shaped.GlyphId());
    std::int32_t applied =
        shaped.XAdvance() ? PdfExternalTextShaper::ScaleToPdfUnits(*shaped.XAdvance(), upem) : nominal;
    applied =
        AddChecked(applied, PdfExternalTextShaper::ScaleToPdfUnits(result.GetAdvanceAdjustment(i), upem));
    const std::int32_t vertical =
        shaped.YAdvance() ? PdfExternalTextShaper::ScaleToPdfUnits(*shaped.YAdvance(), upem) : 0;
    allVertical = allVertical && shaped.YAdvance().has_value();
    if (options.RecordUsage()) font.RecordGlyphUsage(shaped.GlyphId(), shaped.UnicodeText());
    const std::int32_t cluster =
        result.LogicalClusterStarts() ? (*result.LogicalClusterStarts())[i] : shaped.TextIndex();
    glyphs.push_back({shaped.UnicodeText(), shaped.GlyphId(), FirstScalar(shaped.UnicodeText()),
                      shaped.TextIndex(), cluster, nominal, applied, vertical,
                      PdfExternalTextShaper::ScaleToPdfUnits(shaped.XOffset(), upem),
                      PdfExternalTextShaper::ScaleToPdfUnits(shaped.YOffset(), upem)});
  }
  bool complex = complexLayout;
  // Glyphs that spell the source exactly backwards need no separate copy of it, so the run carries
  // no SourceText and is written by cluster.
  if (result.Direction() == OfficeTextDirection::RightToLeft &&
      PdfExternalTextShaper::IsReversedLogicalRun(text, glyphs))
    complex = false;
  PdfGlyphRun::Settings settings;
  if (complex) settings.SourceText = std::u16string(text);
  settings.Direction = result.Direction();
  settings.WritesByCluster = !complex;
  settings.IsTopToBottom = result.Direction() == OfficeTextDirection::TopToBottom && allVertical;
  // Moving the result may empty it, so its glyphs and direction are read above this point.
  if (keepResult) {
    settings.ProviderResult = std::make_shared<const OfficeTextShapingResult>(std::move(result));
  } else {
    settings.FontUnitAdjustments = result.AdvanceAdjustments();
  }
  return PdfGlyphRun(std::make_shared<const std::vector<PdfGlyphInfo>>(std::move(glyphs)),
                     std::move(settings));
}

// Takes the token route: glyph advances come from the font and only adjustments from the shaper,
// so vertical values are 0. Gives nothing when the provider returns no tokens, before any usage is
// recorded.
std::optional<PdfGlyphRun> ShapeDefaultLatin(std::u16string_view text, PdfTrueTypeFontProgram& font,
                                             const PdfTextShapingOptions& options) {
  const auto request =
      MakeRequest(text, font, options, OfficeTextFeatureSettings::Default(), options.Direction(), true);
  const auto tokens = IOfficeTextShapingProvider::Default()->ShapeDefaultLatinTokens(request);
  if (!tokens) return std::nullopt;
  const std::int32_t upem = font.Parsed().UnitsPerEm();
  std::vector<PdfGlyphInfo> glyphs;
  glyphs.reserve(tokens->Tokens.size());
  for (std::size_t i = 0; i < tokens->Tokens.size(); ++i) {
    const auto& token = tokens->Tokens[i];
    if (token.GlyphId <= 0 || token.GlyphId >= font.Parsed().GlyphCount())
      ThrowGlyphRange(token.GlyphId, "glyphId");
    if (token.TextIndex < 0 || static_cast<std::size_t>(token.TextIndex) > text.size())
      throw ArgumentError("PDF text shaping provider returned a text index outside the source text.", "text");
    const std::int32_t nominal = font.GetGlyphWidth1000(token.GlyphId);
    const std::int32_t applied =
        AddChecked(nominal, PdfExternalTextShaper::ScaleToPdfUnits(tokens->AdvanceAdjustments[i], upem));
    if (options.RecordUsage()) font.RecordGlyphUsage(token.GlyphId, token.Text);
    glyphs.push_back({token.Text, token.GlyphId, FirstScalar(token.Text), token.TextIndex, token.Cluster,
                      nominal, applied, 0,
                      PdfExternalTextShaper::ScaleToPdfUnits(tokens->PlacementAdjustments[i], upem), 0});
  }
  // Direction values of 2 and up count as complex, as in TryShapeText; such a run keeps its source
  // text and is not written by cluster.
  const bool complex = static_cast<std::int32_t>(tokens->Direction) >= 2 ||
                       IOfficeTextShapingProvider::RequiresComplexLayout(text);
  PdfGlyphRun::Settings settings;
  if (complex) settings.SourceText = std::u16string(text);
  settings.Direction = tokens->Direction;
  settings.WritesByCluster = !complex;
  settings.IsDefaultLatinShaped = true;
  settings.FontUnitAdjustments = tokens->AdvanceAdjustments;
  // The last argument tells the recorder which route was taken: true here, false at the end of
  // TryShapeText.
  if (options.ShapedRunRecorder())
    options.ShapedRunRecorder()(text, font.FontName(), font.Parsed().HasCffOutlines(), true);
  return PdfGlyphRun(std::make_shared<const std::vector<PdfGlyphInfo>>(std::move(glyphs)),
                     std::move(settings));
}

// Default shaping that gives nothing for a text with invisible controls
// cannot prove those controls blank: the text is either refused or kept as a
// run without glyphs that reports each control, never mapped by the cmap.
PdfGlyphRun NonPaintingControlRun(std::u16string_view text, const PdfTrueTypeFontProgram& font,
                                  const PdfTextShapingOptions& options) {
  if (options.ThrowOnMissingGlyph())
    throw ArgumentError(
        "Default OpenType shaping could not retain non-painting controls with verified blank glyphs and "
        "complete source.",
        "text");
  PdfGlyphRun::Settings settings;
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t start = index;
    const char32_t scalar = PdfUnicodeScalarTextShaper::ReadScalar(text, index);
    if (!IOfficeTextShapingProvider::IsNonPaintingControl(scalar)) continue;
    settings.Diagnostics.push_back({PdfTextDiagnosticFinding::Kind::UnretainedNonPaintingControl,
                                    static_cast<std::int32_t>(start), scalar, font.FontName(),
                                    options.DiagnosticContext()});
  }
  return PdfGlyphRun(std::make_shared<const std::vector<PdfGlyphInfo>>(), std::move(settings));
}

}  // namespace

// Works in double to keep value * 1000 from overflowing, and tests the range before the cast,
// which would be undefined outside it. Halves round away from zero: -3 at 2000 units per em is
// -1.5 and gives -2.
std::int32_t PdfExternalTextShaper::ScaleToPdfUnits(std::int64_t value, std::int32_t unitsPerEm) {
  const double scaled = math::RoundHalfAwayFromZero(static_cast<double>(value) * 1000.0 / unitsPerEm);
  if (scaled > std::numeric_limits<std::int32_t>::max() || scaled < std::numeric_limits<std::int32_t>::min())
    throw OverflowError("Arithmetic operation resulted in an overflow.");
  return static_cast<std::int32_t>(scaled);
}

// Surrogate pairs are joined before the lookup, as right-to-left scripts also exist above U+FFFF.
// Format characters such as U+200F have a right-to-left class but do not count, so a mark alone
// does not change the route.
bool PdfExternalTextShaper::ContainsRightToLeftCharacter(std::u16string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    UChar32 c = text[i];
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
      c = U16_GET_SUPPLEMENTARY(c, text[++i]);
    const auto direction = u_charDirection(c);
    if ((direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) &&
        u_charType(c) != U_FORMAT_CHAR)
      return true;
  }
  return false;
}

bool PdfExternalTextShaper::RequiresCompleteDefaultLatinShaping(std::u16string_view text) noexcept {
  // Below the soft hyphen there is neither a combining mark nor a
  // non-painting control: most text is answered in one plain pass.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0xAD; })) return false;
  return text::OfficeTextElements::ContainsCombiningMark(text) ||
         IOfficeTextShapingProvider::ContainsNonPaintingControl(text);
}

// Decides between the Latin route and the others. Without a provider in the options the text
// itself decides; with one, it must be the very default instance, the direction must be automatic
// or left to right, and the text must not need complex layout.
bool PdfExternalTextShaper::UsesDefaultLatinShaping(std::u16string_view text,
                                                    const PdfTextShapingOptions& options) noexcept {
  if (options.ShapingMode() != text::PdfTextShapingMode::OpenTypeShaping) return false;
  if (!options.ShapingProvider())
    return !ContainsRightToLeftCharacter(text) && !text::OfficeTextElements::ContainsJoiningScript(text);
  const auto direction = options.Direction();
  return options.ShapingProvider() == IOfficeTextShapingProvider::Default() &&
         (direction == OfficeTextDirection::Auto || direction == OfficeTextDirection::LeftToRight) &&
         !IOfficeTextShapingProvider::RequiresComplexLayout(text);
}

// True when the glyphs' texts, read from first to last, cover the source exactly from its end to
// its start. For a text of three units, glyphs at index 2, 1 and 0 with one unit each move
// uncovered from 3 to 2, 1 and 0; a gap, an overlap or a differing text fails.
bool PdfExternalTextShaper::IsReversedLogicalRun(std::u16string_view text,
                                                 const std::vector<PdfGlyphInfo>& glyphs) noexcept {
  std::size_t uncovered = text.size();
  for (const PdfGlyphInfo& glyph : glyphs) {
    if (glyph.Text.empty()) continue;
    if (glyph.TextIndex < 0 || static_cast<std::size_t>(glyph.TextIndex) + glyph.Text.size() != uncovered)
      return false;
    if (text.substr(static_cast<std::size_t>(glyph.TextIndex), glyph.Text.size()) != glyph.Text) return false;
    uncovered = static_cast<std::size_t>(glyph.TextIndex);
  }
  if (uncovered != 0) return false;
  // Left-to-right letters and digits keep their own order inside right-to-left text, and explicit
  // direction controls can change it, so any of them rules out a plain reversal.
  for (std::size_t i = 0; i < text.size(); ++i) {
    UChar32 c = text[i];
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
      c = U16_GET_SUPPLEMENTARY(c, text[++i]);
    switch (u_charDirection(c)) {
      case U_LEFT_TO_RIGHT:
      case U_EUROPEAN_NUMBER:
      case U_ARABIC_NUMBER:
      case U_LEFT_TO_RIGHT_EMBEDDING:
      case U_LEFT_TO_RIGHT_OVERRIDE:
      case U_RIGHT_TO_LEFT_EMBEDDING:
      case U_RIGHT_TO_LEFT_OVERRIDE:
      case U_POP_DIRECTIONAL_FORMAT:
      case U_LEFT_TO_RIGHT_ISOLATE:
      case U_RIGHT_TO_LEFT_ISOLATE:
      case U_FIRST_STRONG_ISOLATE:
      case U_POP_DIRECTIONAL_ISOLATE:
        return false;
      default:
        break;
    }
  }
  return true;
}

// This test and the shortcut in TryShapeText must stay in step: whatever passes here has to reach
// ShapeDefaultLatin there too. It is stricter in one point, as control reporting rules a text out
// even when it holds no controls.
bool PdfExternalTextShaper::IsCacheableDefaultLatinText(std::u16string_view text,
                                                        const PdfTextShapingOptions& options) noexcept {
  return !options.PreserveLogicalOrder() && !options.ReportControlCharacters() &&
         UsesDefaultLatinShaping(text, options) && options.FeatureSettings().Count() == 0 &&
         !RequiresCompleteDefaultLatinShaping(text);
}

std::optional<PdfGlyphRun> PdfExternalTextShaper::TryShapeCacheableDefaultLatinText(
    std::u16string_view text, PdfTrueTypeFontProgram& font, const PdfTextShapingOptions& options) {
  if (!IsCacheableDefaultLatinText(text, options)) return std::nullopt;
  return ShapeDefaultLatin(text, font, options);
}

// Tries the routes in order: the token shortcut, the chosen provider, a second try without added
// ligatures, the diagnosed fallback, and finally the default provider when the one in the options
// gave nothing. The first that yields a result ends the search.
std::optional<PdfGlyphRun> PdfExternalTextShaper::TryShapeText(std::u16string_view text,
                                                               PdfTrueTypeFontProgram& font,
                                                               const PdfTextShapingOptions& options) {
  if (options.PreserveLogicalOrder()) return std::nullopt;
  // Text with a control that has to be reported is declined before any provider sees it.
  if (options.ReportControlCharacters() && HasLiteralDiagnosticControl(text, options.SkipLineControls()))
    return std::nullopt;
  bool defaultLatin = UsesDefaultLatinShaping(text, options);
  const bool explicitFeatures = options.FeatureSettings().Count() != 0;
  if (defaultLatin && !explicitFeatures && !RequiresCompleteDefaultLatinShaping(text))
    return ShapeDefaultLatin(text, font, options);

  const bool mode2 = options.ShapingMode() == text::PdfTextShapingMode::OpenTypeShaping;
  // Without a provider of its own, OpenType shaping leaves the default
  // Latin path exactly for right-to-left or joining text.
  const bool scriptCase = !options.ShapingProvider() && mode2 && !defaultLatin;
  std::shared_ptr<const IOfficeTextShapingProvider> provider = options.ShapingProvider();
  // Outside OpenType shaping mode, the default provider is still brought in for explicit features
  // or an explicit direction; with neither, the text is declined.
  if (!provider &&
      (defaultLatin || explicitFeatures || options.Direction() != OfficeTextDirection::Auto || scriptCase))
    provider = IOfficeTextShapingProvider::Default();
  if (!provider) return std::nullopt;

  const auto& defaults = IOfficeTextShapingProvider::Default();
  auto features = scriptCase && !explicitFeatures ? LigatureFeatures() : options.Values().FeatureSettings;
  // Default Latin requests keep Auto as it is, while other requests get a direction resolved from
  // the text.
  const OfficeTextDirection direction = defaultLatin || options.Direction() != OfficeTextDirection::Auto
                                            ? options.Direction()
                                            : DirectionOrBase(text, options.Direction());
  std::optional<OfficeTextShapingResult> result =
      provider->Shape(MakeRequest(text, font, options, features, direction, defaultLatin));
  // Script text gets a second try with the plain defaults, in case the added ligature feature
  // stood in the way. Features set by the caller are not dropped like this.
  if (!result && scriptCase && !explicitFeatures) {
    result = provider->Shape(MakeRequest(text, font, options, OfficeTextFeatureSettings::Default(),
                                         DirectionOrBase(text, options.Direction()), false));
  }
  const bool marks = text::OfficeTextElements::ContainsCombiningMark(text);
  // The diagnosed fallback is limited to script text, default Latin text with combining marks and,
  // when the default provider was the one that failed, text with marks, right-to-left or joining
  // characters. Other failures skip it.
  if (!result && (scriptCase || (defaultLatin && marks) ||
                  (provider == defaults && (marks || ContainsRightToLeftCharacter(text) ||
                                            text::OfficeTextElements::ContainsJoiningScript(text))))) {
    const OfficeTextDirection fallbackDirection = DirectionOrBase(text, options.Direction());
    auto fallback = defaults->ShapeDiagnosedFallback(
        MakeRequest(text, font, options, features, fallbackDirection, false));
    if (!fallback && scriptCase && !explicitFeatures) {
      fallback = defaults->ShapeDiagnosedFallback(
          MakeRequest(text, font, options, OfficeTextFeatureSettings::Default(), fallbackDirection, false));
    }
    // A fallback run is complex, does not keep the provider result and is not passed to the
    // shaped-run recorder.
    if (fallback) return BuildRun(text, std::move(*fallback), false, true, font, options);
  }
  // A provider set in the options that gave nothing is replaced by the default one, asked with
  // default Latin shaping and the caller's original direction, even if that is Auto.
  if (!result && options.ShapingProvider() && mode2) {
    provider = defaults;
    result = defaults->Shape(
        MakeRequest(text, font, options, options.Values().FeatureSettings, options.Direction(), true));
    defaultLatin = true;
  }
  if (!result) {
    // Invisible controls must not vanish silently once default shaping has failed, so they end in
    // a refusal or in diagnostics.
    if ((defaultLatin || (mode2 && provider == defaults)) &&
        IOfficeTextShapingProvider::ContainsNonPaintingControl(text))
      return NonPaintingControlRun(text, font, options);
    return std::nullopt;
  }
  const auto resultDirection = static_cast<std::int32_t>(result->Direction());
  const bool complex =
      !defaultLatin || resultDirection >= 2 || IOfficeTextShapingProvider::RequiresComplexLayout(text)
          ? true
          : RequiresCompleteDefaultLatinShaping(text);
  PdfGlyphRun run = BuildRun(text, std::move(*result), true, complex, font, options);
  if (options.ShapedRunRecorder())
    options.ShapedRunRecorder()(text, font.FontName(), font.Parsed().HasCffOutlines(), false);
  return run;
}

// Glyph ids only make sense in the font they were shaped with, so the bytes must be the same.
// Cheap tests come first: a shared buffer is matched by pointer, and the full comparison runs only
// for separate buffers. A face out of a collection is refused.
bool PdfExternalTextShaper::MatchesPreparedFont(const text::OfficePreparedTextShaping& prepared,
                                                const PdfTrueTypeFontProgram& program) {
  const std::shared_ptr<const OfficeTrueTypeFont>& font = prepared.FontProgram();
  if (!font || font->CollectionIndex()) return false;
  const PdfTrueTypeParsedFont& parsed = program.Parsed();
  if (font->Outlines().UnitsPerEm() != parsed.UnitsPerEm()) return false;
  const FontBytes& shaped = font->Data();
  const FontBytes& written = parsed.FontDataBytes();
  return shaped && written && (shaped == written || *shaped == *written);
}

// Turns already shaped text into a show command without shaping it again, using default options
// and keeping the result with the run. The measured advance is brought to thousandths of the size:
// if Measure gives 30 at size 12, the advance is 2500.
PdfTextShowCommand PdfExternalTextShaper::BuildPreparedTextCommand(
    const text::OfficePreparedTextShaping& prepared, PdfTrueTypeFontProgram& program, double size) {
  prepared.Cancellation().ThrowIfCancellationRequested();
  if (!MatchesPreparedFont(prepared, program)) {
    throw InvalidOperationError("Prepared drawing glyphs do not belong to the selected embedded PDF font.");
  }
  const PdfGlyphRun run =
      BuildRun(prepared.Text(), prepared.Result(), true, false, program, PdfTextShapingOptions());
  return program.ToTextShowCommand(run).WithFontUnitLayoutAdvance(prepared.Measure(size) * 1000 / size);
}

}  // namespace marlune::core::fonts
