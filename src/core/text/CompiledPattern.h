#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <string_view>

namespace marlune::core::text {

// A regular expression over UTF-8 text, compiled (and JIT-compiled where the
// library can) once and shared read-only between threads. Invalid UTF-8 in a
// subject never matches instead of failing the search. The patterns are fixed
// in the code, so one that does not compile is a build fault (a logic_error).
class CompiledPattern {
 public:
  CompiledPattern(std::string_view pattern, std::uint32_t options);
  ~CompiledPattern();
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  const pcre2_code* Code() const noexcept { return code_; }

 private:
  pcre2_code* code_;
};

}  // namespace marlune::core::text
