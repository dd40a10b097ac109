// The line breaker over mixed Turkish paragraphs: 10,000 paragraphs of
// several runs each (plain, bold and italic words, a number and a field
// split over two runs), broken at a column width. Counter: lines per
// second, plain and justified (word compression on); in the embedded face
// also with the spaces kept, as the converter breaks Word text. And one
// paragraph of garbage base64 (a picture field value that is no picture) of
// 64 Ki and 256 Ki characters without a space, in the embedded face: the
// time per character must not grow with the length.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"

namespace {

using namespace marlune;

constexpr int kParagraphs = 10'000;

const std::vector<std::u16string>& Words() {
  static const std::vector<std::u16string> words = {
      u"Fatura", u"tutarı",  u"ödeme",    u"tarihi",  u"müşteri", u"şirket", u"İstanbul", u"ıslak",
      u"imza",   u"gerekli", u"değildir", u"toplam",  u"KDV",     u"dahil",  u"sipariş",  u"numarası",
      u"teslim", u"süresi",  u"çalışma",  u"günü",    u"ve",      u"ile",    u"için",     u"açıklama",
      u"belge",  u"hesap",   u"bakiye",   u"Ağustos", u"Şubat",   u"yılı",   u"adres",    u"Ankara"};
  return words;
}

using Paragraph = std::vector<pdf::PdfTextRunPtr>;

std::vector<Paragraph> MakeParagraphs(const std::u16string* family) {
  pdf::PdfTextRunFormatting plain;
  if (family) plain.fontFamily = *family;
  pdf::PdfTextRunFormatting bold = plain;
  bold.standardFont = pdf::PdfStandardFont::HelveticaBold;
  std::vector<Paragraph> paragraphs;
  paragraphs.reserve(kParagraphs);
  const auto& words = Words();
  std::size_t next = 0;
  for (int p = 0; p < kParagraphs; ++p) {
    Paragraph runs;
    const int runCount = 3 + p % 4;
    for (int r = 0; r < runCount; ++r) {
      std::u16string text;
      const int wordCount = 4 + (p + r) % 9;
      for (int w = 0; w < wordCount; ++w) {
        text += words[next++ % words.size()];
        text += u' ';
      }
      if (r == 1) text += u"12.450,75 TL ";
      // A word split over two runs, as a merged field leaves it.
      if (r + 1 == runCount) text += u"Fat";
      runs.push_back(pdf::PdfTextRun::Normal(text, r % 2 ? bold : plain));
    }
    runs.push_back(pdf::PdfTextRun::Normal(u"ura.", plain));
    paragraphs.push_back(std::move(runs));
  }
  return paragraphs;
}

void Break(benchmark::State& state, const std::vector<Paragraph>& paragraphs, pdf::PdfCreateOptions* options,
           bool justified, bool keepSpaces = false) {
  std::size_t lines = 0;
  for (auto _ : state) {
    for (const Paragraph& runs : paragraphs) {
      pdf::RichRunBreakRequest request;
      request.Runs = runs;
      request.MaxWidth = 240;
      request.FontSize = 10;
      request.LineHeight = 14;
      request.Options = options;
      if (justified) request.Justification = pdf::PdfJustificationMode::InterWord;
      if (keepSpaces) request.WhitespaceMode = pdf::PdfTextWhitespaceMode::Preserve;
      const pdf::RichWrapResult result = pdf::WrapRichRunsCoreWithFirstLineOrigin(request);
      lines += result.Lines.size();
      benchmark::DoNotOptimize(result.Heights.data());
    }
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void BM_BreakStandardFace(benchmark::State& state) {
  static const std::vector<Paragraph> paragraphs = MakeParagraphs(nullptr);
  Break(state, paragraphs, nullptr, state.range(0) != 0);
}
BENCHMARK(BM_BreakStandardFace)->Arg(0)->Arg(1)->ArgName("justified")->Unit(benchmark::kMillisecond);

void BreakEmbeddedFace(benchmark::State& state, bool keepSpaces) {
  static const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!family) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  static pdf::PdfCreateOptions options = [] {
    pdf::PdfCreateOptions o;
    o.RegisterNamedFontFamily(family);
    return o;
  }();
  static const std::u16string name = u"DejaVu Sans";
  static const std::vector<Paragraph> paragraphs = MakeParagraphs(&name);
  Break(state, paragraphs, &options, state.range(0) != 0, keepSpaces);
}

void BM_BreakEmbeddedFace(benchmark::State& state) {
  BreakEmbeddedFace(state, false);
}
BENCHMARK(BM_BreakEmbeddedFace)->Arg(0)->Arg(1)->ArgName("justified")->Unit(benchmark::kMillisecond);

void BM_BreakEmbeddedFaceKeepingSpaces(benchmark::State& state) {
  BreakEmbeddedFace(state, true);
}
BENCHMARK(BM_BreakEmbeddedFaceKeepingSpaces)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("justified")
    ->Unit(benchmark::kMillisecond);

std::u16string GarbageBase64(std::size_t length) {
  const std::u16string_view alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::u16string text;
  text.reserve(length);
  std::uint32_t seed = 1;
  for (std::size_t i = 0; i < length; ++i) {
    seed = seed * 1'103'515'245u + 12'345u;
    text += alphabet[(seed >> 16) % alphabet.size()];
  }
  return text;
}

// One word with no break opportunity: only the line width cuts it.
std::u16string UnbrokenWord(std::size_t length) {
  const std::u16string_view letters = u"marlune";
  std::u16string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text += letters[i % letters.size()];
  return text;
}

// A token far longer than a line: the time per character must not grow with its length.
void BM_BreakLongToken(benchmark::State& state, std::u16string (*makeText)(std::size_t)) {
  static const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!family) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  const auto length = static_cast<std::size_t>(state.range(0));
  pdf::PdfTextRunFormatting formatting;
  formatting.fontFamily = u"DejaVu Sans";
  const Paragraph runs = {pdf::PdfTextRun::Normal(makeText(length), formatting)};
  std::size_t lines = 0;
  for (auto _ : state) {
    // A document's options: its programs remember what they shaped.
    pdf::PdfCreateOptions options;
    options.RegisterNamedFontFamily(family);
    pdf::RichRunBreakRequest request;
    request.Runs = runs;
    request.MaxWidth = 453;
    request.FontSize = 11;
    request.LineHeight = 13;
    request.Options = &options;
    const pdf::RichWrapResult result = pdf::WrapRichRunsCoreWithFirstLineOrigin(request);
    lines += result.Lines.size();
    benchmark::DoNotOptimize(result.Heights.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * length));
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_BreakLongToken, garbage_base64, &GarbageBase64)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BreakLongToken, unbroken_word, &UnbrokenWord)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
