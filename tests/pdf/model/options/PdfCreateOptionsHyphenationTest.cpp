/*
 * Tests automatic hyphenation in the create options, which works through TextHyphenationCallback.
 * A language given to UseAutomaticHyphenation outranks the options' Language; without one,
 * Language is read at each call. Clones and frames therefore need a callback that reads their own
 * Language and not that of their source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

using Points = std::vector<std::size_t>;

// By the patterns: English hy-phen-ation, German hy-phe-na-ti-on.
const Points kEnglish = {2, 6};
// A point is the number of characters before the break: 2 and 6 cut the word into 2, 4 and 5
// letters, and 2, 5, 7 and 9 into 2, 3, 2, 2 and 2.
const Points kGerman = {2, 5, 7, 9};

TEST(PdfCreateOptionsHyphenation, IsOffUntilACallerTurnsItOn) {
  PdfCreateOptions options;
  options.Language = u"en-US";
  EXPECT_FALSE(options.AutomaticHyphenation());
  EXPECT_FALSE(options.TextHyphenationCallback);
  EXPECT_TRUE(GetValidHyphenationBreakpoints(u"hyphenation", &options).empty());
  EXPECT_FALSE(options.Clone()->TextHyphenationCallback);

  // The method returns the options themselves, so calls can be chained.
  EXPECT_EQ(&options.UseAutomaticHyphenation(u"en-US"), &options);
  EXPECT_TRUE(options.AutomaticHyphenation());
  EXPECT_EQ(options.HyphenationLanguage(), u"en-US");
  EXPECT_EQ(GetValidHyphenationBreakpoints(u"hyphenation", &options), kEnglish);
}

TEST(PdfCreateOptionsHyphenation, TheLanguageGivenElseTheOptionsLanguageAsItStands) {
  PdfCreateOptions options;
  options.Language = u"en-US";
  options.UseAutomaticHyphenation(u"de-DE");
  EXPECT_EQ(options.TextHyphenationCallback(u"hyphenation"), kGerman);

  // Calling it again without a language drops the "de-DE" given before.
  options.UseAutomaticHyphenation();
  EXPECT_FALSE(options.HyphenationLanguage());
  struct Case {
    std::optional<std::u16string> language;
    Points points;
  };
  // A regional variant such as de-AT gets the German points. A language without points here, or no
  // language, gives an empty result and no error.
  const Case cases[] = {{u"en-US", kEnglish}, {u"de-AT", kGerman}, {u"tr-TR", {}}, {std::nullopt, {}}};
  for (const Case& c : cases) {
    options.Language = c.language;
    EXPECT_EQ(options.TextHyphenationCallback(u"hyphenation"), c.points);
  }
}

// Each copy hyphenates in its own language, and may outlive its source.
TEST(PdfCreateOptionsHyphenation, CopiesKeepItOnWithTheirOwnLanguage) {
  std::shared_ptr<PdfCreateOptions> clone;
  std::shared_ptr<PdfCreateOptions> frame;
  std::shared_ptr<PdfCreateOptions> running;
  {
    auto source = std::make_shared<PdfCreateOptions>();
    source->Language = u"en-US";
    source->UseAutomaticHyphenation();
    clone = source->Clone();
    frame = source->CreateLayoutFrame();
    running = source->CreateRunningContentFrame(36, 36);
    // Changing the clone's language first shows that the source's callback does not see it.
    clone->Language = u"de-DE";
    EXPECT_EQ(source->TextHyphenationCallback(u"hyphenation"), kEnglish);
  }
  // The source is gone here, so a callback still reading it would use a destroyed object.
  EXPECT_TRUE(clone->AutomaticHyphenation());
  EXPECT_EQ(clone->TextHyphenationCallback(u"hyphenation"), kGerman);
  frame->Language = u"de-DE";
  EXPECT_EQ(frame->TextHyphenationCallback(u"hyphenation"), kGerman);
  EXPECT_EQ(running->TextHyphenationCallback(u"hyphenation"), kEnglish);

  // A callback of the caller's own in place of the automatic one is shared.
  PdfCreateOptions own;
  own.UseAutomaticHyphenation(u"en-US");
  own.TextHyphenationCallback = [](std::u16string_view) { return Points{1}; };
  EXPECT_EQ(own.Clone()->TextHyphenationCallback(u"hyphenation"), Points{1});
  EXPECT_EQ(own.CreateLayoutFrame()->TextHyphenationCallback(u"hyphenation"), Points{1});
}

}  // namespace
}  // namespace marlune::pdf
