/*
 * Reading runs from ReadAllBytes through ReadToEnd into one of two paths: ReadSeekableToEnd, which
 * sizes its array from the stream's length, or ReadForwardBytes, which appends chunks taken
 * through a BoundedReadStream. That stream calls back into GetReadSize and EnsureWithinLimit, so
 * both paths apply the same budget rule. An optional probe sees the first bytes before the main
 * read and can lower the budget but not raise it. An absent budget means no limit throughout.
 */
#include "core/io/OfficeStreamReader.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/io/BoundedReadStream.h"
#include "core/io/CheckedArithmetic.h"

namespace marlune::core::OfficeStreamReader {
namespace {

// One byte array holds at most this many bytes, on every target.
constexpr std::int64_t kMaxArrayLength = std::int64_t{1} << 31;

std::string BudgetMessage(const char* lead, std::int64_t budget) {
  return lead + std::to_string(budget) + " bytes).";
}

void CheckBudget(std::optional<std::int64_t> maxBytes) {
  if (maxBytes && *maxBytes <= 0)
    throw ArgumentOutOfRangeError("maxBytes", "The byte budget must be positive.");
}

void CheckArguments(const Stream& source, std::optional<std::int64_t> maxBytes) {
  if (!source.CanRead()) throw ArgumentError("Stream must be readable.", "source");
  CheckBudget(maxBytes);
}

// Appends everything the stream still yields, chunk by chunk.
void AppendToEnd(Stream& source, std::vector<std::uint8_t>& bytes,
                 const CancellationToken& cancellationToken) {
  std::vector<std::uint8_t> chunk(kChunkSize);
  for (;;) {
    cancellationToken.ThrowIfCancellationRequested();
    const std::size_t count = source.Read(chunk);
    if (count == 0) return;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
}

std::vector<std::uint8_t> ReadSeekableToEnd(Stream& source, std::optional<std::int64_t> maxBytes,
                                            const CancellationToken& cancellationToken) {
  // A position past the end counts as nothing left rather than a negative size.
  const std::int64_t remaining = std::max<std::int64_t>(0, source.Length() - source.Position());
  // Tested before the array is allocated, so a stream over the budget costs no memory.
  EnsureWithinLimit(maxBytes, remaining);
  if (remaining >= kMaxArrayLength) {
    throw InvalidDataError("Stream length " + std::to_string(remaining) +
                           " exceeds the supported in-memory size.");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(remaining));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    cancellationToken.ThrowIfCancellationRequested();
    const std::size_t count = source.Read(std::span(bytes).subspan(filled));
    cancellationToken.ThrowIfCancellationRequested();
    // The stream ended earlier than its length promised; the unfilled tail of zeros is cut off.
    if (count == 0) {
      bytes.resize(filled);
      return bytes;
    }
    filled += count;
  }
  // The stream may have grown since its length was taken.
  std::array<std::uint8_t, 1> extra{};
  // One byte is enough to tell the end from growth. It counts toward the budget: with 100 bytes
  // read under a budget of 100, the extra one makes 101 and raises.
  if (source.Read(extra) == 0) return bytes;
  const std::int64_t total = CheckedAdd(remaining, 1);
  EnsureWithinLimit(maxBytes, total);
  bytes.push_back(extra[0]);
  BoundedReadStream rest(source, maxBytes, total);
  AppendToEnd(rest, bytes, cancellationToken);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadAllBytes(Stream& source, std::optional<std::int64_t> maxBytes, int probeLength,
                                       const LimitProbe& limitProbe,
                                       const CancellationToken& cancellationToken) {
  // Runs before the position is touched, so a refused source is not moved.
  ValidateSource(source, maxBytes);
  if (!source.CanSeek()) return ReadToEnd(source, maxBytes, probeLength, limitProbe, cancellationToken);
  const std::int64_t position = source.Position();
  source.Seek(0);
  try {
    std::vector<std::uint8_t> bytes = ReadToEnd(source, maxBytes, probeLength, limitProbe, cancellationToken);
    source.Seek(position);
    return bytes;
  } catch (...) {
    try {
      source.Seek(position);
    } catch (...) {
      // The read's own failure is the one to report.
    }
    throw;
  }
}

std::vector<std::uint8_t> ReadToEnd(Stream& source, std::optional<std::int64_t> maxBytes, int probeLength,
                                    const LimitProbe& limitProbe,
                                    const CancellationToken& cancellationToken) {
  CheckBudget(maxBytes);
  cancellationToken.ThrowIfCancellationRequested();
  std::vector<std::uint8_t> probe;
  if (limitProbe) {
    if (probeLength < 0) throw ArgumentOutOfRangeError("probeLength", "Probe length must not be negative.");
    const bool seekable = source.CanSeek();
    const std::int64_t position = seekable ? source.Position() : 0;
    probe.resize(static_cast<std::size_t>(GetProbeLength(probeLength, maxBytes)));
    // Shrinks the probe to what the stream delivered, so that the callback never sees padding
    // zeros.
    probe.resize(Fill(source, probe, cancellationToken));
    maxBytes = CombineLimits(maxBytes, limitProbe(probe));
    if (seekable) {
      // The main read fetches the probed bytes again, so the stream goes back to where the probe
      // began.
      source.Seek(position);
      probe.clear();
    } else {
      // Bytes taken from a forward-only stream cannot be returned and stay as the prefix. If 64
      // were taken and the callback answers 50, the read is refused here.
      EnsureWithinLimit(maxBytes, static_cast<std::int64_t>(probe.size()));
    }
  }
  if (!source.CanSeek()) return ReadForwardBytes(source, probe, maxBytes, cancellationToken);
  return ReadSeekableToEnd(source, maxBytes, cancellationToken);
}

std::vector<std::uint8_t> ReadForwardBytes(Stream& source, std::span<const std::uint8_t> prefix,
                                           std::optional<std::int64_t> maxBytes,
                                           const CancellationToken& cancellationToken) {
  CheckArguments(source, maxBytes);
  BoundedReadStream bounded(source, maxBytes, static_cast<std::int64_t>(prefix.size()));
  std::vector<std::uint8_t> bytes(prefix.begin(), prefix.end());
  AppendToEnd(bounded, bytes, cancellationToken);
  return bytes;
}

std::size_t Fill(Stream& source, std::span<std::uint8_t> buffer, const CancellationToken& cancellationToken) {
  std::size_t filled = 0;
  // One read may deliver fewer bytes than asked for, so only a count of 0 is taken as the end.
  while (filled < buffer.size()) {
    const std::size_t count = source.Read(buffer.subspan(filled));
    cancellationToken.ThrowIfCancellationRequested();
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

void ValidateSource(const Stream& source, std::optional<std::int64_t> maxBytes) {
  CheckArguments(source, maxBytes);
  // Measures the whole length, as ReadAllBytes reads from the start; a forward-only stream is
  // checked while it is read instead.
  if (maxBytes && source.CanSeek() && source.Length() > *maxBytes) {
    throw SizeLimitExceeded(BudgetMessage("Stream exceeds the configured maximum size (", *maxBytes),
                            *maxBytes);
  }
}

void ValidateRemainingSource(const Stream& source, std::optional<std::int64_t> maxBytes) {
  CheckArguments(source, maxBytes);
  // At position 60 of a 100-byte stream 40 bytes count, so a budget of 50 passes here and fails in
  // ValidateSource.
  if (maxBytes && source.CanSeek() && source.Length() - source.Position() > *maxBytes) {
    throw SizeLimitExceeded(
        BudgetMessage("Remaining stream content exceeds the configured maximum size (", *maxBytes),
        *maxBytes);
  }
}

void EnsureWithinLimit(std::optional<std::int64_t> maxBytes, std::int64_t total) {
  if (maxBytes && total > *maxBytes) {
    throw SizeLimitExceeded(BudgetMessage("Stream exceeds the configured maximum size (", *maxBytes),
                            *maxBytes);
  }
}

int GetReadSize(std::optional<std::int64_t> maxBytes, std::int64_t total) {
  if (!maxBytes || *maxBytes - total >= kChunkSize) return kChunkSize;
  // The extra byte tells an exact fit from an overrun: with nothing left, 1 byte is asked for, and
  // a count of 0 then proves the end. The total must not exceed the budget, or the result falls to
  // 0 or below.
  return static_cast<int>(*maxBytes - total + 1);
}

int GetProbeLength(int probeLength, std::optional<std::int64_t> maxBytes) {
  if (!maxBytes) return probeLength;
  // A budget of 10 cuts a probe length of 64 to 10, so probing alone cannot exceed the budget.
  return static_cast<int>(std::min<std::int64_t>(probeLength, *maxBytes));
}

std::optional<std::int64_t> CombineLimits(std::optional<std::int64_t> first,
                                          std::optional<std::int64_t> second) {
  if (first && second) return std::min(*first, *second);
  return first ? first : second;
}

SizeLimitExceededError SizeLimitExceeded(const std::string& message, std::int64_t budget) {
  return SizeLimitExceededError(message, budget);
}

std::optional<std::int64_t> GetExceededSizeLimit(const std::exception& error) {
  if (const auto* sizeLimit = dynamic_cast<const SizeLimitExceededError*>(&error)) return sizeLimit->Budget();
  return std::nullopt;
}

}  // namespace marlune::core::OfficeStreamReader
