#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf {

class PdfTableCellParagraph;
struct ContainedCellFlow;

// The lines of one cell paragraph.
struct TableCellParagraphRange {
  std::shared_ptr<const PdfTableCellParagraph> Paragraph;
  int StartLine = 0;
  int LineCount = 0;

  friend bool operator==(const TableCellParagraphRange&, const TableCellParagraphRange&) = default;
  // Of the paragraph's identity, as the equality compares it.
  std::int32_t GetHashCode() const noexcept;
};

// What the builder of a cell's text layout hands over. The per-line lists
// are indexed by line number; the optional ones are absent for plain runs.
struct TableCellTextLayoutParts {
  std::vector<RichLine> Lines;
  // Each line's advance, with a paragraph's spacing after on its last line
  // and the next paragraph's spacing before on the line above it.
  std::vector<double> LineHeights;
  std::optional<std::vector<std::optional<PdfAlign>>> LineAlignments;
  std::optional<std::vector<double>> LineXOffsets;
  std::optional<std::vector<double>> LineWidths;
  // The first paragraph's spacing before, counted only from line 0.
  double TopSpacing = 0;
  // The height each line needs without paragraph spacing; the line heights
  // serve when absent.
  std::optional<std::vector<double>> LineBoxHeights;
  std::optional<std::vector<TableCellParagraphRange>> ParagraphRanges;
  // A cell that holds blocks: its flow, one line per unit.
  std::shared_ptr<const ContainedCellFlow> Contained;
};

// The wrapped text of one table cell. Immutable once built, so that equal
// plain cells can share one layout.
class TableCellTextLayout {
 public:
  // ArgumentOutOfRangeError when the line heights outnumber the lines.
  explicit TableCellTextLayout(TableCellTextLayoutParts parts);

  const std::vector<RichLine>& Lines() const noexcept { return parts_.Lines; }
  const std::vector<double>& LineHeights() const noexcept { return parts_.LineHeights; }
  // Entry k is the height of lines 0 to k − 1; one more entry than heights.
  const std::vector<double>& CumulativeHeights() const noexcept { return cumulative_; }
  const std::vector<double>& LineBoxHeights() const noexcept {
    return parts_.LineBoxHeights ? *parts_.LineBoxHeights : parts_.LineHeights;
  }
  const std::vector<std::optional<PdfAlign>>* LineAlignments() const noexcept {
    return parts_.LineAlignments ? &*parts_.LineAlignments : nullptr;
  }
  const std::vector<double>* LineXOffsets() const noexcept {
    return parts_.LineXOffsets ? &*parts_.LineXOffsets : nullptr;
  }
  const std::vector<double>* LineWidths() const noexcept {
    return parts_.LineWidths ? &*parts_.LineWidths : nullptr;
  }
  double TopSpacing() const noexcept { return parts_.TopSpacing; }
  const std::vector<TableCellParagraphRange>* ParagraphRanges() const noexcept {
    return parts_.ParagraphRanges ? &*parts_.ParagraphRanges : nullptr;
  }
  const ContainedCellFlow* Contained() const noexcept { return parts_.Contained.get(); }
  const std::shared_ptr<const ContainedCellFlow>& SharedContained() const noexcept {
    return parts_.Contained;
  }
  // The number of lines, but at least 1: an empty layout still counts a line.
  int LineCount() const noexcept;
  // About how many bytes its lines and their segments take.
  std::size_t ApproximateLineBytes() const noexcept;

 private:
  TableCellTextLayoutParts parts_;
  std::vector<double> cumulative_;
};

using TableCellTextLayoutPtr = std::shared_ptr<const TableCellTextLayout>;

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::TableCellParagraphRange> : marlune::core::GetHashCodeHasher {};
