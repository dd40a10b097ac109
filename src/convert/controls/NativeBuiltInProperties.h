#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The control's first w:dataBinding names an XPath, or its properties say
// it shows its placeholder.
bool IsNativePropertyBoundStructuredBlock(pugi::xml_node sdtPr);

// The document property a control's alias (trimmed) or, without one, its
// data-binding XPath names, compared without regard to case: a key holding
// "Company" reads the company, "Title" (or a key holding "Title[") the
// title, "Subtitle" or "Subject" the subject, "Author" or "Creator" the
// creator, "Date" the created (else modified) date as yyyy-MM-dd. None for
// other keys and for blank values.
std::optional<std::u16string> GetNativeBuiltInPropertyValue(word::WordDocument& document,
                                                            std::string_view alias, std::string_view xpath);
std::optional<std::u16string> GetNativeBuiltInPropertyValue(word::WordDocument& document,
                                                            pugi::xml_node sdtPr);

// The value a property-bound block control shows in place of its content.
std::optional<std::u16string> TryGetNativeStructuredBlockPropertyValue(word::WordDocument& document,
                                                                       pugi::xml_node sdt);

// Text with the cover-page placeholders of the document's properties
// ("[Company Name]", "[Document Title]", "[Author]", "[Date]" ...; exact
// case) replaced by their values; a placeholder without a value stays.
std::u16string ResolveNativeBuiltInPropertyPlaceholders(word::WordDocument& document, std::u16string text);

}  // namespace marlune::convert
