/*
 * Guards the values of a table style as they are set and copies whole styles. A setter checks the
 * complete value before it assigns, so a refused value throws an error naming the property and
 * leaves the previous one in place. Maps of shared border, padding, data bar and icon objects are
 * copied object by object, which keeps later changes by the caller out of the style. Clone sends
 * the stored values through the same setters, so whatever a style holds must also satisfy its
 * setter.
 */
#include "pdf/model/tables/PdfTableStyle.h"

#include <cmath>
#include <string>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::OfficeLength;

// Whole points only, so the product is an exact EMU count and can be worked out at compile time.
constexpr OfficeLength PointsLength(std::int64_t points) {
  return OfficeLength(points * OfficeLength::kEmuPerPoint);
}

// One level for all three colour channels gives a grey without tint; the closer the level is to 1,
// the lighter the grey.
core::OfficeColor Grey(double level) {
  return core::OfficeColor::FromNormalizedRgb(level, level, level, 255);
}

// Lengths are whole EMU, so "finite" holds for every length and the checks
// below come down to signs.
OfficeLength NonNegative(OfficeLength value, const char* message, const char* property) {
  // Zero passes. Returning the value lets a setter check and assign in one expression, and a throw
  // here comes before the assignment.
  if (value.Emu() < 0) throw ArgumentError(message, property);
  return value;
}

// An unset value passes through unset, and a set zero stays a set zero, so the two remain distinct
// for whoever reads the property.
std::optional<OfficeLength> OptionalNonNegative(const std::optional<OfficeLength>& value, const char* message,
                                                const char* property) {
  if (value) NonNegative(*value, message, property);
  return value;
}

// Stricter than OptionalNonNegative: a set zero throws. It serves font sizes and widths, where a
// caller that wants no value of its own has to pass an unset one.
std::optional<OfficeLength> OptionalPositive(const std::optional<OfficeLength>& value, const char* message,
                                             const char* property) {
  if (value && value->Emu() <= 0) throw ArgumentError(message, property);
  return value;
}

// Checks the sign only. A count is not compared with the number of rows, which the style's setters
// are not given.
std::int32_t NonNegativeCount(std::int32_t value, const char* message, const char* property) {
  if (value < 0) throw ArgumentError(message, property);
  return value;
}

// Unset entries are allowed and keep their place, so the positions of the entries after them do
// not shift. A single bad entry refuses the whole list: 72 points, unset and zero throws because
// of the third.
std::vector<std::optional<OfficeLength>> OptionalPositiveValues(
    std::vector<std::optional<OfficeLength>> value, const char* message, const char* property) {
  for (const auto& entry : value) OptionalPositive(entry, message, property);
  return value;
}

// The same walk as OptionalPositiveValues, except that a zero entry is accepted.
std::vector<std::optional<OfficeLength>> OptionalNonNegativeValues(
    std::vector<std::optional<OfficeLength>> value, const char* message, const char* property) {
  for (const auto& entry : value) OptionalNonNegative(entry, message, property);
  return value;
}

// Start and End normalised, then Left, Center or Right.
PdfAlign CheckedColumnAlign(PdfAlign value, const char* message, const char* property) {
  // Normalising has to come before the range check, as Start and End are accepted only by way of
  // what they normalise to. The normalised value is returned, so a reader of the property may see
  // another member than the one that was set.
  const PdfAlign normalized = NormalizeAlign(value);
  const auto number = static_cast<std::int32_t>(normalized);
  if (number < 0 || number > static_cast<std::int32_t>(PdfAlign::Right))
    throw ArgumentError(message, property);
  return normalized;
}

// Answers rather than throws, because its callers report different property names. The number is
// tested since a cast can produce a value without a name, such as 3.
bool IsVerticalAlign(PdfCellVerticalAlign value) {
  const auto number = static_cast<std::int32_t>(value);
  return number >= 0 && number <= 2;
}

