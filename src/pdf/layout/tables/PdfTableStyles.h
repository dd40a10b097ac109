#pragma once

#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// The built-in table styles.
struct PdfTableStyles {
  // The style of a table when neither the block nor the options give one:
  // 0.5 pt D2DAE2 borders, a 204C78 header with white text, F8FAFC
  // alternate rows, 1F2937 text, 6 by 5 pt cell paddings, 4 pt before and
  // 8 pt after. A new style each time.
  static PdfTableStylePtr Light();
};

}  // namespace marlune::pdf
