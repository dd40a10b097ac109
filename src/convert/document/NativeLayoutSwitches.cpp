/*
 * Answers layout questions for a document and its runs. The two switches read w:compatSetting
 * entries through LastCompatibilitySetting, and the OpenType switch falls back on the layout mode
 * when it has no usable value of its own. The complex-script size reads no settings and comes from
 * merged style defaults.
 */
#include "convert/document/NativeLayoutSwitches.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "convert/NativeOnOff.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The URI the compatibility-settings format defines for Word's own settings.
constexpr std::string_view kWordCompatibilityUri = "http://schemas.microsoft.com/office/word";

// The w:val of the last w:compatSetting with that name (and, when given,
// that exact URI); several settings of one name: the last one counts.
std::optional<std::string_view> LastCompatibilitySetting(word::WordDocument& document, std::string_view name,
                                                         std::optional<std::string_view> uri) {
  const pugi::xml_node compat = ooxml::FirstChild(word::WordSettings::FindSettings(document), w::compat);
  std::optional<std::string_view> value;
  for (pugi::xml_node setting : ooxml::ElementChildren(compat, w::compatSetting)) {
    if (ooxml::Attribute(setting, w::name) != name) continue;
    // When a URI is asked for, a setting without w:uri is skipped too, since an absent attribute
    // never equals it.
    if (uri && ooxml::Attribute(setting, w::uri) != *uri) continue;
    // A missing w:val becomes an empty string, which keeps a setting without a value apart from no
    // setting at all.
    value = ooxml::Attribute(setting, w::val).value_or("");
  }
  return value;
}

}  // namespace

bool UsesModernNativeWordLayout(word::WordDocument& document) {
  const auto value = LastCompatibilitySetting(document, "compatibilityMode", std::nullopt);
  if (!value) return false;
  // Parsed as 64 bits so the range can be tested: 15 gives true, while 14, text that is no integer
  // and anything above 2147483647 give false.
  const auto mode = core::text::ParseInt64(*value);
  return mode && *mode <= std::numeric_limits<std::int32_t>::max() && *mode > 14;
}

bool AreNativeOpenTypeFeaturesEnabled(word::WordDocument* document) {
  if (document == nullptr) return false;
  const auto value = LastCompatibilitySetting(*document, "enableOpenTypeFeatures", kWordCompatibilityUri);
  // An explicit on or off decides, even against the layout mode.
  if (const auto enabled = ParseNativeOnOff(value)) return *enabled;
  return UsesModernNativeWordLayout(*document);
}

std::optional<double> ResolveNativeComplexScriptFontSize(pugi::xml_node runProperties,
                                                         std::optional<double> fallbackSize,
                                                         const NativeCharacterStyleDefaults& characterStyle,
                                                         const NativeParagraphStyleDefaults& paragraphStyle,
                                                         const NativeComplexScriptDefaults* tableRunStyle,
                                                         const NativeDocumentDefaults& defaults) {
  // The merge order is the precedence, weakest first, with the run's own properties last.
  NativeComplexScriptDefaults merged = defaults.ComplexScript;
  if (tableRunStyle != nullptr) merged = merged.Merge(*tableRunStyle);
  merged =
      merged.Merge(paragraphStyle.ComplexScript).Merge(characterStyle.ComplexScript).Merge(runProperties);
  // Both parts are needed: a size of 14 with Enabled unset and a fallback of 11 gives 11.
  if (merged.Enabled == true && merged.FontSize) return merged.FontSize;
  return fallbackSize;
}

}  // namespace marlune::convert