// Coordinates are zero-based, so row 0, column 0 is valid. There is no upper limit here: a key
// beyond the table's last row or column is accepted.
void CheckKey(const PdfTableCellKey& key, const char* message, const char* property) {
  if (key.Row < 0 || key.Column < 0) throw ArgumentError(message, property);
}

// Each record copied, so that the style never shares one with its caller.
template <typename Record>
PdfTableCellMap<std::shared_ptr<const Record>> CopiedRecords(
    const PdfTableCellMap<std::shared_ptr<const Record>>& value, const char* negativeMessage,
    const char* nullMessage, const char* property) {
  // The result is built apart from the style's own map. If a later entry has a negative key or a
  // null record, the copy is dropped and the style keeps the map it had.
  PdfTableCellMap<std::shared_ptr<const Record>> copy;
  copy.reserve(value.size());
  for (const auto& [key, record] : value) {
    CheckKey(key, negativeMessage, property);
    if (!record) throw ArgumentError(nullMessage, property);
    // A new record is made for each key, so two cells that came in with the same record leave with
    // separate ones.
    copy.emplace(key, std::make_shared<const Record>(*record));
  }
  return copy;
}

constexpr const char* kColumnAlignMessage =
    "Table column alignments must be Left, Center, Right, Start, or End.";
constexpr const char* kVerticalAlignMessage =
    "Table vertical alignments must be defined PDF cell vertical alignment values.";
constexpr const char* kCellBorderWidthMessage =
    "Table cell border widths must be non-negative finite values.";

}  // namespace

// These defaults are stored directly and not through the setters. A changed default must still
// pass its setter's check, or Clone would throw on a style nobody has touched. A new style already
// has header, footer and alternate row fills, a half-point border width and padding of 4 points
// across and 2 points down.
PdfTableStyle::PdfTableStyle()
    : HeaderFill(Grey(0.95)),
      FooterFill(Grey(0.95)),
      AlternateRowFill(Grey(0.98)),
      borderWidth_(OfficeLength::kEmuPerHalfPoint),
      cellPaddingX_(PointsLength(4)),
      cellPaddingY_(PointsLength(2)),
      captionSpacingAfter_(PointsLength(4)) {}

void PdfTableStyle::SetBorderWidth(OfficeLength value) {
  borderWidth_ = NonNegative(value, "Table border width must be a non-negative finite value.", "BorderWidth");
}

void PdfTableStyle::SetCornerRadius(OfficeLength value) {
  cornerRadius_ =
      NonNegative(value, "Table corner radius must be a non-negative finite value.", "CornerRadius");
}

void PdfTableStyle::SetRowSeparatorWidth(OfficeLength value) {
  rowSeparatorWidth_ = NonNegative(value, "Table row separator width must be a non-negative finite value.",
                                   "RowSeparatorWidth");
}

void PdfTableStyle::SetHeaderSeparatorWidth(OfficeLength value) {
  headerSeparatorWidth_ = NonNegative(
      value, "Table header separator width must be a non-negative finite value.", "HeaderSeparatorWidth");
}

void PdfTableStyle::SetFooterSeparatorWidth(OfficeLength value) {
  footerSeparatorWidth_ = NonNegative(
      value, "Table footer separator width must be a non-negative finite value.", "FooterSeparatorWidth");
}

void PdfTableStyle::SetFontSize(const std::optional<OfficeLength>& value) {
  fontSize_ = OptionalPositive(value, "Table body font size must be a positive finite value.", "FontSize");
}

// The one optional size here that is a plain number and not a length, so NaN and infinity are
// possible and need their own test. Zero is refused; unset is accepted.
void PdfTableStyle::SetLineHeight(const std::optional<double>& value) {
  if (value && !(std::isfinite(*value) && *value > 0)) {
    throw ArgumentError("Table line height must be a positive finite value.", "LineHeight");
  }
  lineHeight_ = value;
}

void PdfTableStyle::SetHeaderFontSize(const std::optional<OfficeLength>& value) {
  headerFontSize_ =
      OptionalPositive(value, "Table header font size must be a positive finite value.", "HeaderFontSize");
}

