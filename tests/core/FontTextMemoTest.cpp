/*
 * Checks a memo that returns an earlier result for a text with its settings. Each test adds
 * entries under a probe and looks them up with a second probe built separately, so a hit shows
 * that the key matched by content. The tests cover what belongs to the key, views into longer
 * strings, and the limits on text length, entry count and total units, where the memo empties
 * itself and starts again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/shaping/PdfTextMemo.h"

namespace {

using marlune::core::fonts::PdfTextMemo;
using marlune::core::fonts::PdfTextMemoProbe;
using marlune::core::text::OfficeTextFeatureSettings;

PdfTextMemoProbe Probe(std::u16string_view text) {
  PdfTextMemoProbe probe;
  probe.Text = text;
  probe.Language = "tr-TR";
  return probe;
}

// A result is found again only for the very same text and settings: every
// setting a caller varies keeps its own entry.
TEST(FontTextMemo, EverySettingKeepsItsOwnResult) {
  const auto kern = std::make_shared<const OfficeTextFeatureSettings>(
      std::vector<OfficeTextFeatureSettings::Entry>{{"kern", 0}});
  // Equal to kern in content but a separate object, so a lookup with it succeeds only if settings
  // are compared by value and not by address.
  const auto sameKern = std::make_shared<const OfficeTextFeatureSettings>(
      std::vector<OfficeTextFeatureSettings::Entry>{{"kern", 0}});
  // Only the address of this int is used, to give the probe a provider that is not null.
  const int provider = 0;
  const std::vector<std::function<void(PdfTextMemoProbe&)>> variations = {
      [](PdfTextMemoProbe& p) { p.Text = u"Fatur"; },
      [](PdfTextMemoProbe& p) { p.Language = ""; },
      [](PdfTextMemoProbe& p) { p.Language = "en-US"; },
      [&](PdfTextMemoProbe& p) { p.Features = kern.get(); },
      [&](PdfTextMemoProbe& p) { p.Provider = &provider; },
      [](PdfTextMemoProbe& p) { p.Mode = 1; },
      [](PdfTextMemoProbe& p) { p.Direction = 2; },
      [](PdfTextMemoProbe& p) { p.Flags = 1; },
      [](PdfTextMemoProbe& p) { p.MetricScale = 0.5; },
      [](PdfTextMemoProbe& p) { p.HorizontalScaling = 90; },
  };
  PdfTextMemo<int> memo;
  memo.Add(Probe(u"Fatura"), nullptr, 1);
  EXPECT_EQ(memo.TryGet(Probe(u"Fatura")), 1);
  // Each round starts from a fresh base probe and changes one setting, so a false hit names the
  // setting that the key ignores.
  for (std::size_t i = 0; i < variations.size(); ++i) {
    PdfTextMemoProbe probe = Probe(u"Fatura");
    variations[i](probe);
    EXPECT_FALSE(memo.TryGet(probe)) << "variation " << i;
  }
  // Feature settings compare by value; the empty text has an entry of its own.
  PdfTextMemoProbe featured = Probe(u"Fatura");
  featured.Features = kern.get();
  memo.Add(featured, kern, 2);
  featured.Features = sameKern.get();
  EXPECT_EQ(memo.TryGet(featured), 2);
  memo.Add(Probe(u""), nullptr, 3);
  EXPECT_EQ(memo.TryGet(Probe(u"")), 3);
}

// Words are views into longer texts: a key hashes the viewed units only,
// whatever follows them, at every length around the units hashed together.
TEST(FontTextMemo, FindsAWordViewedInsideAnotherText) {
  const std::u16string line = u"abcdefghijklmnop";
  PdfTextMemo<int> memo;
  for (std::size_t length = 0; length <= 9; ++length)
    memo.Add(Probe(std::u16string_view(line).substr(0, length)), nullptr, static_cast<int>(length));
  // At length 3 the stored view "abc" is followed by "def" in memory, while the lookup copy ends
  // after "abc" and must still give 3. "abc!" must miss, though its first three units match an
  // entry.
  for (std::size_t length = 0; length <= 9; ++length) {
    const std::u16string alone = line.substr(0, length);
    EXPECT_EQ(memo.TryGet(Probe(alone)), static_cast<int>(length)) << length;
    EXPECT_FALSE(memo.TryGet(Probe(alone + u'!'))) << length;
  }
}

TEST(FontTextMemo, IsBoundedAndEmptiedWhenFull) {
  PdfTextMemo<int> memo;
  // One unit over the limit: Add ignores such a text without an error, and the lookup misses.
  const std::u16string tooLong(PdfTextMemo<int>::kMaxTextLength + 1, u'a');
  memo.Add(Probe(tooLong), nullptr, 1);
  EXPECT_FALSE(memo.TryGet(Probe(tooLong)));

  std::vector<std::u16string> texts;
  // One text more than the memo holds. The second unit differs for each index, so no two texts
  // share an entry.
  for (std::size_t i = 0; i <= PdfTextMemo<int>::kMaxEntries; ++i)
    texts.push_back(std::u16string(u"t") + std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
  for (std::size_t i = 0; i < PdfTextMemo<int>::kMaxEntries; ++i) memo.Add(Probe(texts[i]), nullptr, 1);
  EXPECT_TRUE(memo.TryGet(Probe(texts.front())));
  // The full memo still had its first entry. This one more Add drops the old entries and then
  // stores the new one.
  memo.Add(Probe(texts.back()), nullptr, 2);
  EXPECT_FALSE(memo.TryGet(Probe(texts.front())));
  EXPECT_EQ(memo.TryGet(Probe(texts.back())), 2);

  // So does the budget of text units.
  using Memo = PdfTextMemo<int>;
  const auto longText = [](std::size_t i) {
    std::u16string text(Memo::kMaxTextLength, u'b');
    text[0] = static_cast<char16_t>(0x4E00 + i);
    return text;
  };
  Memo budget;
  // Rounded down, so this many longest texts stay within the total budget and one more exceeds it.
  // The count must stay below kMaxEntries, or the entry limit would empty the memo first.
  const std::size_t fits = Memo::kMaxTotalLength / Memo::kMaxTextLength;
  for (std::size_t i = 0; i < fits; ++i) budget.Add(Probe(longText(i)), nullptr, 1);
  EXPECT_TRUE(budget.TryGet(Probe(longText(0))));
  budget.Add(Probe(longText(fits)), nullptr, 1);
  EXPECT_FALSE(budget.TryGet(Probe(longText(0))));
}

}  // namespace
