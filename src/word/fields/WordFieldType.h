#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlune::word {

// The field types the parser recognises, numbered from 0. HYPERLINK and IF
// have none.
enum class WordFieldType : std::int32_t {
  AddressBlock,
  Advance,
  Ask,
  Author,
  AutoNum,
  AutoNumLgl,
  AutoNumOut,
  AutoText,
  AutoTextList,
  Bibliography,
  Citation,
  Comments,
  Compare,
  CreateDate,
  Database,
  Date,
  DocProperty,
  DocVariable,
  Embed,
  FileName,
  FileSize,
  GoToButton,
  GreetingLine,
  HyperlinkIf,
  IncludePicture,
  IncludeText,
  Index,
  Info,
  Keywords,
  LastSavedBy,
  Link,
  ListNum,
  MacroButton,
  MergeField,
  MergeRec,
  MergeSeq,
  Next,
  NextIf,
  NoteRef,
  NumChars,
  NumPages,
  NumWords,
  Page,
  PageRef,
  Print,
  PrintDate,
  Private,
  Quote,
  RD,
  Ref,
  RevNum,
  SaveDate,
  Section,
  SectionPages,
  Seq,
  Set,
  SkipIf,
  StyleRef,
  Subject,
  Symbol,
  TA,
  TC,
  Template,
  Time,
  Title,
  TOA,
  TOC,
  UserAddress,
  UserInitials,
  UserName,
  XE,
  Formula,
  EQ
};

// The \* formats, numbered from 0.
enum class WordFieldFormat : std::int32_t {
  Lower,
  Upper,
  FirstCap,
  Caps,
  MergeFormat,
  UpperRoman,
  LowerRoman,
  Arabic,
  LowerLetter,
  UpperLetter,
  Ordinal,
  OrdText,
  CardText,
  DollarText,
  Hex,
  CharFormat
};

// A type by its name in any ASCII letter case, or by its number written in
// decimal digits (numbers outside the named values included).
std::optional<WordFieldType> ParseWordFieldType(std::string_view word);
// The type's name; empty for a number outside the named values.
std::string_view WordFieldTypeName(WordFieldType type);

namespace WordFieldFormatCodec {
// A \* switch name: Roman, roman, ALPHABETICAL and Alphabetical (other
// letter cases: upper roman, lower letters), else a format name exactly or
// in another ASCII case, or a decimal number. The four roman and letter
// formats are never reached by their own names.
std::optional<WordFieldFormat> TryParse(std::string_view name);
}  // namespace WordFieldFormatCodec

}  // namespace marlune::word
