#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// The w:rPr a run is formatted by: inside a hyperlink, that of the
// hyperlink's run; otherwise the run element's own; none without either.
pugi::xml_node GetNativeRunProperties(const word::WordParagraph& run);

// The run's own non-blank families: w:rFonts ASCII and high-ANSI (theme
// fonts resolved), then East Asian and complex-script.
std::vector<std::string> EnumerateNativeParagraphOwnFontFamilies(const word::WordParagraph& run);

// The family candidates of the style layers in the order character style,
// paragraph style and, when asked, document defaults: a layer gives its ASCII
// and high-ANSI pair when either is set, else its non-blank single family.
std::vector<std::string> EnumerateNativeStyleFontFamilies(bool includeDocumentLayer,
                                                          const NativeCharacterStyleDefaults& characterStyle,
                                                          const NativeParagraphStyleDefaults& paragraphStyle,
                                                          const NativeDocumentDefaults& defaults);

// The candidate families of a run in the order its font is chosen by: its
// own families, then the character style, the paragraph style and, unless
// the font map registered the PDF default font for it, the document defaults.
std::vector<std::string> EnumerateNativeTextRunFontFamilies(
    const word::WordParagraph& run, const NativeFontMap* fontMap,
    const NativeCharacterStyleDefaults& characterStyle, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults);

// The standard font a family is drawn with: its registration in the font map,
// else what the standard-font mapper makes of the name (Helvetica, Times,
// Courier and their known look-alikes); none for a blank family.
std::optional<pdf::PdfStandardFont> TryResolveNativeMappedFont(std::string_view family,
                                                               const NativeFontMap* fontMap);

// The standard font of a run: the first candidate family (the run's own
// ASCII, high-ANSI, East Asian and complex-script families, then the style
// layers) that maps to one.
std::optional<pdf::PdfStandardFont> ResolveNativeTextRunFont(
    const word::WordParagraph& run, const NativeFontMap* fontMap,
    const NativeCharacterStyleDefaults& characterStyle, const NativeParagraphStyleDefaults& paragraphStyle,
    const NativeDocumentDefaults& defaults);

// The embedded family a run is drawn with, quoted: the first candidate the
// font map registered by name, unless an earlier candidate maps to a
// standard font; none without a font map.
std::optional<std::string> ResolveNativeTextRunFontFamily(const word::WordParagraph& run,
                                                          const NativeFontMap* fontMap,
                                                          const NativeCharacterStyleDefaults& characterStyle,
                                                          const NativeParagraphStyleDefaults& paragraphStyle,
                                                          const NativeDocumentDefaults& defaults);

// The colour the paragraph style chain gives its text. The paragraph mark's
// own colour is not read: Word paints only the mark with it (and the list
// marker, which takes the mark's formatting), not the paragraph's runs.
std::optional<core::OfficeColor> ResolveNativeParagraphDefaultColor(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