void PdfTableStyle::SetFooterFontSize(const std::optional<OfficeLength>& value) {
  footerFontSize_ =
      OptionalPositive(value, "Table footer font size must be a positive finite value.", "FooterFontSize");
}

void PdfTableStyle::SetMinimumShrinkFontSize(const std::optional<OfficeLength>& value) {
  minimumShrinkFontSize_ = OptionalPositive(
      value, "Table minimum shrink font size must be a positive finite value.", "MinimumShrinkFontSize");
}

void PdfTableStyle::SetHeaderRowCount(std::int32_t value) {
  headerRowCount_ = NonNegativeCount(value, "Table header row count cannot be negative.", "HeaderRowCount");
}

// The count is not compared with HeaderRowCount, so the two can be set in either order. Code that
// uses both cannot take it from here that the repeated count is the smaller one.
void PdfTableStyle::SetRepeatHeaderRowCount(const std::optional<std::int32_t>& value) {
  if (value) {
    NonNegativeCount(*value, "Table repeating header row count cannot be negative.", "RepeatHeaderRowCount");
  }
  repeatHeaderRowCount_ = value;
}

void PdfTableStyle::SetFooterRowCount(std::int32_t value) {
  footerRowCount_ = NonNegativeCount(value, "Table footer row count cannot be negative.", "FooterRowCount");
}

void PdfTableStyle::SetMinimumBodyRowsOnFirstPage(std::int32_t value) {
  minimumBodyRowsOnFirstPage_ = NonNegativeCount(
      value, "Table minimum first-page body row count cannot be negative.", "MinimumBodyRowsOnFirstPage");
}

void PdfTableStyle::SetMinimumBodyRowsOnLastPage(std::int32_t value) {
  minimumBodyRowsOnLastPage_ = NonNegativeCount(
      value, "Table minimum final-page body row count cannot be negative.", "MinimumBodyRowsOnLastPage");
}

void PdfTableStyle::SetCellPaddingX(OfficeLength value) {
  cellPaddingX_ = NonNegative(value, "Table horizontal cell padding must be a non-negative finite value.",
                              "CellPaddingX");
}

void PdfTableStyle::SetCellPaddingY(OfficeLength value) {
  cellPaddingY_ =
      NonNegative(value, "Table vertical cell padding must be a non-negative finite value.", "CellPaddingY");
}

// The four side paddings are optional, unlike the horizontal and vertical ones. A set zero is kept
// as zero and is not the same as leaving the side unset.
void PdfTableStyle::SetCellPaddingLeft(const std::optional<OfficeLength>& value) {
  cellPaddingLeft_ = OptionalNonNegative(
      value, "Table left cell padding must be a non-negative finite value.", "CellPaddingLeft");
}

void PdfTableStyle::SetCellPaddingRight(const std::optional<OfficeLength>& value) {
  cellPaddingRight_ = OptionalNonNegative(
      value, "Table right cell padding must be a non-negative finite value.", "CellPaddingRight");
}

void PdfTableStyle::SetCellPaddingTop(const std::optional<OfficeLength>& value) {
  cellPaddingTop_ = OptionalNonNegative(value, "Table top cell padding must be a non-negative finite value.",
                                        "CellPaddingTop");
}

void PdfTableStyle::SetCellPaddingBottom(const std::optional<OfficeLength>& value) {
  cellPaddingBottom_ = OptionalNonNegative(
      value, "Table bottom cell padding must be a non-negative finite value.", "CellPaddingBottom");
}

void PdfTableStyle::SetCellSpacing(OfficeLength value) {
  cellSpacing_ = NonNegative(value, "Table cell spacing must be a non-negative finite value.", "CellSpacing");
}

void PdfTableStyle::SetMinRowHeight(OfficeLength value) {
  minRowHeight_ =
      NonNegative(value, "Table minimum row height must be a non-negative finite value.", "MinRowHeight");
}

