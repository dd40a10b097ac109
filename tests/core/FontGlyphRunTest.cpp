/*
 * Checks how shaped glyphs become text show commands and how the caches around shaping decide what
 * to keep. Small helpers make glyphs and shared glyph lists; runs built from them are turned into
 * commands, whose hex, counts, advances and justification are then examined. The later tests fill
 * the short text cache, the coverage proofs, the membership map, the usage capture and the run
 * memo up to their limits, and look at what survives. Each test makes its own objects, but inside
 * the cache tests the order of adds and lookups is part of what is checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Errors.h"
#include "core/fonts/faces/PdfFontMembershipMap.h"
#include "core/fonts/shaping/PdfGlyphClusters.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfShortTextCache.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/fonts/shaping/ShapedRunMemo.h"
#include "core/text/Utf.h"

namespace {

using namespace marlune::core::fonts;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextFeatureSettings;
using marlune::core::text::PdfTextShapingMode;

// The advance fills two fields, so a fresh glyph has no positioning until a test makes them
// differ. Empty text gives scalar 0; otherwise the first UTF-16 unit is used, which is enough for
// the letters here.
PdfGlyphInfo Glyph(std::int32_t id, std::u16string text, std::int32_t index, std::int32_t cluster,
                   std::int32_t advance = 500) {
  return PdfGlyphInfo{text, id, text.empty() ? 0 : text[0], index, cluster, advance, advance, 0, 0, 0};
}

PdfGlyphList List(std::vector<PdfGlyphInfo> glyphs) {
  return std::make_shared<const std::vector<PdfGlyphInfo>>(std::move(glyphs));
}

TEST(FontGlyphRun, EmptyRunAndHex) {
  const PdfGlyphRun empty(List({}));
  EXPECT_EQ(empty.TotalAdvanceWidth1000(), 0);
  EXPECT_FALSE(empty.HasPositioning());
  // An empty run still gives a valid command, with no glyphs and empty hex.
  const auto command = empty.ToTextShowCommand();
  EXPECT_EQ(command.GlyphCount(), 0);
  EXPECT_EQ(command.GlyphHex(), "");
  // Each id becomes four hex digits holding its low 16 bits, so 0x1234A is written as 234A and
  // 0x0F as 000F.
  EXPECT_EQ(PdfGlyphRun::ToGlyphHex({Glyph(0x1234A, u"a", 0, 0), Glyph(0x0F, u"b", 1, 1)}), "234A000F");
  EXPECT_THROW(PdfGlyphRun(nullptr), marlune::core::ArgumentNullError);
}

TEST(FontGlyphRun, PositioningAndOverflow) {
  PdfGlyphInfo plain = Glyph(1, u"a", 0, 0);
  EXPECT_FALSE(plain.HasPositioning());
  // A vertical advance alone is enough to count as positioning.
  plain.VerticalAdvance1000 = 10;
  EXPECT_TRUE(plain.HasPositioning());
  // The largest 32-bit value plus 500 does not fit; the total must throw instead of wrapping to a
  // negative width.
  const PdfGlyphRun huge(
      List({Glyph(1, u"a", 0, 0, std::numeric_limits<std::int32_t>::max()), Glyph(1, u"a", 1, 1)}));
  EXPECT_THROW(huge.TotalAdvanceWidth1000(), marlune::core::OverflowError);
}

TEST(FontGlyphRun, CommandFromRun) {
  PdfGlyphInfo kerned = Glyph(5, u"b", 1, 1);
  // The other advance stays at 500, so this glyph is drawn 50 units tighter and the run total
  // becomes 500 + 450 = 950.
  kerned.Advance1000 = 450;
  PdfGlyphRun::Settings settings;
  settings.Direction = OfficeTextDirection::RightToLeft;
  settings.WritesByCluster = true;
  // An empty source text is treated as none, which the first check below relies on.
  settings.SourceText = u"";
  const PdfGlyphRun run(List({Glyph(4, u"a", 0, 0), kerned}), settings);
  EXPECT_FALSE(run.SourceText());
  const auto command = run.ToTextShowCommand();
  EXPECT_EQ(command.GlyphHex(), "00040005");
  EXPECT_EQ(command.GlyphCount(), 2);
  EXPECT_TRUE(command.HasPositioning());
  EXPECT_TRUE(command.ClusterGlyphs());
  EXPECT_TRUE(command.IsReversedRun());
  EXPECT_EQ(command.AdvanceWidth1000(), 950);

  PdfGlyphRun::Settings vertical;
  vertical.Direction = OfficeTextDirection::TopToBottom;
  // An empty run converts without trouble in the first test, so it is the vertical direction that
  // is refused here.
  EXPECT_THROW(PdfGlyphRun(List({}), vertical).ToTextShowCommand(), marlune::core::InvalidOperationError);
}

TEST(FontTextShowCommand, CountsScalesAndJustification) {
  PdfTextShowCommand::Settings settings;
  // An explicit count wins over the one taken from the hex: the eight digits below would otherwise
  // not count as a single glyph.
  settings.GlyphCount = 1;
  const PdfTextShowCommand explicitCount(std::string("00010002"), settings);
  EXPECT_EQ(explicitCount.GlyphCount(), 1);
  EXPECT_EQ(PdfTextShowCommand(std::string("414243"), {}).GlyphCount(), 3);
  // The scale must be finite and above zero; each value here breaks that in a different way.
  for (double scale :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    PdfTextShowCommand::Settings bad;
    bad.FontMetricScale = scale;
    EXPECT_THROW(PdfTextShowCommand(std::string("00"), bad), marlune::core::ArgumentOutOfRangeError);
  }
  // Missing hex is an error of its own, unlike the empty hex an empty run produces.
  EXPECT_THROW(PdfTextShowCommand(std::nullopt, {}), marlune::core::ArgumentNullError);

  const PdfTextShowCommand three(std::string("414243"), {});  // single-byte codes: two digits each
  // There must be exactly one advance per glyph, so two values for three glyphs are refused.
  EXPECT_THROW(three.WithJustificationAdvances({1, 2}), marlune::core::ArgumentError);
  EXPECT_THROW(three.WithJustificationAdvances({1, std::numeric_limits<double>::infinity(), 2}),
               marlune::core::ArgumentError);
  const double big = std::numeric_limits<double>::max();
  // Each value is finite, but their sum overflows to infinity, so the total has to be checked as
  // well as the parts.
  EXPECT_THROW(three.WithJustificationAdvances({big, big, 0}), marlune::core::ArgumentError);
  const auto zeros = three.WithJustificationAdvances({0, 0, 0});
  // Advances that are all zero count as no justification.
  EXPECT_FALSE(zeros.HasJustification());
  const auto spread = three.WithJustificationAdvances({1, 0, 2.5});
  EXPECT_TRUE(spread.HasJustification());
  EXPECT_EQ(spread.TotalJustificationAdvance(), 3.5);
  EXPECT_EQ(spread.GetJustificationAdvance(2), 2.5);
  // The calls above return new commands; the one they started from keeps no advances and reads 0.
  EXPECT_EQ(three.GetJustificationAdvance(2), 0);
  EXPECT_EQ(three.WithFontUnitLayoutAdvance(12.5).FontUnitLayoutAdvance(), 12.5);
}

TEST(FontGlyphClusters, ClusterEnds) {
  const std::vector<PdfGlyphInfo> glyphs{Glyph(1, u"a", 0, 0), Glyph(2, u"b", 1, 0), Glyph(3, u"c", 2, 2)};
  // The result is the index just past the cluster: glyphs 0 and 1 share cluster 0, and glyph 2
  // opens the next one.
  EXPECT_EQ(PdfGlyphClusters::End(glyphs, 0, 3), 2u);
  EXPECT_EQ(PdfGlyphClusters::End(glyphs, 2, 3), 3u);
  // A ligature covering two letters swallows a following mark glyph inside it.
  const std::vector<PdfGlyphInfo> ligature{Glyph(9, u"fi", 0, 0), Glyph(8, u"", 0, 1), Glyph(3, u"c", 2, 2)};
  // The first glyph's two letters cover source positions 0 and 1, so the mark at cluster 1 belongs
  // to it and the end is 2.
  EXPECT_EQ(PdfGlyphClusters::End(ligature, 0, 3), 2u);
}

PdfTextShapingOptions Options(PdfTextShapingOptions::Settings settings = {}) {
  return PdfTextShapingOptions(std::move(settings));
}

TEST(FontShortTextCache, Eligibility) {
  using Cache = PdfShortTextCache<int>;
  EXPECT_TRUE(Cache::IsEligible(u"Total 12,50", Options()));
  EXPECT_FALSE(Cache::IsEligible(u"", Options()));
  // Together with the next check this fixes the longest accepted text at 256 UTF-16 units.
  EXPECT_FALSE(Cache::IsEligible(std::u16string(257, u'a'), Options()));
  EXPECT_TRUE(Cache::IsEligible(std::u16string(256, u'a'), Options()));
  EXPECT_FALSE(Cache::IsEligible(u"\u015F", Options()));
  EXPECT_FALSE(Cache::IsEligible(u"a\tb", Options()));
  PdfTextShapingOptions::Settings ligatures;
  ligatures.ShapingMode = PdfTextShapingMode::ScalarMappingWithLatinLigatures;
  EXPECT_FALSE(Cache::IsEligible(u"office", Options(ligatures)));
  PdfTextShapingOptions::Settings features;
  // Switching a feature off also departs from the defaults, so such text is refused like text with
  // extra features.
  features.FeatureSettings = OfficeTextFeatureSettings::Default()->With("liga", 0);
  EXPECT_FALSE(Cache::IsEligible(u"office", Options(features)));
  PdfTextShapingOptions::Settings rtl;
  rtl.Direction = OfficeTextDirection::RightToLeft;
  EXPECT_FALSE(Cache::IsEligible(u"abc", Options(rtl)));
  PdfTextShapingOptions::Settings logical;
  logical.PreserveLogicalOrder = true;
  EXPECT_FALSE(Cache::IsEligible(u"abc", Options(logical)));  // forces mode 0
}

TEST(FontShortTextCache, KeysEvictionAndWeights) {
  PdfShortTextCache<int> cache;
  PdfTextShapingOptions::Settings turkish;
  turkish.Language = "tr";
  cache.Add(u"Word", 1, 1, Options());
  cache.Add(u"word", 1, 2, Options());
  // Language is part of the key, and so is letter case, so these three adds make three entries.
  cache.Add(u"Word", 1, 3, Options(turkish));
  cache.Add(u"Word", 1, 4, Options());  // the first value stays
  EXPECT_EQ(cache.TryGet(u"Word", Options()), 1);
  EXPECT_EQ(cache.TryGet(u"word", Options()), 2);
  EXPECT_EQ(cache.TryGet(u"Word", Options(turkish)), 3);

  PdfShortTextCache<int> full;
  // Fills the cache to its 64 entries with distinct two-character keys.
  for (int i = 0; i < 64; ++i)
    full.Add(u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i)), 1, i, Options());
  // This makes w1 the least recently used entry, so the next add drops w1 and not w0, the oldest.
  EXPECT_TRUE(full.TryGet(u"w0", Options()));  // a hit counts as a use
  full.Add(u"new", 1, 99, Options());
  EXPECT_EQ(full.Count(), 64u);
  EXPECT_TRUE(full.TryGet(u"w0", Options()));
  EXPECT_FALSE(full.TryGet(u"w1", Options()));

  // The weight exceeds the whole budget by one, so the text is not stored and nothing is evicted
  // for it.
  full.Add(u"heavy", 8193, 1, Options());
  EXPECT_EQ(full.Count(), 64u);
  // A weight of 8192 uses the entire budget, so all 64 older entries have to go and only this one
  // is left.
  full.Add(u"heaviest", 8192, 1, Options());
  EXPECT_EQ(full.Count(), 1u);
}

}  // namespace

namespace {

TEST(FontCoverageProofs, BoundsOfTheProofSet) {
  marlune::core::fonts::ScalarCoverageProofs proofs;
  proofs.Add(u"Total");
  EXPECT_TRUE(proofs.Contains(u"Total"));
  // Texts that are too long are silently not recorded. Contains then answers false, which means
  // not proven, not that a glyph is missing.
  const std::u16string long300(300, u'a');
  proofs.Add(long300);
  EXPECT_FALSE(proofs.Contains(long300));
  proofs.Add(u"\u015Fey");
  EXPECT_FALSE(proofs.Contains(u"\u015Fey"));
  // Total holds one of the 256 places and w0 to w254 take the other 255, so w255 finds the set
  // full. The two refused texts above used no place.
  for (int i = 0; i < 300; ++i) proofs.Add(u"w" + marlune::core::text::Utf8ToUtf16(std::to_string(i)));
  EXPECT_TRUE(proofs.Contains(u"w254"));
  EXPECT_FALSE(proofs.Contains(u"w255"));  // 256 texts at most
}

}  // namespace

namespace {

TEST(FontMembershipMap, StampsTellSharedMapsFromCopies) {
  using Map = marlune::core::fonts::PdfFontMembershipMap<int, std::string>;
  Map map;
  map.Set(1, "Liberation Sans");
  // Two pointers to one map stand for two owners sharing it, which is the case the quick
  // comparison recognises.
  const Map* first = &map;
  const Map* second = &map;
  EXPECT_TRUE(Map::HaveSameEntries(first, second));
  const Map copy = map;
  EXPECT_FALSE(Map::HaveSameEntries(&map, &copy));  // same entries, but compared one by one
  // The entries really are equal, so a false answer above means not known to be the same; a caller
  // that needs certainty must compare the entries.
  EXPECT_EQ(copy.Entries(), map.Entries());
  // A change to the map changes its stamp, so a result stored with an old stamp can be told to be
  // out of date.
  const auto before = map.Stamp();
  map.Set(2, "Carlito");
  EXPECT_NE(map.Stamp(), before);
  EXPECT_FALSE(Map::HaveSameEntries(nullptr, &map));
}

}  // namespace

namespace {

// Applying a record again right after itself changes nothing, so only such
// repeats are left out; the order of a glyph's different texts is kept.
TEST(FontGlyphUsageCapture, LeavesOutOnlyRepeatsOfTheGlyphsPreviousRecord) {
  using Record = GlyphUsageRecord;
  // Glyph 1 appears with three different records, a, fi and scalar; glyph 2 only with b.
  const Record a{u"a", 1, 0}, b{u"b", 2, 0}, fi{u"fi", 1, 0}, scalar{std::nullopt, 1, U'a'};
  GlyphUsageCapture capture(nullptr);
  for (const Record& record : {a, a, b, a, fi, a, a, scalar, scalar, b}) capture.Add(record);
  // The fourth record, a, is dropped although b came between, since repeats are tracked per glyph.
  // After fi, a is kept again because glyph 1's last record has changed, and the final b repeats
  // glyph 2's last one.
  const std::vector<Record> expected = {a, b, fi, a, scalar};
  // Stops the test on a wrong size, because the loop below indexes both lists.
  ASSERT_EQ(capture.Usage.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(capture.Usage[i].GlyphId, expected[i].GlyphId) << i;
    EXPECT_EQ(capture.Usage[i].Text, expected[i].Text) << i;
    EXPECT_EQ(capture.Usage[i].Scalar, expected[i].Scalar) << i;
  }
}

}  // namespace

namespace {

// Repeats one glyph as often as asked, since the memo tests care only about how many glyphs a run
// holds and which entry comes back.
std::shared_ptr<const ShapedRunMemo::Entry> MemoEntry(std::size_t glyphs) {
  auto entry = std::make_shared<ShapedRunMemo::Entry>();
  entry->Run = std::make_shared<const PdfGlyphRun>(
      PdfGlyphRun(List(std::vector<PdfGlyphInfo>(glyphs, Glyph(3, u"a", 0, 0)))));
  return entry;
}

std::u16string Numbered(int i) { return marlune::core::text::Utf8ToUtf16(std::to_string(i) + ":"); }

// A text looked up again and again stays however many one-off texts pass
// through; a one-off text is gone two generations later. The diagnostic
// context never splits an entry.
TEST(FontShapedRunMemo, KeepsTheTextsInUseWhileOneOffTextsPassThrough) {
  ShapedRunMemo memo;
  const auto word = MemoEntry(4);
  memo.Add(u"s\u00F6zle\u015Fme", Options(), word);
  for (int i = 0; i < 10 * static_cast<int>(ShapedRunMemo::kMaxEntries); ++i) {
    memo.Add(Numbered(i), Options(), MemoEntry(2));
    // This lookup is also what keeps the word alive, so the step of 500 must stay small against
    // the size of a generation.
    if (i % 500 == 0) {
      ASSERT_EQ(memo.TryGet(u"s\u00F6zle\u015Fme", Options()), word) << i;
    }
  }
  // The first numbered text was added once and not looked up since, so many turnovers later it is
  // gone, while the last one added is still there.
  EXPECT_FALSE(memo.TryGet(Numbered(0), Options()));
  EXPECT_TRUE(memo.TryGet(Numbered(10 * static_cast<int>(ShapedRunMemo::kMaxEntries) - 1), Options()));

  PdfTextShapingOptions::Settings generated;
  generated.DiagnosticContext = "generated text";
  EXPECT_EQ(memo.TryGet(u"s\u00F6zle\u015Fme", Options(generated)), word);
  // The key matches the existing entry despite the other context, so this add must not replace it.
  memo.Add(u"s\u00F6zle\u015Fme", Options(generated), MemoEntry(4));
  EXPECT_EQ(memo.TryGet(u"s\u00F6zle\u015Fme", Options()), word);  // the first run stays

  // The glyph budget of a generation turns it over as well; a run above it
  // is not kept at all.
  ShapedRunMemo heavy;
  // The first run fills a generation. The second opens a new one and makes the first the older;
  // the third, with a single glyph, opens another, which drops the first and leaves the second as
  // the older.
  heavy.Add(u"first", Options(), MemoEntry(ShapedRunMemo::kMaxGlyphs));
  heavy.Add(u"second", Options(), MemoEntry(ShapedRunMemo::kMaxGlyphs));
  heavy.Add(u"third", Options(), MemoEntry(1));
  EXPECT_FALSE(heavy.TryGet(u"first", Options()));
  EXPECT_TRUE(heavy.TryGet(u"second", Options()));
  // One glyph more than a generation can hold, so the run is refused at once.
  heavy.Add(u"huge", Options(), MemoEntry(ShapedRunMemo::kMaxGlyphs + 1));
  EXPECT_FALSE(heavy.TryGet(u"huge", Options()));
}

}  // namespace
