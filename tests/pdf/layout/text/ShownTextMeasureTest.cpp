/*
 * Checks the shortcut by which layout reuses the glyphs of a word already encoded for painting
 * instead of measuring it again. Painting a word through the options makes its command available,
 * and a finder made for the same style and options then returns that command with its width. The
 * tests cover the match with ordinary measuring, the use of one finder for many words, and the
 * styles and faces for which the finder has to return nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/layout/text/ShownTextMeasure.h"

namespace marlune::pdf {
namespace shown_text_measure_test {
namespace {

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;

// Null where the font is not installed; the tests check for that and skip.
std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> LiberationSans() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
}

// The request points to the options passed in, so they must live as long as the request is used.
RichTextMeasureRequest Measure(std::u16string_view text, PdfCreateOptions& options) {
  RichTextMeasureRequest request;
  request.Text = text;
  request.Font = kHelvetica;
  request.Size = 11;
  request.Options = &options;
  return request;
}

// The program is held in a local because the finder receives only a bare pointer to it, which has
// to stay valid until the lookup is done.
std::optional<ShownTextMeasure> Find(const RichTextMeasureRequest& request) {
  const auto program = ShownTextProgram(request);
  return ShownRichTextFinder(request, program.get()).Find(request.Text);
}

// What painting encodes a segment's word with.
std::shared_ptr<const core::fonts::PdfTextShowCommand> Paint(std::u16string_view text,
                                                             PdfCreateOptions& options) {
  TextShowRequest show;
  show.Text = text;
  show.Font = kHelvetica;
  show.Features = core::text::OfficeTextFeatureSettings::Default();
  show.Options = &options;
  return EncodeSharedTextShowCommand(show);
}

// Line breaking takes a painted word's advance from its glyphs: the layout
// depends on it being exactly the measured one, in both metric modes, with
// kerning pairs, ligatures, zero-width spaces and a raised baseline.
TEST(ShownTextMeasure, APaintedWordGivesItsGlyphsAndExactlyTheMeasuredAdvance) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  for (const bool fontUnits : {false, true}) {
    // New options for each metric mode, so that no word has been painted through them and the
    // first lookup must come back empty.
    PdfCreateOptions options;
    options.RegisterFontFamily(kHelvetica, sans);
    options.UseFontUnitMetrics = fontUnits;
    for (const std::u16string_view text :
         {std::u16string_view(u"\u015Eirket"), std::u16string_view(u"AVATAR"), std::u16string_view(u"ffl"),
          std::u16string_view(u"ab\u200Bcd"), std::u16string_view(u"\u20AC5")}) {
      SCOPED_TRACE(testing::Message() << "font units " << fontUnits << ", length " << text.size());
      EXPECT_FALSE(Find(Measure(text, options))) << "nothing was painted yet";
      const auto painted = Paint(text, options);
      // One painted command serves both baselines: the raised one shows the same glyphs at a
      // smaller size, so only the width differs.
      for (const PdfTextBaseline baseline : {PdfTextBaseline::Normal, PdfTextBaseline::Superscript}) {
        RichTextMeasureRequest request = Measure(text, options);
        request.Baseline = baseline;
        const auto shown = Find(request);
        ASSERT_TRUE(shown);
        // Compares pointers: the finder must hand out the very command that painting produced, not
        // an equal copy.
        EXPECT_EQ(shown->Glyphs, painted);
        // No tolerance is allowed here, because a difference in the last digit could move a word
        // to another line depending on whether it had been painted before.
        EXPECT_EQ(shown->Width, MeasureRichText(request));
      }
    }
  }
}

// A finder made once for a style serves every word of it.
TEST(ShownTextMeasure, OneFinderServesTheWordsOfItsStyle) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  // The text is left empty because the finder takes only the style from this request; the words
  // are given to Find.
  const RichTextMeasureRequest style = Measure({}, options);
  const auto program = ShownTextProgram(style);
  const ShownRichTextFinder finder(style, program.get());
  // The words are painted after the finder was made. It must look them up when asked and not rely
  // on what was there at its construction.
  const auto first = Paint(u"Fatura", options);
  const auto second = Paint(u"tutar\u0131", options);
  // Asserted first because the checks below dereference the results, which would be undefined for
  // an empty one.
  ASSERT_TRUE(finder.Find(u"Fatura") && finder.Find(u"tutar\u0131"));
  EXPECT_EQ(finder.Find(u"Fatura")->Glyphs, first);
  EXPECT_EQ(finder.Find(u"tutar\u0131")->Glyphs, second);
  EXPECT_EQ(finder.Find(u"tutar\u0131")->Width, MeasureRichText(Measure(u"tutar\u0131", options)));
  EXPECT_FALSE(finder.Find(u"\u00F6deme"));
  // The letters of this word were painted, but a line break in the text rules out the shortcut,
  // and so does a carriage return inside the word.
  EXPECT_FALSE(finder.Find(u"Fatura\n"));
  EXPECT_FALSE(finder.Find(u"Fat\rura"));
  EXPECT_FALSE(finder.Find(u""));
  EXPECT_FALSE(finder.Find(u"\u200B\u200B")) << "nothing left to show";
  // A finder made without a style answers every lookup with nothing, so it can stand where no
  // shortcut applies.
  EXPECT_FALSE(ShownRichTextFinder().Find(u"Fatura"));
}

// Styles that measure through other settings than painting's plain show, and
// faces without an embedded program, are left to measuring.
TEST(ShownTextMeasure, OtherStylesAndStandardFacesAreMeasured) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(kHelvetica, sans);
  // The word is painted and found in its plain style first. Each miss below is then caused by the
  // changed setting and not by a word that was never painted.
  Paint(u"word", options);
  ASSERT_TRUE(Find(Measure(u"word", options)));

  struct Case {
    const char* Name;
    void (*Change)(RichTextMeasureRequest&);
  };
  const Case cases[] = {
      {"scaled", [](RichTextMeasureRequest& r) { r.HorizontalScaling = 90; }},
      {"spaced", [](RichTextMeasureRequest& r) { r.CharacterSpacing = 0.5; }},
      {"size scale", [](RichTextMeasureRequest& r) { r.SizeScale = 0.8; }},
      {"preserved glyphs", [](RichTextMeasureRequest& r) { r.PreserveGlyphs = true; }},
      {"right to left",
       [](RichTextMeasureRequest& r) { r.Direction = core::text::OfficeTextDirection::RightToLeft; }},
      {"no options", [](RichTextMeasureRequest& r) { r.Options = nullptr; }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one change does not carry over into the next.
    RichTextMeasureRequest request = Measure(u"word", options);
    c.Change(request);
    EXPECT_FALSE(Find(request)) << c.Name;
  }

  // No family is registered in these options. Painting the word succeeds through the standard
  // face, yet without an embedded program there is nothing for the finder to return.
  PdfCreateOptions standard;
  Paint(u"word", standard);
  EXPECT_FALSE(Find(Measure(u"word", standard)));
}

}  // namespace
}  // namespace shown_text_measure_test
}  // namespace marlune::pdf
