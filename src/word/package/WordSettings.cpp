/*
 * Reads and writes document settings straight in the XML trees of the settings, styles and main
 * parts, caching no values. Getters go through lookups that create nothing, so a missing part,
 * root or element travels on as a null node until it reads as absent. WordSettings makes the
 * settings part in its constructor and its setters then rely on it being there, while the
 * compatibility setters call GetSettings themselves when they have something to write. Default
 * fonts come from the styles part and the background colour from the main document.
 */
#include "word/package/WordSettings.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr std::string_view kSettingsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

ooxml::Part* SettingsPart(WordDocument& document) {
  ooxml::Part* main = document.Package().MainDocumentPart();
  return main == nullptr ? nullptr : main->FirstPartOfType(ooxml::RelationshipTypes::kSettings);
}

pugi::xml_node FirstSetting(WordDocument& document, ooxml::QName name) {
  return ooxml::FirstChild(WordSettings::FindSettings(document), name);
}

}  // namespace

// A read-only document skips the creation step, so its package is not changed just by asking for
// settings; getters then report absent values if there is no settings part.
WordSettings::WordSettings(WordDocument* document) : document_(document) {
  if (document == nullptr) throw core::ArgumentNullError("document");
  if (!document->IsReadOnly()) {
    if (document->Package().MainDocumentPart() == nullptr) {
      throw core::InvalidOperationError("MainDocumentPart is missing.");
    }
    GetSettings(*document);
  }
}

pugi::xml_node WordSettings::FindSettings(WordDocument& document) {
  ooxml::Part* part = SettingsPart(document);
  if (part == nullptr) return {};
  const pugi::xml_node root = part->Root();
  // A part whose root is something other than w:settings is treated like a missing one.
  return ooxml::Is(root, w::settings) ? root : pugi::xml_node();
}

pugi::xml_node WordSettings::GetSettings(WordDocument& document) {
  ooxml::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr)
    throw core::InvalidOperationError("The document does not contain a main document part.");
  ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kSettings);
  if (part == nullptr) {
    std::string name = "word/settings.xml";
    // The name may be taken by a part that the main part does not link to as its settings. With
    // word/settings.xml and word/settings2.xml both present, the new part becomes
    // word/settings3.xml.
    for (int i = 2; document.Package().FindPart(name) != nullptr; ++i)
      name = "word/settings" + std::to_string(i) + ".xml";
    part = &document.Package().AddPart(main, ooxml::RelationshipTypes::kSettings, name, kSettingsContentType);
  }
  return part->EnsureRoot(w::settings);
}

std::int32_t WordSettings::DefaultTabStop() const {
  const auto value = ooxml::ReadMeasure(FirstSetting(*document_, w::defaultTabStop), w::val,
                                        ooxml::MeasureUnit::Twips, INT16_MIN, INT16_MAX);
  // Zero also stands for a missing element, so a caller cannot tell it from a stored 0.
  return value ? static_cast<std::int32_t>(*value) : 0;
}

bool WordSettings::UpdateFieldsOnOpen() const {
  return ooxml::ReadOnOffElement(FirstSetting(*document_, w::updateFields));
}

std::optional<std::string> WordSettings::DecimalSymbol() const {
  const auto value = ooxml::Attribute(FirstSetting(*document_, w::decimalSymbol), w::val);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool WordSettings::GutterAtTop() const {
  return ooxml::ReadOnOffElement(FirstSetting(*document_, w::gutterAtTop));
}

bool WordSettings::MirrorMargins() const {
  return ooxml::ReadOnOffElement(FirstSetting(*document_, w::mirrorMargins));
}

// Follows w:styles, w:docDefaults, w:rPrDefault, w:rPr. These are the defaults beneath all styles,
// not the properties of a style such as Normal.
pugi::xml_node WordSettings::GetDefaultStyleProperties() const {
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) return {};
  ooxml::Part* styles = main->FirstPartOfType(ooxml::RelationshipTypes::kStyles);
  if (styles == nullptr) return {};
  const pugi::xml_node root = styles->Root();
  if (!ooxml::Is(root, w::styles)) return {};
  return ooxml::FirstChild(ooxml::FirstChild(ooxml::FirstChild(root, w::docDefaults), w::rPrDefault), w::rPr);
}

