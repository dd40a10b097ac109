/*
 * Works out a preferred and a minimum width for each table column from its cells. A
 * ColumnMeasurement first classifies all cell texts, derives width caps from table-wide findings,
 * then measures row by row. Cells in one column feed that column at once; some spanning cells are
 * kept aside and spread after the column preferences are applied. Tables with compressed column
 * minimums, called imported here, measure words from a text layout, while others use a capped
 * heuristic. A second set of minimums is carried along for pictures that may shrink.
 */
#include "pdf/layout/tables/autofit/AutoFitTableMeasurement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/text/shaping/OfficeTextMeasurer.h"
#include "pdf/layout/tables/TableLengths.h"
#include "pdf/layout/tables/autofit/AutoFitRunFontMeasure.h"
#include "pdf/layout/tables/autofit/AutoFitTextWidths.h"
#include "pdf/layout/tables/autofit/AutoFitTokenSegments.h"
#include "pdf/layout/tables/autofit/AutoFitWidthMemo.h"
#include "pdf/layout/tables/autofit/ImportedColumnDistribution.h"
#include "pdf/layout/tables/autofit/ImportedColumnWidths.h"
#include "pdf/layout/tables/autofit/ImportedTextWidths.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

// Wide enough that the text layout has no reason to wrap ordinary cell text, so a line's width is
// that of its content.
constexpr double kUnwrappedWidth = 1'000'000;
constexpr double kMeasurementDpi = 96;
constexpr int kLargeTableRows = 99;
constexpr int kLargeTableColumns = 5;
const char* const kMinimumMessage = "Table minimum column widths must be positive finite values.";
const char* const kPreferredMessage = "Table preferred column widths must be positive finite values.";
const char* const kPercentageMessage = "Imported percentage column widths must be positive finite values.";

// Rounds up to the next 0.05 point: 10.01 becomes 10.05. The small subtraction keeps a value
// already on a step, but a hair above it through floating-point error, from moving up a whole
// step.
double RoundUpToTwentieths(double points) {
  return std::ceil(points * 20 - 1e-9) / 20;
}

// The faces are numbered in groups of four per family, so dividing by 4 drops bold and italic.
// ToOfficeFontInfo relies on the same numbering.
bool IsCourier(PdfStandardFont font) {
  return static_cast<int>(font) / 4 == static_cast<int>(PdfStandardFont::Courier) / 4;
}

// A box that is a mere text spacer does not count, so such a cell can still be treated as plain
// text.
bool HasInlineObject(const TableCellLayout& cell) {
  return std::any_of(cell.Runs.begin(), cell.Runs.end(), [](const PdfTextRunPtr& run) {
    const auto* box = dynamic_cast<const PdfInlineBox*>(run->InlineElement().get());
    return run->InlineElement() && !(box && box->IsTextSpacer());
  });
}

// A cell wider than one column, kept for the spreading after all cells.
struct SpanningMinimum {
  double Minimum = 0;
  double ShrunkPictureMinimum = 0;
  // The whole width the cell would like, padding included and not divided by its span.
  double Want = 0;
  int Column = 0;
  int Span = 1;
  bool ExplicitWidth = false;
};

// The width functions of one row.
struct RowMeasures {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double Size = 0;
  core::text::OfficeTextMeasurementStyle PreferredStyle;
  // Preferred goes through the text measurer with the style above, Estimate through the memo's
  // estimate. Preferred widths use the first, heuristic minimums the second.
  AutoFitWidthFunction Preferred;
  AutoFitWidthFunction Estimate;
};

// Serves one request and one Run, which moves the result out at the end. It keeps references to
// the request and its style, so both must outlive it.
class ColumnMeasurement {
 public:
  explicit ColumnMeasurement(const AutoFitTableRequest& request)
      : request_(request),
        style_(*request.Style),
        n_(std::max(0, request.ColumnCount)),
        rows_(static_cast<int>(request.Table->Rows().size())),
        memo_(request.Options) {}

