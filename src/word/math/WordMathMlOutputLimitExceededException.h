/*
 * Carries two numbers beside its message, so a handler can read them directly instead of parsing
 * text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Errors.h"

namespace marlune::word {

// The linear text of an equation would grow past the caller's bound.
class WordMathMlOutputLimitExceededException : public core::InvalidOperationError {
 public:
  // The message is built from limit alone, for example "configured 100 character limit";
  // attemptedLength reaches a handler only through AttemptedLength().
  WordMathMlOutputLimitExceededException(std::int64_t limit, std::int64_t attemptedLength)
      : core::InvalidOperationError("MathML output exceeds the configured " + std::to_string(limit) +
                                    " character limit."),
        limit_(limit),
        attemptedLength_(attemptedLength) {}
  const char* KindName() const noexcept override { return "WordMathMlOutputLimitExceededException"; }
  std::int64_t Limit() const noexcept { return limit_; }
  std::int64_t AttemptedLength() const noexcept { return attemptedLength_; }

 private:
  std::int64_t limit_;
  std::int64_t attemptedLength_;
};

}  // namespace marlune::word
