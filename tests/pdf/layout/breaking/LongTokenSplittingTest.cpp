#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/breaking/LongTokenSplitting.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {
namespace long_token_splitting_test {
namespace {

// One point per UTF-16 unit.
double Units(std::u16string_view text) {
  return static_cast<double>(text.size());
}

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

struct Chunk {
  std::u16string Text;
  double Width = 0;
  double Advance = 0;
};

// The breaker's side: lines of placed chunks, each line as wide as the
// paragraph unless a per-line width is given (a row composition's intervals).
class Lines {
 public:
  explicit Lines(double maxWidth) : maxWidth_(maxWidth) {}

  // Text of width used already sits on the first line.
  void StartWith(double used) {
    lineWidth_ = used;
    held_ = true;
  }
  void SetLineWidths(std::vector<double> widths) { widths_ = std::move(widths); }
  void SetBoundaryKerning(double kerning) { boundary_ = kerning; }

  LongTokenLineState State() {
    LongTokenLineState state;
    state.MaxWidth = maxWidth_;
    state.RowComposition = !widths_.empty();
    state.CurrentMaxWidth = [this] { return WidthOf(lines_.size() - 1); };
    state.LineWidth = [this] { return lineWidth_; };
    state.LineHasSegments = [this] { return HasContent(); };
    state.PrepareLineFrame = [this](double width) { prepared_.push_back(width); };
    state.MeasureBoundary = [this](std::u16string_view) { return HasContent() ? boundary_ : 0.0; };
    state.AppendChunk = [this](std::u16string text, double width, double advance) {
      lines_.back().push_back(Chunk{std::move(text), width, advance});
      lineWidth_ += advance;
    };
    state.StartNewLine = [this] {
      lines_.emplace_back();
      lineWidth_ = 0;
    };
    return state;
  }

  // The chunks per line, "|" between lines (an empty first line shows as a
  // leading "|").
  std::string Texts() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i > 0) out += "|";
      for (const Chunk& chunk : lines_[i]) out += Narrow(chunk.Text);
    }
    return out;
  }
  std::vector<double> Widths() const {
    std::vector<double> widths;
    for (const auto& line : lines_)
      for (const Chunk& chunk : line) widths.push_back(chunk.Width);
    return widths;
  }
  const std::vector<std::vector<Chunk>>& All() const { return lines_; }
  const std::vector<double>& Prepared() const { return prepared_; }

 private:
  bool HasContent() const { return !lines_.back().empty() || (held_ && lines_.size() == 1); }
  double WidthOf(std::size_t line) const {
    if (widths_.empty()) return maxWidth_;
    return widths_[std::min(line, widths_.size() - 1)];
  }

  double maxWidth_;
  std::vector<double> widths_;
  double boundary_ = 0;
  double lineWidth_ = 0;
  bool held_ = false;  // the first line starts with earlier text
  std::vector<std::vector<Chunk>> lines_{1};
  std::vector<double> prepared_;
};

LongTokenRequest Request(std::u16string_view token, TokenMeasure measure = Units,
                         const PdfCreateOptions* options = nullptr) {
  LongTokenRequest request;
  request.Token = token;
  request.Measure = std::move(measure);
  request.Options = options;
  return request;
}

// A provider that answers every text with the same positions.
PdfTextHyphenationCallback Points(std::vector<std::size_t> points) {
  return [points](std::u16string_view) { return points; };
}

// Helvetica at 10 pt from the built-in metrics.
TokenMeasure Helvetica(PdfCreateOptions* options = nullptr,
                       PdfTextRun::FeatureSettingsPtr features = nullptr) {
  return [=](std::u16string_view text) {
    RichTextMeasureRequest request;
    request.Text = text;
    request.Size = 10;
    request.Options = options;
    request.Features = features;
    return MeasureRichText(request);
  };
}