void PdfTableStyle::SetSpacingBefore(OfficeLength value) {
  spacingBefore_ =
      NonNegative(value, "Table spacing before must be a non-negative finite value.", "SpacingBefore");
}

void PdfTableStyle::SetSpacingAfter(OfficeLength value) {
  spacingAfter_ =
      NonNegative(value, "Table spacing after must be a non-negative finite value.", "SpacingAfter");
}

void PdfTableStyle::SetPageContinuationSpacingBefore(OfficeLength value) {
  pageContinuationSpacingBefore_ =
      NonNegative(value, "Table page continuation spacing before must be a non-negative finite value.",
                  "PageContinuationSpacingBefore");
}

// Takes the same alignments as the columns do and likewise stores the normalised one.
void PdfTableStyle::SetCaptionAlign(PdfAlign value) {
  captionAlign_ = CheckedColumnAlign(
      value, "Table caption alignment must be Left, Center, Right, Start, or End.", "CaptionAlign");
}

void PdfTableStyle::SetCaptionFontSize(const std::optional<OfficeLength>& value) {
  captionFontSize_ =
      OptionalPositive(value, "Table caption font size must be a positive finite value.", "CaptionFontSize");
}

void PdfTableStyle::SetCaptionSpacingAfter(OfficeLength value) {
  captionSpacingAfter_ = NonNegative(
      value, "Table caption spacing after must be a non-negative finite value.", "CaptionSpacingAfter");
}

// ResolveContainedTableWidth also stores its result through this check. A fraction of 0.1 over 100
// points with an adjustment of -20 and no column minimums comes to 0 there, and is refused here.
void PdfTableStyle::SetPreferredWidth(const std::optional<OfficeLength>& value) {
  preferredWidth_ =
      OptionalPositive(value, "Table preferred width must be a positive finite value.", "PreferredWidth");
}

void PdfTableStyle::SetMaxWidth(const std::optional<OfficeLength>& value) {
  maxWidth_ = OptionalPositive(value, "Table max width must be a positive finite value.", "MaxWidth");
}

// The list was taken by value, so normalising its entries in place changes neither the caller's
// list nor the stored one. The move comes after the last check.
void PdfTableStyle::SetAlignments(std::vector<PdfAlign> value) {
  for (PdfAlign& align : value) align = CheckedColumnAlign(align, kColumnAlignMessage, "Alignments");
  alignments_ = std::move(value);
}

void PdfTableStyle::SetVerticalAlignments(std::vector<PdfCellVerticalAlign> value) {
  for (const PdfCellVerticalAlign align : value) {
    if (!IsVerticalAlign(align)) throw ArgumentError(kVerticalAlignMessage, "VerticalAlignments");
  }
  verticalAlignments_ = std::move(value);
}

void PdfTableStyle::SetColumnWidths(std::vector<std::optional<OfficeLength>> value) {
  columnWidths_ = OptionalPositiveValues(
      std::move(value), "Table fixed column widths must be positive finite values.", "ColumnWidths");
}

// ResolveContainedTableWidth adds up these widths as the least a fractional table width may come
// to. They are not compared with the fixed or maximum widths of the same columns.
void PdfTableStyle::SetColumnMinWidths(std::vector<std::optional<OfficeLength>> value) {
  columnMinWidths_ = OptionalPositiveValues(
      std::move(value), "Table minimum column widths must be positive finite values.", "ColumnMinWidths");
}

void PdfTableStyle::SetColumnMaxWidths(std::vector<std::optional<OfficeLength>> value) {
  columnMaxWidths_ = OptionalPositiveValues(
      std::move(value), "Table maximum column widths must be positive finite values.", "ColumnMaxWidths");
}

// A weight of zero is refused along with negative, NaN and infinite ones, so the weights of a list
// that is not empty add up to more than zero.
void PdfTableStyle::SetColumnWidthWeights(std::vector<double> value) {
  for (const double weight : value) {
    if (!(std::isfinite(weight) && weight > 0)) {
      throw ArgumentError("Table column width weights must be positive finite values.", "ColumnWidthWeights");
    }
  }
  columnWidthWeights_ = std::move(value);
}

