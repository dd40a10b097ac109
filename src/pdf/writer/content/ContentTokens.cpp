/*
 * Builds placeholder lines whose position is zero-padded: 42 gives 000042, while 1234567 keeps its
 * seven digits.
 */
#include "pdf/writer/content/ContentTokens.h"

namespace marlune::pdf::PdfWriter {

std::string MakeContentToken(std::string_view prefix, std::size_t position) {
  std::string number = std::to_string(position);
  if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
  return std::string(prefix) + number + "\n";
}

}  // namespace marlune::pdf::PdfWriter
