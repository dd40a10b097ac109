/*
 * Runs compiled PCRE2 patterns over a text and reports matches as byte ranges counted from the
 * start of that text, whatever offset the search began at. FindAll and FindFirst both go through
 * MatchFrom, which allocates fresh match data on each call, so a pattern object keeps no state of
 * a running search.
 */
#include "word/fields/WordFieldPattern.h"

#include <memory>
#include <new>

namespace marlune::word {
namespace {

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

}  // namespace

std::string_view WordFieldPattern::Match::Text(std::string_view subject, std::size_t group) const {
  // The list ends at the highest group that took part in the match, so a later group is absent
  // rather than marked unset; both cases read as empty.
  if (group >= Groups.size() || Groups[group].first == std::string_view::npos) return {};
  return subject.substr(Groups[group].first, Groups[group].second - Groups[group].first);
}

std::vector<WordFieldPattern::Match> WordFieldPattern::FindAll(std::string_view subject) const {
  std::vector<Match> matches;
  std::size_t start = 0;
  Match match;
  while (start <= subject.size() && MatchFrom(subject, start, match)) {
    const auto [first, end] = match.Groups.front();
    // After an empty match the search moves one byte on, or it would find the same spot forever;
    // at the end of the text this takes start past the size and ends the loop.
    start = end > first ? end : end + 1;
    matches.push_back(std::move(match));
  }
  return matches;
}

bool WordFieldPattern::FindFirst(std::string_view subject, Match& match) const {
  return MatchFrom(subject, 0, match);
}

bool WordFieldPattern::MatchFrom(std::string_view subject, std::size_t start, Match& match) const {
  const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(pattern_.Code(), nullptr));
  if (!data) throw std::bad_alloc();
  const int result = pcre2_match(pattern_.Code(), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                 subject.size(), start, 0, data.get(), nullptr);
  // Thrown apart from the other errors so that a lack of memory does not pass for "no match".
  if (result == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
  // No match, and match limits on these simple patterns, end the search.
  if (result < 0) return false;
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
  match.Groups.clear();
  for (int i = 0; i < result; ++i) {
    const bool unset = vector[2 * i] == PCRE2_UNSET;
    match.Groups.emplace_back(unset ? std::string_view::npos : vector[2 * i],
                              unset ? std::string_view::npos : vector[2 * i + 1]);
  }
  return true;
}

}  // namespace marlune::word