// Zero is a valid entry in both row height lists, unlike in the column width lists, and an unset
// entry is kept as unset.
void PdfTableStyle::SetRowMinHeights(std::vector<std::optional<OfficeLength>> value) {
  rowMinHeights_ = OptionalNonNegativeValues(
      std::move(value), "Table row minimum heights must be non-negative finite values.", "RowMinHeights");
}

void PdfTableStyle::SetFixedRowHeights(std::vector<std::optional<OfficeLength>> value) {
  fixedRowHeights_ = OptionalNonNegativeValues(
      std::move(value), "Table fixed row heights must be non-negative finite values.", "FixedRowHeights");
}

// The colours are held by value and need no check or copy of their own, so the map can be moved in
// once its keys have passed.
void PdfTableStyle::SetCellFills(PdfTableCellFillMap value) {
  for (const auto& entry : value) {
    CheckKey(entry.first, "Table cell fill coordinates cannot be negative.", "CellFills");
  }
  cellFills_ = std::move(value);
}

// The map holds pointers, so copying it alone would leave the style and the caller with the same
// border objects. Cloning each border separates them.
void PdfTableStyle::SetCellBorders(const PdfTableCellBorderMap& value) {
  PdfTableCellBorderMap copy;
  copy.reserve(value.size());
  for (const auto& [key, border] : value) {
    CheckKey(key, "Table cell border coordinates cannot be negative.", "CellBorders");
    // The border's own setter keeps its width from going negative.
    if (!border) throw ArgumentError(kCellBorderWidthMessage, "CellBorders");
    copy.emplace(key, border->Clone());
  }
  cellBorders_ = std::move(copy);
}

// Paddings are cloned for the same reason as borders: the caller may go on changing the objects it
// passed in.
void PdfTableStyle::SetCellPaddings(const PdfTableCellPaddingMap& value) {
  PdfTableCellPaddingMap copy;
  copy.reserve(value.size());
  for (const auto& [key, padding] : value) {
    CheckKey(key, "Table cell padding coordinates cannot be negative.", "CellPaddings");
    if (!padding) throw ArgumentError("Table cell padding values cannot be null.", "CellPaddings");
    copy.emplace(key, padding->Clone());
  }
  cellPaddings_ = std::move(copy);
}

void PdfTableStyle::SetCellAlignments(PdfTableCellAlignMap value) {
  // The loop takes the entries by reference so that it can write the normalised alignment back.
  // The key of a map entry is constant, so this cannot disturb the hashing.
  for (auto& [key, align] : value) {
    CheckKey(key, "Table cell alignment coordinates cannot be negative.", "CellAlignments");
    align = CheckedColumnAlign(align, kColumnAlignMessage, "CellAlignments");
  }
  cellAlignments_ = std::move(value);
}

void PdfTableStyle::SetCellVerticalAlignments(PdfTableCellVerticalAlignMap value) {
  // Nothing is rewritten here, because a vertical alignment has no Start or End to normalise.
  for (const auto& [key, align] : value) {
    CheckKey(key, "Table cell vertical alignment coordinates cannot be negative.", "CellVerticalAlignments");
    if (!IsVerticalAlign(align)) throw ArgumentError(kVerticalAlignMessage, "CellVerticalAlignments");
  }
  cellVerticalAlignments_ = std::move(value);
}

void PdfTableStyle::SetCellHeaderScopes(PdfTableCellHeaderScopeMap value) {
  for (const auto& [key, scope] : value) {
    CheckKey(key, "Table header cell coordinates cannot be negative.", "CellHeaderScopes");
    const auto number = static_cast<std::int32_t>(scope);
    // A bad scope raises ArgumentOutOfRangeError, whose constructor takes the name before the
    // message, the reverse of ArgumentError. A negative coordinate in the same map raises
    // ArgumentError, so callers can meet both kinds.
    if (number < 0 || number > static_cast<std::int32_t>(PdfCanvasTableHeaderScope::Both))
      throw core::ArgumentOutOfRangeError("CellHeaderScopes", "Unsupported table header scope.");
  }
  cellHeaderScopes_ = std::move(value);
}