  AutoFitTableMeasurements Run() {
    result_.ColumnProfiles.assign(n_, {});
    result_.PreferredWidths.assign(n_, 0);
    result_.MinimumWidths.assign(n_, 0);
    result_.PaddingWidths.assign(n_, 0);
    fitWidths_.assign(n_, 0);
    explicitMarks_.assign(n_, false);
    spacing_ = GetTableCellSpacing(style_);
    // The order matters: the caps depend on flags gathered from all cells, and MeasureRow needs
    // both the caps and the stored profiles.
    ClassifyCells();
    ChooseCaps();
    if (Imported()) {
      const auto configured = ToOptionalPoints(style_.ColumnMinWidths());
      for (int j = 0; j < n_; ++j) {
        result_.MinimumWidths[j] = GetOptionalColumnWidth(configured, j, kMinimumMessage).value_or(0);
      }
    }
    // Both sets of minimums start from the same configured floor and grow apart only through cells
    // with pictures.
    result_.ShrunkPictureMinimumWidths = result_.MinimumWidths;
    for (int row = 0; row < rows_; ++row) {
      request_.Cancellation.ThrowIfCancellationRequested();
      MeasureRow(row);
    }
    ApplyColumnPreferences();
    SpreadSpanningMinimums();
    // Spreading may have raised minimums after the preferences were set, so the preferred widths
    // are lifted once more.
    if (!style_.AutoFitColumnPreferences.empty()) {
      for (int j = 0; j < n_; ++j) {
        result_.PreferredWidths[j] = std::max(result_.PreferredWidths[j], result_.MinimumWidths[j]);
      }
    }
    for (int j = 0; j < n_; ++j) {
      // Each set is spread in its own proportions, which can push a shrunk minimum past the
      // ordinary one. Minimums of 40 and 60 already meet a spanning need of 100, but shrunk ones
      // of 10 and 60 grow to about 14.3 and 85.7; the second is cut back to 60.
      result_.ShrunkPictureMinimumWidths[j] =
          std::min(result_.ShrunkPictureMinimumWidths[j], result_.MinimumWidths[j]);
    }
    return std::move(result_);
  }

 private:
  bool Imported() const noexcept { return style_.CompressColumnMinimums; }
  // Both limits are exclusive: the smallest large table has 100 rows and 6 columns.
  bool LargeTable() const noexcept { return rows_ > kLargeTableRows && n_ > kLargeTableColumns; }
  std::span<const TableCellLayout> Cells(int row) const {
    return GetTableCellLayouts(*request_.Table, row, request_.ColumnCount);
  }
  bool IsBodyRow(int row) const noexcept {
    const int header = std::max(0, request_.HeaderRowCount);
    // If the header takes up every row, all rows count as body, since otherwise no cell would
    // shape the column profiles. Footer rows count as body too.
    return header >= rows_ || row >= header;
  }
  bool HasPercentage(int column) const {
    return GetOptionalColumnWidth(style_.ColumnWidthFractions, column, kPercentageMessage).has_value();
  }

  void ClassifyCells() {
    profiles_.resize(rows_);
    for (int row = 0; row < rows_; ++row) {
      const auto cells = Cells(row);
      profiles_[row].reserve(cells.size());
      for (const TableCellLayout& cell : cells) {
        // Stored in the order of the row's cells, because MeasureRow pairs profile and cell by
        // index.
        const AutoFitTextProfile& profile = profiles_[row].emplace_back(cell.Text);
        anyStructuredPath_ = anyStructuredPath_ || profile.IsStructuredPath;
        anyDottedQualified_ = anyDottedQualified_ || profile.IsDottedQualified;
        anyUppercaseCode_ = anyUppercaseCode_ || profile.IsUppercaseDelimitedCode;
        anyCamelCaseOnly_ = anyCamelCaseOnly_ || profile.IsCamelCaseOnly();
        // The table-wide flags above include header cells; the column profiles below take body
        // rows only.
        if (!IsBodyRow(row)) continue;
        // A spanning cell marks each column it covers, cut off at the last column of the grid.
        for (int k = cell.Column; k < std::min(n_, cell.Column + cell.ColumnSpan); ++k) {
          AutoFitColumnProfile& column = result_.ColumnProfiles[k];
          column.StructuredPath = column.StructuredPath || profile.IsStructuredPath;
          column.QualifiedIdentifier = column.QualifiedIdentifier || profile.IsQualifiedIdentifier;
          column.DottedQualified = column.DottedQualified || profile.IsDottedQualified;
          column.LargeTableCode = column.LargeTableCode || (LargeTable() && profile.IsUppercaseDelimitedCode);
        }
      }
    }
  }

