/*
 * Cuts runs into words, spaces, tabs and line breaks with their source positions, and can then
 * join words that touch across run boundaries. The tokenizer is fed the runs in order, because the
 * source base and the pending half of a split line break carry over from one run to the next.
 * Tokens point at their runs, so the run vector must stay alive and unmoved while they are used.
 * Joining is a separate second pass that keeps the single-run pieces inside the joined word.
 */
#include "core/text/layout/rich/RichTextToken.h"

#include <utility>

#include "core/text/WhiteSpace.h"

namespace marlune::core::text {

namespace {

class Tokenizer {
 public:
  Tokenizer(bool tabsAsTokens, const CancellationToken& cancellation)
      : tabsAsTokens_(tabsAsTokens), cancellation_(cancellation) {}

  // Collects a word unit by unit and emits it when a separator or the end of the run arrives. The
  // flush always precedes the separator's own token, which keeps tokens in source order.
  void AddRun(const std::vector<OfficeRichTextRun>& runs, std::size_t runIndex) {
    const OfficeRichTextRun& run = runs[runIndex];
    const std::u16string& text = run.Text();
    run_ = &run;
    column_ = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      cancellation_.ThrowIfCancellationRequested();
      const char16_t c = text[i];
      // This line feed was already covered by the break emitted for the carriage return that ended
      // an earlier run. Empty runs in between never enter the loop, so the flag survives them.
      if (c == u'\n' && i == 0 && skipLeadingLineFeed_) {
        skipLeadingLineFeed_ = false;
        continue;
      }
      skipLeadingLineFeed_ = false;
      if (c == u'\r' || c == u'\n') {
        bool pairedAcrossRuns = false;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
          ++i;
        } else if (c == u'\r' && i + 1 == text.size()) {
          // A carriage return at the very end of a run needs a look ahead to tell a lone one from
          // half of a pair.
          pairedAcrossRuns = NextRunStartsWithLineFeed(runs, runIndex);
          skipLeadingLineFeed_ = pairedAcrossRuns;
        }
        FlushWord();
        // The break covers the last unit of its sequence.
        Push(u"", Position(i) + (pairedAcrossRuns ? 1 : 0), true, false);
        column_ = 0;
      } else if (c == u'\t') {
        FlushWord();
        // At column 5 this is 3, which leads to column 8; on a multiple of four it is a full 4.
        const int spaces = 4 - column_ % 4;
        if (tabsAsTokens_) {
          Push(u"\t", Position(i), false, false);
        } else {
          // The spaces all carry the tab's own source position, so several tokens can share one
          // source range.
          for (int n = 0; n < spaces; ++n) Push(u" ", Position(i), false, true);
        }
        column_ += spaces;
      } else if (IsWhiteSpace(c)) {
        FlushWord();
        Push(u" ", Position(i), false, true);
        ++column_;
      } else {
        // The start is stored now because the index has moved past the word by the time it is
        // flushed.
        if (word_.empty()) wordStart_ = Position(i);
        word_.push_back(c);
        ++column_;
      }
    }
    FlushWord();
    // Advances past the whole run, including a skipped line feed, so later positions count in the
    // joined text.
    base_ += static_cast<std::int32_t>(text.size());
  }

  std::vector<RichTextToken> Take() { return std::move(tokens_); }
  void Reserve(std::size_t tokens) { tokens_.reserve(tokens); }

 private:
  std::int32_t Position(std::size_t index) const { return base_ + static_cast<std::int32_t>(index); }

  // Whether the next run with text, past empty ones, begins with a line feed.
  bool NextRunStartsWithLineFeed(const std::vector<OfficeRichTextRun>& runs, std::size_t runIndex) const {
    // Skips empty runs, so a pair is still recognised when they lie between its halves.
    for (std::size_t next = runIndex + 1; next < runs.size(); ++next) {
      cancellation_.ThrowIfCancellationRequested();
      const std::u16string& text = runs[next].Text();
      if (!text.empty()) return text.front() == u'\n';
    }
    return false;
  }

