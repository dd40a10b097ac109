#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {

// The top and bottom cell borders of collapsed table rows, queued while
// the cells are painted and drawn once the fragment is done, after the
// conflicts between borders that meet on one grid line are resolved.
class CollapsedTableBorders {
 public:
  // Strokes the border between two x positions.
  using DrawRun = std::function<void(std::string& content, double x1, double x2)>;

  // One horizontal side as the cell painter hands it over. The priority is
  // the entry's kind: Unspecified draws normally, Specified wins over
  // Unspecified, ExplicitNone is never drawn and hides the Unspecified sides
  // it overlaps (a Specified side, drawn by its own cell, stays).
  struct Side {
    bool TopEdge = true;
    PdfCellBorderPriority Priority = PdfCellBorderPriority::Unspecified;
    bool Visible = true;
    const PdfCellBorderSide* Border = nullptr;
    double X1 = 0;
    double X2 = 0;
    double Y = 0;
  };

  // Ignores an empty span and, unless it only suppresses, a side that is
  // not visible or does not paint. With hidden segments and their widths
  // the span is cut into the segments (the last one ends at X2) and only
  // the others are queued.
  void Add(const Side& side, DrawRun draw, const PdfCellBorderSegments& hidden = {},
           std::span<const double> segmentWidths = {});

  // Resolves every group of entries within 0.001 pt of one y: where a top
  // and a bottom edge overlap, the stronger hides the overlap of the other.
  // Then draws the rest of every entry that draws, and empties the queue.
  void Flush(std::string& content);

  bool Empty() const noexcept { return entries_.empty(); }

  // Keeps a border made only for one fragment alive until the flush, since
  // the queued sides point into it.
  void Retain(std::shared_ptr<const PdfCellBorder> border) { retained_.push_back(std::move(border)); }

 private:
  struct Entry {
    double X1 = 0;
    double X2 = 0;
    double Y = 0;
    DrawRun Draw;
    std::vector<std::pair<double, double>> Suppressed;
    PdfCellBorderPriority Kind = PdfCellBorderPriority::Unspecified;
    bool TopEdge = true;
  };

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<const PdfCellBorder>> retained_;
};

}  // namespace marlune::pdf
