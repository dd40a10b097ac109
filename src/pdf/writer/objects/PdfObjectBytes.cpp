/*
 * Builds the text that surrounds PDF objects: a header with the object number, the body, and a
 * closing line chosen by how the body ends. Plain objects are assembled into one string, while
 * stream objects become a prefix and a suffix around data that stays separate. The stream path
 * checks the dictionary, then the number, and only then formats anything, so a refused input
 * yields no partial result. The functions share no mutable state; the work depends on the
 * arguments alone.
 */
#include "pdf/writer/objects/PdfObjectBytes.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Errors.h"

namespace marlune::pdf::PdfObjectBytes {
namespace {

constexpr std::string_view kHeaderTail = " 0 obj\n";
constexpr std::string_view kShortSuffix = "endobj\n";
constexpr std::string_view kLongSuffix = "\nendobj\n";
constexpr std::string_view kStreamOpen = "\nstream\n";
constexpr std::string_view kStreamClose = "\nendstream\nendobj\n";
// Distance in bytes between cancellation checks during long scans, so that a huge dictionary can
// be abandoned without polling the token at every character.
constexpr std::size_t kCancellationSlice = 4096;

// Number 0 is refused along with negatives because PDF reserves object 0 for the head of the free
// list.
void RequirePositive(std::int32_t objectNumber) {
  if (objectNumber <= 0)
    throw core::ArgumentOutOfRangeError("objectNumber", "PDF object number must be positive.");
}

// The longest 64-bit value takes 20 characters with its sign, so 24 suffice and the conversion
// cannot run out of room.
void AppendDecimal(std::string& out, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace

bool IsWhiteSpaceByte(char c) noexcept {
  // Plain char may be signed, and then 0x85 and 0xA0 would be negative and never match; the cast
  // makes the comparisons work on either kind of platform.
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 9 && byte <= 13) || byte == 32 || byte == 0x85 || byte == 0xA0;
}

// Counts divisions by ten: 120 goes to 12 and then 1, giving 3 digits and a length of 10. The
// result must be passed unchanged to WriteObjectHeader, which derives its digit count from it.
int GetObjectHeaderLength(std::int32_t objectNumber) {
  int digits = 1;
  for (std::int32_t value = objectNumber; value > 9; value /= 10) ++digits;
  return digits + static_cast<int>(kHeaderTail.size());
}

std::string_view CreateIndirectObjectSuffix(std::string_view body) noexcept {
  // An empty body has no last character to inspect, so it takes the long suffix.
  if (!body.empty() && (body.back() == '\n' || body.back() == '\r')) return kShortSuffix;
  return kLongSuffix;
}

void WriteObjectHeader(std::int32_t objectNumber, std::span<char> target, int headerLength) {
  const auto digits = static_cast<std::size_t>(headerLength) - kHeaderTail.size();
  auto value = static_cast<std::uint32_t>(objectNumber);
  // Digits are filled from the right because the remainder yields the lowest one first. A
  // headerLength larger than the number needs would produce leading zeros, a smaller one would
  // drop the high digits.
  for (std::size_t i = digits; i > 0; --i) {
    target[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  std::copy(kHeaderTail.begin(), kHeaderTail.end(), target.begin() + static_cast<std::ptrdiff_t>(digits));
}

std::string WrapIndirectObject(std::int32_t objectNumber, std::string_view body) {
  RequirePositive(objectNumber);
  const std::string_view suffix = CreateIndirectObjectSuffix(body);
  const int headerLength = GetObjectHeaderLength(objectNumber);
  std::string bytes(static_cast<std::size_t>(headerLength) + body.size() + suffix.size(), '\0');
  WriteObjectHeader(objectNumber, bytes, headerLength);
  auto at = std::copy(body.begin(), body.end(), bytes.begin() + headerLength);
  std::copy(suffix.begin(), suffix.end(), at);
  return bytes;
}

// Appends piece by piece, since the fixed header tail used by the other overload only covers
// generation 0.
std::string WrapIndirectObject(std::int32_t objectNumber, std::int32_t generation, std::string_view body) {
  RequirePositive(objectNumber);
  if (generation < 0)
    throw core::ArgumentOutOfRangeError("generation", "PDF object generation cannot be negative.");
  std::string bytes;
  AppendDecimal(bytes, objectNumber);
  bytes.push_back(' ');
  AppendDecimal(bytes, generation);
  bytes.append(" obj\n");
  bytes.append(body);
  bytes.append(CreateIndirectObjectSuffix(body));
  return bytes;
}

bool ContainsStreamMarker(std::string_view dictionary, const core::CancellationToken& token) {
  constexpr std::string_view kMarker = "stream";
  token.ThrowIfCancellationRequested();
  std::size_t checked = 0;
  // Resumes one byte after each hit, so a rejected occurrence does not hide a later one. Both
  // neighbours must be white space or a text end: "a stream b" matches, while "/stream" and
  // "streams" do not.
  for (std::size_t at = dictionary.find(kMarker); at != std::string_view::npos;
       at = dictionary.find(kMarker, at + 1)) {
    if (at - checked >= kCancellationSlice) {
      token.ThrowIfCancellationRequested();
      checked = at;
    }
    const bool startOk = at == 0 || IsWhiteSpaceByte(dictionary[at - 1]);
    const std::size_t end = at + kMarker.size();
    const bool endOk = end == dictionary.size() || IsWhiteSpaceByte(dictionary[end]);
    if (startOk && endOk) return true;
  }
  return false;
}

void ValidateStreamDictionary(std::string_view dictionary, const core::CancellationToken& token) {
  bool blank = true;
  for (const char c : dictionary) {
    if (!IsWhiteSpaceByte(c)) {
      blank = false;
      break;
    }
  }
  if (blank) throw core::ArgumentError("Value cannot be null or whitespace.", "dictionary");
  if (ContainsStreamMarker(dictionary, token)) {
    throw core::ArgumentError("Stream dictionaries must not include stream markers.", "dictionary");
  }
}

std::string CreateStreamPrefix(std::string_view header, std::string_view dictionary,
                               const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  std::size_t end = dictionary.size();
  // Drops trailing white space so that kStreamOpen alone separates the dictionary from the
  // keyword: "<< >>" followed by three blanks shrinks from 8 bytes to 5.
  while (end > 0 && IsWhiteSpaceByte(dictionary[end - 1])) {
    --end;
    if ((dictionary.size() - end) % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
  }
  // Summed in 64 bits so the limit can be tested before any memory is reserved.
  const std::int64_t prefixLength = static_cast<std::int64_t>(header.size()) +
                                    static_cast<std::int64_t>(end) +
                                    static_cast<std::int64_t>(kStreamOpen.size());
  if (prefixLength > std::numeric_limits<std::int32_t>::max()) {
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  }
  std::string prefix;
  prefix.reserve(static_cast<std::size_t>(prefixLength));
  prefix.append(header);
  prefix.append(dictionary.substr(0, end));
  prefix.append(kStreamOpen);
  return prefix;
}

PdfStreamEnvelope CreateStreamObjectEnvelope(std::int32_t objectNumber, std::string_view dictionary,
                                             const core::CancellationToken& token) {
  ValidateStreamDictionary(dictionary, token);
  RequirePositive(objectNumber);
  const int headerLength = GetObjectHeaderLength(objectNumber);
  // The largest 32-bit number has 10 digits, which with the 7-byte tail makes 17, so 24 bytes are
  // enough.
  char header[24];
  WriteObjectHeader(objectNumber, header, headerLength);
  return {
      CreateStreamPrefix(std::string_view(header, static_cast<std::size_t>(headerLength)), dictionary, token),
      std::string(kStreamClose)};
}

PdfStreamSegments CreateStreamObjectSegments(std::int32_t objectNumber, std::string_view dictionary,
                                             std::string data, const core::CancellationToken& token) {
  PdfStreamEnvelope envelope = CreateStreamObjectEnvelope(objectNumber, dictionary, token);
  // The data is moved through, so a large stream is not copied just to gain its envelope.
  return {std::move(envelope.Prefix), std::move(data), std::move(envelope.Suffix)};
}

std::string Concat(const PdfStreamSegments& segments) {
  std::string bytes;
  bytes.reserve(segments[0].size() + segments[1].size() + segments[2].size());
  for (const std::string& segment : segments) bytes.append(segment);
  return bytes;
}

}  // namespace marlune::pdf::PdfObjectBytes
