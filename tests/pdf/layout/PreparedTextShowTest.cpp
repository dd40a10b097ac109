/*
 * Checks that words shaped ahead of painting give the same content and font usage as words shaped
 * by painting itself. A finder from FinderFor prepares a word, Prepared attaches the result to a
 * segment, and PaintLine paints it. PaintedWithoutPreparing supplies the expected result from
 * plain segments in options of its own. Glyph usage is read from the embedded font program of the
 * options, so the order of preparing, painting and reading matters in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PaintTestSupport.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/layout/text/ShownTextMeasure.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {
namespace {

using painttest::WordSegment;

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;
constexpr PdfStandardFont kTimes = PdfStandardFont::TimesRoman;

// Either family is null when the system lacks it, so the tests check both and skip before they
// call Register.
struct Faces {
  std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> Sans =
      core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily> Serif =
      core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");

  void Register(PdfCreateOptions& options) const {
    options.RegisterFontFamily(kHelvetica, Sans);
    options.RegisterFontFamily(kTimes, Serif);
  }
};

// The finder the line breaker keeps for a plain 11 pt run of the face.
ShownRichTextFinder FinderFor(PdfStandardFont font, PdfCreateOptions& options) {
  RichTextMeasureRequest style;
  style.Font = font;
  style.Size = 11;
  style.Options = &options;
  return ShownRichTextFinder(style, ShownTextProgram(style).get());
}

// Paints one left-aligned line and returns its content. The run list is empty because the text
// comes from the segments, and the request only points at the lines, block and string, which
// therefore have to live until WriteRichParagraph returns.
std::string PaintLine(const std::vector<RichSeg>& segments, PdfCreateOptions& options) {
  std::vector<RichLine> lines(1);
  lines[0].Segments = segments;
  PdfRunList runs;
  const auto block = std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
  std::string content;
  RichParagraphPaintRequest request;
  request.Content = &content;
  request.Block = block.get();
  request.Lines = &lines;
  request.Options = &options;
  request.FirstBaseline = 700;
  request.FontSize = 11;
  request.DefaultLineHeight = 15;
  request.X = 72;
  request.Width = 400;
  WriteRichParagraph(request);
  return content;
}

// Attaches the glyph command together with the show it came from. The segment's text, font and
// width stay as they were, which lets a test pair glyphs of one face with a segment set in
// another.
RichSeg Prepared(RichSeg segment, const std::shared_ptr<const core::fonts::PdfPreparedTextShow>& show) {
  segment.PreparedGlyphs = show->Command();
  segment.PreparedShow = show;
  return segment;
}

// The font needs a registered family in these options, because the program is used without a null
// check.
std::vector<std::int32_t> UsedGlyphs(PdfCreateOptions& options, PdfStandardFont font) {
  return options.TryGetEmbeddedStandardFontProgram(font)->GetUsedGlyphIds();
}

// What a painted line leaves behind: its operators, the glyph ids marked as used, and the text
// each glyph maps back to.
struct Reference {
  std::string Content;
  std::vector<std::int32_t> Glyphs;
  std::vector<std::pair<std::u16string, std::int32_t>> Texts;
};

// The line painted from segments without prepared glyphs, in fresh options.
Reference PaintedWithoutPreparing(const Faces& faces, const std::vector<std::u16string>& words,
                                  PdfStandardFont font) {
  // Separate options keep the usage lists down to this line's glyphs, untouched by what the
  // calling test prepared or painted.
  PdfCreateOptions options;
  faces.Register(options);
  std::vector<RichSeg> segments;
  for (std::size_t i = 0; i < words.size(); ++i)
    segments.push_back(WordSegment(words[i], &options, i > 0, 11, font));
  Reference reference;
  reference.Content = PaintLine(segments, options);
  const auto program = options.TryGetEmbeddedStandardFontProgram(font);
  // Read after PaintLine, since painting is what records the usage.
  reference.Glyphs = program->GetUsedGlyphIds();
  reference.Texts = program->GetUsedGlyphToUnicodeMappings();
  return reference;
}

// A word is shaped when its line is built; its glyphs reach the subset only
// when the line is painted, so a word a trial break prepared and dropped
// leaves none, and the painted line is the one painting alone would write.
TEST(PreparedTextShow, PreparedGlyphsReachTheSubsetOnlyWhenPainted) {
  const Faces faces;
  if (!faces.Sans || !faces.Serif) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  faces.Register(options);
  const ShownRichTextFinder finder = FinderFor(kHelvetica, options);
  const auto painted = finder.Prepare(u"Zebra");
  const auto dropped = finder.Prepare(u"Quixotic");
  ASSERT_TRUE(painted && dropped);
  // Has to stand before the first PaintLine, while an empty list can still show that preparing
  // alone recorded nothing.
  EXPECT_TRUE(UsedGlyphs(options, kHelvetica).empty()) << "preparing records no usage";
  const auto found = finder.Find(u"Zebra");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Show, painted) << "a word prepared once is found again, not shaped again";
  // Compares pointers, so the second call must return the very same show and not merely an equal
  // one.
  EXPECT_EQ(finder.Prepare(u"Zebra"), painted);

  // One show serves two segments, the second behind a space, so sharing it must not change the
  // content or the recorded usage.
  const std::vector<RichSeg> line{Prepared(WordSegment(u"Zebra", &options, false), painted),
                                  Prepared(WordSegment(u"Zebra", &options, true), painted)};
  const std::string content = PaintLine(line, options);
  const Reference reference = PaintedWithoutPreparing(faces, {u"Zebra", u"Zebra"}, kHelvetica);
  EXPECT_EQ(content, reference.Content);
  const auto program = options.TryGetEmbeddedStandardFontProgram(kHelvetica);
  EXPECT_EQ(program->GetUsedGlyphIds(), reference.Glyphs);
  EXPECT_EQ(program->GetUsedGlyphToUnicodeMappings(), reference.Texts);

  // The dropped word's record still waits: encoding it later takes it then.
  TextShowRequest show;
  show.Text = u"Quixotic";
  show.Font = kHelvetica;
  show.Features = core::text::OfficeTextFeatureSettings::Default();
  show.Options = &options;
  EXPECT_EQ(EncodeSharedTextShowCommand(show), dropped->Command());
  // The count must grow because "Quixotic" needs glyphs that "Zebra" does not, such as those for Q
  // and x.
  EXPECT_GT(program->GetUsedGlyphIds().size(), reference.Glyphs.size());
}

// Glyphs prepared in one face are not shown for a segment that paints in
// another: the segment's own face shapes its text.
TEST(PreparedTextShow, ASegmentReFacedAfterBreakingPaintsItsNewFace) {
  const Faces faces;
  if (!faces.Sans || !faces.Serif) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  faces.Register(options);
  // The finder is a temporary here; the shared pointer keeps the show alive after it is gone.
  const auto sans = FinderFor(kHelvetica, options).Prepare(u"Zebra");
  ASSERT_TRUE(sans);
  // The segment is measured and set in the Times face but carries glyphs shaped in Helvetica.
  // Glyph ids belong to one font program, so showing them in another could draw the wrong letters.
  const std::string content =
      PaintLine({Prepared(WordSegment(u"Zebra", &options, false, 11, kTimes), sans)}, options);
  const Reference reference = PaintedWithoutPreparing(faces, {u"Zebra"}, kTimes);
  EXPECT_EQ(content, reference.Content);
  EXPECT_EQ(UsedGlyphs(options, kTimes), reference.Glyphs);
  EXPECT_TRUE(UsedGlyphs(options, kHelvetica).empty()) << "the glyphs of the old face stay out";
}

// Texts whose painting reports something are left to painting.
TEST(PreparedTextShow, TextsPaintingReportsAreNotPrepared) {
  const Faces faces;
  if (!faces.Sans || !faces.Serif) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  faces.Register(options);
  const ShownRichTextFinder finder = FinderFor(kHelvetica, options);
  EXPECT_FALSE(finder.Prepare(u"\u4E00\u4E8C")) << "not covered by the face";
  // A zero width space in the middle is enough to refuse the whole text, though the letters around
  // it are plain.
  EXPECT_FALSE(finder.Prepare(u"ab\u200Bcd"));
  EXPECT_FALSE(finder.Prepare(u""));
  // A default-built finder was given no style, options or font program, and it answers with
  // nothing even for a word the other tests prepare.
  EXPECT_FALSE(ShownRichTextFinder().Prepare(u"Zebra"));
  // The refused attempts must leave no trace in the usage list either.
  EXPECT_TRUE(UsedGlyphs(options, kHelvetica).empty());
}

}  // namespace
}  // namespace marlune::pdf
