/*
 * Checks how PdfCreateOptions picks up fallback fonts, both through the search in UseTextFallbacks
 * and through sets handed to RegisterEmbeddedFontFallbacks. Either way the result is one fallback
 * set whose candidates live under family names or in standard font slots. Slots number the
 * standard fonts in groups of four, so 0, 4 and 8 are the regular faces of Helvetica, Times and
 * Courier. Tests that need a real font are skipped where it is not installed. The last two tests
 * cover the separate record of used fallback slots, which copies carry and several threads may
 * mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

// Leaves out the Latin and monospace lists, which fill Helvetica and Courier directly instead of
// going through the fallback set; the test of those two adds them itself.
constexpr PdfTextFallbackFeatures kUnicodeFonts =
    PdfTextFallbackFeatures::MultilingualFonts | PdfTextFallbackFeatures::SymbolFonts;

TEST(PdfCreateOptionsTextFallbacks, RequiredLengthCountsOnlyElementsWithSomethingToShow) {
  struct Case {
    std::u16string Text;
    std::int32_t Length;
  };
  // Lengths match UTF-16 units: U+20BB7 is one character in two units and gives 2, and the
  // combining acute after the e counts on its own. Blanks, the no-break space and the control
  // character U+0007 add nothing.
  for (const Case& c : {Case{u"a b", 2}, Case{u" \u00A0\t\n", 0}, Case{u"e\u0301", 2}, Case{u"\U00020BB7", 2},
                        Case{u"a\u0007", 1}}) {
    EXPECT_EQ(PdfCreateOptions::CountRequiredFallbackTextLength(c.Text), c.Length);
  }
}

TEST(PdfCreateOptionsTextFallbacks, NothingIsSearchedWithoutEmbeddingOrFeatures) {
  const PdfCreateOptions::FontSlotSet slots;
  PdfCreateOptions options;
  // The fourth argument allows embedding. It is off here, while the next call has it on but asks
  // for no features; either one alone must leave the options untouched.
  options.UseTextFallbacks(kUnicodeFonts, u"\u20BA", false, false, &slots);
  options.UseTextFallbacks(PdfTextFallbackFeatures::None, u"\u20BA", false, true, &slots);
  EXPECT_EQ(options.EmbeddedFontFallbacks(), nullptr);
  EXPECT_TRUE(options.NamedFontFamilies().empty());
  try {
    // With features and embedding both on, the slot set is needed, so null is refused. ADD_FAILURE
    // stands inside the try because a call that returned normally would otherwise let the test
    // pass.
    options.UseTextFallbacks(kUnicodeFonts, u"\u20BA", false, true, nullptr);
    ADD_FAILURE() << "a null slot set was taken";
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "reservedFontSlots");
  }
}

TEST(PdfCreateOptionsTextFallbacks, InstalledFamiliesStayOnlyWhileTheyAddCoverage) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  const PdfCreateOptions::FontSlotSet slots;
  PdfCreateOptions options;
  // DejaVu Sans writes the lira sign; no installed family adds the ideograph,
  // so every later candidate is dropped again.
  options.UseTextFallbacks(kUnicodeFonts, u"Toplam \u20BA \u6F22", false, true, &slots);
  ASSERT_NE(options.EmbeddedFontFallbacks(), nullptr);
  ASSERT_EQ(options.EmbeddedFontFallbacks()->Candidates().size(), 1u);
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates()[0]->FontName(), "DejaVu Sans");
  // A candidate found for a text is registered under its own family name as well, so it can be
  // looked up like other named families.
  EXPECT_NE(options.TryGetNamedFontFamily("DejaVu Sans", false), nullptr);
  // Installed fallbacks stay; copies carry them.
  options.UseTextFallbacks(kUnicodeFonts, u"\u6F22", false, true, &slots);
  // This text holds only the ideograph, which the kept family does not write, yet the set is
  // neither emptied nor extended.
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates().size(), 1u);
  ASSERT_NE(options.Clone()->EmbeddedFontFallbacks(), nullptr);
  EXPECT_EQ(options.Clone()->EmbeddedFontFallbacks()->Candidates().size(), 1u);
}

// Without text (a document whose text only its charts show), the first
// installed families of the lists are taken: into the standard families
// nothing holds when there is one for each, else under promoted names.
TEST(PdfCreateOptionsTextFallbacks, WithoutTextTheListsFirstFamiliesTakeFreeSlotsElsePromotedNames) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions free;
  const PdfCreateOptions::FontSlotSet none;
  free.UseTextFallbacks(kUnicodeFonts, u"", false, true, &none);
  const PdfEmbeddedFontFallbackSet* slotted = free.EmbeddedFontFallbacks();
  ASSERT_NE(slotted, nullptr);
  ASSERT_FALSE(slotted->IsNamed());
  EXPECT_EQ(slotted->Candidates()[0]->FontName(), "DejaVu Sans") << "the multilingual list's first";
  // Times, then Courier: the default font keeps Helvetica.
  const std::vector<int> order{4, 8};
  // How many candidates there are depends on the fonts installed, so only the start of the order
  // is compared: one candidate gives {4}, two give {4, 8}.
  EXPECT_EQ(slotted->FontSlots(),
            std::vector<int>(order.begin(), order.begin() + slotted->Candidates().size()));
  EXPECT_TRUE(free.FallbackFontSlots().contains(PdfStandardFont::TimesRoman));
  // The bold face is asked about on purpose: the set was bound to slot 4, the regular face, and
  // any face of Times has to lead to that same slot.
  EXPECT_TRUE(free.IsRegisteredFallbackFontFamily(PdfStandardFont::TimesBold, *slotted->Candidates()[0]));
  // The font in the Times slot came from the fallbacks, so it must not pass for one the caller
  // registered.
  EXPECT_FALSE(free.HasCallerOwnedEmbeddedFontFamily(PdfStandardFont::TimesRoman));
  // Removing the set releases the slots it still holds.
  free.SetCallerEmbeddedFontFallbacks(nullptr);
  EXPECT_TRUE(free.FallbackFontSlots().empty());
  // The font leaves together with the slot record; Times is as empty as before the search.
  EXPECT_EQ(free.TryGetEmbeddedStandardFont(PdfStandardFont::TimesRoman), nullptr);

  PdfCreateOptions taken;
  // Reserving all three families leaves no slot for a candidate, which forces the set to be a
  // named one.
  const PdfCreateOptions::FontSlotSet all{PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman,
                                          PdfStandardFont::Courier};
  taken.UseTextFallbacks(kUnicodeFonts, u"", false, true, &all);
  const PdfEmbeddedFontFallbackSet* named = taken.EmbeddedFontFallbacks();
  ASSERT_NE(named, nullptr);
  ASSERT_TRUE(named->IsNamed());
  EXPECT_EQ(named->FontNames()[0], "DejaVu Sans [compatibility Helvetica]");
  EXPECT_TRUE(taken.FallbackFontSlots().empty());
  // Each candidate is released with the set (its regular-face companion too).
  for (const std::string& name : named->FontNames())
    EXPECT_TRUE(
        taken.PromotedFallbackFamilyNames().contains(PdfCreateOptions::NormalizeNamedFontFamilyKey(name)))
        << name;
}

// The Latin list fills a reserved Helvetica that holds no font and stands
// for a default font no family of the document holds; the monospace list
// fills a free Courier. The coverage search then looks only for what the
// Latin family lacks. Configured fonts keep their slots as they are.
TEST(PdfCreateOptionsTextFallbacks, LatinAndMonospaceFamiliesFillTheStandardFamiliesLeftEmpty) {
  using core::fonts::PdfEmbeddedFontFamily;
  if (!PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans") ||
      !PdfEmbeddedFontFamily::TryFromSystem("Liberation Mono") ||
      !PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "Liberation Sans, Liberation Mono or DejaVu Sans is not installed";
  const PdfTextFallbackFeatures all =
      PdfTextFallbackFeatures::LatinFonts | PdfTextFallbackFeatures::MonospaceFonts | kUnicodeFonts;
  const PdfCreateOptions::FontSlotSet helvetica{PdfStandardFont::Helvetica};
  PdfCreateOptions options;
  // The default starts at Times, which holds no font, so the DefaultFont check below passes only
  // if the call itself moves the default to Helvetica.
  options.SetDefaultFont(PdfStandardFont::TimesRoman);
  options.UseTextFallbacks(all, u"Toplam \u2713", false, true, &helvetica);
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::Helvetica), "Liberation Sans");
  EXPECT_EQ(options.DefaultFont(), PdfStandardFont::Helvetica);
  EXPECT_EQ(options.HeaderFont(), PdfStandardFont::Helvetica);
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::Courier), "Liberation Mono");
  EXPECT_EQ(options.TryGetEmbeddedStandardFont(PdfStandardFont::TimesRoman), nullptr);
  ASSERT_NE(options.EmbeddedFontFallbacks(), nullptr);
  // Liberation Sans already writes "Toplam", which leaves only U+2713 to search for, so one
  // candidate is enough.
  ASSERT_EQ(options.EmbeddedFontFallbacks()->Candidates().size(), 1u);
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates()[0]->FontName(), "DejaVu Sans")
      << "the check mark's";

  PdfCreateOptions configured;
  configured.SetDefaultFont(PdfStandardFont::Courier);
  const PdfCreateOptions::FontSlotSet none;
  // The third argument is now true, for fonts the caller has configured. The Latin and monospace
  // lists then fill nothing and the default stays at Courier, even though Courier is empty; the
  // coverage search still runs and yields a set.
  configured.UseTextFallbacks(all, u"Toplam \u2713", true, true, &none);
  EXPECT_EQ(configured.DefaultFont(), PdfStandardFont::Courier);
  EXPECT_EQ(configured.TryGetEmbeddedStandardFont(PdfStandardFont::Courier), nullptr);
  EXPECT_EQ(configured.TryGetEmbeddedStandardFont(PdfStandardFont::Helvetica), nullptr);
  EXPECT_NE(configured.EmbeddedFontFallbacks(), nullptr);
}

TEST(PdfCreateOptionsTextFallbacks, SlotSetsBindEachCandidateToADistinctStandardFamily) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto one = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu);
  // The same font under a second family name makes a second candidate without needing another
  // installed font.
  const auto two =
      std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu->WithFallbackFamilyName("Other"));
  // Each slot is brought down to the regular face of its family: 1 lies in 0 to 3 and becomes 0, 6
  // lies in 4 to 7 and becomes 4.
  EXPECT_EQ(PdfEmbeddedFontFallbackSet({one, two}, {1, 6}).FontSlots(), (std::vector<int>{0, 4}));
  // Only the slots must be distinct; the same candidate may be bound to two of them.
  EXPECT_NO_THROW(PdfEmbeddedFontFallbackSet({one, two, one}, {0, 4, 8}));
  struct Case {
    std::vector<int> Slots;
    std::string Message;
  };
  // Slots 1 and 2 differ as numbers but both belong to Helvetica, so they collide. The second case
  // has one slot for two candidates, and in the third, 12 lies just past the last standard font,
  // 11.
  for (const Case& c :
       {Case{{1, 2}, "Embedded font fallback font slots must use distinct generated standard-font families."},
        Case{{0}, "Embedded font fallback candidates and font slots must have the same number of entries."},
        Case{{0, 12}, "Fallback font slots must be supported generated standard PDF fonts."}}) {
    try {
      PdfEmbeddedFontFallbackSet({one, two}, c.Slots);
      ADD_FAILURE() << c.Message;
    } catch (const core::ArgumentError& error) {
      // The message is searched for inside what(), so any text around it does not matter.
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // A slot whose family holds a font already keeps it.
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::TimesRoman, dejavu->WithFallbackFamilyName("Serif Stand-in"));
  // Candidate one is meant for Times, which the caller's font holds, so it is passed over there;
  // candidate two still gets Courier. A taken slot does not make the whole registration fail.
  options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({one, two}, {4, 8}));
  EXPECT_FALSE(options.FallbackFontSlots().contains(PdfStandardFont::TimesRoman));
  EXPECT_TRUE(options.IsRegisteredFallbackFontFamily(PdfStandardFont::Courier, *two));
}

TEST(PdfCreateOptionsTextFallbacks, FallbacksBeyondTheNamedFamilyLimitChangeNothing) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  // Distinct names are needed here, because a name held already takes no new place and the limit
  // would not be reached.
  for (std::size_t i = 0; i < PdfCreateOptions::kMaxNamedFontFamilies; ++i)
    options.RegisterNamedFontFamily(dejavu->WithFallbackFamilyName("Family " + std::to_string(i)));
  // Without slots the candidate has to go among the named families, where "DejaVu Sans" would be
  // one more than the limit allows.
  EXPECT_THROW(options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(
                   {std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)})),
               core::InvalidOperationError);
  // The set must still be missing after the throw: a failed registration may not leave half of its
  // work behind.
  EXPECT_EQ(options.EmbeddedFontFallbacks(), nullptr);
  // A family held already takes no new place.
  options.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
          dejavu->WithFallbackFamilyName("Family 3"))}));
  ASSERT_NE(options.EmbeddedFontFallbacks(), nullptr);
  EXPECT_EQ(options.NamedFontFamilies().size(), PdfCreateOptions::kMaxNamedFontFamilies);
}

TEST(PdfCreateOptionsTextFallbacks, TheMonospaceFallbackReportsWhetherItChangedTheFonts) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Mono"))
    GTEST_SKIP() << "Liberation Mono is not installed";
  PdfCreateOptions options;
  EXPECT_TRUE(options.TryRegisterDefaultDocumentMonospaceFontFallback(true));
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::Courier), "Liberation Mono");
  // The same family again changes nothing.
  EXPECT_FALSE(options.TryRegisterDefaultDocumentMonospaceFontFallback(false));

  // Fallbacks that hold Courier keep it.
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions held;
  // Slot 8 is Courier's, so the set occupies that family before the monospace fallback is tried.
  held.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)}, {8}));
  EXPECT_FALSE(held.TryRegisterDefaultDocumentMonospaceFontFallback(false));
  EXPECT_NE(held.GetEmbeddedFontFamilyName(PdfStandardFont::Courier), "Liberation Mono");
}

TEST(PdfCreateOptionsTextFallbacks, UsedFallbackSlotsAreCopiedAndRemovedThroughTheirOwnMembers) {
  PdfCreateOptions options;
  // Before the first mark the copy is nullopt rather than an empty set, so callers have to test it
  // before use.
  EXPECT_EQ(options.CloneUsedEmbeddedFallbackFontSlots(), std::nullopt);
  // Marks are folded to the regular face: CourierBold is stored as Courier and TimesItalic as
  // TimesRoman.
  options.MarkEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::CourierBold);
  options.MarkEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::TimesItalic);
  EXPECT_EQ(options.CloneUsedEmbeddedFallbackFontSlots(),
            (PdfCreateOptions::FontSlotSet{PdfStandardFont::TimesRoman, PdfStandardFont::Courier}));
  // Queries fold in the same way, so a face that was never marked itself still answers for its
  // family.
  EXPECT_TRUE(options.IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::CourierOblique));
  // Removal takes the value given, not its family's slot.
  options.RemoveUsedEmbeddedFallbackFontSlot(PdfStandardFont::CourierBold);
  EXPECT_TRUE(options.IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Courier));
  options.RemoveUsedEmbeddedFallbackFontSlot(PdfStandardFont::Courier);
  EXPECT_EQ(options.CloneUsedEmbeddedFallbackFontSlots(),
            (PdfCreateOptions::FontSlotSet{PdfStandardFont::TimesRoman}));
  // Copies carry the set and go their own way.
  const auto clone = options.Clone();
  const auto snapshot = options.CreateTextMeasurementSnapshot();
  snapshot->MarkEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Helvetica);
  EXPECT_EQ(clone->CloneUsedEmbeddedFallbackFontSlots(), options.CloneUsedEmbeddedFallbackFontSlots());
  EXPECT_FALSE(options.IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Helvetica));
}

TEST(PdfCreateOptionsTextFallbacksConcurrency, UsedFallbackSlotsTakeMarksFromSeveralThreads) {
  PdfCreateOptions options;
  const auto snapshot = options.CreateTextMeasurementSnapshot();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The counter t is captured by value because the loop changes it while the threads run; the
    // rest is shared by reference and outlives them, as they are joined below.
    threads.emplace_back([&, t] {
      // Even threads share the options and odd ones the snapshot, so each object has two threads
      // working on it at once.
      PdfCreateOptions& target = t % 2 == 0 ? options : *snapshot;
      for (int i = 0; i < 2000; ++i) {
        // The first faces, 0 to 3 for the four threads, all belong to Helvetica, which nothing
        // removes. It is therefore marked before any check below, Courier cannot be taken out
        // late, and the end state is the same on every run: all three families.
        target.MarkEmbeddedFallbackFontFamilySlotUsed(static_cast<PdfStandardFont>((i + t) % 12));
        if (!target.IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Helvetica))
          target.RemoveUsedEmbeddedFallbackFontSlot(PdfStandardFont::Courier);
        (void)target.CloneUsedEmbeddedFallbackFontSlots();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const PdfCreateOptions::FontSlotSet all{PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman,
                                          PdfStandardFont::Courier};
  EXPECT_EQ(options.CloneUsedEmbeddedFallbackFontSlots(), all);
  EXPECT_EQ(snapshot->CloneUsedEmbeddedFallbackFontSlots(), all);
}

}  // namespace
}  // namespace marlune::pdf
