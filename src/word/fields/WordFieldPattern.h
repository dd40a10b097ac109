#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace marlune::word {

// A field-code pattern over UTF-8 text, compiled once and shared read-only
// between threads. Matching is case-sensitive and locale-independent.
class WordFieldPattern {
 public:
  WordFieldPattern(std::string_view pattern, std::uint32_t options = 0);
  ~WordFieldPattern();
  WordFieldPattern(const WordFieldPattern&) = delete;
  WordFieldPattern& operator=(const WordFieldPattern&) = delete;

  struct Match {
    // Byte ranges of the whole match and of each group; an unset group is
    // empty at npos.
    std::vector<std::pair<std::size_t, std::size_t>> Groups;
    std::string_view Text(std::string_view subject, std::size_t group = 0) const;
  };

  // Every non-overlapping match, left to right.
  std::vector<Match> FindAll(std::string_view subject) const;
  bool FindFirst(std::string_view subject, Match& match) const;

 private:
  bool MatchFrom(std::string_view subject, std::size_t start, Match& match) const;

  pcre2_code* code_;
};

}  // namespace marlune::word
