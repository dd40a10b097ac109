/*
 * Turns the fonts named by a run and its style layers into one ordered list of family names, then
 * picks the first name that can be drawn. ResolveNativeTextRunFont answers with a standard font
 * and ResolveNativeTextRunFontFamily with a name registered in the font map. Both walk the list
 * from EnumerateNativeTextRunFontFamilies, so a change to its order or content changes both
 * answers together. No state is kept between calls. The paragraph colour at the end is resolved
 * apart from the fonts.
 */
#include "convert/fonts/NativeTextRunFont.h"

#include "convert/NativeColor.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Absent and blank names are dropped alike. Duplicates stay: a run with "Arial" as both ASCII and
// high-ANSI lists it twice, which does not alter which name matches first.
void AddNonBlank(std::vector<std::string>& families, const std::optional<std::string>& family) {
  if (family && !core::text::IsBlankUtf8(*family)) families.push_back(*family);
}

template <typename Layer>
void AddLayer(std::vector<std::string>& families, const Layer& layer) {
  // The choice rests on whether either name of the pair is set, not on whether it is blank. A
  // layer with a blank Ascii, no HighAnsi and FontFamily "Arial" therefore adds nothing.
  if (layer.FontFamilies.Ascii || layer.FontFamilies.HighAnsi) {
    AddNonBlank(families, layer.FontFamilies.Ascii);
    AddNonBlank(families, layer.FontFamilies.HighAnsi);
  } else {
    AddNonBlank(families, layer.FontFamily);
  }
}

}  // namespace

pugi::xml_node GetNativeRunProperties(const word::WordParagraph& run) {
  // There is no fallback between the two: once a hyperlink is found, only its run is read, even if
  // that run has no w:rPr.
  if (const std::optional<word::WordHyperLink> hyperlink = run.Hyperlink())
    return ox::FirstChild(hyperlink->Run(), w::rPr);
  return ox::FirstChild(run.Run(), w::rPr);
}

std::vector<std::string> EnumerateNativeParagraphOwnFontFamilies(const word::WordParagraph& run) {
  std::vector<std::string> families;
  // The Latin names come first, so an East Asian or complex-script family decides the font only
  // when neither Latin name can be resolved.
  const NativeLatinFontFamilies own =
      GetNativeRunFontFamilies(run.Document(), ox::FirstChild(GetNativeRunProperties(run), w::rFonts));
  AddNonBlank(families, own.Ascii);
  AddNonBlank(families, own.HighAnsi);
  AddNonBlank(families, run.FontFamilyEastAsia());
  AddNonBlank(families, run.FontFamilyComplexScript());
  return families;
}

std::vector<std::string> EnumerateNativeStyleFontFamilies(bool includeDocumentLayer,
                                                          const NativeCharacterStyleDefaults& characterStyle,
                                                          const NativeParagraphStyleDefaults& paragraphStyle,
                                                          const NativeDocumentDefaults& defaults) {
  std::vector<std::string> families;
  AddLayer(families, characterStyle);
  AddLayer(families, paragraphStyle);
  // The table's run style is held by the defaults but is a layer of its own: it yields to the
  // paragraph style, comes before the document defaults and is added even when
  // includeDocumentLayer is false.
  if (defaults.TableRunStyle != nullptr) AddLayer(families, *defaults.TableRunStyle);
  if (includeDocumentLayer) AddLayer(families, defaults);
  return families;
}

std::vector<std::string> EnumerateNativeTextRunFontFamilies(
    const word::WordParagraph& run, const NativeFontMap* fontMap,
    const NativeCharacterStyleDefaults& characterStyle, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults) {
  std::vector<std::string> families = EnumerateNativeParagraphOwnFontFamilies(run);
  // When the default font is registered, a run with no family of its own or from its styles gets
  // an empty list, and both resolvers return none instead of naming the document default.
  const bool includeDocument = fontMap == nullptr || !fontMap->DefaultFontRegistered;
  for (std::string& family :
       EnumerateNativeStyleFontFamilies(includeDocument, characterStyle, paragraphStyle, defaults)) {
    // The temporary vector lives until the loop ends, so its strings can be moved out.
    families.push_back(std::move(family));
  }
  return families;
}

std::optional<pdf::PdfStandardFont> TryResolveNativeMappedFont(std::string_view family,
                                                               const NativeFontMap* fontMap) {
  if (core::text::IsBlankUtf8(family)) return std::nullopt;
  // The map is asked before the mapper, so a registration wins over the standard look-alike of the
  // same name.
  if (fontMap != nullptr) {
    if (auto registered = fontMap->TryGetSlot(family)) return registered;
  }
  pdf::PdfStandardFont face{};
  const std::u16string quoted = core::fonts::OfficeFontFamilyParser::Quote(core::text::Utf8ToUtf16(family));
  // The value-initialised face has no meaning of its own and is returned only after the mapper
  // reports success.
  if (!pdf::PdfStandardFontMapper::TryMapFontFamily(quoted, false, false, face)) return std::nullopt;
  return face;
}

std::optional<pdf::PdfStandardFont> ResolveNativeTextRunFont(
    const word::WordParagraph& run, const NativeFontMap* fontMap,
    const NativeCharacterStyleDefaults& characterStyle, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults) {
  // A name that resolves to nothing does not end the search. With an unmapped own family and
  // "Courier" in the paragraph style, the run is drawn in the Courier face.
  for (const std::string& family :
       EnumerateNativeTextRunFontFamilies(run, fontMap, characterStyle, paragraphStyle, defaults)) {
    if (auto face = TryResolveNativeMappedFont(family, fontMap)) return face;
  }
  return std::nullopt;
}

std::optional<std::string> ResolveNativeTextRunFontFamily(const word::WordParagraph& run,
                                                          const NativeFontMap* fontMap,
                                                          const NativeCharacterStyleDefaults& characterStyle,
                                                          const NativeParagraphStyleDefaults& paragraphStyle,
                                                          const NativeDocumentDefaults& defaults) {
  if (fontMap == nullptr) return std::nullopt;
  for (const std::string& family :
       EnumerateNativeTextRunFontFamilies(run, fontMap, characterStyle, paragraphStyle, defaults)) {
    // The font map already gives the registered name quoted.
    if (auto named = fontMap->TryGetNamedFontFamily(family)) return named;
    if (TryResolveNativeMappedFont(family, fontMap)) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<core::OfficeColor> ResolveNativeParagraphDefaultColor(const word::WordParagraph& paragraph) {
  // The colour is copied into a local because the string_view passed on the next line points into
  // it.
  const std::optional<std::string> styleColor = GetNativeParagraphStyleDefaults(paragraph).ColorHex;
  return ParseNativeColor(styleColor ? std::optional<std::string_view>(*styleColor) : std::nullopt);
}

}  // namespace marlune::convert