  void ChooseCaps() {
    const double s = request_.BodyFontSize;
    compactTable_ = LargeTable() && anyUppercaseCode_ && anyDottedQualified_;
    camelTable_ = rows_ > kLargeTableRows && anyCamelCaseOnly_;
    splitCamel_ = compactTable_ || camelTable_;
    // With a body size of 10 and no special kind of text, a large table gets a compact cap of 24.5
    // and a smaller one 32.
    const double factor = compactTable_ ? 2.45 : camelTable_ ? 3 : LargeTable() ? 2.45 : 3.2;
    compactCap_ = std::max(1.0, factor * s);
    // The cap shrinks as columns are added: at size 10 it is 100 for 3 columns and 70 for 6, and
    // stays at 40 from 9 columns on.
    const double regularCap = std::max(1.0, std::max(4, 13 - n_) * s);
    // Structured paths keep the roomier cap even in a table of more than 5 columns.
    baseCap_ = n_ > 5 && !anyStructuredPath_ ? compactCap_ : regularCap;
    fitContents_ = style_.SizeToContent && !style_.AutoFitColumnPreferences.empty();
  }

  RowMeasures MeasuresFor(int row) {
    const TableRowRoles roles{std::max(0, request_.HeaderRowCount), request_.FooterStartRow};
    const PdfStandardFont regular = request_.Options
                                        ? PdfWriter::ChooseNormal(request_.Options->DefaultFont())
                                        : PdfStandardFont::Helvetica;
    const bool header = row < roles.HeaderRowCount;
    // The header wins where a row could be both, so footer bold is asked only of rows outside the
    // header.
    const bool bold =
        (header && style_.HeaderBold) || (!header && row >= roles.FirstFooterRow && style_.FooterBold);
    RowMeasures measures;
    measures.Font = bold ? PdfWriter::ChooseBold(regular) : regular;
    measures.Size = GetTableRowFontSize(style_, row, roles, request_.BodyFontSize);
    core::fonts::OfficeFontInfo font = ToOfficeFontInfo(measures.Font, measures.Size);
    // Replaces a size too small to measure with, but only for the measurer's font; measures.Size
    // keeps the row's own value.
    if (font.Size <= 0.0001) font = core::fonts::OfficeFontInfo::Default();
    measures.PreferredStyle = core::text::OfficeTextMeasurementStyle(kMeasurementDpi, font);
    // Face, size and style are captured by value, so they outlive this call. The memo is reached
    // through this, so the functions must not outlive the ColumnMeasurement.
    measures.Preferred = [this, face = measures.Font, size = measures.Size, style = measures.PreferredStyle](
                             std::u16string_view text) { return memo_.Measured(text, face, size, style); };
    measures.Estimate = [this, face = measures.Font, size = measures.Size](std::u16string_view text) {
      return memo_.Estimate(text, face, nullptr, size, nullptr);
    };
    return measures;
  }

  std::shared_ptr<const TableCellTextLayout> UnwrappedLayout(const TableCellLayout& cell,
                                                             const RowMeasures& row,
                                                             double lineHeight) const {
    TableCellTextRequest text;
    text.Font = row.Font;
    text.Options = request_.Options;
    text.AvailableWidth = kUnwrappedWidth;
    text.FontSize = row.Size;
    text.LineHeight = lineHeight;
    text.MeasureOnly = true;
    text.Cancellation = request_.Cancellation;
    return CreateTableCellTextLayout(cell, text);
  }

  ImportedTextWidthRequest ImportedWidth(const RowMeasures& row, bool natural) const {
    ImportedTextWidthRequest width;
    width.Font = row.Font;
    width.Options = request_.Options;
    width.FontSize = row.Size;
    width.NaturalMode = natural;
    width.Cancellation = request_.Cancellation;
    return width;
  }

  void MeasureRow(int row) {
    const RowMeasures measures = MeasuresFor(row);
    const auto cells = Cells(row);
    for (std::size_t i = 0; i < cells.size(); ++i) MeasureCell(row, cells[i], profiles_[row][i], measures);
  }

