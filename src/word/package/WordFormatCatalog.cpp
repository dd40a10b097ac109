/*
 * Holds the table of Word formats in a function-local static, built once on the first call and
 * then handed to callers by const reference, so lookups by extension copy nothing.
 */
#include "word/package/WordFormatCatalog.h"

namespace marlune::word::WordFormatCatalog {

const std::vector<core::OfficeFormatDescriptor>& Formats() {
  static const std::vector<core::OfficeFormatDescriptor> formats = {
      {"Word.Doc", ".doc", false, false, false, true},  {"Word.Dot", ".dot", true, false, false, true},
      {"Word.Docx", ".docx", false, true, true, false}, {"Word.Docm", ".docm", false, true, true, true},
      {"Word.Dotx", ".dotx", true, true, true, false},  {"Word.Dotm", ".dotm", true, true, true, true},
  };
  return formats;
}

}  // namespace marlune::word::WordFormatCatalog
