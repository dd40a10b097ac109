#pragma once

#include "core/text/RecordText.h"
#include "pdf/model/text/PdfTextRunStyleNames.h"

namespace marlune::convert {

// The run formatting that the character and the paragraph style defaults
// both begin with, FontSize to Highlight, added to the style's text form.
template <typename Style>
core::text::RecordText& AddNativeStyleRunText(core::text::RecordText& text, const Style& style) {
  return text.Add("FontSize", style.FontSize)
      .Add("FontFamily", style.FontFamily)
      .Add("Bold", style.Bold)
      .Add("Italic", style.Italic)
      .Add("UnderlineStyle", pdf::PdfUnderlineStyleName(style.UnderlineStyle))
      .Add("StrikeStyle", pdf::PdfStrikeStyleName(style.StrikeStyle))
      .Add("Hidden", style.Hidden)
      .Add("AllCaps", style.AllCaps)
      .Add("Baseline", style.Baseline)
      .Add("ColorHex", style.ColorHex)
      .Add("Highlight", style.Highlight);
}

}  // namespace marlune::convert