  // Finds the content width by the cell's kind, adds nested tables, objects and padding, and feeds
  // the preferred widths. Then it raises the minimums, or queues them if the cell spans columns
  // and the heuristic does not apply.
  void MeasureCell(int row, const TableCellLayout& cell, const AutoFitTextProfile& profile,
                   const RowMeasures& measures) {
    const int column = cell.Column;
    const int span = std::max(1, cell.ColumnSpan);
    const bool plainText = Imported() && !style_.ColumnWidthFractions.empty() && !cell.IsRotated() &&
                           !cell.HasObjects() && !HasInlineObject(cell);
    std::shared_ptr<const TableCellTextLayout> importedLayout;
    double contentWidth = 0;
    if (cell.IsRotated()) {
      const double leading = GetTableLeading(style_, measures.Size);
      // Turned text takes up its stacked line height across the column, so the height of the
      // unwrapped layout is used as the width.
      contentWidth =
          MeasureTableCellTextHeight(*UnwrappedLayout(cell, measures, leading), 0, INT_MAX, leading);
    } else if (Imported()) {
      // Kept for the word measurement further down, which works from the same layout and saves
      // building it twice.
      importedLayout = UnwrappedLayout(cell, measures, 1.25 * measures.Size);
      contentWidth = MeasureImportedTableTextWidth(cell, ImportedWidth(measures, true), importedLayout.get());
    } else if (n_ == 1) {
      // In a table of one column the whole text is measured at once; with more columns the profile
      // helps choose the width.
      contentWidth = measures.Preferred(cell.Text);
    } else {
      contentWidth = MeasureAutoFitPreferredTextWidth(cell.Text, measures.Preferred, profile);
    }
    // Nested tables hold the text lines of their cells inside their paddings.
    const double nested = MeasureContainedTablesPaddingWidth(cell);
    contentWidth += nested;
    // A turned cell's pictures stack across it after its text. A picture
    // counts its own width while the table has room for it: the shrunk
    // minimum is what its column needs when it has not.
    const double objects =
        !cell.IsRotated()   ? MeasureTableCellObjectWidth(cell, TableCellObjectWidth::PicturesAtOwnSize)
        : cell.HasObjects() ? contentWidth + (cell.Text.empty() ? 0 : kTableCellObjectGap) +
                                  MeasureTableCellObjectStackHeight(cell, 0)
                            : 0;
    const double shrunkObjects = cell.IsRotated() ? objects : MeasureTableCellObjectWidth(cell);
    const double preferredObjects =
        cell.IsRotated() ? objects : MeasureTableCellObjectWidth(cell, TableCellObjectWidth::Preferred);
    const double content = std::max(contentWidth, preferredObjects);
    double pad = GetTableCellPaddingLeft(style_, row, column) + GetTableCellPaddingRight(style_, row, column);
    // Without cell spacing, a border inset into its cell takes room from the content, so half of
    // each side is added to the padding.
    if (Imported() && !style_.ColumnWidthFractions.empty() && spacing_ == 0) {
      const auto border = style_.CellBorders().find({row, column});
      if (border != style_.CellBorders().end() && border->second->InsetIntoCell) {
        pad += IntrinsicBorderHalfWidth(*border->second, PdfCellBorderEdge::Left) +
               IntrinsicBorderHalfWidth(*border->second, PdfCellBorderEdge::Right);
      }
    }
    const int end = std::min(n_, column + span);
    // A spanning cell gives each column an even share: a padding of 12 over 3 columns asks for 4
    // in each.
    for (int k = column; k < end; ++k)
      result_.PaddingWidths[k] = std::max(result_.PaddingWidths[k], pad / span);
    double want = std::max(1.0, pad + content);
    if (plainText) want = RoundUpToTwentieths(want);
    const bool explicitWidth = style_.CellPreferredWidths.contains({row, column});
    AddPreferredShare(column, span, want, explicitWidth, row);
    // Here a spanning cell's minimum is divided evenly at once, 90 over 3 columns being 30 each,
    // and the method returns without queueing it. Turned cells go on below even in tables that are
    // not imported.
    if (!Imported() && !cell.IsRotated()) {
      const double candidate = HeuristicMinimum(cell, profile, measures) + nested;
      const double minimum = std::max(1.0, std::max(candidate, objects) + pad) / span;
      const double shrunk = std::max(1.0, std::max(candidate, shrunkObjects) + pad) / span;
      for (int k = column; k < end; ++k) {
        result_.MinimumWidths[k] = std::max(result_.MinimumWidths[k], minimum);
        result_.ShrunkPictureMinimumWidths[k] = std::max(result_.ShrunkPictureMinimumWidths[k], shrunk);
      }
      return;
    }
    // Turned text has no word to keep whole across the column, so its minimum is its full content
    // width.
    double word = contentWidth;
    if (!cell.IsRotated()) {
      if (!importedLayout) importedLayout = UnwrappedLayout(cell, measures, 1.25 * measures.Size);
      word =
          MeasureImportedTableTextWidth(cell, ImportedWidth(measures, false), importedLayout.get()) + nested;
    }
    double shrunk = std::max(word, shrunkObjects) + pad;
    if (plainText) shrunk = RoundUpToTwentieths(shrunk);
    // Added after the rounding, so the margin is not itself rounded up to another twentieth.
    shrunk = std::max(1.0, shrunk + 0.001);
    // The margin that keeps a word whole on its line is not the picture's:
    // at its own width it asks no more than its preferred width.
    const double minimum = std::max(shrunk, objects + pad);
    if (span == 1) {
      result_.MinimumWidths[column] = std::max(result_.MinimumWidths[column], minimum);
      result_.ShrunkPictureMinimumWidths[column] =
          std::max(result_.ShrunkPictureMinimumWidths[column], shrunk);
    } else {
      // Held back because its share depends on the minimums of the single columns, which are known
      // only after the last row.
      spanning_.push_back({minimum, shrunk, want, column, span, explicitWidth});
    }
  }