// An engine other than the built-in one, which shapes nothing here.
class OutsideShaper final : public core::text::IOfficeTextShapingProvider {
 public:
  std::optional<core::text::OfficeTextShapingResult> Shape(
      const core::text::OfficeTextShapingRequest&) const override {
    return std::nullopt;
  }
  std::optional<core::text::OfficeTextShapingResult> ShapeDiagnosedFallback(
      const core::text::OfficeTextShapingRequest&) const override {
    return std::nullopt;
  }
  std::optional<core::text::OfficeDefaultLatinTokens> ShapeDefaultLatinTokens(
      const core::text::OfficeTextShapingRequest&) const override {
    return std::nullopt;
  }
};

PdfTextRun::FeatureSettingsPtr Kerned() {
  return core::text::OfficeTextFeatureSettings::Default()->With("kern", 1);
}

void ExpectWidths(const Lines& lines, const std::vector<double>& expected) {
  const std::vector<double> widths = lines.Widths();
  ASSERT_EQ(widths.size(), expected.size()) << lines.Texts();
  for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], expected[i], 0.001) << i;
}

TEST(LongTokenScalarChunking, FillsEachLineWithWholeScalars) {
  struct Case {
    std::u16string token;
    double maxWidth;
    double used;  // width already on the first line
    std::string lines;
  };
  const Case cases[] = {
      {u"abcdefghij", 3, 0, "abc|def|ghi|j"},
      {u"abcdefghij", 5, 2, "abc|defgh|ij"},
      // Not a scalar fits after the line's text: the chunk starts a fresh line.
      {u"abcdef", 4, 4, "|abcd|ef"},
      // A surrogate pair is never cut.
      {u"a\U0001F600b\U0001F600", 2, 0, "a|\xf0|b|\xf0"},
  };
  for (const Case& c : cases) {
    Lines lines(c.maxWidth);
    if (c.used > 0) lines.StartWith(c.used);
    LongTokenLineState state = lines.State();
    AppendScalarLongTokenChunks(state, Request(c.token));
    std::string texts = lines.Texts();
    // Show a surrogate pair as one mark.
    for (std::size_t at; (at = texts.find("??")) != std::string::npos;) texts.replace(at, 2, "\xf0");
    EXPECT_EQ(texts, c.lines) << Narrow(c.token);
  }
}

TEST(LongTokenScalarChunking, WidthsInHelvetica) {
  // W is 9.44 pt at 10 pt: two per 20 pt line.
  Lines lines(20);
  LongTokenLineState state = lines.State();
  AppendScalarLongTokenChunks(state, Request(u"WWWWWWW", Helvetica()));
  EXPECT_EQ(lines.Texts(), "WW|WW|WW|W");
  ExpectWidths(lines, {18.88, 18.88, 18.88, 9.44});

  // A scalar wider than the whole line is placed alone on its line.
  Lines narrow(5);
  state = narrow.State();
  AppendScalarLongTokenChunks(state, Request(u"WWW", Helvetica()));
  EXPECT_EQ(narrow.Texts(), "W|W|W");
  ExpectWidths(narrow, {9.44, 9.44, 9.44});
}

