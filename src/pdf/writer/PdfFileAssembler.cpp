/*
 * Writes a finished object store as a PDF file and notes where each object begins. The stream
 * overload does the real work: header, objects, then a trailer that can only be built once the
 * last object is out, because the identifier is a digest of all that precedes it. The string
 * overload first measures the same file, reserves that size and runs the stream overload over a
 * StringSink. Cancellation raises an error partway, so a destination may be left holding part of a
 * file.
 */
#include "pdf/writer/PdfFileAssembler.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfFileAssembler {
namespace {

// The most bytes written between two cancellation checks in WriteBytes.
constexpr std::size_t kSlice = 65'536;
constexpr std::int64_t kMaxInMemoryResult = 2'147'483'647;

void AppendDecimal(std::string& out, std::int64_t value) {
  // A 64-bit value needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not looked at.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void AppendPadded(std::string& out, std::int64_t offset) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, offset);
  const auto count = static_cast<std::size_t>(result.ptr - digits);
  // Offset 15 becomes "0000000015". With the ten characters BuildTrailerBytes adds, a row is the
  // 20 bytes that a cross-reference table requires.
  if (count < 10) out.append(10 - count, '0');
  out.append(digits, count);
}

// A null digest means the bytes are written but not hashed. Empty input writes nothing and still
// checks for cancellation.
void WriteBytes(core::Stream& destination, std::string_view bytes, core::crypto::Sha256* digest,
                const core::CancellationToken& token) {
  for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
    token.ThrowIfCancellationRequested();
    const std::string_view slice = bytes.substr(at, kSlice);
    if (digest) digest->Update(slice);
    destination.Write({reinterpret_cast<const std::uint8_t*>(slice.data()), slice.size()});
  }
  token.ThrowIfCancellationRequested();
}

std::int64_t AddWithoutOverflow(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // Sticks at the largest value instead of wrapping, and the string overload takes that value as
  // the sign of an overflow.
  if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
  return sum;
}

void CheckArguments(const core::Stream& destination, PdfFileVersion fileVersion,
                    std::int64_t objectMemoryLimitBytes, const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  // Called only for its error, so that an invalid version fails before a byte is written.
  PdfFileVersions::GetHeaderVersion(fileVersion);
  if (!destination.CanWrite())
    throw core::ArgumentError("Destination stream must be writable.", "destination");
  if (objectMemoryLimitBytes < 0) {
    throw core::ArgumentOutOfRangeError("objectMemoryLimitBytes",
                                        "PDF object-buffer memory limit cannot be negative.");
  }
}

// A stream over a string sized in advance; it never grows past its reserve
// in the normal case, so the result needs no final copy.
class StringSink final : public core::Stream {
 public:
  // Keeps a reference, so the target string must outlive the sink.
  explicit StringSink(std::string& target) : target_(target) {}
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }
  void Write(std::span<const std::uint8_t> bytes) override {
    target_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

 private:
  std::string& target_;
};

}  // namespace

std::string HeaderBytes(PdfFileVersion fileVersion) {
  std::string header = "%PDF-";
  header.append(PdfFileVersions::GetHeaderVersion(fileVersion));
  // The four bytes above 127 in a comment line tell transfer tools that the file is binary. The
  // length is 15 for each version: 5 for "%PDF-", 3 for the number and 7 here.
  header.append("\n%\xE2\xE3\xCF\xD3\n");
  return header;
}

std::string BuildTrailerEntries(const PdfFileId& fileId, const std::optional<PdfFileId>& firstFileId,
                                const core::CancellationToken& token) {
  const auto text = [](const PdfFileId& id) {
    return std::string_view(reinterpret_cast<const char*>(id.data()), id.size());
  };
  std::string entries = " /ID [";
  PdfSyntaxEscaper::AppendHexStringCancellable(entries, text(firstFileId ? *firstFileId : fileId), token);
  entries.push_back(' ');
  PdfSyntaxEscaper::AppendHexStringCancellable(entries, text(fileId), token);
  entries.push_back(']');
  return entries;
}

// The index in offsets is the object number. Two objects give three offsets, so the table starts
// with "0 3" and /Size is 3.
std::string BuildTrailerBytes(const std::vector<std::int64_t>& offsets, std::int32_t catalogObjectNumber,
                              const PdfFileId& fileId, std::int64_t xrefOffset, std::int32_t infoObjectNumber,
                              const core::CancellationToken& token,
                              const std::optional<PdfFileId>& firstFileId, std::string_view trailerEntries) {
  token.ThrowIfCancellationRequested();
  const auto size = static_cast<std::int64_t>(offsets.size());
  std::string text;
  text.reserve(offsets.size() * 20 + 256);
  text.append("xref\n0 ");
  AppendDecimal(text, size);
  // Object 0 heads the list of free objects and has this fixed row, which is why the loop starts
  // at 1.
  text.append("\n0000000000 65535 f \n");
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    if (i % 4096 == 0) token.ThrowIfCancellationRequested();
    AppendPadded(text, offsets[i]);
    text.append(" 00000 n \n");
  }
  text.append("trailer\n<< /Size ");
  AppendDecimal(text, size);
  text.append(" /Root ");
  PdfSyntaxEscaper::AppendIndirectReference(text, catalogObjectNumber);
  if (infoObjectNumber >= 1) {
    text.append(" /Info ");
    PdfSyntaxEscaper::AppendIndirectReference(text, infoObjectNumber);
  }
  // Given entries replace the whole /ID entry, so fileId and firstFileId then go unused.
  if (trailerEntries.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
    text.append(BuildTrailerEntries(fileId, firstFileId, token));
  else
    text.append(trailerEntries);
  text.append(" >>\nstartxref\n");
  // The table starts right after the last object, so this is the count of bytes before "xref".
  AppendDecimal(text, xrefOffset);
  text.append("\n%%EOF\n");
  return text;
}

