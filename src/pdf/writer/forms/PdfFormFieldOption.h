#pragma once

#include <string>

namespace marlune::pdf {

// One option of a choice field: the value it exports and the text it shows.
struct PdfFormFieldOption {
  std::u16string ExportValue;
  std::u16string DisplayText;
};

}  // namespace marlune::pdf
