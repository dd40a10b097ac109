#pragma once

#include <optional>
#include <string_view>

#include "core/office/OfficePageOrientation.h"
#include "core/office/OfficePresetShapeType.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

// The token tables of WordprocessingML and DrawingML values, indexed by the
// enumeration's ordinal and compared ordinally. ToOpenXml of a value outside
// the table is an ArgumentOutOfRangeError on "value" ("Unsupported <enum>
// value."); ToOfficeEnum reads a missing token as the table's default token
// and fails on an unknown one with an ArgumentOutOfRangeError on "token"
// ("Unsupported <enum> token.").
namespace WordOpenXmlValueTypeExtensions {

std::string_view ToOpenXml(WordImageCompressionQuality value);
std::string_view ToOpenXml(WordBorderStyle value);
std::optional<std::string_view> ToOpenXml(std::optional<WordBorderStyle> value);
std::string_view ToOpenXml(WordEndnotePosition value);
std::string_view ToOpenXml(WordFootnotePosition value);
std::string_view ToOpenXml(WordHighlightColor value);
std::string_view ToOpenXml(WordListLevelAlignment value);
std::optional<std::string_view> ToOpenXml(std::optional<WordListLevelAlignment> value);
std::string_view ToOpenXml(WordCellMerge value);
std::string_view ToOpenXml(WordNumberFormat value);
std::string_view ToOpenXml(WordNoteNumberRestart value);
std::string_view ToOpenXml(WordTabLeader value);
std::string_view ToOpenXml(WordTabAlignment value);
std::string_view ToOpenXml(WordTableAlignment value);
std::string_view ToOpenXml(WordVerticalTextPosition value);
std::string_view ToOpenXml(WordVerticalCharacterAlignment value);
std::string_view ToOpenXml(core::OfficePresetShapeType value);

// Token to enumeration: ToOfficeEnum<WordTabLeader>(token).
template <typename E>
E ToOfficeEnum(std::optional<std::string_view> token);
// Absent in, absent out.
template <typename E>
std::optional<E> ToOfficeEnumOptional(std::optional<std::string_view> token);
template <>
WordBorderStyle ToOfficeEnum<WordBorderStyle>(std::optional<std::string_view> token);
template <>
WordEndnotePosition ToOfficeEnum<WordEndnotePosition>(std::optional<std::string_view> token);
template <>
std::optional<WordEndnotePosition> ToOfficeEnumOptional<WordEndnotePosition>(
    std::optional<std::string_view> token);
template <>
WordFootnotePosition ToOfficeEnum<WordFootnotePosition>(std::optional<std::string_view> token);
template <>
std::optional<WordFootnotePosition> ToOfficeEnumOptional<WordFootnotePosition>(
    std::optional<std::string_view> token);
template <>
WordHighlightColor ToOfficeEnum<WordHighlightColor>(std::optional<std::string_view> token);
template <>
WordListLevelAlignment ToOfficeEnum<WordListLevelAlignment>(std::optional<std::string_view> token);
template <>
std::optional<WordListLevelAlignment> ToOfficeEnumOptional<WordListLevelAlignment>(
    std::optional<std::string_view> token);
template <>
WordListLevelSuffix ToOfficeEnum<WordListLevelSuffix>(std::optional<std::string_view> token);
template <>
std::optional<WordListLevelSuffix> ToOfficeEnumOptional<WordListLevelSuffix>(
    std::optional<std::string_view> token);
template <>
WordCellMerge ToOfficeEnum<WordCellMerge>(std::optional<std::string_view> token);
template <>
WordNumberFormat ToOfficeEnum<WordNumberFormat>(std::optional<std::string_view> token);
template <>
std::optional<WordNumberFormat> ToOfficeEnumOptional<WordNumberFormat>(std::optional<std::string_view> token);
template <>
WordNoteNumberRestart ToOfficeEnum<WordNoteNumberRestart>(std::optional<std::string_view> token);
template <>
std::optional<WordNoteNumberRestart> ToOfficeEnumOptional<WordNoteNumberRestart>(
    std::optional<std::string_view> token);
template <>
WordTabLeader ToOfficeEnum<WordTabLeader>(std::optional<std::string_view> token);
template <>
WordTabAlignment ToOfficeEnum<WordTabAlignment>(std::optional<std::string_view> token);
template <>
WordVerticalTextPosition ToOfficeEnum<WordVerticalTextPosition>(std::optional<std::string_view> token);
template <>
WordVerticalCharacterAlignment ToOfficeEnum<WordVerticalCharacterAlignment>(
    std::optional<std::string_view> token);
template <>
core::OfficePageOrientation ToOfficeEnum<core::OfficePageOrientation>(std::optional<std::string_view> token);

// The value of a token as written, none for a token outside the table:
// readers of document content take an unknown value as not stated.
template <typename E>
std::optional<E> TryToOfficeEnum(std::string_view token) noexcept;
template <>
std::optional<WordNumberFormat> TryToOfficeEnum<WordNumberFormat>(std::string_view token) noexcept;
template <>
std::optional<WordListLevelSuffix> TryToOfficeEnum<WordListLevelSuffix>(std::string_view token) noexcept;

}  // namespace WordOpenXmlValueTypeExtensions
}  // namespace marlune::word
