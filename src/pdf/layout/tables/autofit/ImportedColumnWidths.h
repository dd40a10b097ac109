#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"
#include "pdf/layout/tables/columns/TableColumnDistribution.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// Word's width model for tables imported from word-processing documents,
// tried before the weighted distribution: columns given as fractions of the
// table, preferred column widths, and minimums that may be compressed. Every
// strategy answers false and leaves the widths alone when it does not apply.
// Widths in points.

// A set entry of the list at the column, checked positive ("message"); none
// for an unset entry or a column beyond the list.
std::optional<double> GetOptionalColumnWidth(const std::vector<std::optional<double>>& widths, int column,
                                             const std::string& message);

// The frame a fit-to-contents table with a fraction for every column
// needs: the widest content over its fraction, the columns without one
// sharing the rest, plus the spacing; without auto-fit rounded up to
// twentieths of a point. None when it does not apply.
std::optional<double> TryResolveImportedPercentageFrameWidth(const PdfTableStyle& style,
                                                             const AutoFitTableMeasurements* measured,
                                                             double available, double spacing,
                                                             int columnCount);

// The measured widths the strategies share; absent when nothing was measured.
struct ImportedColumnInputs {
  const std::vector<double>* Preferred = nullptr;
  const std::vector<double>* Paddings = nullptr;
};

bool TryDistributeImportedPercentageColumns(const PdfTableStyle& style, TableColumnWork& work,
                                            ImportedColumnInputs inputs, double usable);
bool TryDistributeImportedPreferredColumns(const PdfTableStyle& style, TableColumnWork& work,
                                           ImportedColumnInputs inputs, double remaining);
// Minimums wider than the width squeezed towards their padding (or their
// preferred width) in proportion. mask null: every column.
bool TryCompressImportedColumnMinimums(const PdfTableStyle& style, TableColumnWork& work,
                                       const std::vector<bool>* mask, double width,
                                       const std::vector<double>* paddings);
// The masked columns with a preferred width of their own take it first, the
// others share what is left; with giveWay a group whose preferences fit is
// left to the next strategy.
bool DistributeImportedPreferredColumnSubset(const PdfTableStyle& style, TableColumnWork& work,
                                             const std::vector<bool>& mask,
                                             const std::vector<double>& preferred,
                                             const std::vector<double>* paddings, double width, bool giveWay);

}  // namespace marlune::pdf
