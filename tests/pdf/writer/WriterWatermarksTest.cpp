/*
 * Writes small PDF documents with picture and text watermarks into strings and checks the raw
 * bytes, so that operator order and object sharing are pinned exactly. The writing tests build
 * options, hand them the address of a watermark held in a local, write pages with one identical
 * body through WritePages and pull the page streams out with Contents. That search depends on
 * Options leaving content streams uncompressed. One test renders the file with external tools and
 * reads pixels instead. Two others question the graphics-state builder and the choice of watermark
 * per page without writing a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "PageRaster.h"
#include "WriterTestPages.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using writertest::PreparedPages;
namespace images = testsupport::images;

// The same shade fills the three samples, so 0 gives black. Pictures of different shades differ in
// their bytes, which is how the variants test tells one watermark from another.
core::images::ImageBytes Picture(std::uint8_t shade = 0x80) {
  images::PngSpec spec;
  spec.Samples = {shade, shade, shade};
  return std::make_shared<const std::vector<std::uint8_t>>(images::Png(spec));
}

// The box is 200 x 100 points. The expected drawing matrix and the pixel positions below are
// worked out from this size, so changing it means recomputing them.
PdfImageWatermark Watermark(double opacity, std::uint8_t shade = 0x80) {
  PdfImageWatermark watermark(Picture(shade), core::OfficeLength::FromPoints(200),
                              core::OfficeLength::FromPoints(100));
  watermark.SetOpacity(opacity);
  return watermark;
}

// Compression is off because the tests search the written file for literal operators; a compressed
// stream would hide them.
std::shared_ptr<PdfCreateOptions> Options() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  options->SetCompressContentStreams(false);
  return options;
}

std::string WritePages(const std::shared_ptr<PdfCreateOptions>& options, std::size_t pages) {
  PdfDocument document(options);
  PreparedPages prepared;
  // The pages get the same tiny body. Differences between page streams can therefore come only
  // from the watermarks, and pages with equal watermarks end up with equal content.
  prepared.Contents.assign(pages, "0 g\n");
  return writertest::Write(document, prepared);
}

// The content streams of the file, in order (equal pages share one).
std::vector<std::string> Contents(const std::string& file) {
  std::vector<std::string> contents;
  // The dictionary must hold /Length and nothing else, so a stream with further keys is passed
  // over. [\s\S] is used because a dot does not match a line break, and the lazy repeat stops at
  // the first endstream. The line break before endstream stays outside the group: a body of "0
  // g\n" comes back with its own final line break.
  const std::regex stream(R"(<< /Length \d+ >>\nstream\n([\s\S]*?)\nendstream)");
  // The iterator refers to the regex and the text instead of copying them, so the regex has to be
  // a named local that outlives the loop.
  for (auto it = std::sregex_iterator(file.begin(), file.end(), stream); it != std::sregex_iterator(); ++it)
    contents.push_back((*it)[1].str());
  return contents;
}

TEST(WriterWatermarks, TheGraphicsStateFollowsTheOpacity) {
  // Opacity 0 adds no picture and paints nothing.
  auto hidden = Options();
  const PdfImageWatermark none = Watermark(0);
  hidden->SetImageWatermark(&none);
  const std::string empty = WritePages(hidden, 1);
  EXPECT_EQ(empty.find("/XObject"), std::string::npos) << empty;
  // The page stream is exactly the body: not even an empty q/Q pair or artifact mark is left
  // behind.
  EXPECT_EQ(Contents(empty), std::vector<std::string>{"0 g\n"});

  // Opacity 1 needs no graphics state.
  auto opaque = Options();
  const PdfImageWatermark full = Watermark(1);
  opaque->SetImageWatermark(&full);
  const std::string plain = WritePages(opaque, 1);
  EXPECT_EQ(plain.find("ExtGState"), std::string::npos) << plain;
  // The picture is still a named resource; only the state that would carry the opacity is left
  // out.
  EXPECT_NE(plain.find("/XObject << /Im1 "), std::string::npos) << plain;

  // Half opacity: one state, named on the page and selected before the draw.
  auto faint = Options();
  const PdfImageWatermark half = Watermark(0.5);
  faint->SetImageWatermark(&half);
  const std::string file = WritePages(faint, 2);
  // /ca is the opacity for filling and /CA the one for stroking; a watermark sets both to the same
  // value.
  EXPECT_NE(file.find("<< /Type /ExtGState /ca 0.5 /CA 0.5 >>"), std::string::npos) << file;
  EXPECT_NE(file.find("/ExtGState << /GS1 "), std::string::npos) << file;
  // One state object and one image object serve both pages.
  EXPECT_EQ(
      std::regex_search(file, std::regex(R"(/ExtGState << /GS1 (\d+) 0 R[\s\S]*/ExtGState << /GS1 \1 0 R)")),
      true)
      << file;
  // The offsets in the cm line are (612 - 200) / 2 = 206 and (792 - 100) / 2 = 346. The closing Q
  // restores the graphics state, so the half opacity does not reach the body that follows. Two
  // equal pages share a stream, hence the check for a non-empty list and not for two entries.
  const std::vector<std::string> contents = Contents(file);
  ASSERT_FALSE(contents.empty());
  // Centred on the 612 x 792 page, before the body.
  EXPECT_EQ(contents[0],
            "/Artifact << /Type /Layout >> BDC\nq\n/GS1 gs\n200 0 0 100 206 346 cm\n/Im1 Do\nQ\nEMC\n0 g\n");
}