// The attribute is a qualified name such as "w:ascii". Just that attribute is read, so a default
// given solely as a theme font (w:asciiTheme) yields none.
std::optional<std::string> WordSettings::DefaultFont(const char* attribute) const {
  const auto value =
      ooxml::Attribute(ooxml::FirstChild(GetDefaultStyleProperties(), w::rFonts), ooxml::QName{attribute});
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Uses FindSettings rather than GetSettings, so it adds the element but not the part. Without a
// settings root it returns a null node, and the setters that test it write nothing.
pugi::xml_node WordSettings::Ensure(const char* name) {
  const pugi::xml_node settings = FindSettings(*document_);
  if (!settings) return {};
  const ooxml::QName element{name};
  pugi::xml_node found = ooxml::FirstChild(settings, element);
  return found ? found : ooxml::AppendElement(settings, element);
}

void WordSettings::SetDefaultTabStop(std::int32_t twips) {
  if (pugi::xml_node e = Ensure("w:defaultTabStop")) ooxml::SetAttribute(e, w::val, std::to_string(twips));
}

void WordSettings::SetUpdateFieldsOnOpen(bool value) {
  if (pugi::xml_node e = Ensure("w:updateFields")) ooxml::SetAttribute(e, w::val, value ? "true" : "false");
  // Runs even when no element could be written: once a caller has chosen a value, the switch no
  // longer counts as the library's own.
  document_->ClearUpdateFieldsSwitchedOnByLibrary();
}

void WordSettings::SetGutterAtTop(bool value) {
  if (pugi::xml_node e = Ensure("w:gutterAtTop")) ooxml::SetAttribute(e, w::val, value ? "true" : "false");
}

void WordSettings::SetMirrorMargins(bool value) {
  if (pugi::xml_node e = Ensure("w:mirrorMargins")) ooxml::SetAttribute(e, w::val, value ? "true" : "false");
}

// The state is kept as the element's presence, so switching off removes it instead of writing
// w:val false as the other toggles do.
void WordSettings::SetTrackRevisions(bool value) {
  if (value) {
    Ensure("w:trackRevisions");
  } else {
    ooxml::RemoveElement(FirstSetting(*document_, w::trackRevisions));
  }
}

std::optional<std::string> WordSettings::FontFamily() const {
  return DefaultFont("w:ascii");
}
std::optional<std::string> WordSettings::FontFamilyHighAnsi() const {
  return DefaultFont("w:hAnsi");
}
std::optional<std::string> WordSettings::FontFamilyEastAsia() const {
  return DefaultFont("w:eastAsia");
}
std::optional<std::string> WordSettings::FontFamilyComplexScript() const {
  return DefaultFont("w:cs");
}

// Creates nothing, unlike the WordSettings constructor; a missing settings part is added by the
// first setter that needs it.
WordCompatibilitySettings::WordCompatibilitySettings(WordDocument* document) : document_(document) {
  if (document == nullptr) throw core::ArgumentNullError("document");
  if (document->IsDisposed()) {
    throw core::InvalidOperationError(
        "The document does not contain an associated WordprocessingDocument instance.");
  }
}

bool WordCompatibilitySettings::Flag(const char* name) const {
  const pugi::xml_node compat = FirstSetting(*document_, w::compat);
  return ooxml::ReadOnOffElement(ooxml::FirstChild(compat, ooxml::QName{name}));
}

// Clearing a flag looks up without creating, so it adds neither a settings part nor a w:compat.
// Setting one builds the path from the top: settings part, w:compat, then the flag element.
void WordCompatibilitySettings::SetFlag(const char* name, bool value) {
  const ooxml::QName flag{name};
  if (!value) {
    ooxml::RemoveElement(ooxml::FirstChild(FirstSetting(*document_, w::compat), flag));
    return;
  }
  const pugi::xml_node settings = WordSettings::GetSettings(*document_);
  pugi::xml_node compat = ooxml::FirstChild(settings, w::compat);
  if (!compat) compat = ooxml::AppendElement(settings, w::compat);
  pugi::xml_node element = ooxml::FirstChild(compat, flag);
  if (!element) element = ooxml::AppendElement(compat, flag);
  // Written for an existing element too, so a flag stored with w:val false is turned on.
  ooxml::SetAttribute(element, w::val, "true");
}

void WordCompatibilitySettings::SetDoNotBalanceTextColumns(bool value) {
  SetFlag("w:noColumnBalance", value);
}
void WordCompatibilitySettings::SetDoNotUseIndentAsNumberingTabStop(bool value) {
  SetFlag("w:doNotUseIndentAsNumberingTabStop", value);
}
void WordCompatibilitySettings::SetSplitPageBreakAndParagraphMark(bool value) {
  SetFlag("w:splitPgBreakAndParaMark", value);
}

// Stores the mode as a name, uri and value triple: 15 gives a w:compatSetting with w:name
// compatibilityMode and w:val 15. Other w:compatSetting entries under w:compat are left as they
// are.
void WordCompatibilitySettings::SetCompatibilityMode(int mode) {
  const pugi::xml_node settings = WordSettings::GetSettings(*document_);
  pugi::xml_node compat = ooxml::FirstChild(settings, w::compat);
  if (!compat) compat = ooxml::AppendElement(settings, w::compat);
  // Stays null when the loop finds no match, which is how the steps below tell updating from
  // adding.
  pugi::xml_node setting;
  for (pugi::xml_node candidate : ooxml::ElementChildren(compat, w::compatSetting)) {
    // Entries are matched by name alone and the first one wins; the uri is not compared.
    if (ooxml::Attribute(candidate, w::name) == "compatibilityMode") {
      setting = candidate;
      break;
    }
  }
  if (mode == 0) {
    ooxml::RemoveElement(setting);
    return;
  }
  if (!setting) {
    setting = ooxml::AppendElement(compat, w::compatSetting);
    ooxml::SetAttribute(setting, w::name, "compatibilityMode");
  }
  // Written on both the found and the new entry, so one matched by name ends up with the uri Word
  // expects whatever it held before.
  ooxml::SetAttribute(setting, w::uri, "http://schemas.microsoft.com/office/word");
  ooxml::SetAttribute(setting, w::val, std::to_string(mode));
}

bool WordCompatibilitySettings::DoNotBalanceTextColumns() const {
  return Flag("w:noColumnBalance");
}
bool WordCompatibilitySettings::DoNotUseIndentAsNumberingTabStop() const {
  return Flag("w:doNotUseIndentAsNumberingTabStop");
}
bool WordCompatibilitySettings::SplitPageBreakAndParagraphMark() const {
  return Flag("w:splitPgBreakAndParaMark");
}

// w:background sits directly under the document root, beside w:body, so the search starts at the
// main part's root and not in the body.
std::optional<core::OfficeColor> WordBackground::Color() const {
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) return std::nullopt;
  const pugi::xml_node root = main->Root();
  const auto text = ooxml::Attribute(ooxml::FirstChild(root, w::background), w::color);
  if (!text) return std::nullopt;
  core::OfficeColor color;
  if (!core::OfficeColor::TryParseHex(*text, color)) return std::nullopt;
  return color;
}

}  // namespace marlune::word
