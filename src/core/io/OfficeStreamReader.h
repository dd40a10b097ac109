#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/io/Stream.h"

namespace marlune::core {

// Turns a stream into one byte array under an optional byte budget. A
// seekable stream is read into one exactly sized array, a forward-only one in
// bounded chunks that never ask for more than one byte beyond the budget.
// Going over the budget raises SizeLimitExceededError carrying the budget.
namespace OfficeStreamReader {

inline constexpr int kChunkSize = 81'920;

// Looks at the first bytes of a stream and may answer a tighter budget.
using LimitProbe = std::function<std::optional<std::int64_t>(std::span<const std::uint8_t> probe)>;

// The whole stream; a seekable stream is read from its start and left at the
// position it had, whatever the outcome.
std::vector<std::uint8_t> ReadAllBytes(Stream& source, std::optional<std::int64_t> maxBytes,
                                       int probeLength = 0, const LimitProbe& limitProbe = {},
                                       const CancellationToken& cancellationToken = {});
// The bytes from the current position to the end.
std::vector<std::uint8_t> ReadToEnd(Stream& source, std::optional<std::int64_t> maxBytes, int probeLength = 0,
                                    const LimitProbe& limitProbe = {},
                                    const CancellationToken& cancellationToken = {});
// The prefix followed by everything the stream still yields; the prefix
// counts against the budget.
std::vector<std::uint8_t> ReadForwardBytes(Stream& source, std::span<const std::uint8_t> prefix,
                                           std::optional<std::int64_t> maxBytes,
                                           const CancellationToken& cancellationToken = {});

// Reads until the buffer is full or the stream ends; the count read.
std::size_t Fill(Stream& source, std::span<std::uint8_t> buffer, const CancellationToken& cancellationToken = {});

// The up-front checks: readable source, positive budget, and for a seekable
// stream its length (ValidateSource) or what is left of it
// (ValidateRemainingSource) within the budget.
void ValidateSource(const Stream& source, std::optional<std::int64_t> maxBytes);
void ValidateRemainingSource(const Stream& source, std::optional<std::int64_t> maxBytes);

void EnsureWithinLimit(std::optional<std::int64_t> maxBytes, std::int64_t total);
// How many bytes the next forward read may ask for.
int GetReadSize(std::optional<std::int64_t> maxBytes, std::int64_t total);
int GetProbeLength(int probeLength, std::optional<std::int64_t> maxBytes);
std::optional<std::int64_t> CombineLimits(std::optional<std::int64_t> first,
                                          std::optional<std::int64_t> second);

SizeLimitExceededError SizeLimitExceeded(const std::string& message, std::int64_t budget);
// The budget a size-limit error carries; none for any other error.
std::optional<std::int64_t> GetExceededSizeLimit(const std::exception& error);

}  // namespace OfficeStreamReader
}  // namespace marlune::core