  // Raises the preferred width of the columns a cell covers. When fitting to contents, a spanning
  // cell adds nothing here: its want is spread later in SpreadSpanningMinimums.
  void AddPreferredShare(int column, int span, double want, bool explicitWidth, int row) {
    double share = want / span;
    if (fitContents_ && span > 1) return;
    for (int k = column; k < std::min(n_, column + span); ++k) {
      const bool percentage = HasPercentage(k);
      if (fitContents_ && span == 1 && !percentage) {
        // An explicit cell width clears what the column has collected for fitting so far; cells in
        // later rows may raise it again.
        fitWidths_[k] = explicitWidth ? 0 : std::max(fitWidths_[k], share);
      }
      if (span == 1 && percentage) {
        if (explicitWidth) {
          share = style_.CellPreferredWidths.at({row, column});
          // The first explicit width after an automatic cell throws away the widths measured
          // before it. Automatic 50, then explicit 30 and 40, gives 40: the 50 is reset, and the
          // mark keeps the 30 from being reset in turn.
          if (!explicitMarks_[k]) result_.PreferredWidths[k] = 0;
        }
        explicitMarks_[k] = explicitWidth;
      }
      result_.PreferredWidths[k] = std::max(result_.PreferredWidths[k], share);
    }
  }

  // The widest piece the cell keeps whole, within the cap its kind allows.
  double HeuristicMinimum(const TableCellLayout& cell, const AutoFitTextProfile& profile,
                          const RowMeasures& row) {
    const double r = row.Size;
    // Null when the runs' fonts make no difference, and then the row's estimate serves for the
    // cell. The function below refers to this local, so it must stay within this call.
    const auto runMeasure = AutoFitRunFontMeasure::TryCreate(cell.Runs, cell.Text, memo_, r, row.Font);
    const AutoFitWidthFunction minimumMeasure =
        runMeasure ? AutoFitWidthFunction([&](std::u16string_view text) { return runMeasure->Measure(text); })
                   : row.Estimate;
    double longest = 0;
    bool anySegment = false;
    ForEachAutoFitPreferredWidthSegment(cell.Text, splitCamel_, [&](std::u16string_view segment) {
      anySegment = true;
      longest = std::max(longest, minimumMeasure(segment));
      return true;
    });
    // Text that yields no segment at all is measured whole.
    if (!anySegment) longest = minimumMeasure(cell.Text);
    double codeMax = 0;
    for (std::size_t i = 0; i < cell.Runs.size(); ++i) {
      const PdfTextRun& run = *cell.Runs[i];
      // A run without a font, family or size of its own was already measured with the cell's text
      // above.
      if (run.InlineElement() || (!run.StandardFont() && !run.FontFamily() && !run.FontSize())) continue;
      const PdfStandardFont face = ResolveFontForRun(run, row.Font);
      const double size = run.FontSize() ? run.FontSize()->ToPoints() : r;
      const auto measure = [&](std::u16string_view token) {
        return runMeasure ? runMeasure->MeasureRunToken(i, token)
                          : memo_.Estimate(token, face, nullptr, size, nullptr);
      };
      // Code in Courier is split by its own rules and kept apart from longest, because it is
      // limited to 20 font sizes below and not by the cap.
      if (IsCourier(face)) {
        ForEachAutoFitCodeRunToken(run.Text(), [&](std::u16string_view token) {
          codeMax = std::max(codeMax, measure(token));
          return true;
        });
      } else {
        ForEachAutoFitPreferredWidthSegment(run.Text(), splitCamel_, [&](std::u16string_view segment) {
          longest = std::max(longest, measure(segment));
          return true;
        });
      }
    }
    codeMax = std::min(codeMax, 20 * r);
    const bool camelOnly = profile.IsCamelCaseOnly();
    if (camelOnly && !(profile.IsShortCamelCase && compactTable_)) {
      // A short camel case word is kept whole; a longer one must keep three quarters of its width.
      longest = std::max(longest, minimumMeasure(cell.Text) * (profile.IsShortCamelCase ? 1 : 0.75));
    }
    double code = 0;
    if (profile.IsSingleLetterNumericDelimitedCodeList) {
      code = MeasureSingleLetterNumericDelimitedSegmentWidth(cell.Text, minimumMeasure);
    } else if (profile.IsSingleLetterNumericDelimitedCode) {
      code = MeasureSingleLetterNumericDelimitedMinimumWidth(cell.Text, minimumMeasure);
    }
    if (profile.IsEitherSingleLetterCode()) longest = std::max(longest, code);
    const bool plainUppercaseCode = profile.IsUppercaseDelimitedCode && !profile.IsEitherSingleLetterCode();
    // The adjustments below run in a fixed order, each starting from the cap the previous one
    // left, so moving a line changes the result.
    double cap = baseCap_;
    // At size 10, with a base cap of 100 and a compact cap of 32, the cap becomes 45.
    if (profile.IsGuidLike) cap = std::min(cap, std::max(compactCap_, 4.5 * r));
    if (profile.IsQualifiedIdentifier) cap = std::max(cap, 0.65 * minimumMeasure(cell.Text));
    if (plainUppercaseCode && !camelTable_) cap = std::max(cap, 4.5 * r);
    // Comes after the raise above and overrides it in a large table: at size 10, the 45 just
    // granted falls to 26.
    if (LargeTable() && plainUppercaseCode) cap = std::min(cap, std::max(1.0, 2.6 * r));
    if (profile.IsEitherSingleLetterCode()) cap = std::max(cap, code);
    // Does not by itself cut below the longest segment; a cap that was already lower stays.
    if (profile.IsCompactDateTime) cap = std::min(cap, std::max(longest, 4 * r));
    if (camelOnly) {
      if (profile.IsShortCamelCase && !compactTable_) cap = std::max(cap, longest);
      if (!profile.IsShortCamelCase) cap = std::max(cap, 6.5 * r);
    }
    // The code width is compared after capping. A longest piece of 120 with a cap of 70 and code
    // of 90 gives 90.
    return std::max(std::min(longest, cap), codeMax);
  }