// The box spans 206 to 406 across and 346 to 446 upwards. It is centred, so the vertical range is
// the same whether rows are counted from the top or the bottom of the page.
TEST(WriterWatermarks, AHalfOpaqueWatermarkIsPaintedFaintOverThePage) {
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "qpdf or pdftoppm is not installed";
  auto options = Options();
  const PdfImageWatermark black = Watermark(0.5, 0);
  options->SetImageWatermark(&black);
  writertest::Raster page;
  writertest::RenderCheckedPage(WritePages(options, 1), "watermark.pdf", page);
  // Black at half opacity over white, inside the box only.
  const unsigned char* centre = page.At(306, 396);
  // Half of black over white is 0.5 x 0 + 0.5 x 255 = 127.5; the tolerance of 8 leaves room for
  // the renderer's rounding.
  EXPECT_NEAR(centre[0], 128, 8);
  // Both points lie 6 points outside the box: 200 is left of the edge at 206, and 340 is beyond
  // the edge at 346.
  EXPECT_TRUE(page.IsWhite(200, 396));
  EXPECT_TRUE(page.IsWhite(306, 340));
}

TEST(WriterWatermarks, GraphicsStateDictionaries) {
  namespace builder = PdfVisualResourceDictionaryBuilder;
  using core::drawing::OfficeBlendMode;
  // The arguments run stroke then fill, while the dictionary lists the fill (/ca) first. Unequal
  // values catch a swap. Numbers keep three decimals, 0.12345 becoming 0.123, and the Normal mode
  // writes no /BM entry.
  EXPECT_EQ(builder::BuildExtGStateObject(OfficeBlendMode::Normal, 1, 0.12345),
            "<< /Type /ExtGState /ca 0.123 /CA 1 >>\n");
  EXPECT_EQ(builder::BuildExtGStateObject(OfficeBlendMode::Multiply, 0.5, 0.5),
            "<< /Type /ExtGState /ca 0.5 /CA 0.5 /BM /Multiply >>\n");
  // Expects the call to throw and compares both the parameter name and the message. Returning
  // normally is a failure, and an exception of another type is not caught here, so it fails the
  // test as well.
  const auto refuses = [](double stroke, double fill, OfficeBlendMode mode, const std::string& name,
                          const std::string& message) {
    try {
      builder::BuildExtGStateObject(mode, stroke, fill);
      ADD_FAILURE() << message;
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), name);
      EXPECT_EQ(std::string(error.what()), message);
    }
  };
  // NaN is reported as not finite, with a message of its own, and not as lying outside 0 to 1.
  refuses(1, std::nan(""), OfficeBlendMode::Normal, "fillOpacity",
          "PDF visual resource numbers must be finite.");
  refuses(1.5, 1, OfficeBlendMode::Normal, "strokeOpacity",
          "PDF graphics-state opacity must be between 0 and 1.");
  refuses(1, 1, static_cast<OfficeBlendMode>(16), "blendMode", "Unsupported PDF blend mode.");
}

