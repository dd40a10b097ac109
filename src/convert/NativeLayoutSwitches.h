#pragma once

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The document follows the modern Word layout rules (compatibility mode 15
// and later); legacy rules otherwise.
bool UsesModernNativeWordLayout(word::WordDocument& document);
// OpenType typographic features are enabled for the document's text; an
// absent document gives false.
bool AreNativeOpenTypeFeaturesEnabled(word::WordDocument* document);

}  // namespace marlune::convert
