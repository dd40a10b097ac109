#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeComplexScriptDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/office/OfficeValueHash.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/tables/PdfCellPadding.h"
#include "pdf/model/tables/PdfTableCellKey.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

// A record shared by pointer between the many cells and layers that read it,
// compared by value: copying the holder never copies the record.
template <typename Record>
class NativeSharedRecord {
 public:
  NativeSharedRecord() : record_(&Record::Empty(), [](const Record*) {}) {}
  explicit NativeSharedRecord(Record record) : record_(std::make_shared<const Record>(std::move(record))) {}

  const Record& operator*() const noexcept { return *record_; }
  const Record* operator->() const noexcept { return record_.get(); }

  friend bool operator==(const NativeSharedRecord& a, const NativeSharedRecord& b) {
    return a.record_ == b.record_ || *a.record_ == *b.record_;
  }

 private:
  std::shared_ptr<const Record> record_;
};

// One conditional format of a table style (w:tblStylePr), merged along the
// style chain. Every member is empty when no level of the chain declared it.
// CellBorders and CellPadding compare by identity.
struct NativeTableConditionalStyleDefaults {
  std::optional<core::OfficeColor> CellFill;
  pugi::xml_node CellBorders;  // w:tcBorders, theme colours resolved
  std::shared_ptr<const pdf::PdfCellPadding> CellPadding;
  std::optional<pdf::PdfCellVerticalAlign> CellVerticalAlignment;
  std::optional<core::OfficeColor> TextColor;
  std::optional<double> FontSize;  // points
  std::optional<std::string> FontFamily;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<pdf::PdfUnderlineStyle> UnderlineStyle;
  std::optional<pdf::PdfStrikeStyle> StrikeStyle;
  std::optional<bool> AllCaps;
  std::optional<std::string> Baseline;        // w:vertAlign w:val
  std::optional<std::string> Highlight;       // w:highlight w:val
  std::optional<double> ParagraphLineHeight;  // a factor of the font size
  std::optional<double> ParagraphLineSpacingPoints;
  std::optional<std::string> ParagraphLineSpacingRule;
  std::optional<double> ParagraphSpacingBefore;   // points
  std::optional<double> ParagraphSpacingAfter;    // points
  std::optional<std::string> ParagraphAlignment;  // w:jc w:val
  std::optional<double> ParagraphLeftIndent;
  std::optional<double> ParagraphRightIndent;
  std::optional<double> ParagraphFirstLineIndent;  // negative for a hanging indent
  std::optional<bool> SmallCaps;
  NativeLatinFontFamilies FontFamilies;
  NativeLineSpacing LineSpacing;
  NativeParagraphSpacing ParagraphSpacing;
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;
  NativeParagraphPaginationDefaults ParagraphPagination;
  // Once any merged level held a w:color, even one giving no colour.
  bool TextColorDeclared = false;

  static const NativeTableConditionalStyleDefaults& Empty();

  // Combines every member in declaration order, as the equality compares them.
  std::int32_t GetHashCode() const noexcept;
  // "NativeTableConditionalStyleDefaults { Member = value, ... }", every member in declaration order.
  std::string ToString() const;

  friend bool operator==(const NativeTableConditionalStyleDefaults&,
                         const NativeTableConditionalStyleDefaults&) = default;
};

// The run formatting a table style gives every run of its cells.
struct NativeTableRunStyleDefaults {
  std::optional<double> FontSize;  // points
  std::optional<std::string> FontFamily;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<pdf::PdfUnderlineStyle> UnderlineStyle;
  std::optional<pdf::PdfStrikeStyle> StrikeStyle;
  std::optional<bool> AllCaps;
  std::optional<std::string> Baseline;  // w:vertAlign w:val
  std::optional<std::string> ColorHex;  // hex RGB or "auto"
  std::optional<std::string> Highlight;
  std::optional<core::OfficeColor> Color;
  std::optional<bool> SmallCaps;
  NativeLatinFontFamilies FontFamilies;
  NativeComplexScriptDefaults ComplexScript;
  NativeTextSpacing TextSpacing;

