#pragma once

#include <pugixml.hpp>

#include "convert/NativeOnOff.h"
#include "convert/fonts/NativeFontDecorations.h"
#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

// One style's w:rPr folded into a style record (character or paragraph style
// defaults, which share these members): every value the properties give
// replaces the record's, an absent one keeps it. The complex-script and text
// spacing merges run also without properties, and then change nothing.
template <typename Record>
void ApplyNativeStyleRunProperties(Record& record, word::WordDocument& document,
                                   pugi::xml_node runProperties) {
  namespace ox = core::ooxml;
  namespace w = ox::names::w;
  record.ComplexScript = record.ComplexScript.Merge(runProperties);
  record.TextSpacing = record.TextSpacing.Merge(runProperties);
  if (!runProperties) return;
  if (auto size = GetNativeStyleFontSize(runProperties)) record.FontSize = size;
  if (const pugi::xml_node fonts = ox::FirstChild(runProperties, w::rFonts)) {
    const NativeLatinFontFamilies families = GetNativeRunFontFamilies(document, fonts);
    if (families.Ascii) record.FontFamilies.Ascii = families.Ascii;
    if (families.HighAnsi) record.FontFamilies.HighAnsi = families.HighAnsi;
    record.FontFamily = record.FontFamilies.Primary();
  }
  const auto onOff = [&](std::optional<bool>& member, ox::QName kind) {
    if (auto value = ReadNativeOnOff(ox::FirstChild(runProperties, kind))) member = value;
  };
  onOff(record.Bold, ox::QName{"w:b"});
  onOff(record.Italic, ox::QName{"w:i"});
  onOff(record.Hidden, w::vanish);
  onOff(record.AllCaps, w::caps);
  onOff(record.SmallCaps, w::smallCaps);
  if (auto underline = MapNativeUnderlineStyle(ox::FirstChild(runProperties, w::u))) {
    record.UnderlineStyle = underline;
  }
  if (auto strike = MapNativeStrikeStyle(runProperties)) record.StrikeStyle = strike;
  if (auto baseline = ox::Attribute(ox::FirstChild(runProperties, w::vertAlign), w::val)) {
    record.Baseline = std::string(*baseline);
  }
  if (auto highlight = ox::Attribute(ox::FirstChild(runProperties, w::highlight), w::val)) {
    record.Highlight = std::string(*highlight);
  }
  if (auto color =
          word::WordRunFormatting::ResolveColorHex(ox::FirstChild(runProperties, w::color), document)) {
    record.ColorHex = std::move(color);
  }
}

}  // namespace marlune::convert