TEST(LongTokenScalarChunking, KernedChunksCountTheirPairsAndTheBoundaryOnce) {
  PdfCreateOptions options;
  const auto kerned = Kerned();
  const TokenMeasure measure = Helvetica(&options, kerned);
  const double pair = measure(u"AV");
  ASSERT_LT(pair, measure(u"A") + measure(u"V"));

  // The fast path measures the whole prefix, so "AV" fits where its scalars
  // added up would not.
  Lines lines(pair + 0.0001);
  LongTokenLineState state = lines.State();
  LongTokenRequest request = Request(u"AVAV", measure);
  request.Features = kerned;
  AppendScalarLongTokenChunks(state, request);
  EXPECT_EQ(lines.Texts(), "AV|AV");
  ExpectWidths(lines, {pair, pair});

  // After earlier text the boundary kerning joins the line's width once.
  Lines joined(25);
  joined.StartWith(5);
  joined.SetBoundaryKerning(-0.5);
  state = joined.State();
  AppendScalarLongTokenChunks(state, request);
  ASSERT_EQ(joined.All()[0].size(), 1u);
  const Chunk& first = joined.All()[0][0];
  EXPECT_EQ(Narrow(first.Text), "AVA");  // "AVAV" would pass the room of 20
  EXPECT_NEAR(first.Width, measure(u"AVA"), 1e-9);
  EXPECT_NEAR(first.Advance, measure(u"AVA") - 0.5, 1e-9);

  // Text that needs the full shaper adds its scalars one by one; the
  // boundary still counts once.
  Lines marks(10);
  marks.StartWith(6);
  marks.SetBoundaryKerning(-0.5);
  state = marks.State();
  // A whole piece measures 0.1 less per join than its scalars added up.
  LongTokenRequest combining = Request(u"e\u0301e\u0301e\u0301", [](std::u16string_view text) {
    return static_cast<double>(text.size()) - 0.1 * static_cast<double>(text.size() - 1);
  });
  combining.Features = kerned;
  AppendScalarLongTokenChunks(state, combining);
  ASSERT_EQ(marks.All()[0].size(), 1u);
  EXPECT_EQ(marks.All()[0][0].Text, u"e\u0301e\u0301");
  EXPECT_NEAR(marks.All()[0][0].Width, 3.7, 1e-9);
  EXPECT_NEAR(marks.All()[0][0].Advance, 3.5, 1e-9);

  // Without kerning each scalar is measured once and the widths add up:
  // without "kern", and under an outside shaping engine.
  options.TextShapingProvider = core::text::IOfficeTextShapingProvider::Default();
  request.Options = &options;
  Lines builtIn(pair + 0.0001);
  state = builtIn.State();
  AppendScalarLongTokenChunks(state, request);
  EXPECT_EQ(builtIn.Texts(), "AV|AV");
  options.TextShapingProvider = std::make_shared<OutsideShaper>();
  Lines outside(pair + 0.0001);
  state = outside.State();
  AppendScalarLongTokenChunks(state, request);
  EXPECT_EQ(outside.Texts(), "A|V|A|V");
  options.TextShapingProvider = nullptr;
  Lines plain(pair + 0.0001);
  state = plain.State();
  request.Features = nullptr;
  AppendScalarLongTokenChunks(state, request);
  EXPECT_EQ(plain.Texts(), "A|V|A|V");
}

TEST(LongTokenScalarChunking, KernedWorkBudget) {
  // Each kerned step measures the whole prefix: one line of n scalars costs
  // n (n + 1) / 2 units against max(64 n, 4096).
  const auto kerned = Kerned();
  struct Case {
    std::size_t length;
    PdfTextRun::FeatureSettingsPtr features;
    bool fails;
  };
  for (const Case& c : {Case{127, kerned, false}, Case{128, kerned, true}, Case{128, nullptr, false},
                        Case{5000, kerned, true}}) {
    const std::u16string token(c.length, u'a');
    Lines lines(10000);
    LongTokenLineState state = lines.State();
    LongTokenRequest request = Request(token);
    request.Features = c.features;
    if (c.fails) {
      try {
        AppendScalarLongTokenChunks(state, request);
        ADD_FAILURE() << c.length;
      } catch (const core::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "PDF text layout exceeds the kerned token work limit.");
      }
    } else {
      EXPECT_NO_THROW(AppendScalarLongTokenChunks(state, request)) << c.length;
      EXPECT_EQ(lines.Texts().size(), c.length);
    }
  }

  core::CancellationSource source;
  source.Cancel();
  Lines lines(3);
  LongTokenLineState state = lines.State();
  LongTokenRequest request = Request(u"abcdef");
  request.Cancellation = source.Token();
  EXPECT_THROW(AppendScalarLongTokenChunks(state, request), core::OperationCanceledError);
}

