#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::core {

// The outcome of a central-directory scan, in one of three shapes: a
// structural failure (count 0, the message, not valid), over the entry limit
// (the count that broke it, valid, limit exceeded) or success (the number of
// central file headers, valid).
struct ZipCentralDirectoryScanResult {
  std::int64_t EntryCount = 0;
  std::optional<std::string> Error;
  bool IsValid = false;
  bool EntryLimitExceeded = false;

  static ZipCentralDirectoryScanResult Failure(std::string message) {
    return {0, std::move(message), false, false};
  }
  static ZipCentralDirectoryScanResult OverLimit(std::int64_t count) {
    return {count, std::nullopt, true, true};
  }
  static ZipCentralDirectoryScanResult Success(std::int64_t count) {
    return {count, std::nullopt, true, false};
  }
};

}  // namespace marlune::core