std::int64_t AssembleWithEvidence(core::Stream& destination, PdfObjectStore& objects,
                                  PdfFileAssemblyBufferEvidence& evidence,
                                  const core::CancellationToken& token, std::int64_t objectMemoryLimitBytes,
                                  PdfFileVersion fileVersion, std::int32_t infoObjectNumber,
                                  std::int32_t catalogObjectNumber,
                                  const PdfPipelineHashingStream* outputHash) {
  CheckArguments(destination, fileVersion, objectMemoryLimitBytes, token);
  // A hash that has already seen other bytes would give a different identifier, so it is set aside
  // and the bytes are hashed here.
  if (outputHash && outputHash->BytesWritten() != 0) outputHash = nullptr;
  objects.Settle();
  // The reset clears what an earlier run left in the caller's record, including the member not set
  // below.
  evidence = PdfFileAssemblyBufferEvidence{};
  evidence.PeakBufferedObjectBytes = objects.PeakHeldBytes();
  evidence.UsedSpillStorage = objects.HasSpilled();
  evidence.LargestObjectBytes = objects.LargestObjectBytes();

  std::optional<core::crypto::Sha256> ownDigest;
  if (!outputHash) ownDigest.emplace();
  core::crypto::Sha256* digest = ownDigest ? &*ownDigest : nullptr;
  const std::string header = HeaderBytes(fileVersion);
  WriteBytes(destination, header, digest, token);
  // Offsets count from the first byte written here; the destination's own position is not
  // consulted.
  std::int64_t offset = static_cast<std::int64_t>(header.size());
  const std::int32_t count = objects.Count();
  std::vector<std::int64_t> offsets;
  offsets.reserve(static_cast<std::size_t>(count) + 1);
  // The entry for object 0 shifts the rest by one: the store's index i is object number i + 1.
  offsets.push_back(0);
  for (std::int32_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    offsets.push_back(offset);
    objects.CopyTo(i, destination, digest, token);
    // GetLength must match what CopyTo wrote, or each later offset and the table's own position
    // would be wrong.
    offset += objects.GetLength(i);
  }
  // Guards against a destination that does not pass its bytes on to the hash. By now the header
  // and objects have been written, so the error leaves an unfinished file.
  if (outputHash && outputHash->BytesWritten() != offset)
    throw core::InvalidOperationError("The output hash did not see the bytes of the PDF objects.");
  // Taken before the trailer is written, so the identifier never depends on itself.
  const core::crypto::Sha256::Digest full = ownDigest ? ownDigest->Final() : outputHash->DigestSoFar();
  PdfFileId fileId{};
  std::copy_n(full.begin(), fileId.size(), fileId.begin());
  const std::string trailer =
      BuildTrailerBytes(offsets, catalogObjectNumber, fileId, offset, infoObjectNumber, token);
  // No digest is passed, since the identifier is already fixed.
  WriteBytes(destination, trailer, nullptr, token);
  return offset + static_cast<std::int64_t>(trailer.size());
}

std::string AssembleWithEvidence(PdfObjectStore& objects, std::int32_t catalogObjectNumber,
                                 PdfFileAssemblyBufferEvidence& evidence,
                                 const core::CancellationToken& token, std::int64_t objectMemoryLimitBytes,
                                 PdfFileVersion fileVersion, std::int32_t infoObjectNumber) {
  token.ThrowIfCancellationRequested();
  // The exact size: header, objects and a trailer measured with a zero
  // identifier (its text length does not depend on its value).
  std::int64_t total = static_cast<std::int64_t>(HeaderBytes(fileVersion).size());
  const std::int32_t count = objects.Count();
  std::vector<std::int64_t> offsets(static_cast<std::size_t>(count) + 1, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    if (i % 128 == 0) token.ThrowIfCancellationRequested();
    offsets[static_cast<std::size_t>(i) + 1] = total;
    total = AddWithoutOverflow(total, objects.GetLength(i));
  }
  // The offsets and total are the real ones because startxref is not padded: 999 takes three
  // digits and 1000 takes four.
  const std::int64_t trailerLength = static_cast<std::int64_t>(
      BuildTrailerBytes(offsets, catalogObjectNumber, {}, total, infoObjectNumber, token).size());
  // The first test catches an overflow among the objects, the second one caused by the trailer.
  if (total == std::numeric_limits<std::int64_t>::max() ||
      AddWithoutOverflow(total, trailerLength) == std::numeric_limits<std::int64_t>::max()) {
    throw core::InvalidDataError("The assembled PDF exceeds the supported output size.");
  }
  total += trailerLength;
  // Checked before the reserve, so an oversized file fails without the memory being asked for.
  if (total > kMaxInMemoryResult) {
    throw core::InvalidDataError("The assembled PDF exceeds the supported in-memory result size.");
  }
  std::string file;
  file.reserve(static_cast<std::size_t>(total));
  StringSink sink(file);
  // With no output hash passed, the stream overload hashes the bytes itself. A negative memory
  // limit is also rejected only in there, after the measuring.
  AssembleWithEvidence(sink, objects, evidence, token, objectMemoryLimitBytes, fileVersion, infoObjectNumber,
                       catalogObjectNumber);
  return file;
}

}  // namespace marlune::pdf::PdfFileAssembler
