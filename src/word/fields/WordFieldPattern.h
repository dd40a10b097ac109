#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/CompiledPattern.h"

namespace marlune::word {

// A field-code pattern over UTF-8 text, compiled once and shared read-only
// between threads. Matching is case-sensitive and locale-independent.
class WordFieldPattern {
 public:
  explicit WordFieldPattern(std::string_view pattern, std::uint32_t options = 0)
      : pattern_(pattern, options) {}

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

  core::text::CompiledPattern pattern_;
};

}  // namespace marlune::word
