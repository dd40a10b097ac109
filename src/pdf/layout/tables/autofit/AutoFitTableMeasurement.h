#pragma once

#include <cstdint>

#include "core/CancellationToken.h"
#include "core/fonts/faces/OfficeFontInfo.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// What a table's automatic column widths are measured from.
struct AutoFitTableRequest {
  const TableBlock* Table = nullptr;
  PdfCreateOptions* Options = nullptr;
  const PdfTableStyle* Style = nullptr;
  std::int32_t ColumnCount = 0;
  double BodyFontSize = 11;
  std::int32_t HeaderRowCount = 0;
  std::int32_t FooterStartRow = 0;
  core::CancellationToken Cancellation;
};

// For every grid column what its cells want on one line and the narrowest
// it may become, from the kinds of text the cells hold (codes, identifiers,
// paths, dates, camel-case words): machine text that may wrap at its
// separators asks for less than its whole width, and each kind caps how wide
// an unbreakable piece may keep the column. Tables imported with
// CompressColumnMinimums measure their text the Word-compatible way instead.
// Preferred widths at 96 dpi without font files; minimums in the fonts the
// cells will be written with. Every cell is classified once.
AutoFitTableMeasurements MeasureAutoFitTableColumns(const AutoFitTableRequest& request);

// The family and style the font-less measurer knows a standard face by.
core::fonts::OfficeFontInfo ToOfficeFontInfo(PdfStandardFont font, double size);
// Half the painted thickness of a shown side (own, else uniform) that paints.
double IntrinsicBorderHalfWidth(const PdfCellBorder& border, PdfCellBorderEdge side);

}  // namespace marlune::pdf
