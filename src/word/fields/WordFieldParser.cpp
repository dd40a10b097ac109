/*
 * Takes a field code apart by subtraction: a working copy loses its \* formats, then numeric
 * pictures, then other switches, then arguments, and the first word left is tried as the field
 * type. Reduce makes each of these cuts and hands the matched text to a callback that stores or
 * reports it. Text left over at the end goes into a message. So TOC \o "1-3" \h \* MERGEFORMAT
 * leaves nothing over, while FOO + 1 yields the argument 1 and one message each for FOO and +.
 */
#include "word/fields/WordFieldParser.h"

#include <vector>

#include "word/fields/WordFieldPattern.h"

namespace marlune::word {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The search resumes behind each cut, so text that a cut joins is not searched again: taking ab
// out of aabb leaves ab. An empty part returns at once because it would match at the same place
// forever.
void RemoveAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  std::string kept;
  kept.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
    kept.append(text, from, at - from);
    from = at + part.size();
  }
  kept.append(text, from, std::string::npos);
  text = std::string(Trim(kept));
}

const WordFieldPattern& FormatPattern() {
  static const WordFieldPattern pattern(R"((\\\*) *([A-Za-z_-]+ *))");
  return pattern;
}
const WordFieldPattern& NumericPicturePattern() {
  static const WordFieldPattern pattern(R"(\\#(?:\s*(?:"[^"]*"|[^\s\\]+))?)");
  return pattern;
}
const WordFieldPattern& SwitchPattern() {
  static const WordFieldPattern pattern(R"(\\[A-Za-z@](?:\s*(?:"[^"]*"|[^\s\\]+))?)");
  return pattern;
}
// The space in front is required, which keeps the type word at the start of the trimmed copy from
// counting as an argument.
const WordFieldPattern& ArgumentPattern() {
  static const WordFieldPattern pattern(R"( +(?:[A-Za-z0-9_.-]+|"[^"]+"))");
  return pattern;
}
const WordFieldPattern& TypePattern() {
  static const WordFieldPattern pattern("^[^ ]+");
  return pattern;
}

// Finds every match in the working copy as it stands, hands each to read
// and cuts the matched texts out of the copy in one pass: the matches do
// not overlap, so the work stays linear in the length of the code however
// many parts it has.
template <typename Read>
void Reduce(std::string& work, const WordFieldPattern& pattern, Read&& read) {
  const std::vector<WordFieldPattern::Match> matches = pattern.FindAll(work);
  if (matches.empty()) return;
  std::string kept;
  kept.reserve(work.size());
  std::size_t from = 0;
  for (const WordFieldPattern::Match& match : matches) {
    // The matches hold offsets into work, so work stays unchanged until the loop is done; read
    // gets a view of it and must copy what it keeps.
    read(match, std::string_view(work));
    const auto [start, end] = match.Groups.front();
    kept.append(work, from, start - from);
    from = end;
  }
  kept.append(work, from, std::string::npos);
  work = std::string(Trim(kept));
}

}  // namespace

WordFieldParser::WordFieldParser(std::string_view code) {
  const std::string trimmed(Trim(code));
  std::string work = trimmed;
  Reduce(work, FormatPattern(), [&](const WordFieldPattern::Match& match, std::string_view subject) {
    const std::string_view name = Trim(match.Text(subject, 2));
    if (const auto format = WordFieldFormatCodec::TryParse(name)) {
      formats_.push_back(*format);
    } else {
      messages_.push_back("Field format switch \\* " + std::string(name) +
                          " is not recognized by Vantrelox.");
    }
  });
  Reduce(work, NumericPicturePattern(), [&](const WordFieldPattern::Match& match, std::string_view subject) {
    messages_.push_back("Field numeric picture switch " + std::string(Trim(match.Text(subject))) +
                        " is not parsed by Vantrelox for this field type.");
  });
  Reduce(work, SwitchPattern(), [&](const WordFieldPattern::Match& match, std::string_view subject) {
    switches_.emplace_back(Trim(match.Text(subject)));
  });
  // Has to follow the switches: with \o "1-3" still in the copy, this pattern would take "1-3" as
  // an argument.
  Reduce(work, ArgumentPattern(), [&](const WordFieldPattern::Match& match, std::string_view subject) {
    arguments_.emplace_back(Trim(match.Text(subject)));
  });
  WordFieldPattern::Match first;
  if (TypePattern().FindFirst(work, first)) {
    const std::string word(Trim(first.Text(work)));
    if (const auto type = ParseWordFieldType(word)) {
      type_ = type;
      RemoveAll(work, word);
    } else if (!word.empty()) {
      messages_.push_back(
          "The field type \"" + word +
          "\" couldn't be processed by the parser because it is not recognized by Vantrelox.");
      // The word is a prefix of work here, since work is trimmed and the type pattern is anchored
      // at its start.
      work = std::string(Trim(std::string_view(work).substr(word.size())));
    }
  }
  if (!work.empty()) {
    messages_.push_back("The parts \"" + work + "\" of the field code \"" + trimmed +
                        "\" were not recognized by Vantrelox.");
  }
}

}  // namespace marlune::word