  void ApplyColumnPreferences() {
    for (int j = 0; j < n_; ++j) {
      const std::optional<double> preferred =
          GetOptionalColumnWidth(style_.AutoFitColumnPreferences, j, kPreferredMessage);
      if (preferred && !HasPercentage(j)) {
        // A given preference replaces the measured width, and does not merely raise it, but never
        // falls below the fitted width or the minimum. Percentage columns keep what they have.
        result_.PreferredWidths[j] = std::max({fitWidths_[j], *preferred, result_.MinimumWidths[j]});
      }
      // Widths that nothing raised become 1, so later steps can count on positive values.
      if (result_.PreferredWidths[j] <= 0) result_.PreferredWidths[j] = 1;
      if (result_.MinimumWidths[j] <= 0) result_.MinimumWidths[j] = 1;
      if (result_.ShrunkPictureMinimumWidths[j] <= 0) result_.ShrunkPictureMinimumWidths[j] = 1;
    }
  }

  void SpreadSpanningMinimums() {
    for (const SpanningMinimum& cell : spanning_) {
      const int end = std::min(cell.Column + cell.Span, n_);
      // The cell also covers the gaps between its columns, so these come off its need: 3 columns
      // with a spacing of 2 give it 4.
      const double gaps = spacing_ * std::max(0, end - cell.Column - 1);
      if (fitContents_) {
        // The shrunk minimums raise no preference: the minimums do, below.
        std::vector<double> preferred = result_.PreferredWidths;
        ApplyImportedAutomaticSpanMinimum(result_.ShrunkPictureMinimumWidths, preferred,
                                          {cell.Column, end, cell.ShrunkPictureMinimum - gaps});
        ApplyImportedAutomaticSpanMinimum(result_.MinimumWidths, result_.PreferredWidths,
                                          {cell.Column, end, cell.Minimum - gaps});
        // An explicit cell width adds no spanning preference beyond what its minimum asks for.
        if (!cell.ExplicitWidth) {
          ApplyImportedAutomaticSpanPreference(result_.PreferredWidths, {cell.Column, end, cell.Want - gaps});
        }
        continue;
      }
      SpreadShortfall(result_.MinimumWidths, cell.Column, end, cell.Minimum - gaps);
      SpreadShortfall(result_.ShrunkPictureMinimumWidths, cell.Column, end, cell.ShrunkPictureMinimum - gaps);
    }
  }