  static const NativeTableRunStyleDefaults& Empty();

  // Combines every member in declaration order, as the equality compares them.
  std::int32_t GetHashCode() const noexcept;
  // "NativeTableRunStyleDefaults { Member = value, ... }", every member in declaration order.
  std::string ToString() const;

  friend bool operator==(const NativeTableRunStyleDefaults&, const NativeTableRunStyleDefaults&) = default;
};

using NativeTableConditionalStyle = NativeSharedRecord<NativeTableConditionalStyleDefaults>;
using NativeTableRunStyle = NativeSharedRecord<NativeTableRunStyleDefaults>;

// One table's style chain folded into what its cells read: whole-table
// defaults, the eight conditional formats and the band sizes. Held by
// pointer; a changed value is a changed copy. CellPadding, Borders and
// PreferredWidth compare by identity, everything else by value.
struct NativeTableStyleDefaults {
  std::shared_ptr<const pdf::PdfCellPadding> CellPadding;  // w:tblCellMar; null when no side is declared
  std::optional<core::OfficeColor> CellFill;
  std::optional<pdf::PdfCellVerticalAlign> CellVerticalAlignment;
  std::optional<std::pair<double, core::OfficeColor>> TableBorder;  // the uniform border: width in points
  pugi::xml_node Borders;                                           // w:tblBorders, theme colours resolved
  pugi::xml_node PreferredWidth;                                    // w:tblW
  std::optional<std::string> Layout;                                // "fixed" or "autofit"
  std::optional<double> LeftIndent;                                 // points
  std::optional<double> CellSpacing;                                // points
  std::optional<std::string> Alignment;                             // "left", "center", "right" ...
  std::optional<double> ParagraphLineHeight;                        // a factor of the font size
  std::optional<double> ParagraphLineSpacingPoints;
  std::optional<std::string> ParagraphLineSpacingRule;
  std::optional<double> ParagraphSpacingBefore;
  std::optional<double> ParagraphSpacingAfter;
  std::optional<std::string> ParagraphAlignment;
  std::optional<double> ParagraphLeftIndent;
  std::optional<double> ParagraphRightIndent;
  std::optional<double> ParagraphFirstLineIndent;
  NativeTableRunStyle RunStyle;
  NativeTableConditionalStyle FirstRowStyle;
  NativeTableConditionalStyle LastRowStyle;
  NativeTableConditionalStyle FirstColumnStyle;
  NativeTableConditionalStyle LastColumnStyle;
  NativeTableConditionalStyle Band1HorizontalStyle;
  NativeTableConditionalStyle Band1VerticalStyle;
  NativeLineSpacing LineSpacing;
  NativeParagraphSpacing ParagraphSpacing;
  std::optional<bool> SeparateCellBorders;
  bool RightToLeft = false;
  bool UseConfiguredTypography = false;
  NativeParagraphPaginationDefaults ParagraphPagination;
  NativeTableConditionalStyle Band2HorizontalStyle;
  NativeTableConditionalStyle Band2VerticalStyle;
  // Rows and columns per band; 0 or less turns banding off.
  std::int32_t RowBandSize = 0;
  std::int32_t ColumnBandSize = 0;

  // The shared record of every paragraph outside a table style.
  static const std::shared_ptr<const NativeTableStyleDefaults>& Empty();

  // Combines every member in declaration order, as the equality compares them.
  std::int32_t GetHashCode() const noexcept;
  // "NativeTableStyleDefaults { Member = value, ... }", every member in declaration order.
  std::string ToString() const;

  friend bool operator==(const NativeTableStyleDefaults&, const NativeTableStyleDefaults&) = default;
};

using NativeTableStyleDefaultsPtr = std::shared_ptr<const NativeTableStyleDefaults>;

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeTableConditionalStyleDefaults> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::convert::NativeTableRunStyleDefaults> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::convert::NativeTableStyleDefaults> : marlune::core::GetHashCodeHasher {};
