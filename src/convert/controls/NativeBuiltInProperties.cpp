/*
 * Looks up the text of a document's built-in properties, such as the title or the creation date,
 * for structured document tags and for bracketed placeholders in text. A tag first has to qualify
 * by its data binding or its placeholder mark. Its alias or, if that is blank, its XPath is then
 * lowered to a key and matched against the known properties. Placeholder replacement uses the same
 * lookup with fixed keys. An unknown key and a blank property both give none, so a caller cannot
 * tell them apart.
 */
#include "convert/controls/NativeBuiltInProperties.h"

#include <algorithm>
#include <cctype>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/package/WordCoreProperties.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/properties/WordApplicationProperties.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kAlias{"w:alias"};
constexpr ox::QName kDataBinding{"w:dataBinding"};
constexpr ox::QName kShowingPlaceholder{"w:showingPlcHdr"};
constexpr ox::QName kXPath{"w:xpath"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Works byte by byte. The unsigned char parameter matters because tolower is undefined for
  // negative values, which UTF-8 bytes above 127 would be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<std::u16string> NonBlank(std::optional<std::u16string> value) {
  if (!value || core::text::IsBlank(*value)) return std::nullopt;
  return value;
}

// The date part of a W3C date and time ("2013-04-16T09:30:00Z").
std::optional<std::u16string> DatePart(const std::optional<std::u16string>& value) {
  if (!value) return std::nullopt;
  const std::u16string_view text = core::text::Trim(*value);
  if (text.size() < 10) return std::nullopt;
  // Checks the shape only, not the range of month or day: "2013-04-16T09:30:00Z" gives
  // "2013-04-16", while "16/04/2013" fails at index 2. Whatever follows the tenth character is
  // ignored.
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != u'-' : (text[i] < u'0' || text[i] > u'9')) return std::nullopt;
  }
  return std::u16string(text.substr(0, 10));
}

}  // namespace

// Either sign is enough: a data binding with a non-blank XPath, or the mere presence of the
// placeholder element, whose val is not looked at.
bool IsNativePropertyBoundStructuredBlock(pugi::xml_node sdtPr) {
  const pugi::xml_node binding = ox::FirstChild(sdtPr, kDataBinding);
  const auto xpath = ox::Attribute(binding, kXPath);
  if (xpath && !core::text::IsBlankUtf8(*xpath)) return true;
  return static_cast<bool>(ox::FirstChild(sdtPr, kShowingPlaceholder));
}

std::optional<std::u16string> GetNativeBuiltInPropertyValue(word::WordDocument& document,
                                                            std::string_view alias, std::string_view xpath) {
  const std::string_view trimmed = core::text::TrimAsciiWhiteSpace(alias);
  // The XPath counts only when the alias is blank; an alias that matches no property gives none
  // without a second try.
  const std::string key = Lower(!trimmed.empty() ? trimmed : core::text::TrimAsciiWhiteSpace(xpath));
  if (key.empty()) return std::nullopt;
  // Matches anywhere in the key and before the other tests, so "Company title" gives the company.
  if (key.find("company") != std::string::npos)
    return NonBlank(core::text::Utf8ToUtf16(document.ApplicationProperties().Company()));
  // Wrapped in a lambda so that the core properties are read only after a key has matched.
  const auto properties = [&] { return word::WordCoreProperties::Read(document); };
  // The second test catches an XPath step such as "ns1:title[1]", while an alias has to be exactly
  // "title".
  if (key == "title" || key.find("title[") != std::string::npos) return NonBlank(properties().Title);
  if (key == "subtitle" || key == "subject") return NonBlank(properties().Subject);
  if (key == "author" || key == "creator") return NonBlank(properties().Creator);
  if (key == "date") {
    // Read once, as both dates may be needed: a creation date that is absent or malformed falls
    // back to the modification date.
    const word::WordCoreProperties read = properties();
    if (auto created = DatePart(read.Created)) return created;
    return DatePart(read.Modified);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetNativeBuiltInPropertyValue(word::WordDocument& document,
                                                            pugi::xml_node sdtPr) {
  const auto alias = ox::Attribute(ox::FirstChild(sdtPr, kAlias), w::val);
  const auto xpath = ox::Attribute(ox::FirstChild(sdtPr, kDataBinding), kXPath);
  // A missing element or attribute becomes an empty string, so a tag with neither alias nor XPath
  // ends with an empty key and no value.
  return GetNativeBuiltInPropertyValue(document, alias.value_or(""), xpath.value_or(""));
}

std::optional<std::u16string> TryGetNativeStructuredBlockPropertyValue(word::WordDocument& document,
                                                                       pugi::xml_node sdt) {
  const pugi::xml_node properties = ox::FirstChild(sdt, w::sdtPr);
  // The binding test comes before the lookup, so an ordinary block that merely has the alias
  // "Title" does not get the property's text.
  if (!properties || !IsNativePropertyBoundStructuredBlock(properties)) return std::nullopt;
  return GetNativeBuiltInPropertyValue(document, properties);
}

std::u16string ResolveNativeBuiltInPropertyPlaceholders(word::WordDocument& document, std::u16string text) {
  struct Placeholder {
    std::u16string_view Text;
    std::string_view Key;
  };
  // The search is case-sensitive, so each accepted spelling has its own entry; Key is passed to
  // the lookup as an alias.
  static constexpr Placeholder kPlaceholders[] = {
      {u"[company name]", "Company"},
      {u"[Company name]", "Company"},
      {u"[Company Name]", "Company"},
      {u"[Document title]", "Title"},
      {u"[Document Title]", "Title"},
      {u"[Document subtitle]", "Subtitle"},
      {u"[Document Subtitle]", "Subtitle"},
      {u"[Author]", "Author"},
      {u"[Date]", "Date"},
  };
  for (const Placeholder& placeholder : kPlaceholders) {
    std::size_t at = text.find(placeholder.Text);
    // Tested before the lookup, so properties are read only for placeholders that occur in the
    // text.
    if (at == std::u16string::npos) continue;
    const std::optional<std::u16string> value = GetNativeBuiltInPropertyValue(document, placeholder.Key, "");
    // Without a value the placeholder stays in the text as it is.
    if (!value) continue;
    // The search resumes behind the inserted value, so a value containing its own placeholder
    // cannot loop forever. In "[Date] to [Date]" the first value "2013-04-16" fills 0 to 9, the
    // search goes on at 10 and finds the second at 14. Later entries still search the whole text,
    // inserted values included.
    for (; at != std::u16string::npos; at = text.find(placeholder.Text, at + value->size()))
      text.replace(at, placeholder.Text.size(), *value);
  }
  return text;
}

}  // namespace marlune::convert
