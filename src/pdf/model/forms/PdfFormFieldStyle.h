#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/forms/PdfFormFieldTextAlignment.h"

namespace marlune::pdf {

enum class PdfFormFieldBorderStyle : std::int32_t {
  Solid = 0,
  Dashed = 1,
  Underline = 2,
  Beveled = 3,
  Inset = 4
};

// How a form field looks and behaves, shared by every shape of field (flow
// block, canvas item, inline field, table-cell field). Every holder keeps its
// own Clone, so a style changed later does not change a field made with it.
// The switches map to the field flags the writer sets; lengths are EMU.
class PdfFormFieldStyle {
 public:
  // The field's tool tip, and its export mapping name; when set, not blank
  // (Clone checks them).
  std::optional<std::u16string> AlternateName;
  std::optional<std::u16string> MappingName;

  bool IsReadOnly = false;
  bool IsRequired = false;
  bool NoExport = false;
  bool IsMultiline = false;
  // A choice appearance draws a drop-down arrow, unless it is multi-line.
  bool ShowDropDownArrow = false;
  // The appearance shows one asterisk per character.
  bool IsPassword = false;
  bool IsFileSelect = false;
  bool DoNotSpellCheck = false;
  bool DoNotScroll = false;
  // Needs MaxLength and excludes multi-line, password and file select (the
  // writer checks it).
  bool IsComb = false;
  // A combo box accepts values outside its options.
  bool IsEditable = false;
  bool SortOptions = false;
  bool CommitOnSelectionChange = false;

  // The widget's position in the logical structure order; read only when
  // tagged output is on, which this system never switches on.
  std::optional<std::int64_t> LogicalOrder;

  std::optional<core::OfficeColor> BackgroundColor = core::OfficeColor(255, 255, 255);
  // Grey 0.75 exactly, so it is written as 0.75 rather than 191 / 255.
  std::optional<core::OfficeColor> BorderColor = core::OfficeColor::FromNormalizedRgb(0.75, 0.75, 0.75, 255);
  core::OfficeColor TextColor = core::OfficeColor(0, 0, 0);
  // Check marks and state glyphs.
  core::OfficeColor MarkColor = core::OfficeColor(0, 0, 0);

  // None clears the pattern; otherwise at least one value, none negative and
  // one positive.
  const std::optional<std::vector<core::OfficeLength>>& BorderDashPattern() const noexcept {
    return borderDashPattern_;
  }
  void SetBorderDashPattern(std::optional<std::vector<core::OfficeLength>> value);
  PdfFormFieldBorderStyle BorderStyle() const noexcept { return borderStyle_; }
  void SetBorderStyle(PdfFormFieldBorderStyle value);
  // Not negative.
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  void SetBorderWidth(core::OfficeLength value);
  core::OfficeLength CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(core::OfficeLength value);
  const std::optional<PdfFormFieldTextAlignment>& TextAlignment() const noexcept { return textAlignment_; }
  void SetTextAlignment(std::optional<PdfFormFieldTextAlignment> value);
  // When set, at least 1.
  const std::optional<std::int32_t>& MaxLength() const noexcept { return maxLength_; }
  void SetMaxLength(std::optional<std::int32_t> value);

  // An independent copy that passed every check again.
  std::shared_ptr<PdfFormFieldStyle> Clone() const;

 private:
  std::optional<std::vector<core::OfficeLength>> borderDashPattern_;
  PdfFormFieldBorderStyle borderStyle_ = PdfFormFieldBorderStyle::Solid;
  core::OfficeLength borderWidth_{core::OfficeLength::kEmuPerPoint};
  core::OfficeLength cornerRadius_;
  std::optional<PdfFormFieldTextAlignment> textAlignment_;
  std::optional<std::int32_t> maxLength_;
};

using PdfFormFieldStylePtr = std::shared_ptr<PdfFormFieldStyle>;

// A private copy of the style given, or a new default style.
PdfFormFieldStylePtr CopyFormFieldStyle(const std::shared_ptr<const PdfFormFieldStyle>& style);

}  // namespace marlune::pdf