TEST(LongTokenMultilingualSplit, CutsAtUnicodeLineBreakOpportunities) {
  struct Case {
    std::u16string token;
    double maxWidth;
    std::string lines;  // empty: the strategy declines
  };
  const Case cases[] = {
      // Opportunities at 8, 20, 25 and 28.
      {u"https://example.com/path/to/file", 12, "https://|example.com/|path/to/file"},
      {u"https://example.com/path/to/file", 8, ""},  // "example.com/" fits no line
      {u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3067\u3059", 4, "????|????|??"},
      {u"Donaudampfschifffahrt", 5, ""},  // no opportunity
  };
  for (const Case& c : cases) {
    Lines lines(c.maxWidth);
    LongTokenLineState state = lines.State();
    const bool placed = TryAppendMultilingualLongToken(state, Request(c.token));
    EXPECT_EQ(placed, !c.lines.empty()) << Narrow(c.token);
    EXPECT_EQ(placed ? lines.Texts() : "", c.lines) << Narrow(c.token);
  }

  // In Helvetica at 10 pt.
  Lines lines(65);
  LongTokenLineState state = lines.State();
  ASSERT_TRUE(
      TryAppendMultilingualLongToken(state, Request(u"https://example.com/path/to/file", Helvetica())));
  EXPECT_EQ(lines.Texts(), "https://|example.com/|path/to/file");
  ExpectWidths(lines, {30.02, 62.24, 46.14});
}

TEST(LongTokenMultilingualSplit, FirstLimitAndFreshLine) {
  const std::u16string cjk = u"\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5";
  // A first limit narrows the first chunk only.
  Lines limited(4);
  LongTokenLineState state = limited.State();
  ASSERT_TRUE(TryAppendMultilingualLongToken(state, Request(cjk), 1.0));
  EXPECT_EQ(limited.Texts(), "?|????|?");

  // No room after the line's text: the plan starts on a fresh line.
  Lines fresh(4);
  fresh.StartWith(3.5);
  state = fresh.State();
  ASSERT_TRUE(TryAppendMultilingualLongToken(state, Request(cjk)));
  EXPECT_EQ(fresh.Texts(), "|????|??");
}

TEST(LongTokenMultilingualSplit, RowCompositionPlansTheRestPerInterval) {
  const std::u16string cjk = u"\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5\u4E00\u4E0B";
  // The first chunk was planned for later lines of 10, but each new
  // interval offers its own width.
  Lines rows(10);
  rows.SetLineWidths({2, 3, 1, 10});
  LongTokenLineState state = rows.State();
  ASSERT_TRUE(TryAppendMultilingualLongToken(state, Request(cjk)));
  EXPECT_EQ(rows.Texts(), "??|???|?|??");

  // A rest without opportunities becomes one chunk.
  Lines single(12);
  single.SetLineWidths({8, 1});
  state = single.State();
  ASSERT_TRUE(TryAppendMultilingualLongToken(state, Request(u"https://example.com")));
  EXPECT_EQ(single.Texts(), "https://|example.com");

  // A rest with opportunities and no room in its interval cannot continue.
  Lines stuck(10);
  stuck.SetLineWidths({2, 0.5});
  state = stuck.State();
  try {
    TryAppendMultilingualLongToken(state, Request(cjk));
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "A previously admitted Unicode token could not continue in its resolved text interval.");
  }
}