TEST(WriterWatermarks, TheVariantsChooseThePagesWatermark) {
  // The shades 1, 2 and 3 are the only difference between these watermarks, so the picture bytes
  // alone identify the one chosen.
  const PdfImageWatermark base = Watermark(0.5, 1);
  const PdfImageWatermark first = Watermark(0.5, 2);
  const PdfImageWatermark even = Watermark(0.5, 3);
  // The defaults let a row name only what it changes. Designated initializers must follow the
  // order of these members, so moving a member means reordering the rows. A null expected means
  // that the page gets no watermark.
  struct Case {
    const char* name = "";
    bool differentFirst = false, parity = false, setFirst = false, suppressFirst = false, setEven = false,
         suppressEven = false;
    std::int32_t variant = 1;
    std::optional<std::int32_t> displayed = std::nullopt;
    const PdfImageWatermark* expected = nullptr;
  };
  // The last two rows differ only in differentFirst. Page 1 displayed as 4 counts as even and
  // takes the even watermark, but once the first page is set apart it no longer follows parity.
  // With no first-page watermark set, it then falls back to the default.
  const std::vector<Case> cases = {
      {.name = "page 1 shares the default", .variant = 1, .expected = &base},
      {.name = "a first-page watermark", .setFirst = true, .variant = 1, .expected = &first},
      {.name = "a suppressed first page", .suppressFirst = true, .variant = 1},
      {.name = "the first-page one only on page 1", .setFirst = true, .variant = 3, .expected = &base},
      {.name = "an even page", .setEven = true, .variant = 2, .expected = &even},
      {.name = "an odd page", .setEven = true, .variant = 3, .expected = &base},
      {.name = "a suppressed even page", .suppressEven = true, .variant = 4},
      {.name = "page 0 is no even page", .setEven = true, .variant = 0, .expected = &base},
      {.name = "parity of the displayed number",
       .parity = true,
       .setEven = true,
       .variant = 1,
       .displayed = 4,
       .expected = &even},
      {.name = "a different first page keeps page 1 on the default",
       .differentFirst = true,
       .parity = true,
       .setEven = true,
       .variant = 1,
       .displayed = 4,
       .expected = &base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfCreateOptions options;
    options.DifferentFirstPage = c.differentFirst;
    options.VariantByPageNumberParity = c.parity;
    options.SetImageWatermark(&base);
    // The setters run only when a row asks for them, because setting a variant also lifts its
    // suppression. No row both sets and suppresses the same variant.
    if (c.setFirst) options.SetFirstPageImageWatermark(&first);
    if (c.suppressFirst) options.SuppressFirstPageImageWatermark();
    if (c.setEven) options.SetEvenPageImageWatermark(&even);
    if (c.suppressEven) options.SuppressEvenPageImageWatermark();
    // Asking a clone also proves that Clone carries over the watermarks, the suppressions and the
    // two page flags.
    const auto chosen = options.Clone()->GetImageWatermarkForPage(c.variant, c.displayed);
    if (c.expected == nullptr) {
      EXPECT_EQ(chosen, nullptr);
    } else {
      ASSERT_NE(chosen, nullptr);
      // The bytes are compared and not the addresses, so the result may be a copy of the watermark
      // that was set.
      EXPECT_EQ(*chosen->Image().Data, *c.expected->Image().Data);
    }
  }
  // Setting a variant's watermark lifts its suppression.
  PdfCreateOptions options;
  options.SuppressFirstPageImageWatermark();
  options.SetFirstPageImageWatermark(&first);
  EXPECT_NE(options.GetImageWatermarkForPage(1, std::nullopt), nullptr);
}

TEST(WriterWatermarks, AFirstPageWatermarkIsDrawnOnTheFirstPageOnly) {
  auto options = Options();
  const PdfImageWatermark first = Watermark(1);
  options->SetFirstPageImageWatermark(&first);
  const std::vector<std::string> contents = Contents(WritePages(options, 2));
  // Page 1 has the picture and page 2 does not, so their streams differ and both are written.
  // Equal pages would have shared one.
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_NE(contents[0].find("/Im1 Do"), std::string::npos) << contents[0];
  EXPECT_EQ(contents[1], "0 g\n");
}

// Only font and opacity are set; the size of 54 and the bold face that the tests expect are the
// watermark's defaults.
PdfTextWatermark Text(const std::u16string& text, PdfStandardFont font, double opacity) {
  PdfTextWatermark watermark(text);
  watermark.SetFont(font);
  watermark.SetOpacity(opacity);
  return watermark;
}

TEST(WriterWatermarks, ATextWatermarkIsPaintedInItsFaceBeforeTheBody) {
  auto options = Options();
  // Bold is never asked for, yet the face below is Times-BoldItalic: italic is added to a default
  // that is already bold.
  PdfTextWatermark times = Text(u"DRAFT", PdfStandardFont::TimesRoman, 0.5);
  times.SetItalic(true);
  options->SetTextWatermark(&times);
  const std::string file = WritePages(options, 1);
  EXPECT_NE(file.find("/BaseFont /Times-BoldItalic"), std::string::npos) << file;
  EXPECT_NE(file.find("<< /Type /ExtGState /ca 0.5 /CA 0.5 >>"), std::string::npos) << file;
  // Standard faces need no synthetic bold, so no group.
  EXPECT_EQ(file.find("/WmText"), std::string::npos);
  const std::vector<std::string> contents = Contents(file);
  ASSERT_EQ(contents.size(), 1u);
  const std::string& content = contents[0];
  // rfind with position 0 can match only at the very start, so this is a prefix test that does not
  // scan the stream.
  EXPECT_EQ(content.rfind("q\n/GS1 gs\nBT\n/FW 54 Tf\n", 0), 0u) << content;
  EXPECT_NE(content.find("/Span << /ActualText "), std::string::npos) << content;
  EXPECT_EQ(content.substr(content.size() - 4), "0 g\n") << content;
}

TEST(WriterWatermarks, TextWatermarksFollowTheVariantsAndOpacity) {
  auto options = Options();
  const PdfTextWatermark all = Text(u"ALL", PdfStandardFont::Helvetica, 1);
  const PdfTextWatermark none = Text(u"NONE", PdfStandardFont::Helvetica, 0);
  options->SetTextWatermark(&all);
  options->SuppressFirstPageTextWatermark();
  options->SetEvenPageTextWatermark(&none);
  EXPECT_EQ(options->GetTextWatermarkForPage(1, std::nullopt), nullptr);
  // Page 1 is suppressed, page 2 takes the even watermark of opacity 0, and page 3 takes the
  // default. The invisible even watermark still wins over the default instead of falling back to
  // it.
  const std::vector<std::string> contents = Contents(WritePages(options, 3));
  ASSERT_EQ(contents.size(), 2u);  // pages 1 and 2 share the bare content
  EXPECT_EQ(contents[0], "0 g\n");
  // Opaque: no graphics state.
  EXPECT_EQ(contents[1].rfind("q\nBT\n/FW 54 Tf\n", 0), 0u) << contents[1];
}

// With both watermarks translucent, the text's opacity takes the first
// graphics state and the picture's the second.
TEST(WriterWatermarks, TheTextWatermarksStateComesBeforeThePictures) {
  auto options = Options();
  const PdfTextWatermark text = Text(u"DRAFT", PdfStandardFont::Helvetica, 0.5);
  const PdfImageWatermark picture = Watermark(0.25);
  options->SetTextWatermark(&text);
  options->SetImageWatermark(&picture);
  const std::string file = WritePages(options, 1);
  const std::vector<std::string> contents = Contents(file);
  ASSERT_EQ(contents.size(), 1u) << file;
  // State names and paint order run in opposite directions: the text owns /GS1, yet the picture
  // selects /GS2 earlier in the stream.
  const std::size_t textState = contents[0].find("/GS1 gs");
  const std::size_t pictureState = contents[0].find("/GS2 gs");
  ASSERT_NE(textState, std::string::npos) << contents[0];
  ASSERT_NE(pictureState, std::string::npos) << contents[0];
  EXPECT_LT(file.find("<< /Type /ExtGState /ca 0.5 /CA 0.5 >>"),
            file.find("<< /Type /ExtGState /ca 0.25 /CA 0.25 >>"));
  // The picture lies under the text watermark.
  EXPECT_LT(pictureState, textState);
}

TEST(WriterWatermarks, ATranslucentWatermarkInSyntheticBoldIsPaintedThroughItsGroup) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  auto options = Options();
  // Only the regular file: the bold face is drawn emboldened, and its
  // stroked and filled glyphs must take the opacity once.
  options->RegisterFontFamily(PdfStandardFont::Helvetica,
                              core::fonts::PdfEmbeddedFontFamily::Create("Body", sans->Regular()));
  const PdfTextWatermark faint = Text(u"DRAFT", PdfStandardFont::Helvetica, 0.5);
  options->SetTextWatermark(&faint);
  const std::string file = WritePages(options, 1);
  // The failure output is cut to 3000 characters because the file embeds a whole font. The pattern
  // below stays on one line, which ties the /FW font to the group's own dictionary.
  EXPECT_NE(file.find("/XObject << /WmText "), std::string::npos) << file.substr(0, 3000);
  // The group carries the watermark's face among its own resources.
  EXPECT_TRUE(std::regex_search(file, std::regex(R"(/Group[^\n]*/Font << /FW \d+ 0 R)")))
      << file.substr(0, 3000);
  // The page selects the opacity once and draws the group as a unit. Painted directly, a
  // half-opaque stroke overlapping a half-opaque fill would cover 1 - 0.5 x 0.5 = 0.75 there.
  const std::vector<std::string> contents = Contents(file);
  ASSERT_FALSE(contents.empty());
  EXPECT_NE(std::find(contents.begin(), contents.end(), "q\n/GS1 gs\n/WmText Do\nQ\n0 g\n"), contents.end());
}

}  // namespace
}  // namespace marlune::pdf
