#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/lists/WordListInfo.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// A bullet as it is drawn: "•" for an absent or blank marker and for the
// private-use, middle-dot and black-circle bullets; "o" trimmed; anything
// else unchanged.
std::u16string NormalizeNativeBulletMarker(std::optional<std::u16string_view> marker);

// Whether markers drawn with the spacing look like the text around them: no
// scaling, no spacing, no ligature setting and no kerning.
bool IsPlainNativeListMarkerTextSpacing(const NativeTextSpacing& spacing);

// The marker run: the level's bold, italic, colour and size over the
// paragraph's text style, its font (the text font when the marker was
// remapped from a symbol font), never deepening the line box; with the
// suffix when asked. Without list information the text style's run, with a
// space when the suffix is asked.
pdf::PdfTextRunPtr CreateNativeListMarkerTextRun(std::u16string_view marker, const word::ListInfo* info,
                                                 const NativeResolvedTextStyle& style,
                                                 const NativeFontMap* fontMap, bool includeSuffix);

// Points: per UTF-16 unit 0.56 for digits and letters, 0.28 for white
// space, "(", ")" and ".", 0.36 for the round bullets, else 0.5, times the
// size; scaled by the width percentage, plus the spacing per unit.
double EstimateNativeListMarkerWidth(std::u16string_view text, double fontSize,
                                     const NativeTextSpacing& spacing);

// The marker's embedded family: the text's when the marker uses the text
// font or names no family, the family the font map registered for it, none
// when a standard slot writes it, else the text's.
std::optional<std::string> ResolveNativeListMarkerFontFamily(std::u16string_view marker,
                                                             const NativeFontMap* fontMap,
                                                             const NativeResolvedTextStyle& style,
                                                             const word::ListInfo& info);

// "left", "center" and "right" (exactly) as marker alignments; none otherwise.
std::optional<pdf::PdfAlign> MapNativeListMarkerAlign(std::optional<std::string_view> token);
// How far a marker of the width stands left of its anchor: half for a
// centred level, all of it for a right-aligned one, else 0.
double GetNativeMarkerAnchorShift(double width, const word::ListInfo* info);

// The marker run's width under the font map's resolved options, none
// without options.
std::optional<double> MeasureNativeListMarker(const pdf::PdfTextRunPtr& run, const NativeFontMap* fontMap);

// What the list stages read of one list paragraph's marker, resolved and
// measured once: its level, the paragraph's text style, the marker run
// without suffix and its measured width.
struct NativeListMarkerMetrics {
  std::u16string Text;
  word::ListInfo Info;
  NativeResolvedTextStyle TextStyle;
  pdf::PdfTextRunPtr Run;
  std::optional<double> MeasuredWidth;

  // The measured width, else the estimate at the run's size (the default
  // size for a run without one).
  double Width(const NativeDocumentDefaults& defaults) const;
};

// None without list information or with an empty marker.
std::optional<NativeListMarkerMetrics> ResolveNativeListMarkerMetrics(const word::WordParagraph& paragraph,
                                                                      std::u16string_view marker,
                                                                      const NativeDocumentDefaults& defaults,
                                                                      const NativeFontMap* fontMap);

// For a centred or right-aligned level the first line starts earlier by the
// marker's anchor shift (the measured marker and a space suffix); nothing
// happens without a measurement. An indent beyond 64 bits is an OverflowError.
void ApplyNativeInlineListMarkerAlignment(const word::WordParagraph& paragraph,
                                          const NativeListMarkerMetrics& marker,
                                          const NativeDocumentDefaults& defaults,
                                          const NativeFontMap* fontMap, pdf::PdfParagraphStyle& style);

// An empty box of the width (points) that holds space after a marker, as a
// text spacer (which the line counts as text) or a plain box; none for
// 0.01 pt or less.
pdf::PdfTextRunPtr CreateNativeListSpacerRun(double width, bool textSpacer);

}  // namespace marlune::convert