TEST(LongTokenDelimitedSplit, PathsUrlsAndIdentifiers) {
  struct Case {
    std::u16string token;
    double maxWidth;
    double used;
    std::string lines;  // empty: the strategy declines
  };
  const Case cases[] = {
      // "/usr/" stays whole; "local/" is extended into "share" to the line end.
      {u"/usr/local/share/doc", 8, 0, "/usr/|local/sh|are/doc"},
      // No prefix fits: letters up to the line end, then the rest at its "/".
      {u"averyveryverylongname/x", 5, 0, "avery|veryv|erylo|ngnam|e/x"},
      // The text before a delimiter that fits makes a chunk of its own.
      {u"abcde.fgh", 5, 0, "abcde|.fgh"},
      // Not one scalar fits after the line's text: moved to a fresh line.
      {u"abcdef/ghij", 10, 9.5, "|abcdef/ghi|j"},
      // Room after the line's text is used.
      {u"ab/cdefghijk", 10, 6, "ab/c|defghijk"},
      {u"Donaudampfschifffahrt", 5, 0, ""},
  };
  for (const Case& c : cases) {
    Lines lines(c.maxWidth);
    if (c.used > 0) lines.StartWith(c.used);
    LongTokenLineState state = lines.State();
    const bool placed = TryAppendDelimitedLongToken(state, Request(c.token));
    EXPECT_EQ(placed, !c.lines.empty()) << Narrow(c.token);
    EXPECT_EQ(placed ? lines.Texts() : "", c.lines) << Narrow(c.token);
  }
}

TEST(LongTokenDelimitedSplit, FirstChunkCountsItsBoundaryKerning) {
  // "ab/c" would fill the room of 4 without the kerning of +0.5.
  Lines lines(10);
  lines.StartWith(6);
  lines.SetBoundaryKerning(0.5);
  LongTokenLineState state = lines.State();
  ASSERT_TRUE(TryAppendDelimitedLongToken(state, Request(u"ab/cdefghijk")));
  EXPECT_EQ(lines.Texts(), "ab/|cdefghijk");
  const Chunk& first = lines.All()[0][0];
  EXPECT_EQ(first.Width, 3);
  EXPECT_EQ(first.Advance, 3.5);
  // Each chunk's frame is prepared for its planned width.
  EXPECT_EQ(lines.Prepared(), (std::vector<double>{3.5, 9}));
}

TEST(LongTokenDelimitedSplit, GarbageBase64IsPlannedInAFewMeasuresPerLine) {
  // A picture field value that is no picture: base64 with a "/" now and
  // then, far longer than any line. Characters of different widths, so that
  // a line's end is found by measuring, not by counting.
  std::u16string token;
  const std::u16string_view alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::uint32_t seed = 12345;
  for (int i = 0; i < 65'536; ++i) {
    seed = seed * 1'103'515'245u + 12'345u;
    token += alphabet[(seed >> 16) % alphabet.size()];
  }
  std::size_t measuredUnits = 0;
  const auto widthOf = [](char16_t c) { return 1 + (c % 4) * 0.25; };
  const TokenMeasure measure = [&](std::u16string_view piece) {
    measuredUnits += piece.size();
    double width = 0;
    for (char16_t c : piece) width += widthOf(c);
    return width;
  };
  Lines lines(60);
  LongTokenLineState state = lines.State();
  ASSERT_TRUE(TryAppendDelimitedLongToken(state, Request(token, measure)));

  std::u16string joined;
  for (const auto& line : lines.All()) {
    ASSERT_EQ(line.size(), 1u);
    const Chunk& chunk = line[0];
    EXPECT_LE(chunk.Width, 60);
    EXPECT_EQ(chunk.Width, measure(chunk.Text));
    joined += chunk.Text;
  }
  EXPECT_EQ(joined, token);
  // Lines end where the next letter would not fit, not earlier.
  std::size_t full = 0;
  for (const auto& line : lines.All()) full += line[0].Width > 60 - 2 ? 1 : 0;
  EXPECT_GT(full, lines.All().size() / 2);
  // Measuring one more character at a time shapes each line dozens of
  // times over.
  EXPECT_LT(measuredUnits, 10 * token.size());
}

