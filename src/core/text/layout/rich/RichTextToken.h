#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"

namespace marlune::core::text {

// One unit of rich text layout: a word, " " for a breaking space, "\t" for
// a tab kept as a token, or "" for an explicit line break. Sources count
// UTF-16 units in the concatenated text of all runs.
struct RichTextToken {
  // The run whose style the token carries (a word's first part); it
  // belongs to the runs the tokens were made from.
  const OfficeRichTextRun* Run = nullptr;
  std::u16string Text;
  std::int32_t SourceStart = 0;
  std::int32_t SourceEnd = 0;
  bool IsLineBreak = false;
  bool IsWhitespace = false;
  // For a word that spans several runs, its single-run pieces in order;
  // shared, so that tokens stay small to move.
  std::shared_ptr<const std::vector<RichTextToken>> PartList;

  bool HasParts() const noexcept { return PartList != nullptr; }
  // Empty unless the word spans several runs.
  const std::vector<RichTextToken>& Parts() const noexcept;

  bool IsTab() const noexcept { return Text == u"\t" && !IsLineBreak && !IsWhitespace; }
  bool IsWord() const noexcept { return !IsLineBreak && !IsWhitespace && !IsTab(); }

  // One word of the pieces: their texts joined, the first's run and start,
  // the last's end.
  static RichTextToken CreateWord(std::vector<RichTextToken> parts);
};

// The tokens of the runs in order. Words never cross runs; a carriage
// return and line feed, even split between runs, are one break; any other
// white space is one " " token. A tab is one "\t" token with tabsAsTokens,
// else 1 to 4 spaces up to the next column of four counted from the run's
// start or the last break. A cancelled token raises OperationCanceledError.
std::vector<RichTextToken> CreateRichTextTokens(const std::vector<OfficeRichTextRun>& runs, bool tabsAsTokens,
                                                const CancellationToken& cancellation);

// Consecutive words joined into one, so that shaping context and line
// breaks treat a word of several runs as one word.
std::vector<RichTextToken> CombineContextWords(std::vector<RichTextToken> tokens,
                                               const CancellationToken& cancellation);

}  // namespace marlune::core::text