  void Push(std::u16string text, std::int32_t start, bool lineBreak, bool whitespace) {
    tokens_.push_back({.Run = run_,
                       .Text = std::move(text),
                       .SourceStart = start,
                       .SourceEnd = start + 1,
                       .IsLineBreak = lineBreak,
                       .IsWhitespace = whitespace,
                       .PartList = nullptr});
  }

  void FlushWord() {
    if (word_.empty()) return;
    // Computed before the text is moved away, while the word still has its length.
    const auto end = wordStart_ + static_cast<std::int32_t>(word_.size());
    tokens_.push_back({.Run = run_,
                       .Text = std::move(word_),
                       .SourceStart = wordStart_,
                       .SourceEnd = end,
                       .IsLineBreak = false,
                       .IsWhitespace = false,
                       .PartList = nullptr});
    // A moved-from string has an unspecified value, so it is cleared before the next word starts.
    word_.clear();
  }

  bool tabsAsTokens_;
  const CancellationToken& cancellation_;
  std::vector<RichTextToken> tokens_;
  const OfficeRichTextRun* run_ = nullptr;
  std::u16string word_;
  std::int32_t wordStart_ = 0;
  std::int32_t base_ = 0;
  int column_ = 0;
  bool skipLeadingLineFeed_ = false;
};

}  // namespace

std::vector<RichTextToken> CreateRichTextTokens(const std::vector<OfficeRichTextRun>& runs, bool tabsAsTokens,
                                                const CancellationToken& cancellation) {
  Tokenizer tokenizer(tabsAsTokens, cancellation);
  std::size_t units = 0;
  for (const OfficeRichTextRun& run : runs) units += run.Text().size();
  // Words and the spaces between them: about one token for every three
  // units of ordinary text.
  tokenizer.Reserve(units / 3 + 1);
  // Runs go in by index because the tokenizer may have to look at the runs that follow.
  for (std::size_t i = 0; i < runs.size(); ++i) {
    cancellation.ThrowIfCancellationRequested();
    tokenizer.AddRun(runs, i);
  }
  return tokenizer.Take();
}

// Needs at least one part, since it reads the first and the last. The text is joined before the
// parts are moved into the shared list.
RichTextToken RichTextToken::CreateWord(std::vector<RichTextToken> parts) {
  RichTextToken word;
  word.Run = parts.front().Run;
  word.SourceStart = parts.front().SourceStart;
  word.SourceEnd = parts.back().SourceEnd;
  for (const RichTextToken& part : parts) word.Text += part.Text;
  word.PartList = std::make_shared<const std::vector<RichTextToken>>(std::move(parts));
  return word;
}

const std::vector<RichTextToken>& RichTextToken::Parts() const noexcept {
  // Gives callers a valid empty list to refer to when the token has no parts.
  static const std::vector<RichTextToken> none;
  return PartList ? *PartList : none;
}

// Within one run two words are always separated, so adjacent words come from different runs. Runs
// "Hel" and "lo world" give "Hel", "lo", " ", "world", which become "Hello" with two parts, " "
// and "world".
std::vector<RichTextToken> CombineContextWords(std::vector<RichTextToken> tokens,
                                               const CancellationToken& cancellation) {
  std::vector<RichTextToken> combined;
  combined.reserve(tokens.size());
  std::vector<RichTextToken> gathered;
  const auto flush = [&] {
    // A lone word passes through unchanged, without a part list, so HasParts stays false for it.
    if (gathered.size() == 1) combined.push_back(std::move(gathered.front()));
    if (gathered.size() > 1) combined.push_back(RichTextToken::CreateWord(std::move(gathered)));
    gathered.clear();
  };
  for (RichTextToken& token : tokens) {
    cancellation.ThrowIfCancellationRequested();
    if (token.IsWord()) {
      gathered.push_back(std::move(token));
      continue;
    }
    flush();
    combined.push_back(std::move(token));
  }
  // The last word has no separator after it to trigger the flush.
  flush();
  return combined;
}

}  // namespace marlune::core::text