TEST(LongTokenHyphenatedSplit, ChunksEndWithAMeasuredHyphen) {
  PdfCreateOptions options;
  options.TextHyphenationCallback = Points({5, 10, 16});  // Donau-dampf-schiff-fahrt
  const std::u16string token = u"Donaudampfschifffahrt";
  struct Case {
    double maxWidth;
    double used;
    std::string lines;  // empty: the strategy declines
  };
  const Case cases[] = {
      {7, 0, "Donau-|dampf-|schiff-|fahrt"},
      {12, 0, "Donaudampf-|schifffahrt"},
      // After the line's text when the first chunk fits there, else from a
      // fresh line.
      {12, 6, "Donau-|dampfschiff-|fahrt"},
      {12, 7, "|Donaudampf-|schifffahrt"},
      // The hyphen counts: "Donau-" does not fit 5, and the last chunk may
      // not overflow.
      {5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Lines lines(c.maxWidth);
    if (c.used > 0) lines.StartWith(c.used);
    LongTokenLineState state = lines.State();
    const bool placed = TryAppendHyphenatedLongToken(state, Request(token, Units, &options));
    EXPECT_EQ(placed, !c.lines.empty());
    EXPECT_EQ(placed ? lines.Texts() : "", c.lines);
    for (const auto& line : lines.All())
      for (const Chunk& chunk : line) EXPECT_EQ(chunk.Width, static_cast<double>(chunk.Text.size()));
  }

  Lines plain(7);
  LongTokenLineState state = plain.State();
  EXPECT_FALSE(TryAppendHyphenatedLongToken(state, Request(token)));
  PdfCreateOptions none;
  EXPECT_FALSE(TryAppendHyphenatedLongToken(state, Request(token, Units, &none)));
}

TEST(LongTokenSoftLineBreakSplit, CutsAtTheCallersBreaksAndMayOverflowLast) {
  PdfCreateOptions options;
  options.TextLineBreakCallback = Points({3, 6});
  Lines lines(4);
  LongTokenLineState state = lines.State();
  ASSERT_TRUE(TryAppendSoftLineBreakLongToken(state, Request(u"abcdefghijk", Units, &options)));
  EXPECT_EQ(lines.Texts(), "abc|def|ghijk");
  ExpectWidths(lines, {3, 3, 5});

  // The first piece must fit.
  Lines narrow(2);
  state = narrow.State();
  EXPECT_FALSE(TryAppendSoftLineBreakLongToken(state, Request(u"abcdefghijk", Units, &options)));
  Lines plain(4);
  state = plain.State();
  EXPECT_FALSE(TryAppendSoftLineBreakLongToken(state, Request(u"abcdefghijk")));
}

TEST(LongTokenRoute, StrategiesInOrder) {
  PdfCreateOptions soft;
  soft.TextLineBreakCallback = Points({6});
  PdfCreateOptions hyphenating;
  hyphenating.TextHyphenationCallback = Points({3, 6, 9});
  struct Case {
    std::u16string token;
    const PdfCreateOptions* options;
    double maxWidth;
    std::string lines;
  };
  const Case cases[] = {
      {u"abc/defghijkl", &soft, 7, "abc/de|fghijkl"},                           // soft line breaks first
      {u"abc/defghijkl", &hyphenating, 7, "abc/def|ghijkl"},                    // then delimiters
      {u"abcdefghijkl", &hyphenating, 7, "abcdef-|ghijkl"},                     // then hyphenation points
      {u"\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5\u4E00", nullptr, 5, "?????|??"},  // then Unicode opportunities
      {u"abcdefghijkl", nullptr, 7, "abcdefg|hijkl"},                           // then single scalars
  };
  for (const Case& c : cases) {
    Lines lines(c.maxWidth);
    LongTokenLineState state = lines.State();
    AppendLongToken(state, Request(c.token, Units, c.options));
    EXPECT_EQ(lines.Texts(), c.lines) << Narrow(c.token);
  }
}

}  // namespace
}  // namespace long_token_splitting_test
}  // namespace marlune::pdf
