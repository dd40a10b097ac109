#pragma once

#include <optional>
#include <pugixml.hpp>

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

struct NativeCharacterStyleDefaults;
struct NativeComplexScriptDefaults;
struct NativeDocumentDefaults;
struct NativeParagraphStyleDefaults;

// The document follows the modern Word layout rules (compatibility mode 15
// and later); legacy rules otherwise.
bool UsesModernNativeWordLayout(word::WordDocument& document);
// OpenType typographic features are enabled for the document's text; an
// absent document gives false.
bool AreNativeOpenTypeFeaturesEnabled(word::WordDocument* document);

// The complex-script size of a run (w:szCs) when complex-script formatting
// applies to it (w:cs, else w:rtl), merged over the document defaults, the
// table run style (may be absent), the paragraph style and the character
// style; the fallback size otherwise.
std::optional<double> ResolveNativeComplexScriptFontSize(pugi::xml_node runProperties,
                                                         std::optional<double> fallbackSize,
                                                         const NativeCharacterStyleDefaults& characterStyle,
                                                         const NativeParagraphStyleDefaults& paragraphStyle,
                                                         const NativeComplexScriptDefaults* tableRunStyle,
                                                         const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