  // Raises the columns start to end - 1 together to need, each in
  // proportion to its own minimum (evenly when they have none).
  static void SpreadShortfall(std::vector<double>& minimums, int start, int end, double need) {
    double sum = 0;
    for (int k = start; k < end; ++k) sum += minimums[k];
    // Columns that already hold the cell are left alone; this step never lowers a minimum.
    const double shortfall = need - sum;
    if (shortfall <= 0) return;
    for (int k = start; k < end; ++k) {
      // The sum was taken before the loop, so raised columns do not distort the shares. Minimums
      // of 10 and 30 with a need of 60 lack 20 and become 15 and 45.
      minimums[k] += sum == 0 ? shortfall / (end - start) : shortfall * minimums[k] / sum;
    }
  }

  const AutoFitTableRequest& request_;
  const PdfTableStyle& style_;
  int n_;
  int rows_;
  // Shared by all cells and by the run font measures, so a width worked out for one can serve
  // another.
  AutoFitWidthMemo memo_;
  double spacing_ = 0;
  std::vector<std::vector<AutoFitTextProfile>> profiles_;
  bool anyStructuredPath_ = false;
  bool anyDottedQualified_ = false;
  bool anyUppercaseCode_ = false;
  bool anyCamelCaseOnly_ = false;
  bool compactTable_ = false;
  bool camelTable_ = false;
  bool splitCamel_ = false;
  bool fitContents_ = false;
  double compactCap_ = 1;
  double baseCap_ = 1;
  std::vector<double> fitWidths_;
  // Whether the last single-column cell seen in a percentage column had an explicit width.
  std::vector<bool> explicitMarks_;
  std::vector<SpanningMinimum> spanning_;
  AutoFitTableMeasurements result_;
};

}  // namespace

// Takes the face number apart: 5 is family 1 with the low bit set, so Times New Roman italic. The
// two numberings differ: bold is bit 2 in the face but 1 in Style, and italic is bit 1 in the face
// but 2 in Style.
core::fonts::OfficeFontInfo ToOfficeFontInfo(PdfStandardFont font, double size) {
  const int value = static_cast<int>(font);
  const int family = value / 4;
  const bool bold = (value & 2) != 0;
  const bool italic = (value & 1) != 0;
  core::fonts::OfficeFontInfo info;
  info.FamilyName = family == 1 ? u"Times New Roman" : family == 2 ? u"Courier New" : u"Helvetica";
  info.Size = size;
  info.Style = (bold ? 1 : 0) | (italic ? 2 : 0);
  info.Face = core::fonts::OfficeFontFaceDescriptor::FromStyle(info.Style);
  return info;
}

// A side that is not shown or would not be painted takes no room.
double IntrinsicBorderHalfWidth(const PdfCellBorder& border, PdfCellBorderEdge side) {
  const PdfCellBorderSide* shown = border.ShownSide(side);
  return shown && shown->IsRenderable() ? shown->PaintThickness() / 2 : 0;
}

// Builds a new object for each request, as Run leaves its result moved from.
AutoFitTableMeasurements MeasureAutoFitTableColumns(const AutoFitTableRequest& request) {
  return ColumnMeasurement(request).Run();
}

}  // namespace marlune::pdf
