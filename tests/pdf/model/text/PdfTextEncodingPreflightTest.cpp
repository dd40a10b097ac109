/*
 * Checks that text the chosen fonts cannot write is reported with its place and code, and that
 * such text stops a save before any byte is written. The first tests call PdfTextDiagnostics
 * directly with options that hold no font, an embedded family, fallback candidates or rendering
 * profile fallbacks, since these decide which encoding a text is checked against. Later ones build
 * whole documents, and AnalyzeTextEncoding walks their headers, paragraphs, headings, pages and
 * drawings and gives each finding a location path. Saving runs the same check and throws
 * PdfTextEncodingPreflightException with the findings. Tests that need an installed font skip
 * themselves when it is absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace marlune::pdf {
namespace {

// Ten UTF-16 units, of which those at 0, 8 and 9 are outside WinAnsi. Tests that write it in a
// standard font therefore expect three findings.
constexpr std::u16string_view kTurkish = u"\u015Eirket a\u011F\u0131";  // "Şirket ağı"

// Makes one run per string, so a string's position in the list is the number shown as Run[n] in a
// finding's location.
PdfBlockPtr Paragraph(std::initializer_list<std::u16string> texts) {
  PdfRunList runs;
  for (const std::u16string& text : texts) runs.push_back(PdfTextRun::Normal(text));
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

// The result is null when the font is not installed; callers test it and skip.
std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> LiberationSans() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
}

TEST(PdfTextEncodingPreflight, WinAnsiScanFindings) {
  // Indexes lists where findings are expected and also gives their number. The remaining fields
  // describe the first finding, with its character as UTF-8 in Text8.
  struct Case {
    std::u16string Text;
    std::vector<std::int32_t> Indexes;
    std::string Code, CodePoint, Encoding, Text8;
  };
  // Indexes count UTF-16 units of the text as given. In the last row the zero-width space gives no
  // finding but still takes a place, so the letter after it is at 1. Tab, carriage return and line
  // feed pass, while U+0001 is reported under its own code and with no text.
  const Case cases[] = {
      {u"Hello", {}, "", "", "", ""},
      {u"\u03A9", {0}, "unsupported-text-glyph", "U+03A9", "PDF WinAnsiEncoding", "\u03A9"},
      {u"a\u0001b", {1}, "unsupported-control-character", "U+0001", "PDF text output", ""},
      {u"a\tb\r\nc", {}, "", "", "", ""},
      {u"x\U0001F600", {1}, "unsupported-text-glyph", "U+1F600", "PDF WinAnsiEncoding", "\U0001F600"},
      {u"\u200Bğ", {1}, "unsupported-text-glyph", "U+011F", "PDF WinAnsiEncoding", "ğ"},
  };
  // No font is registered, so the Helvetica slot is checked against WinAnsi.
  PdfCreateOptions options;
  for (const Case& c : cases) {
    const auto found = PdfTextDiagnostics::AnalyzeGeneratedTextCore(c.Text, options, std::nullopt, "test",
                                                                    PdfStandardFont::Helvetica);
    // Ends the test on a wrong count, so the reads of element 0 below cannot run past the end.
    ASSERT_EQ(found.size(), c.Indexes.size()) << c.CodePoint;
    if (found.empty()) continue;
    EXPECT_EQ(found[0].Index(), c.Indexes[0]);
    EXPECT_EQ(found[0].Code(), c.Code);
    EXPECT_EQ(found[0].CodePoint(), c.CodePoint);
    EXPECT_EQ(found[0].Encoding(), c.Encoding);
    EXPECT_EQ(found[0].Text(), c.Text8);
  }
  const auto omega = PdfTextDiagnostics::AnalyzeGeneratedTextCore(u"\u03A9", options, std::nullopt, "test",
                                                                  PdfStandardFont::Helvetica);
  // The advice in the finding has to name the option that would help; the rest of its wording is
  // left open.
  EXPECT_NE(omega[0].Remediation().find("UseTextFallbacks"), std::string::npos);
}

TEST(PdfTextEncodingPreflight, RunsAreLocatedByTheirIndex) {
  PdfCreateOptions options;
  // The null entry and the line break give no finding but keep their places, so the omega is in
  // run 3, not in run 1 or 0.
  const PdfRunList runs{PdfTextRun::Normal(u"A"), nullptr, PdfTextRun::LineBreak(),
                        PdfTextRun::Normal(u"\u03A9")};
  const auto found = PdfTextDiagnostics::AnalyzeGeneratedTextRuns(runs, options, "PdfParagraph[0]",
                                                                  "PdfParagraph", PdfStandardFont::Helvetica);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].RunIndex(), 3);
  EXPECT_EQ(found[0].Location(), "PdfParagraph[0].Run[3]");
  EXPECT_EQ(found[0].Source(), "PdfParagraph");
}

TEST(PdfTextEncodingPreflight, EmbeddedFontFindingsCountInTheCallersText) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  // From here on the Helvetica slot is checked against the glyphs of this font instead of WinAnsi,
  // and the Turkish letters pass.
  options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  EXPECT_TRUE(PdfTextDiagnostics::AnalyzeGeneratedTextCore(std::u16string(kTurkish), options, std::nullopt,
                                                           "t", PdfStandardFont::Helvetica)
                  .empty());
  const auto found = PdfTextDiagnostics::AnalyzeGeneratedTextCore(
      u"a\u200B\u200B\u4E2D", options, std::nullopt, "t", PdfStandardFont::Helvetica);
  ASSERT_EQ(found.size(), 1u);
  // Both zero-width spaces are left out of the check but counted in the index: the Han character
  // is at 3 in the caller's text, though it would be at 1 with them removed.
  EXPECT_EQ(found[0].Index(), 3);
  EXPECT_EQ(found[0].CodePoint(), "U+4E2D");
  // A search held to position 0 tests for a prefix, since the font's name follows the quote.
  EXPECT_EQ(found[0].Encoding().rfind("embedded TrueType font '", 0), 0u) << found[0].Encoding();
  // A surrogate pair is one finding for its scalar; a lone surrogate is one of its own.
  struct Case {
    std::u16string text;
    std::int32_t index;
    const char* codePoint;
  };
  const Case cases[] = {{u"a\U0001F600b", 1, "U+1F600"},
                        {std::u16string(u"a") + char16_t(0xD800) + u"b", 1, "U+D800"}};
  for (const Case& c : cases) {
    const auto one = PdfTextDiagnostics::AnalyzeGeneratedTextCore(c.text, options, std::nullopt, "t",
                                                                  PdfStandardFont::Helvetica);
    ASSERT_EQ(one.size(), 1u) << c.codePoint;
    EXPECT_EQ(one[0].Index(), c.index) << c.codePoint;
    EXPECT_EQ(one[0].CodePoint(), c.codePoint);
  }

  // The writer's own check names the font in its message.
  const auto program = options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica);
  // The program was registered in this slot above, so it can be dereferenced without a check. This
  // entry point reports a missing glyph under a code of its own.
  const auto writer =
      PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(u"a\u4E2D", *program, options.TextShapingMode(), "t");
  ASSERT_EQ(writer.size(), 1u);
  EXPECT_EQ(writer[0].Code(), "missing-embedded-font-glyph");
  // The message counts from zero as Index() does: "a" is at 0 and the Han character at 1.
  EXPECT_NE(writer[0].Message().find("at index 1 that is not covered by embedded TrueType font '"),
            std::string::npos)
      << writer[0].Message();
}

// Carlito has no combining acute accent but has the precomposed letter:
// shaping the run whole writes "e" and the accent as one glyph.
TEST(PdfTextEncodingPreflight, MarksShapedIntoOneGlyphAreNoFinding) {
  const auto carlito = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito");
  if (!carlito) GTEST_SKIP() << "Carlito is not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, carlito);
  const auto program = options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica);
  // Runs the analysis through the options, while the direct calls below pass the font program.
  // Both ways must agree that the shaped accent is no finding.
  const auto analyse = [&](std::u16string_view text) {
    return PdfTextDiagnostics::AnalyzeGeneratedTextCore(text, options, std::nullopt, "t",
                                                        PdfStandardFont::Helvetica);
  };
  // The accent is a separate unit after the "e", so looking up each character alone would report
  // it.
  EXPECT_TRUE(analyse(u"Cafe\u0301").empty());
  EXPECT_TRUE(
      PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(u"Cafe\u0301", *program, options.TextShapingMode(), "t")
          .empty());
  // Between line breaks each piece is shaped alone; a piece shaping cannot
  // complete is scanned character by character.
  const auto pieces = analyse(u"e\u0301\r\n\u4E2D\u0301");
  // The first piece, "e" with its accent, shapes cleanly. The second cannot, so both of its
  // characters are reported, the accent included. Its first character is at 4, after "e", the
  // accent, the carriage return and the line feed, which shows that indexes are not restarted for
  // each piece.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].CodePoint(), "U+4E2D");
  EXPECT_EQ(pieces[0].Index(), 4);
  EXPECT_EQ(pieces[1].CodePoint(), "U+0301");
  // Without OpenType shaping the accent is looked up alone.
  EXPECT_EQ(PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(
                u"Cafe\u0301", *program, core::text::PdfTextShapingMode::ScalarMapping, "t")
                .size(),
            1u);
  // One line feed more than the 100,000 allowed, followed by a letter and mark that need shaping.
  std::u16string breaks(100'001, u'\n');
  breaks += u"e\u0301";
  // The exception is caught by hand to compare its exact text. Exceeding the limit is an error and
  // not a finding in the returned list.
  try {
    analyse(breaks);
    ADD_FAILURE() << "no failure";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF text exceeds the 100,000-layout-control limit.");
  }
}

TEST(PdfTextEncodingPreflight, ACallersFamilyIsPreferredUnderItsNamesAndSubstitutes) {
  const auto sans = LiberationSans();
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  // Registers the same font under another name, so the lookups below depend on the name and not on
  // which font it is.
  options.RegisterNamedFontFamily(sans->WithFallbackFamilyName("Gövde"));
  options.RegisterFontFamilySubstitution("Eski", core::fonts::PdfFontFamilySubstitutionImpact::Compatible,
                                         "Gövde");
  // Names match regardless of the case of the letters.
  EXPECT_TRUE(options.ShouldPreferSelectedCallerFamily("gövde"));
  // A list separated by semicolons is accepted when one of its names is registered, even if an
  // earlier one is not.
  EXPECT_TRUE(options.ShouldPreferSelectedCallerFamily("Yok;Gövde"));
  // This name is no registered family; it counts because its substitution leads to one that is.
  EXPECT_TRUE(options.ShouldPreferSelectedCallerFamily("Eski"));
  EXPECT_FALSE(options.ShouldPreferSelectedCallerFamily("Yok"));
  EXPECT_FALSE(options.ShouldPreferSelectedCallerFamily("  "));
}

TEST(PdfTextEncodingPreflight, OnlyTextNoFallbackWritesIsAFinding) {
  const auto sans = LiberationSans();
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!sans || !dejavu) GTEST_SKIP() << "Liberation Sans or DejaVu Sans is not installed";
  PdfCreateOptions options;
  // Helvetica gets a program of its own, Times is left without one, and the same font is also
  // reachable by the family name "Sans". The fallback set is shared by all three routes, so each
  // must give the same message.
  options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  options.RegisterNamedFontFamily(sans->WithFallbackFamilyName("Sans"));
  options.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)}));
  const std::string han =
      "Text contains character U+4E2D '\u4E2D' at index 6 that is not covered by any embedded font fallback "
      "candidate: 'DejaVu Sans'. Add a fallback font that contains this glyph or replace the character "
      "before rendering.";
  // Five Arabic letters and a space come first, which puts the Han character at index 6, as the
  // expected message says. It is the single finding, so the Arabic must be accepted.
  const std::u16string text = u"\u0645\u0631\u062D\u0628\u0627 \u4E2D";
  // In a slot with a program, in one without (WinAnsi), and in a named family.
  for (const PdfStandardFont slot : {PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman}) {
    const auto found = PdfTextDiagnostics::AnalyzeGeneratedTextCore(text, options, std::nullopt, "t", slot);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Code(), "missing-embedded-font-fallback-glyph");
    EXPECT_EQ(found[0].Message(), han);
  }
  // Takes the third route, where the run names its family; here the finding also carries the run's
  // location.
  PdfTextRun::Parameters named;
  named.text = text;
  named.fontFamily = u"Sans";
  const auto found = PdfTextDiagnostics::AnalyzeGeneratedTextRuns({PdfTextRun::Create(named)}, options, "p",
                                                                  "PdfParagraph", PdfStandardFont::Helvetica);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Message(), han);
  EXPECT_EQ(found[0].Location(), "p.Run[0]");
  // Zero-width spaces are skipped where they stand; control characters
  // stay findings.
  const auto spaced = PdfTextDiagnostics::AnalyzeGeneratedTextCore(
      u"\u0645\u200B\u4E2D\u0001", options, std::nullopt, "t", PdfStandardFont::Helvetica);
  // The units are the Arabic letter at 0, the zero-width space at 1, the Han character at 2 and
  // U+0001 at 3. A fallback font does not excuse the control character.
  ASSERT_EQ(spaced.size(), 2u);
  EXPECT_EQ(spaced[0].Index(), 2);
  EXPECT_TRUE(spaced[1].IsControlCharacter());
}

// A rendering profile's fallbacks for a run's family accept the run when
// they write all of it; otherwise the run is checked as without them. The
// profile's declared fallbacks stand in for the options' fallback set.
TEST(PdfTextEncodingPreflight, RenderingProfileFallbacksComeFirst) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans not installed";
  // The candidate holds the regular face only, under the family name that the profile refers to.
  const auto candidate = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
      core::fonts::PdfEmbeddedFontFamily::Create("DejaVu Sans", dejavu->Regular()), "DejaVu Sans", 0);
  // Options are passed in rather than captured because each case sets up its own. The text becomes
  // a single run of the given family, since the profile's fallbacks are looked up by that family.
  const auto analyse = [](PdfCreateOptions& options, const std::u16string& text, const char16_t* family) {
    PdfTextRun::Parameters parameters;
    parameters.text = text;
    parameters.fontFamily = std::u16string(family);
    return PdfTextDiagnostics::AnalyzeGeneratedTextRuns({PdfTextRun::Create(parameters)}, options, "p", "t",
                                                        PdfStandardFont::Helvetica);
  };
  struct Case {
    const char* Profile;  // "family": profile candidates for Calibri; "declared": declared fallbacks
    std::u16string Text;
    std::vector<std::string> Codes;
  };
  // The codes show which check had the last word. In the third row DejaVu Sans could write the
  // omega but not the Han character, so the profile is set aside for the whole run and both
  // characters are reported against WinAnsi. In the last row the declared fallbacks act as the
  // fallback set, so the code is the one for a missing fallback glyph.
  const Case cases[] = {
      {"", u"\u03A9", {"unsupported-text-glyph"}},
      {"family", u"\u03A9", {}},
      // DejaVu Sans has no Han: the profile's findings give way to the slot's.
      {"family", u"\u03A9\u4E2D", {"unsupported-text-glyph", "unsupported-text-glyph"}},
      {"declared", u"\u03A9", {}},
      {"declared", u"\u4E2D", {"missing-embedded-font-fallback-glyph"}},
  };
  for (const Case& c : cases) {
    // New options for every case, so that fallbacks set for one do not reach the next.
    PdfCreateOptions options;
    if (std::string(c.Profile) == "family")
      options.SetRenderingProfileFamilyFallbacks("Calibri", {candidate});
    if (std::string(c.Profile) == "declared")
      options.SetRenderingProfileDeclaredFallbacks(PdfEmbeddedFontFallbackCandidates{candidate});
    // Collects every code in order, so the comparison also catches an extra, missing or swapped
    // finding.
    std::vector<std::string> codes;
    for (const auto& diagnostic : analyse(options, c.Text, u"Calibri")) codes.emplace_back(diagnostic.Code());
    EXPECT_EQ(codes, c.Codes) << c.Profile;
  }
}

// The writer's check of a standard slot: the slot's own analysis, or, for
// text only whole-run shaping resolves, that of one run holding it.
TEST(PdfTextEncodingPreflight, GeneratedEncodingOfAStandardSlot) {
  PdfCreateOptions options;
  const auto plain = PdfTextDiagnostics::AnalyzeGeneratedEncoding(u"\u03A9", options, false,
                                                                  core::text::OfficeTextDirection::Auto,
                                                                  nullptr, "t", PdfStandardFont::Helvetica);
  ASSERT_EQ(plain.size(), 1u);
  // The slot's own analysis works on bare text, so its finding has no run index.
  EXPECT_FALSE(plain[0].RunIndex());
  const auto marked = PdfTextDiagnostics::AnalyzeGeneratedEncoding(u"\u03A9\u0301", options, false,
                                                                   core::text::OfficeTextDirection::Auto,
                                                                   nullptr, "t", PdfStandardFont::Helvetica);
  // The added mark sends the text through the analysis of one run holding it. Both characters are
  // reported, now with run index 0, but the location stays empty because no block is known here.
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[1].CodePoint(), "U+0301");
  EXPECT_EQ(marked[1].RunIndex(), 0);
  EXPECT_EQ(marked[1].Location(), "");
  // The text itself has nothing to report, so the exception comes from the font value alone.
  EXPECT_THROW(PdfTextDiagnostics::AnalyzeGeneratedEncoding(u"a", options, false,
                                                            core::text::OfficeTextDirection::Auto, nullptr,
                                                            "t", static_cast<PdfStandardFont>(12)),
               core::ArgumentOutOfRangeError);
}

TEST(PdfTextEncodingPreflight, TurkishInAStandardFontStopsTheSave) {
  auto options = std::make_shared<PdfCreateOptions>();
  // Two letters of this header text are outside WinAnsi, which accounts for the two PdfHeader
  // findings below.
  options->SetRunningText(true, PdfRunningContentVariant::Default, u"Ba\u015Fl\u0131k");
  PdfDocument document(options);
  document.AddBlock(Paragraph({u"Hello"}));
  document.AddBlock(Paragraph({u"Fatura ", std::u16string(kTurkish)}));
  // A page with its own options sits at block index 2 of the document. Paragraphs inside it are
  // numbered from 0 again, which gives PdfPage[2].PdfParagraph[0].
  auto group = std::make_shared<PageBlock>(std::make_shared<PdfCreateOptions>());
  group->AddBlock(Paragraph({u"\u0130"}));
  document.AddBlock(group);

  const auto found = AnalyzeTextEncoding(document, {});
  std::vector<std::string> locations;
  for (const auto& diagnostic : found) locations.push_back(diagnostic.Location());
  // The header text repeats on every variant page but is analysed once.
  EXPECT_EQ(locations,
            (std::vector<std::string>{"PdfHeader[page=1]", "PdfHeader[page=1]", "PdfParagraph[1].Run[1]",
                                      "PdfParagraph[1].Run[1]", "PdfParagraph[1].Run[1]",
                                      "PdfPage[2].PdfParagraph[0].Run[0]"}));
  // Two from the header, three from the Turkish run and one from the page's paragraph.
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].PageNumber(), 1);
  EXPECT_EQ(found[2].Index(), 0);
  // Indexes count within the run: the seven units of "Fatura " in the run before are not added, so
  // the second Turkish finding is at 8 and not at 15.
  EXPECT_EQ(found[3].Index(), 8);

  core::MemoryStream stream;
  try {
    // The save repeats the check by itself; the analysis above is not handed to it.
    document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
    FAIL() << "the save went on";
  } catch (const PdfTextEncodingPreflightException& error) {
    EXPECT_EQ(error.Diagnostics().size(), 6u);
    // Only the opening of the message with the count is compared, as the details that follow
    // depend on the findings.
    EXPECT_EQ(
        std::string(error.what()).rfind("PDF text encoding preflight found 6 generated text issues. ", 0), 0u)
        << error.what();
  }
  EXPECT_TRUE(stream.Bytes().empty()) << "nothing is written";
}

// Drawing text (chart and diagram labels) is checked where it stands: in
// a drawing block, in the groups of a scene, and in a canvas's drawings;
// each text element is counted in the scene's order, its groups after its
// own text.
TEST(PdfTextEncodingPreflight, DrawingTextIsFoundInBlocksGroupsAndCanvases) {
  // Builds a drawing with one text of its own and one inside a clipped group. The group is added
  // before the drawing's own text, yet the findings must number the own text 0 and the group's
  // text 1, so the order of these calls does not decide the numbering.
  const auto scene = [](std::u16string first, std::u16string nested) {
    auto drawing = std::make_unique<core::drawing::OfficeDrawing>(200, 100);
    core::drawing::OfficeDrawing group(100, 50);
    core::drawing::OfficeDrawingTextSettings inner;
    inner.Text = std::move(nested);
    inner.Width = 80;
    inner.Height = 20;
    group.AddText(std::move(inner));
    drawing->AddClippedDrawingCore(group, core::drawing::OfficeClipPath::Rectangle(100, 50), 0, 0, 0, 0,
                                   std::nullopt);
    core::drawing::OfficeDrawingTextSettings label;
    label.Text = std::move(first);
    label.Font = core::fonts::OfficeFontInfo{u"Times New Roman", 10, 1, {}};
    label.Width = 80;
    label.Height = 20;
    drawing->AddText(std::move(label));
    return drawing;
  };
  auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  // Takes block index 0 and has nothing to report, so the drawing is block 1 and the canvas block
  // 2 in the locations.
  document.AddBlock(Paragraph({u"Sales"}));
  document.AddBlock(
      std::make_shared<DrawingBlock>(scene(u"Q1", u"\u03A9"), nullptr, std::nullopt, std::nullopt));
  PdfPageCanvas canvas;
  // The scene is a temporary that is destroyed at the end of this statement, so the canvas must
  // not keep a reference to it.
  canvas.AddDrawing(*scene(u"\u015E", u"Q2"), core::OfficeLength::FromPoints(10),
                    core::OfficeLength::FromPoints(10), core::OfficeLength::FromPoints(200),
                    core::OfficeLength::FromPoints(100), nullptr);
  document.AddBlock(std::make_shared<PdfCanvasBlock>(canvas.Items()));

  const auto found = AnalyzeTextEncoding(document, {});
  std::vector<std::string> locations;
  for (const auto& diagnostic : found) locations.push_back(diagnostic.Location());
  // In each scene one text is plain ASCII and the other is not. For the drawing block it is the
  // nested one, number 1; for the canvas it is the scene's own text, number 0.
  EXPECT_EQ(locations,
            (std::vector<std::string>{"PdfDrawing[1].PdfDrawingText[1].Run[0]",
                                      "PdfCanvas[2].PdfCanvasDrawing[0].PdfDrawingText[0].Run[0]"}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].CodePoint(), "U+03A9");
  EXPECT_EQ(found[1].CodePoint(), "U+015E");
  EXPECT_EQ(found[1].Source(), "PdfDrawingText");
  core::MemoryStream stream;
  // Text inside drawings stops the save just as paragraph text does, again with nothing written to
  // the stream.
  EXPECT_THROW(document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep()),
               PdfTextEncodingPreflightException);
  EXPECT_TRUE(stream.Bytes().empty());
}

TEST(PdfTextEncodingPreflight, HeadingsAreCheckedInTheirFace) {
  auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  // The callback adds no run, so the heading's text is what gets checked, and the three findings
  // have a location without a Run part.
  document.Heading(1, std::u16string(kTurkish), [](PdfParagraph&) {});
  // The added run is checked in place of the title "Fatura", and its one unsupported letter is
  // reported under Run[0].
  document.Heading(2, u"Fatura", [](PdfParagraph& p) { p.AddRun(p.CreateRun(u"\u0130l")); });
  document.Heading(3, u"Plain", [](PdfParagraph&) {});

  const auto found = AnalyzeTextEncoding(document, {});
  std::vector<std::string> locations;
  for (const auto& diagnostic : found) locations.push_back(diagnostic.Location());
  // The third heading is plain ASCII and adds no entry. The number in PdfHeading[n] is the block's
  // index, not the heading level.
  EXPECT_EQ(locations, (std::vector<std::string>{"PdfHeading[0]", "PdfHeading[0]", "PdfHeading[0]",
                                                 "PdfHeading[1].Run[0]"}));
}

// A run of a family that a substitution sends to a named family is read in
// the substitute's program, the face that writes it.
TEST(PdfTextEncodingPreflight, ASubstitutedFamilyIsReadInItsSubstitute) {
  const auto carlito = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito");
  if (!carlito) GTEST_SKIP() << "Carlito is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(carlito);
  // Calibri itself is not registered here; the substitution is its only way to the Carlito
  // program.
  options.RegisterFontFamilySubstitution("Calibri", core::fonts::PdfFontFamilySubstitutionImpact::Compatible,
                                         "Carlito");
  // The omega is not in WinAnsi, so an empty result shows that the run was checked in the Carlito
  // program, both when named directly and when reached from Calibri.
  for (const char16_t* family : {u"Carlito", u"Calibri"}) {
    SCOPED_TRACE(core::text::Utf16ToUtf8(family));
    PdfTextRun::Parameters parameters;
    parameters.text = u"\u03A9";
    parameters.fontFamily = std::u16string(family);
    EXPECT_TRUE(PdfTextDiagnostics::AnalyzeGeneratedTextRuns({PdfTextRun::Create(parameters)}, options, "p",
                                                             "t", PdfStandardFont::Helvetica)
                    .empty());
  }
}

}  // namespace
}  // namespace marlune::pdf
