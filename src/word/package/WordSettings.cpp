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
  return ooxml::Is(root, w::settings) ? root : pugi::xml_node();
}

pugi::xml_node WordSettings::GetSettings(WordDocument& document) {
  ooxml::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr)
    throw core::InvalidOperationError("The document does not contain a main document part.");
  ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kSettings);
  if (part == nullptr) {
    std::string name = "word/settings.xml";
    for (int i = 2; document.Package().FindPart(name) != nullptr; ++i)
      name = "word/settings" + std::to_string(i) + ".xml";
    part = &document.Package().AddPart(main, ooxml::RelationshipTypes::kSettings, name, kSettingsContentType);
  }
  return part->EnsureRoot(w::settings);
}

std::int32_t WordSettings::DefaultTabStop() const {
  const auto value = ooxml::ReadInt16(FirstSetting(*document_, w::defaultTabStop), w::val);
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

pugi::xml_node WordSettings::GetDefaultStyleProperties() const {
  ooxml::Part* main = document_->Package().MainDocumentPart();
  if (main == nullptr) return {};
  ooxml::Part* styles = main->FirstPartOfType(ooxml::RelationshipTypes::kStyles);
  if (styles == nullptr) return {};
  const pugi::xml_node root = styles->Root();
  if (!ooxml::Is(root, w::styles)) return {};
  return ooxml::FirstChild(ooxml::FirstChild(ooxml::FirstChild(root, w::docDefaults), w::rPrDefault), w::rPr);
}

std::optional<std::string> WordSettings::DefaultFont(const char* attribute) const {
  const auto value =
      ooxml::Attribute(ooxml::FirstChild(GetDefaultStyleProperties(), w::rFonts), ooxml::QName{attribute});
  return value ? std::optional<std::string>(*value) : std::nullopt;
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

bool WordCompatibilitySettings::DoNotBalanceTextColumns() const {
  return Flag("w:noColumnBalance");
}
bool WordCompatibilitySettings::DoNotUseIndentAsNumberingTabStop() const {
  return Flag("w:doNotUseIndentAsNumberingTabStop");
}
bool WordCompatibilitySettings::SplitPageBreakAndParagraphMark() const {
  return Flag("w:splitPgBreakAndParaMark");
}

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
