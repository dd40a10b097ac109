/*
 * Picks the shorter of two byte forms by scanning the whole text first, then writes it in one
 * pass.
 */
#include "pdf/model/text/PdfTextString.h"

#include "pdf/model/text/PdfEncoding.h"

namespace marlune::pdf {

namespace {

constexpr std::size_t kCancellationSlice = 1'024;

}  // namespace

bool PdfTextString::CanEncodeAsAscii(std::u16string_view text, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    if (text[i] < 32 || text[i] > 126) return false;
  }
  return true;
}

std::string PdfTextString::Encode(std::u16string_view text, const core::CancellationToken& token) {
  // Empty text returns before the token is tested, so it succeeds even after cancellation.
  if (text.empty()) return {};
  if (CanEncodeAsAscii(text, token)) return PdfEncoding::Latin1GetBytes(text, token);
  std::string bytes;
  // Two bytes for the mark and two per code unit: "é" gives FE FF 00 E9. Surrogate pairs need no
  // special care, as each half is written as its own unit.
  bytes.reserve(2 + 2 * text.size());
  bytes.push_back('\xFE');
  bytes.push_back('\xFF');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    bytes.push_back(static_cast<char>(text[i] >> 8));
    bytes.push_back(static_cast<char>(text[i] & 0xFF));
  }
  return bytes;
}

}  // namespace marlune::pdf
