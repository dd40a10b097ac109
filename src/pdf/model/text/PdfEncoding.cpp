/*
 * Turns UTF-16 text into bytes by keeping the low byte of each code unit, and copies ranges of
 * text. Long work is cut into slices so that a cancellation request is noticed along the way.
 * Functions that take a token test it before anything else, and the range functions check their
 * bounds before they allocate.
 */
#include "pdf/model/text/PdfEncoding.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf::PdfEncoding {

namespace {

constexpr std::size_t kCancellationSlice = 4'096;

void CheckRange(std::u16string_view text, std::int64_t start, std::int64_t length) {
  // Subtracting length from the size, instead of adding it to start, avoids overflow with huge
  // arguments. For 10 units, start 8 with length 3 fails (8 > 7), while start 10 with length 0
  // passes as an empty range.
  if (start < 0 || length < 0 || start > static_cast<std::int64_t>(text.size()) - length)
    throw core::ArgumentOutOfRangeError("start",
                                        "Index and length must refer to a location within the string.");
}

}  // namespace

std::string Latin1GetBytes(std::u16string_view text, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    // U+0041 becomes the byte 41 hex and U+20AC becomes AC hex; a character above U+FFFF is two
    // code units and so gives two bytes.
    bytes[i] = static_cast<char>(text[i] & 0xFF);
  }
  return bytes;
}

std::string Latin1GetBytesCancellable(std::u16string_view text, const core::CancellationToken& token) {
  return Latin1GetBytes(text, token);
}

std::size_t Latin1GetBytes(std::u16string_view text, std::span<char> target, std::size_t offset) {
  // The offset is compared first so that the unsigned subtraction cannot wrap. Nothing has been
  // written when this throws.
  if (offset > target.size() || target.size() - offset < text.size())
    throw core::ArgumentOutOfRangeError("offset", "The target is too short for the text at this offset.");
  for (std::size_t i = 0; i < text.size(); ++i) target[offset + i] = static_cast<char>(text[i] & 0xFF);
  return text.size();
}

std::u16string StringBuilderToStringCancellable(std::u16string_view text, std::int64_t start,
                                                std::int64_t length, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  CheckRange(text, start, length);
  std::u16string result;
  result.reserve(static_cast<std::size_t>(length));
  // A length of 10,000 is copied as 4,096, 4,096 and 1,808 units, with the token tested again
  // before the second and third slice.
  for (std::size_t done = 0; done < static_cast<std::size_t>(length); done += kCancellationSlice) {
    if (done != 0) token.ThrowIfCancellationRequested();
    result.append(text.substr(static_cast<std::size_t>(start) + done,
                              std::min(kCancellationSlice, static_cast<std::size_t>(length) - done)));
  }
  return result;
}

std::u16string StringSliceCancellable(std::u16string_view text, std::int64_t start, std::int64_t length,
                                      const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  CheckRange(text, start, length);
  // The whole text is copied in one go, with no token test after the one on entry, however long it
  // is.
  if (start == 0 && static_cast<std::size_t>(length) == text.size()) return std::u16string(text);
  return StringBuilderToStringCancellable(text, start, length, token);
}

}  // namespace marlune::pdf::PdfEncoding
