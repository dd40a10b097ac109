/*
 * Merges a list's own style with a base style, then reads the marker's face, size and column width
 * from a style. ResolveListStyle looks for the base in the options first and in the theme second,
 * and copies from it what the list's style leaves unset. The marker functions accept a null style,
 * which is what resolving gives when neither style exists, and then fall back to the value the
 * caller passes in.
 */
#include "pdf/layout/lists/ListStyleResolution.h"

#include <algorithm>

#include "pdf/model/options/PdfTheme.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

std::shared_ptr<const PdfListStyle> ResolveListStyle(const PdfListBlock& list,
                                                     const PdfCreateOptions& options) {
  const PdfListStylePtr& own = list.Style();
  std::shared_ptr<const PdfListStyle> base = options.DefaultListStyle;
  if (!base) {
    if (const std::shared_ptr<const PdfTheme> theme = options.ThemeDefaults()) base = theme->ListStyle();
  }
  // With fewer than two styles there is nothing to merge, so the one that exists is returned
  // itself, shared and not cloned.
  if (!own || !base) return own ? std::shared_ptr<const PdfListStyle>(own) : base;
  // The fields are filled in on a clone, so the style object held by the list keeps its unset
  // fields and can be resolved again against another base.
  auto style = own->Clone();
  if (!style->FontSize()) style->SetFontSize(base->FontSize());
  // A rule and a multiple say the same thing two ways: a style that gives
  // either keeps its own, or the rule it lacks would override its multiple.
  if (!style->LineSpacing() && !style->LineHeight()) {
    style->SetLineSpacing(base->LineSpacing());
    style->SetLineHeight(base->LineHeight());
  }
  if (!style->MarkerGap()) style->SetMarkerGap(base->MarkerGap());
  if (!style->MarkerWidth()) style->SetMarkerWidth(base->MarkerWidth());
  if (!style->SpacingAfter()) style->SetSpacingAfter(base->SpacingAfter());
  if (!style->ItemSpacing()) style->SetItemSpacing(base->ItemSpacing());
  if (!style->MarkerColor()) style->SetMarkerColor(base->MarkerColor());
  if (!style->Color()) style->SetColor(base->Color());
  if (!style->MarkerAlign()) style->SetMarkerAlign(base->MarkerAlign());
  // The marker's family and standard face name one font together.
  if (!style->MarkerFontFamily() && !style->MarkerStandardFont()) {
    style->SetMarkerFontFamily(base->MarkerFontFamily());
    style->SetMarkerStandardFont(base->MarkerStandardFont());
  }
  if (!style->MarkerFontSize()) style->SetMarkerFontSize(base->MarkerFontSize());
  if (!style->FeatureSettings()) style->SetFeatureSettings(base->FeatureSettings());
  return style;
}

PdfStandardFont GetListMarkerFont(const PdfListStyle* style, PdfStandardFont defaultFont) {
  // Going through the regular face first keeps a bold or italic default font from carrying over to
  // the marker; the style's two flags alone decide.
  const PdfStandardFont regular = PdfWriter::ChooseNormal(
      style != nullptr && style->MarkerStandardFont() ? *style->MarkerStandardFont() : defaultFont);
  const bool bold = style != nullptr && style->MarkerBold();
  const bool italic = style != nullptr && style->MarkerItalic();
  if (bold && italic) return PdfWriter::ChooseBoldItalic(regular);
  if (bold) return PdfWriter::ChooseBold(regular);
  if (italic) return PdfWriter::ChooseItalic(regular);
  return regular;
}

double GetListMarkerFontSize(const PdfListStyle* style, double fontSize) {
  return style != nullptr && style->MarkerFontSize() ? style->MarkerFontSize()->ToPoints() : fontSize;
}

double GetListMarkerWidth(const PdfListStyle* style, double widestMarker) {
  if (style == nullptr) return widestMarker;
  double measured = widestMarker;
  if (style->ScaleMarkerWidthByAlignment()) {
    const PdfAlign align = style->MarkerAlign().value_or(PdfAlign::Left);
    if (align == PdfAlign::Center) measured = widestMarker / 2;
    if (align == PdfAlign::Right) measured = 0;
  }
  // A set marker width is a minimum: a width of 10 with a centred marker 30 wide gives max(10, 15)
  // = 15 when alignment scaling is on.
  return style->MarkerWidth() ? std::max(style->MarkerWidth()->ToPoints(), measured) : measured;
}

}  // namespace marlune::pdf
