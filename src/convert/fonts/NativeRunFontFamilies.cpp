/*
 * Finds a run's Latin font names by reading the document's XML afresh on each call, keeping no
 * cache. A run's theme attributes go through the same resolver that other callers can give a list
 * of values, and its explicit names are the fallback. Theme typefaces and explicit names pass one
 * blank filter, which also copies them out of the XML.
 */
#include "convert/fonts/NativeRunFontFamilies.h"

#include <cctype>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/RecordText.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
namespace a = ooxml::names::a;

constexpr ooxml::QName kAscii{"w:ascii"};
constexpr ooxml::QName kAsciiTheme{"w:asciiTheme"};
constexpr ooxml::QName kHighAnsi{"w:hAnsi"};
constexpr ooxml::QName kHighAnsiTheme{"w:hAnsiTheme"};
constexpr ooxml::QName kFontScheme{"a:fontScheme"};
constexpr ooxml::QName kMajorFont{"a:majorFont"};
constexpr ooxml::QName kMinorFont{"a:minorFont"};
constexpr ooxml::QName kLatin{"a:latin"};
constexpr ooxml::QName kTypeface{"typeface"};

// An attribute that is present but blank becomes nullopt, so a caller's test for a missing value
// also moves past it.
std::optional<std::string> NonBlank(std::optional<std::string_view> text) {
  if (!text || core::text::IsBlankUtf8(*text)) return std::nullopt;
  return std::string(*text);
}

// Only the text is lowercased, so the prefix must be given in lower case. The cast keeps tolower
// defined for bytes above 127.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

pugi::xml_node FontScheme(word::WordDocument& document) {
  ooxml::Part* theme = document.MainDocumentPartRoot().FirstPartOfType(ooxml::RelationshipTypes::kTheme);
  if (theme == nullptr) return {};
  const pugi::xml_node root = theme->Root();
  if (!ooxml::Is(root, a::theme)) return {};
  return ooxml::FirstChild(ooxml::FirstChild(root, a::themeElements), kFontScheme);
}

std::optional<std::string> ResolveThemeAttribute(word::WordDocument& document, pugi::xml_node runFonts,
                                                 ooxml::QName attribute) {
  const auto value = ooxml::Attribute(runFonts, attribute);
  if (!value) return std::nullopt;
  return ResolveNativeThemeFontFamily(document, {std::string(*value)});
}

}  // namespace

// Duplicates stay: Arial in both members gives two entries.
std::vector<std::string> NativeLatinFontFamilies::Enumerate() const {
  std::vector<std::string> families;
  if (Ascii) families.push_back(*Ascii);
  if (HighAnsi) families.push_back(*HighAnsi);
  return families;
}

NativeLatinFontFamilies GetNativeRunFontFamilies(word::WordDocument& document, pugi::xml_node runFonts) {
  NativeLatinFontFamilies families;
  if (!runFonts) return families;
  families.Ascii = ResolveThemeAttribute(document, runFonts, kAsciiTheme);
  // With asciiTheme "minorHAnsi" and ascii "Arial", Arial is used only if the theme gives no
  // typeface. HighAnsi is settled separately, so one member may come from the theme and the other
  // from an explicit name.
  if (!families.Ascii) families.Ascii = NonBlank(ooxml::Attribute(runFonts, kAscii));
  families.HighAnsi = ResolveThemeAttribute(document, runFonts, kHighAnsiTheme);
  if (!families.HighAnsi) families.HighAnsi = NonBlank(ooxml::Attribute(runFonts, kHighAnsi));
  return families;
}

std::optional<std::string> ResolveNativeThemeFontFamily(
    word::WordDocument& document, const std::vector<std::optional<std::string>>& values) {
  for (const auto& value : values) {
    if (!value) continue;
    const std::string key = pdf::PdfCreateOptions::NormalizeOfficeFontFamilyKey(*value);
    if (key.size() < 5) continue;
    const bool major = StartsWithIgnoringCase(key, "major");
    if (!major && !StartsWithIgnoringCase(key, "minor")) continue;
    const pugi::xml_node scheme = FontScheme(document);
    const pugi::xml_node latin =
        ooxml::FirstChild(ooxml::FirstChild(scheme, major ? kMajorFont : kMinorFont), kLatin);
    // The first value with either prefix decides, even when its typeface is missing or blank: a
    // "major" value without one yields none, and a later "minor" value is not tried.
    return NonBlank(ooxml::Attribute(latin, kTypeface));
  }
  return std::nullopt;
}

// Names the members itself, so a field added to Members() must be added here too.
std::string NativeLatinFontFamilies::ToString() const {
  return core::text::RecordText("NativeLatinFontFamilies")
      .Add("Ascii", Ascii)
      .Add("HighAnsi", HighAnsi)
      .Finish();
}

}  // namespace marlune::convert
