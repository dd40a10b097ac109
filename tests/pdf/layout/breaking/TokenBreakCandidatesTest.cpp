/*
 * Checks how a token too long for its line is cut, from finding the permitted positions to
 * building the pieces. Positions come from delimiters, from the two provider callbacks in the
 * options or from Unicode line breaking; enumeration adds the token's end as the last candidate,
 * and the split and chunk builders choose among positions by measured width. Widths come from a
 * helper worth one point per UTF-16 unit, so an expected cut can be verified by counting units.
 * The tests share no mutable state and do not depend on their order.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/text/UnicodeLineBreaks.h"
#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace token_break_candidates_test {
namespace {

// One point per UTF-16 unit.
double Units(std::u16string_view text) {
  // A surrogate pair counts as two. These small whole numbers are exact in a double, so the tests
  // can compare widths with plain equality and set limits that a prefix meets exactly.
  return static_cast<double>(text.size());
}

// A provider that answers every text with the same positions.
PdfTextHyphenationCallback Points(std::vector<std::size_t> points) {
  // Capturing by value keeps the positions alive after the argument is gone. They are returned
  // unfiltered, even when they lie outside the text, which leaves the filtering to the function
  // under test.
  return [points](std::u16string_view) { return points; };
}

TEST(TokenBreakCandidates, DelimiterBreaksAndValidIndexes) {
  EXPECT_EQ(GetValidLongTokenDelimiterBreakpoints(u"a\\b:c"), (std::vector<std::size_t>{2, 4}));
  // The final slash would give index 8, which is the token's length, so it is left out: a break
  // there would leave nothing for the next line.
  EXPECT_EQ(GetValidLongTokenDelimiterBreakpoints(u"usr/bin/"), (std::vector<std::size_t>{4}));
  EXPECT_EQ(GetValidLongTokenDelimiterBreakpoints(u"a-b.c_d|e"), (std::vector<std::size_t>{2, 4, 6, 8}));
  EXPECT_TRUE(IsValidTokenBreakIndex(u"ab", 1));
  EXPECT_FALSE(IsValidTokenBreakIndex(u"ab", 0));
  EXPECT_FALSE(IsValidTokenBreakIndex(u"ab", 2));
  // The token has three units, so 2 is inside its range but falls between the two halves of the
  // surrogate pair.
  EXPECT_FALSE(IsValidTokenBreakIndex(u"a\U0001F600", 2));
}

TEST(TokenBreakCandidates, CandidatesAreTheLaterBreakpointsThenTheEnd) {
  const std::vector<std::size_t> breakpoints{2, 5, 7};
  const auto candidates = [&](std::size_t start) {
    std::vector<std::size_t> list;
    // Candidates lie strictly after the start, which need not be a breakpoint itself. Start 5
    // skips the breakpoint at 5, since a piece from 5 to 5 would be empty; start 8 is past all
    // breakpoints and leaves just the end, 9.
    for (std::size_t end : EnumerateTokenBreakCandidates(breakpoints, start, 9)) list.push_back(end);
    return list;
  };
  EXPECT_EQ(candidates(4), (std::vector<std::size_t>{5, 7, 9}));
  EXPECT_EQ(candidates(5), (std::vector<std::size_t>{7, 9}));
  EXPECT_EQ(candidates(0), (std::vector<std::size_t>{2, 5, 7, 9}));
  EXPECT_EQ(candidates(8), (std::vector<std::size_t>{9}));
  const std::vector<std::size_t> noBreakpoints;
  std::vector<std::size_t> onlyEnd;
  for (std::size_t end : EnumerateTokenBreakCandidates(noBreakpoints, 0, 3)) onlyEnd.push_back(end);
  EXPECT_EQ(onlyEnd, (std::vector<std::size_t>{3}));
}

TEST(TokenBreakCandidates, ProviderBreakpointsAreValidSortedAndDistinct) {
  PdfCreateOptions options;
  // A missing callback and null options both mean no positions, not an error.
  EXPECT_TRUE(GetValidHyphenationBreakpoints(u"abcdef", &options).empty());
  EXPECT_TRUE(GetValidSoftLineBreakpoints(u"abcdef", &options).empty());
  EXPECT_TRUE(GetValidHyphenationBreakpoints(u"abcdef", nullptr).empty());

  // Outside the token, at its ends and inside the surrogate pair at 3 to 4
  // are dropped.
  const std::u16string token = u"abc\U0001F600def";
  // The token is eight units long, so 8 is its end and 9 lies past it. The repeated 2 collapses
  // into one, and 5, directly after the pair, survives and is sorted behind it.
  options.TextHyphenationCallback = Points({5, 0, 2, 8, 2, 4, 9});
  options.TextLineBreakCallback = Points({6, 1});
  EXPECT_EQ(GetValidHyphenationBreakpoints(token, &options), (std::vector<std::size_t>{2, 5}));
  EXPECT_EQ(GetValidSoftLineBreakpoints(token, &options), (std::vector<std::size_t>{1, 6}));
  EXPECT_TRUE(GetValidHyphenationBreakpoints(u"", &options).empty());
  options.TextHyphenationCallback = Points({});
  EXPECT_TRUE(GetValidHyphenationBreakpoints(token, &options).empty());

  // Clones keep both providers.
  options.TextHyphenationCallback = Points({3});
  const auto clone = options.Clone();
  // Index 3 is directly before the surrogate pair, so it is a valid break, unlike 4.
  EXPECT_EQ(GetValidHyphenationBreakpoints(token, clone.get()), (std::vector<std::size_t>{3}));
  EXPECT_EQ(GetValidSoftLineBreakpoints(token, clone.get()), (std::vector<std::size_t>{1, 6}));
}

TEST(TokenBreakCandidates, HyphenatedIdentifiers) {
  struct Case {
    std::u16string token;
    bool identifier;
  };
  // A hyphen alone or digits alone are not enough, and the comma in the last token rules it out
  // despite its hyphen and digits. The digit need not be ASCII: U+0663 counts too.
  for (const Case& c : {Case{u"AB-1234", true}, Case{u"2026-12-21", true}, Case{u"\u015Eube-\u0663", true},
                        Case{u"well-known", false}, Case{u"1234", false}, Case{u"A-1,5", false}}) {
    // Narrowing each unit to a char garbles non-ASCII tokens, but this text appears just in the
    // failure message.
    EXPECT_EQ(IsHyphenatedIdentifier(c.token), c.identifier) << std::string(c.token.begin(), c.token.end());
  }
}

TEST(TokenBreakCandidates, SplitAtLineEnd) {
  const core::CancellationToken none;
  // The longest fitting prefix at a Unicode break opportunity.
  auto split = TrySplitTokenAtLineEnd(u"well-known-name", nullptr, Units, 11, none);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->Prefix, u"well-known-");
  EXPECT_EQ(split->BreakIndex, 11u);
  EXPECT_EQ(split->Width, 11);
  // One point less and the 11 unit prefix no longer fits, so the split falls back to the
  // opportunity after "well-", at 5.
  split = TrySplitTokenAtLineEnd(u"well-known-name", nullptr, Units, 10, none);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->Prefix, u"well-");
  EXPECT_FALSE(TrySplitTokenAtLineEnd(u"well-known", nullptr, Units, 0, none));
  EXPECT_FALSE(TrySplitTokenAtLineEnd(u"well-known", nullptr, Units, 3, none));
  // A width of 5 does not help here: the word has no break opportunity, and it is not cut at an
  // arbitrary letter.
  EXPECT_FALSE(TrySplitTokenAtLineEnd(u"Fatura", nullptr, Units, 5, none));
  // A part number is not broken after its own hyphens.
  ASSERT_EQ(core::text::GetUnicodeLineBreakPositions(u"AB-CD12"), (std::vector<std::size_t>{3}));
  // "AB-" would fit in 5, so the refusal comes from the digits that make the token an identifier.
  // The next token has no digits and does split there.
  EXPECT_FALSE(TrySplitTokenAtLineEnd(u"AB-CD12", nullptr, Units, 5, none));
  EXPECT_EQ(TrySplitTokenAtLineEnd(u"AB-CDEF", nullptr, Units, 5, none)->Prefix, u"AB-");

  // Hyphenation points join the opportunities, their heads measured with
  // the added hyphen.
  PdfCreateOptions options;
  options.TextHyphenationCallback = Points({2, 6});  // hy-phen-ation
  struct Case {
    double width;
    std::u16string prefix;  // empty: no split
    std::size_t index;
  };
  // "hyphen-" measures 7 and fits exactly; at 6.5 the shorter "hy-" of 3 is taken; at 2.5 even
  // that is too wide.
  for (const Case& c : {Case{7, u"hyphen-", 6}, Case{6.5, u"hy-", 2}, Case{2.5, u"", 0}}) {
    const auto hyphenated = TrySplitTokenAtLineEnd(u"hyphenation", &options, Units, c.width, none);
    ASSERT_EQ(hyphenated.has_value(), !c.prefix.empty()) << c.width;
    if (!hyphenated) continue;
    EXPECT_EQ(hyphenated->Prefix, c.prefix);
    EXPECT_EQ(hyphenated->Width, static_cast<double>(c.prefix.size()));
    // The index counts units of the token, without the added hyphen: "hyphen-" is 7 wide but the
    // rest starts at 6.
    EXPECT_EQ(hyphenated->BreakIndex, c.index);
  }
  // Beside an opportunity, the longer head wins whichever kind it is.
  options.TextHyphenationCallback = Points({2, 8});
  // "well-kno-" needs 9 with its hyphen. At 8 it drops out, and "well-" at 5 beats "we-" at 3.
  EXPECT_EQ(TrySplitTokenAtLineEnd(u"well-known", &options, Units, 9, none)->Prefix, u"well-kno-");
  EXPECT_EQ(TrySplitTokenAtLineEnd(u"well-known", &options, Units, 8, none)->Prefix, u"well-");
  // A part number breaks at a hyphenation point of its own.
  options.TextHyphenationCallback = Points({5});
  EXPECT_EQ(TrySplitTokenAtLineEnd(u"AB-CD12", &options, Units, 6, none)->Prefix, u"AB-CD-");

  core::CancellationSource source;
  source.Cancel();
  // Width 8 would allow "well-", so the exception shows that cancellation takes precedence over a
  // possible result.
  EXPECT_THROW(TrySplitTokenAtLineEnd(u"well-known", nullptr, Units, 8, source.Token()),
               core::OperationCanceledError);
}

TEST(TokenBreakCandidates, Chunks) {
  const core::CancellationToken none;
  TokenChunkRequest request;
  request.FirstChunkWidth = 4;
  request.LaterChunkWidth = 5;
  request.AppendHyphen = true;
  // The first chunk takes "abc-" at exactly 4. The later limit of 5 then admits "def-", and from
  // index 6 the remaining "ghij" fits whole, so the breakpoint at 8 goes unused.
  const auto chunks = TryBuildTokenChunks(u"abcdefghij", {2, 3, 6, 8}, Units, request, none);
  ASSERT_TRUE(chunks);
  ASSERT_EQ(chunks->size(), 3u);
  EXPECT_EQ((*chunks)[0].Text, u"abc-");
  EXPECT_EQ((*chunks)[1].Text, u"def-");  // "defgh-" is too wide
  EXPECT_EQ((*chunks)[2].Text, u"ghij");  // the last chunk has no hyphen
  EXPECT_EQ((*chunks)[2].Width, 4);

  // The first candidate already too wide, overflow allowed but no chunk yet.
  TokenChunkRequest overflow;
  overflow.FirstChunkWidth = 1;
  overflow.LaterChunkWidth = 1;
  overflow.AllowLastOverflow = true;
  EXPECT_FALSE(TryBuildTokenChunks(u"abcd", {2}, Units, overflow, none));
  // Now "ab" fits in 2, so a chunk exists before the remaining "cd" exceeds the later limit of 1
  // and is let through as the last one.
  overflow.FirstChunkWidth = 2;
  const auto overflowing = TryBuildTokenChunks(u"abcd", {2}, Units, overflow, none);
  ASSERT_TRUE(overflowing);
  EXPECT_EQ(overflowing->back().Text, u"cd");

  // One chunk only when single chunks are allowed; no breakpoints, none.
  TokenChunkRequest wide;
  wide.FirstChunkWidth = 10;
  // All four units fit in 10, so nothing needs cutting and the result is empty unless a single
  // chunk is explicitly allowed.
  EXPECT_FALSE(TryBuildTokenChunks(u"abcd", {2}, Units, wide, none));
  wide.AllowSingleChunk = true;
  EXPECT_EQ(TryBuildTokenChunks(u"abcd", {2}, Units, wide, none)->size(), 1u);
  EXPECT_FALSE(TryBuildTokenChunks(u"abcd", {}, Units, wide, none));
}

}  // namespace
}  // namespace token_break_candidates_test
}  // namespace marlune::pdf
