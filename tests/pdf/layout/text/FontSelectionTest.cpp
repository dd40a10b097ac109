/*
 * Exercises how fonts are chosen for PDF text runs: the standard face a run resolves to, the style
 * it inherits, the cap on layout controls, the split onto fallback families and the check that a
 * run can be written. Runs are built by one helper and handed to the functions with a default face
 * and either null or a PdfCreateOptions. Families and fallbacks must be registered on the options
 * before the call that reads them. Tests that need Carlito or DejaVu Sans look for them on the
 * system and skip where they are missing, so a passing run there covers less.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {
namespace {

// A face or family left out stays unset on the run, which is what lets the tests see it take both
// from the default or the options.
PdfTextRunPtr TextRun(std::u16string text, std::optional<PdfStandardFont> face = std::nullopt,
                      bool bold = false, bool italic = false,
                      std::optional<std::u16string> family = std::nullopt) {
  PdfTextRun::Parameters parameters;
  parameters.text = std::move(text);
  parameters.standardFont = face;
  parameters.bold = bold;
  parameters.italic = italic;
  parameters.fontFamily = std::move(family);
  return PdfTextRun::Create(parameters);
}

TEST(FontSelection, ResolveFontForRun) {
  struct Case {
    std::optional<PdfStandardFont> face;
    bool bold, italic;
    PdfStandardFont expected;
  };
  // A face gives only its family; weight and slant come from the run's flags. TimesBold with no
  // flags thus resolves to TimesRoman, and HelveticaOblique with only bold set gives
  // HelveticaBold, not the bold oblique face.
  for (const Case& c :
       {Case{std::nullopt, false, false, PdfStandardFont::Courier},
        Case{std::nullopt, true, true, PdfStandardFont::CourierBoldOblique},
        Case{PdfStandardFont::TimesBold, false, false, PdfStandardFont::TimesRoman},
        Case{PdfStandardFont::TimesBold, false, true, PdfStandardFont::TimesItalic},
        Case{PdfStandardFont::HelveticaOblique, true, false, PdfStandardFont::HelveticaBold}}) {
    EXPECT_EQ(ResolveFontForRun(*TextRun(u"a", c.face, c.bold, c.italic), PdfStandardFont::Courier),
              c.expected);
  }
}

TEST(FontSelection, InheritedStyleComesFromTheRunsOwnFaceElseTheDefault) {
  const std::vector<PdfTextRunPtr> runs = {TextRun(u"a"), TextRun(u"b", PdfStandardFont::TimesRoman),
                                           TextRun(u"c", PdfStandardFont::TimesItalic)};
  // The default is bold, so a weight leaking into runs that name their own face would show.
  // TimesRoman must stay plain, and TimesItalic must gain the italic flag but not the bold one.
  const auto styled = NormalizeFallbackRuns(runs, PdfStandardFont::HelveticaBold, nullptr);
  ASSERT_EQ(styled.size(), 3u);
  EXPECT_TRUE(styled[0]->Bold());
  EXPECT_FALSE(styled[1]->Bold());
  EXPECT_EQ(styled[1], runs[1]);  // unchanged runs are not copied
  EXPECT_TRUE(styled[2]->Italic());
  EXPECT_FALSE(styled[2]->Bold());
  // Resolving reads the flags, so the inherited weight has to be on the normalised run by this
  // point.
  EXPECT_EQ(ResolveFontForRun(*styled[0], PdfStandardFont::HelveticaBold), PdfStandardFont::HelveticaBold);
  // A null entry is an error, not a run to skip.
  EXPECT_THROW(NormalizeFallbackRuns({nullptr}, PdfStandardFont::Helvetica, nullptr),
               core::ArgumentNullError);
}

TEST(FontSelection, LayoutControlLimit) {
  // Exactly the limit, which is still allowed; the tests below add to this text to go past it.
  const std::u16string tabs(kMaxLayoutControls, u'\t');
  EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(tabs)}, PdfStandardFont::Helvetica, nullptr));
  // Other controls below a carriage return are no layout controls.
  EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(tabs + u"\x01\v\f")}, PdfStandardFont::Helvetica, nullptr));
  // CR LF counts once, across runs too.
  std::u16string mixed;
  // Each round holds two controls, CR LF and a tab, so half the limit's rounds make 50,000 x 2 =
  // 100,000. Counting CR and LF apart would give 150,000 and throw.
  for (int i = 0; i < kMaxLayoutControls / 2; ++i) mixed += u"\r\n\t";
  EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(mixed)}, PdfStandardFont::Helvetica, nullptr));
  // An inline element keeps its source run's text, but is never broken.
  const auto box = std::make_shared<const PdfInlineBox>(
      core::OfficeLength::FromPoints(10), core::OfficeLength::FromPoints(5),
      core::OfficeLength::FromPoints(0), PdfInlineBox::Settings{});
  // The tabs beside it already fill the limit, so counting this run's tab and line feed would make
  // 100,002 and throw.
  const auto inlineBox = std::make_shared<PdfTextRun>(*TextRun(u"\t\n"), box);
  EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(tabs), inlineBox}, PdfStandardFont::Helvetica, nullptr));
  try {
    // The count runs over the whole list: neither run is over the limit alone, but the second
    // one's tab is control 100,001.
    NormalizeFallbackRuns({TextRun(tabs), TextRun(u"x\t")}, PdfStandardFont::Helvetica, nullptr);
    // Reached only if nothing was thrown. The try block is here because the message is checked as
    // well as the type.
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF text exceeds the 100,000-layout-control limit.");
  }
}

TEST(FontSelection, LayoutControlsCountWhereverTheyStand) {
  // Four controls (tab, CR LF, LF, CR) in thirteen units: repeated, they
  // stand at every offset of a group of four, CR LF across groups too,
  // beside units just above the controls and with the high bit set.
  const std::u16string pattern = u"\tx\x0E\r\n\x800Dy\xFFFF\n\x01z\r\x0E";
  for (std::size_t lead = 0; lead < 4; ++lead) {
    std::u16string text(lead, u'a');
    // 25,000 repeats of four controls land exactly on the limit; the letters padded on at both
    // ends add none.
    for (int i = 0; i < kMaxLayoutControls / 4; ++i) text += pattern;
    text.append(lead, u'b');
    SCOPED_TRACE(lead);
    EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(text)}, PdfStandardFont::Helvetica, nullptr));
    // One more tab goes over. With an even lead it ends the last full group of four, with an odd
    // lead it falls in a remainder of two units, so both the groups and the leftover units are
    // covered.
    EXPECT_THROW(NormalizeFallbackRuns({TextRun(text + u"abc\t")}, PdfStandardFont::Helvetica, nullptr),
                 core::InvalidDataError);
  }
}

TEST(FontSelection, StyledCopiesTakeTheStyleButNotWhatBelongsToTheSource) {
  PdfTextRun::Parameters p;
  p.text = u"source";
  p.bold = true;
  p.underlineStyle = PdfUnderlineStyle::Double;
  p.fontSize = core::OfficeLength::FromPoints(9);
  p.baseline = PdfTextBaseline::Superscript;
  p.linkUri = u"https://example.com/";
  p.standardFont = PdfStandardFont::Courier;
  const PdfTextRunPtr source =
      PdfTextRun::Create(p)->WithCharacterSpacing(core::OfficeLength::FromPoints(1))->WithHorizontalOffset(4);

  // Text and face come from the arguments, the rest of the style from the source. TimesRoman
  // therefore replaces the source's Courier.
  const PdfTextRunPtr copy = CreateStyledTextRun(u"piece", *source, u"Carlito", PdfStandardFont::TimesRoman);
  EXPECT_EQ(copy->Text(), u"piece");
  EXPECT_TRUE(copy->Bold());
  EXPECT_EQ(copy->UnderlineStyle(), PdfUnderlineStyle::Double);
  EXPECT_EQ(copy->FontSize(), source->FontSize());
  EXPECT_EQ(copy->Baseline(), PdfTextBaseline::Superscript);
  EXPECT_EQ(copy->LinkUri(), source->LinkUri());
  EXPECT_EQ(copy->CharacterSpacing(), source->CharacterSpacing());
  EXPECT_EQ(copy->HorizontalOffset(), 4);
  EXPECT_EQ(copy->FontFamily(), std::optional<std::u16string>(u"Carlito"));  // the source names none
  EXPECT_EQ(copy->StandardFont(), PdfStandardFont::TimesRoman);

  // Blank text cannot carry a link; the source's own family wins.
  const PdfTextRunPtr blank =
      CreateStyledTextRun(u" ", *source->WithFontFamily(u"Arial"), u"Carlito", std::nullopt);
  EXPECT_FALSE(blank->LinkUri());
  EXPECT_EQ(blank->FontFamily(), std::optional<std::u16string>(u"Arial"));
  // The face is whatever the argument says, so passing none leaves the copy without one.
  EXPECT_FALSE(blank->StandardFont());
}

TEST(FontSelection, WritabilityInStandardFaces) {
  struct Case {
    std::u16string text;
    bool writable;
  };
  // Tabs, line feeds and zero-width spaces need no glyph and pass. A single character the face
  // lacks fails the whole run, as the dotless i does in the last case.
  for (const Case& c : {Case{u"\t", true}, Case{u"\n", true}, Case{u"\u200B\u200B", true},
                        Case{u"Fatura", true}, Case{u"\u011F", false}, Case{u"a\u200B\u0131", false}}) {
    EXPECT_EQ(CanWriteRunWithSelectedFont(*TextRun(c.text), PdfStandardFont::Helvetica, nullptr), c.writable);
  }
  PdfCreateOptions options;
  // Options with nothing registered widen nothing: the answer is the same kind as with null.
  EXPECT_FALSE(CanWriteRunWithSelectedFont(*TextRun(u"\u015F"), PdfStandardFont::Helvetica, &options));
}

TEST(FontSelection, WritabilityInANamedEmbeddedFamily) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(dejavu);
  const std::u16string family = u"DejaVu Sans";
  struct Case {
    std::u16string text;
    bool writable;
  };
  // Tab, CR and LF pass in an embedded family too, while other controls such as U+0007 and U+007F
  // do not. U+F0000 is a private-use character stored as two UTF-16 units.
  for (const Case& c : {Case{u"\u0130\u0131\u015E\u015F\u011E\u011F", true}, Case{u"a\tb\r\n", true},
                        Case{u"a\u0007", false}, Case{u"\u007F", false}, Case{u"\U000F0000", false}}) {
    EXPECT_EQ(CanWriteRunWithSelectedFont(*TextRun(c.text, std::nullopt, false, false, family),
                                          PdfStandardFont::Helvetica, &options),
              c.writable);
  }
  // The family's runs pass normalisation with their faces checked.
  EXPECT_NO_THROW(NormalizeFallbackRuns({TextRun(u"\u011F", std::nullopt, true, false, family)},
                                        PdfStandardFont::Helvetica, &options));
}

TEST(FontSelection, RunsTheirFamilyCannotWriteAreSplitOntoTheFallbacks) {
  const auto carlito = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito");
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!carlito || !dejavu) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(carlito);
  // With no slots given, a piece moved to the fallback names the candidate's own family; the slot
  // test further down expects a standard face instead.
  options.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)}));
  struct Case {
    std::u16string Text;
    std::vector<std::pair<std::u16string, std::u16string>> Runs;  // text, family
  };
  // Pieces keep the source order and together hold all its text. A tab becomes a piece of its own.
  // Splitting is all or nothing: the lira sign moves to DejaVu Sans in the first case, yet stays
  // with Carlito beside an ideograph that neither font writes.
  const Case cases[] = {
      {u"Toplam: 1.250,00 \u20BA", {{u"Toplam: 1.250,00 ", u"Carlito"}, {u"\u20BA", u"DejaVu Sans"}}},
      {u"a\u00A0b", {{u"a", u"Carlito"}, {u"\u00A0", u"DejaVu Sans"}, {u"b", u"Carlito"}}},
      {u"a\t\u20BA", {{u"a", u"Carlito"}, {u"\t", u""}, {u"\u20BA", u"DejaVu Sans"}}},
      {u"Fatura", {{u"Fatura", u"Carlito"}}},
      // Carlito has no combining acute, but shaped whole the e and the mark
      // are its precomposed letter.
      {u"Cafe\u0301", {{u"Cafe\u0301", u"Carlito"}}},
      // Nothing installed writes the ideograph: the run stays whole.
      {u"\u20BA\u6F22", {{u"\u20BA\u6F22", u"Carlito"}}},
  };
  for (const Case& c : cases) {
    const auto runs = NormalizeFallbackRuns({TextRun(c.Text, std::nullopt, false, false, u"Carlito")},
                                            PdfStandardFont::Helvetica, &options);
    // Must be an assertion that stops the test, since the loop below indexes the expected pieces
    // by the actual count.
    ASSERT_EQ(runs.size(), c.Runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i]->Text(), c.Runs[i].first);
      EXPECT_EQ(runs[i]->FontFamily().value_or(u""), c.Runs[i].second);
    }
  }
  // Without fallbacks nothing is split.
  PdfCreateOptions plain;
  plain.RegisterNamedFontFamily(carlito);
  // The lira sign that was split off above stays in its run here.
  EXPECT_EQ(NormalizeFallbackRuns({TextRun(u"1 \u20BA", std::nullopt, false, false, u"Carlito")},
                                  PdfStandardFont::Helvetica, &plain)
                .size(),
            1u);
}

// A slot fallback set writes in the faces of a standard family the document
// leaves free: never the family of the default, header or footer font.
TEST(FontSelection, SlotFallbacksTakeAStandardFamilyTheDocumentLeavesFree) {
  const auto carlito = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito");
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!carlito || !dejavu) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  // Kept in a variable because the options are later asked about this very candidate.
  const auto candidate = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu);
  struct Case {
    const char* Name;
    PdfStandardFont Footer;
    std::optional<PdfStandardFont> Slot;  // none: no family is free, the run stays whole
  };
  // Helvetica is the default and Courier the header font. A Helvetica footer leaves Times free; a
  // Times footer takes the last of the three families.
  for (const Case& c : {Case{"Times free", PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman},
                        Case{"all taken", PdfStandardFont::TimesRoman, std::nullopt}}) {
    // Fresh options for each case, so a slot used in the first cannot affect the second.
    PdfCreateOptions options;
    options.RegisterNamedFontFamily(carlito);
    options.SetHeaderFont(PdfStandardFont::Courier);
    options.SetFooterFont(c.Footer);
    // Its own slot is the header's family.
    options.RegisterEmbeddedFontFallbacks(
        PdfEmbeddedFontFallbackSet({candidate}, {static_cast<int>(PdfStandardFont::Courier)}));
    const auto runs = NormalizeFallbackRuns({TextRun(u"a\u2605", std::nullopt, false, false, u"Carlito")},
                                            PdfStandardFont::Helvetica, &options);
    if (!c.Slot) {
      ASSERT_EQ(runs.size(), 1u) << c.Name;
      EXPECT_EQ(runs[0]->Text(), u"a\u2605");
      continue;
    }
    ASSERT_EQ(runs.size(), 2u) << c.Name;
    EXPECT_EQ(runs[0]->FontFamily(), std::optional<std::u16string>(u"Carlito"));
    EXPECT_EQ(runs[1]->Text(), u"\u2605");
    // A slot piece names no family; its standard face alone leads to the embedded font.
    EXPECT_EQ(runs[1]->FontFamily(), std::nullopt);
    EXPECT_EQ(runs[1]->StandardFont(), c.Slot);
    // The options must tie the chosen slot to the candidate and count it as used, or the
    // writability check below would judge the star by plain TimesRoman.
    EXPECT_TRUE(options.IsRegisteredFallbackFontFamily(*c.Slot, *candidate));
    EXPECT_TRUE(options.IsEmbeddedFallbackFontFamilySlotUsed(*c.Slot));
    EXPECT_TRUE(CanWriteRunWithSelectedFont(*runs[1], PdfStandardFont::Helvetica, &options));
  }
}

}  // namespace
}  // namespace marlune::pdf
