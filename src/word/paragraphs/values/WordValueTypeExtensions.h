#pragma once

#include <optional>
#include <string_view>

#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

// Explicit case lists for the remaining WordprocessingML values. A value
// outside its list is an ArgumentOutOfRangeError on "value" ("Unsupported
// <enum> value."); a token outside it (a missing one included) likewise,
// naming the token's value type.
namespace WordValueTypeExtensions {

std::string_view ToOpenXml(WordBreakType value);
std::string_view ToOpenXml(WordParagraphAlignment value);
std::optional<std::string_view> ToOpenXml(std::optional<WordParagraphAlignment> value);
std::string_view ToOpenXml(WordUnderlineStyle value);
std::string_view ToOpenXml(WordTableVerticalAlignment value);
std::optional<std::string_view> ToOpenXml(std::optional<WordTableVerticalAlignment> value);
std::string_view ToOpenXml(WordTextDirection value);

template <typename E>
E ToOfficeEnum(std::optional<std::string_view> token);
template <>
WordBreakType ToOfficeEnum<WordBreakType>(std::optional<std::string_view> token);
template <>
WordHeaderFooterType ToOfficeEnum<WordHeaderFooterType>(std::optional<std::string_view> token);
template <>
WordParagraphAlignment ToOfficeEnum<WordParagraphAlignment>(std::optional<std::string_view> token);
template <>
WordUnderlineStyle ToOfficeEnum<WordUnderlineStyle>(std::optional<std::string_view> token);
template <>
WordTableVerticalAlignment ToOfficeEnum<WordTableVerticalAlignment>(std::optional<std::string_view> token);
template <>
WordTextDirection ToOfficeEnum<WordTextDirection>(std::optional<std::string_view> token);

}  // namespace WordValueTypeExtensions
}  // namespace marlune::word
