#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/office/OfficeRecordValues.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// The effective character formatting of one run: the only source of bold,
// italic, size, fonts, colours, decoration, baseline, casing and spacing of
// the PDF runs made from it.
struct NativeResolvedTextStyle {
  bool Bold = false;
  pdf::PdfUnderlineStyle UnderlineStyle = pdf::PdfUnderlineStyle::None;
  bool Italic = false;
  pdf::PdfStrikeStyle StrikeStyle = pdf::PdfStrikeStyle::None;
  bool AllCaps = false;
  pdf::PdfTextBaseline Baseline = pdf::PdfTextBaseline::Normal;
  std::optional<double> FontSize;  // points; none when no layer gives one
  std::optional<pdf::PdfStandardFont> Font;
  std::optional<std::string> FontFamily;
  std::optional<core::OfficeColor> Color;
  std::optional<core::OfficeColor> BackgroundColor;
  bool SmallCaps = false;
  NativeTextSpacing TextSpacing;
  NativeTextSpacing ListMarkerTextSpacing;
  std::optional<core::OfficeColor> MarkerColor;
  double EffectiveFontSize = 0;  // points
  // The run's w:lang, else the document's; capitals follow it.
  std::string Language;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept {
    return std::tie(Bold, UnderlineStyle, Italic, StrikeStyle, AllCaps, Baseline, FontSize, Font, FontFamily,
                    Color, BackgroundColor, SmallCaps, TextSpacing, ListMarkerTextSpacing, MarkerColor,
                    EffectiveFontSize, Language);
  }

 public:
  friend bool operator==(const NativeResolvedTextStyle& a, const NativeResolvedTextStyle& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeResolvedTextStyle", Members());
  }
  // "NativeResolvedTextStyle { Bold = ..., ... }", the members in their order.
  std::string ToString() const;
};

// Resolves the run's formatting: direct w:rPr, then its character style, its
// paragraph's style chain, the table style of its cell (the defaults'
// table run style) and the document defaults, per property. The
// context paragraph is the given one, else the run itself.
NativeResolvedTextStyle ResolveNativeTextRunStyle(const word::WordParagraph& run,
                                                  const word::WordParagraph* paragraph,
                                                  const NativeDocumentDefaults& defaults,
                                                  const NativeFontMap* fontMap);

// Sets the paragraph's current run defaults so that runs added next carry
// the style (capitals and marker settings are not run defaults).
void ApplyNativeTextStyle(pdf::PdfParagraph& paragraph, const NativeResolvedTextStyle& style);
// Returns the run defaults to the plain state: no formatting and the
// paragraph's own default colour.
void ResetNativeTextStyle(pdf::PdfParagraph& paragraph);

// True when the run properties have a w:color; the colour may then still be
// none ("auto").
bool TryGetNativeRunColor(pugi::xml_node runProperties, word::WordDocument& document,
                          std::optional<core::OfficeColor>& color);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeResolvedTextStyle> : marlune::core::GetHashCodeHasher {};