// The records go through CopiedRecords, so a null bar throws and the bars in the style are its
// own, even if the caller holds on to the ones it passed.
void PdfTableStyle::SetCellDataBars(const PdfTableCellDataBarMap& value) {
  cellDataBars_ = CopiedRecords(value, "Table cell data bar coordinates cannot be negative.",
                                "Table cell data bars cannot contain null values.", "CellDataBars");
}

void PdfTableStyle::SetCellIcons(const PdfTableCellIconMap& value) {
  cellIcons_ = CopiedRecords(value, "Table cell icon coordinates cannot be negative.",
                             "Table cell icons cannot contain null values.", "CellIcons");
}

// Starts from a default style and overwrites it property by property. A property added to the
// class has to be added here as well; otherwise the copy silently shows the default, and so does
// the style that ResolveContainedTableWidth derives from it. The result can be changed without
// affecting this style's lists and maps.
std::shared_ptr<PdfTableStyle> PdfTableStyle::Clone() const {
  auto copy = std::make_shared<PdfTableStyle>();
  PdfTableStyle& c = *copy;
  c.SetBorderWidth(borderWidth_);
  c.SetCornerRadius(cornerRadius_);
  c.SetRowSeparatorWidth(rowSeparatorWidth_);
  c.SetHeaderSeparatorWidth(headerSeparatorWidth_);
  c.SetFooterSeparatorWidth(footerSeparatorWidth_);
  c.SetFontSize(fontSize_);
  c.SetLineHeight(lineHeight_);
  c.SetHeaderFontSize(headerFontSize_);
  c.SetFooterFontSize(footerFontSize_);
  c.SetMinimumShrinkFontSize(minimumShrinkFontSize_);
  c.SetHeaderRowCount(headerRowCount_);
  c.SetRepeatHeaderRowCount(repeatHeaderRowCount_);
  c.SetFooterRowCount(footerRowCount_);
  c.SetMinimumBodyRowsOnFirstPage(minimumBodyRowsOnFirstPage_);
  c.SetMinimumBodyRowsOnLastPage(minimumBodyRowsOnLastPage_);
  c.SetCellPaddingX(cellPaddingX_);
  c.SetCellPaddingY(cellPaddingY_);
  c.SetCellPaddingLeft(cellPaddingLeft_);
  c.SetCellPaddingRight(cellPaddingRight_);
  c.SetCellPaddingTop(cellPaddingTop_);
  c.SetCellPaddingBottom(cellPaddingBottom_);
  c.SetCellSpacing(cellSpacing_);
  c.SetMinRowHeight(minRowHeight_);
  c.SetSpacingBefore(spacingBefore_);
  c.SetSpacingAfter(spacingAfter_);
  c.SetPageContinuationSpacingBefore(pageContinuationSpacingBefore_);
  c.Caption = Caption;
  c.SetCaptionAlign(captionAlign_);
  c.SetCaptionFontSize(captionFontSize_);
  c.SetCaptionSpacingAfter(captionSpacingAfter_);
  c.SetRowBaselineOffset(rowBaselineOffset_);
  c.SetPreferredWidth(preferredWidth_);
  c.SetMaxWidth(maxWidth_);
  c.SetLeftIndent(leftIndent_);
  c.SetHorizontalOffset(horizontalOffset_);
  c.AlternativeText = AlternativeText;
  // Both styles may hold the same position, since a position cannot change once built.
  c.Position = Position;
  // The frame is cloned and not shared, and the test keeps an absent frame absent instead of
  // calling Clone on null.
  c.BorderFrame = BorderFrame ? BorderFrame->Clone() : nullptr;
  c.BorderColor = BorderColor;
  c.HeaderFill = HeaderFill;
  c.FooterFill = FooterFill;
  c.AlternateRowFill = AlternateRowFill;
  c.RowSeparatorColor = RowSeparatorColor;
  c.HeaderSeparatorColor = HeaderSeparatorColor;
  c.FooterSeparatorColor = FooterSeparatorColor;
  c.TextColor = TextColor;
  c.HeaderTextColor = HeaderTextColor;
  c.FooterTextColor = FooterTextColor;
  c.CaptionTextColor = CaptionTextColor;
  c.HeaderBold = HeaderBold;
  c.FooterBold = FooterBold;
  c.InlineFlow = InlineFlow;
  c.CollapseBorders = CollapseBorders;
  c.AllowRowBreakAcrossPages = AllowRowBreakAcrossPages;
  c.RightAlignNumericCells = RightAlignNumericCells;
  c.ShrinkTextToFit = ShrinkTextToFit;
  c.ClipCellContent = ClipCellContent;
  c.ClipCellTextToRowHeight = ClipCellTextToRowHeight;
  c.ShrinkPaddingForNarrowCells = ShrinkPaddingForNarrowCells;
  c.AllowHeaderWithoutBodyRows = AllowHeaderWithoutBodyRows;
  c.FooterRowsSummarizePages = FooterRowsSummarizePages;
  // These setters take their lists by value, so a named member passed in is copied first and the
  // move inside the setter empties only that copy.
  c.SetAlignments(alignments_);
  c.SetVerticalAlignments(verticalAlignments_);
  c.SetColumnWidths(columnWidths_);
  c.SetColumnMinWidths(columnMinWidths_);
  c.SetColumnMaxWidths(columnMaxWidths_);
  c.SetColumnWidthWeights(columnWidthWeights_);
  c.SetRowMinHeights(rowMinHeights_);
  c.SetFixedRowHeights(fixedRowHeights_);
  c.RowAllowBreakAcrossPages = RowAllowBreakAcrossPages;
  c.BodyColumnFills = BodyColumnFills;
  c.SetCellFills(cellFills_);
  // The border, padding, data bar and icon setters make new objects per cell, so here the copy is
  // deep without further work.
  c.SetCellBorders(cellBorders_);
  c.SetCellPaddings(cellPaddings_);
  c.SetCellAlignments(cellAlignments_);
  c.SetCellVerticalAlignments(cellVerticalAlignments_);
  c.SetCellHeaderScopes(cellHeaderScopes_);
  c.SetCellDataBars(cellDataBars_);
  c.SetCellIcons(cellIcons_);
  c.AutoFitLayout = AutoFitLayout;
  c.FillResolvedWidth = FillResolvedWidth;
  c.AllowWidthBeyondFrame = AllowWidthBeyondFrame;
  c.SizeToContent = SizeToContent;
  c.CompressColumnMinimums = CompressColumnMinimums;
  c.ApplyColumnMinimumsToAutoFit = ApplyColumnMinimumsToAutoFit;
  c.ShrinkColumnsProportionally = ShrinkColumnsProportionally;
  c.PaintSharedBordersOnce = PaintSharedBordersOnce;
  c.BordersPaired = BordersPaired;
  c.KeepTogether = KeepTogether;
  c.KeepWithNext = KeepWithNext;
  c.AutoFitColumnPreferences = AutoFitColumnPreferences;
  c.ColumnWidthFractions = ColumnWidthFractions;
  c.CellPreferredWidths = CellPreferredWidths;
  // The fractions travel beside the fixed widths set earlier. ResolveContainedTableWidth replaces
  // those widths on the clone and then clears these two.
  c.PreferredWidthFraction = PreferredWidthFraction;
  c.MaxWidthFraction = MaxWidthFraction;
  // The two adjustments are copied unchecked, so a NaN survives cloning and comes to light in
  // ResolveContainedTableWidth, and there only if a fraction is set.
  c.FrameWidthAdjustment = FrameWidthAdjustment;
  c.ResolvedWidthAdjustment = ResolvedWidthAdjustment;
  return copy;
}

}  // namespace marlune::pdf
