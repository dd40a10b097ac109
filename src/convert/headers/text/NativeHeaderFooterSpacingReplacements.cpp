/*
 * Splits a paragraph into visible pieces and gives each a styled run, so that spacing, kerning,
 * ligatures and small capitals survive in zone text. The pieces come from the field-aware text or,
 * failing that, from the runs; each is then cut into cased segments and styled. The result is kept
 * only if some piece needs it, so plain paragraphs stay plain text.
 */
#include "convert/headers/text/NativeHeaderFooterSpacingReplacements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/text/NativeHeaderFooterStyledRuns.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeSymbolText.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeRunTextStyle.h"

namespace marlune::convert {
namespace {

char16_t FoldCase(char16_t c) {
  // Folds only the ASCII letters, which is enough because the tokens it is compared with are
  // ASCII.
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool HoldsSegmentToken(std::u16string_view text) {
  // The closing brace is part of each token, so "{PAGE}" matches the first one and "{pages}" only
  // the second.
  for (std::u16string_view token : {u"{page}", u"{pages}", u"{documentpages}"}) {
    const auto found = std::search(text.begin(), text.end(), token.begin(), token.end(),
                                   [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
    if (found != text.end()) return true;
  }
  return false;
}

bool TurnsOn(const pdf::PdfTextRun::FeatureSettingsPtr& features, std::string_view tag) {
  // A missing feature table, a missing tag and a value of 0 all count as not turned on.
  if (!features) return false;
  const auto value = features->TryGetValue(tag);
  return value && *value > 0;
}

// Whether the run draws differently from plain zone text.
bool IsSpacedRun(const pdf::PdfTextRun& run) {
  // A scaling of 100 percent and a character spacing of 0 are the neutral values.
  if (run.HorizontalTextScaling() != 100 || run.CharacterSpacing().Emu() != 0) return true;
  static constexpr std::array<std::string_view, 5> kTags{"kern", "liga", "clig", "dlig", "hlig"};
  return std::any_of(kTags.begin(), kTags.end(),
                     [&](std::string_view tag) { return TurnsOn(run.FeatureSettings(), tag); });
}

}  // namespace

std::vector<NativeHeaderFooterVisibleTextRun> GetNativeHeaderFooterVisibleTextRuns(
    const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults) {
  std::vector<NativeHeaderFooterVisibleTextRun> result;
  std::u16string text;
  std::optional<pdf::PdfPageNumberStyle> style;
  std::vector<NativeHeaderFooterTextPiece> pieces;
  // This attempt fills pieces along with the text; the joined text itself is not used here.
  if (TryBuildNativeHeaderFooterParagraphText(paragraph, defaults, text, style, &pieces)) {
    for (NativeHeaderFooterTextPiece& piece : pieces) {
      // A piece without a run of its own is drawn with the paragraph's formatting.
      if (!piece.Run) {
        result.push_back({paragraph, std::move(piece.Text), piece.IsToken});
        continue;
      }
      result.push_back(
          {CreateNativeHeaderFooterPieceRun(paragraph, piece.Run), std::move(piece.Text), piece.IsToken});
    }
    return result;
  }
  std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  ApplyNativeTrackedChangeMarkup(runs);
  for (word::WordParagraph& run : runs) {
    // The text is read before the run is moved into the result, since a moved-from run must not be
    // read.
    std::u16string runText = ReadNativeRunTextWithSymbols(run);
    result.push_back({std::move(run), std::move(runText), false});
  }
  return result;
}

bool HasNativeTextSpacing(const NativeTextSpacing& spacing) {
  if (spacing.WidthPercentage && *spacing.WidthPercentage != 100) return true;
  // Written as a negated equality so that NaN, which equals nothing, counts as spacing.
  if (spacing.CharacterSpacing && !(*spacing.CharacterSpacing == 0)) return true;
  return spacing.KerningMinimumFontSize.has_value() || spacing.LigatureSetting.has_value();
}

void AppendNativeHeaderFooterSpacingReplacements(NativeHeaderFooterReplacements& replacements,
                                                 const word::WordParagraph& paragraph,
                                                 const word::WordParagraph& run, std::u16string_view text,
                                                 bool isToken, const NativeDocumentDefaults& defaults,
                                                 const NativeFontMap* fontMap) {
  if (text.empty() || IsNativeHiddenTextRun(run, &paragraph)) return;
  const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(run, &paragraph, defaults, fontMap);
  // A token stays whole and keeps its spelling. Casing could split it or turn it into different
  // text.
  if (isToken) {
    replacements.push_back(
        {std::u16string(text), CreateNativeHeaderFooterStyledTextRun(text, style, 0), true});
    return;
  }
  const NativeLetterCase letterCase{style.AllCaps, style.SmallCaps, style.EffectiveFontSize, style.Language};
  for (NativeCasedTextSegment& segment : GetNativeCasedTextSegments(std::u16string(text), letterCase)) {
    NativeResolvedTextStyle segmentStyle = style;
    // A segment drawn as small capitals brings its own font size, which replaces the one of the
    // run for this segment only.
    if (segment.SmallCapsFontSize) segmentStyle.FontSize = segment.SmallCapsFontSize;
    // The run is created before segment.Text is moved away in the next statement.
    pdf::PdfTextRunPtr styled = CreateNativeHeaderFooterStyledTextRun(segment.Text, segmentStyle, 0);
    replacements.push_back({std::move(segment.Text), std::move(styled), false});
  }
}

std::optional<NativeHeaderFooterReplacements> CreateNativeHeaderFooterSpacingReplacements(
    const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
    const NativeFontMap* fontMap) {
  // Spacing in the paragraph's own style is enough to keep the replacements, even if no piece
  // differs by itself.
  bool styled =
      HasNativeTextSpacing(ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap).TextSpacing);
  bool tokens = false;
  NativeHeaderFooterReplacements result;
  for (const NativeHeaderFooterVisibleTextRun& visible :
       GetNativeHeaderFooterVisibleTextRuns(paragraph, defaults)) {
    if (!styled && !visible.Text.empty() && !IsNativeHiddenTextRun(visible.Run, &paragraph))
      styled = ResolveNativeTextRunStyle(visible.Run, &paragraph, defaults, fontMap).SmallCaps;
    const std::size_t first = result.size();
    AppendNativeHeaderFooterSpacingReplacements(result, paragraph, visible.Run, visible.Text, visible.IsToken,
                                                defaults, fontMap);
    // Looks only at the pieces this run has just added; a hidden or empty one added none.
    for (std::size_t i = first; i < result.size(); ++i) {
      styled = styled || IsSpacedRun(*result[i].Run);
      // Finds token text that was typed rather than made by a field. Keeping the replacements lets
      // IsToken tell the two apart: a typed "{page}" is stored with false.
      tokens = tokens || (!visible.IsToken && HoldsSegmentToken(result[i].Text));
    }
  }
  if (!styled && !tokens) return std::nullopt;
  return result;
}

}  // namespace marlune::convert
