#include "pdf/model/text/PdfEncoding.h"

namespace marlune::pdf::PdfEncoding {

namespace {

constexpr std::size_t kCancellationSlice = 4'096;

}  // namespace

std::string Latin1GetBytes(std::u16string_view text, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    bytes[i] = static_cast<char>(text[i] & 0xFF);
  }
  return bytes;
}

}  // namespace marlune::pdf::PdfEncoding
