// Drawing text in frames with real fonts: a 2,000-character label wrapped
// and shrunk into 300 x 200 points through the writer's measuring functions
// over registered Liberation Sans (a fresh bundle each time, and one bundle
// reused), 100 paragraphs with tab stops, leaders and labels, the ink boxes
// of 1,000 distinct words, and fallback planning of 10,000 mixed-script
// characters over three faces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawingRichText.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "pdf/writer/content/DrawingTextMetrics.h"

namespace {

using namespace marlune;
using namespace marlune::core;
using namespace marlune::core::text;

// Times text layout, ink measuring and fallback planning, mostly in pairs that separate first use
// from reuse. The label pair lays out the same text and differs in whether the writer's metrics
// are created inside or before the loop; the fallback pair does the same with the face collection.
// The benchmarks that measure with Liberation Sans stop with an error when it is not installed,
// while the paragraph benchmark brings its own arithmetic metrics and needs no font. Fallback
// planning works with whichever of its faces are found.
const OfficeColor kBlack(0, 0, 0);

std::shared_ptr<const fonts::PdfEmbeddedFontFamily> Liberation() {
  // The static local runs the system lookup once per process, and a failed lookup is remembered as
  // well. Callers therefore test the pointer before using it, and the search is kept out of their
  // loops.
  static const auto family = fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  return family;
}

drawing::OfficeDrawingRichText Label() {
  std::u16string text;
  while (text.size() < 2000) text += u"Quarterly revenue by region and product line ";
  // The sentence has 45 characters, so the loop stops at 2,025 and this cuts the text to exactly
  // 2,000, ending in "Quarterly revenue by".
  text.resize(2000);
  drawing::OfficeDrawingRichTextSettings settings;
  settings.Runs = {OfficeRichTextRun(std::move(text), 14, kBlack, false, false, false, u"Liberation Sans")};
  settings.Width = 300;
  settings.Height = 200;
  settings.Wrap = true;
  settings.ShrinkToFit = true;
  return drawing::OfficeDrawingRichText(settings);
}

void LabelThroughWriterMetricsCold(benchmark::State& state) {
  if (!Liberation()) return state.SkipWithError("Liberation Sans is not installed");
  const drawing::OfficeDrawingRichText label = Label();
  pdf::PdfCreateOptions options;
  options.DefaultFontEmbeddingEnabled = false;
  options.RegisterNamedFontFamily(Liberation());
  for (auto _ : state) {
    // Creating the metrics here means nothing they remember about measured text survives into the
    // next iteration, so each layout pays for its measurements afresh.
    const auto metrics = pdf::PdfWriter::CreateDrawingTextMetrics(options);
    benchmark::DoNotOptimize(
        OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(label, metrics, 300, 200, 1, false));
  }
}
BENCHMARK(LabelThroughWriterMetricsCold)->Unit(benchmark::kMillisecond);

void LabelThroughWriterMetricsWarm(benchmark::State& state) {
  if (!Liberation()) return state.SkipWithError("Liberation Sans is not installed");
  const drawing::OfficeDrawingRichText label = Label();
  pdf::PdfCreateOptions options;
  options.DefaultFontEmbeddingEnabled = false;
  options.RegisterNamedFontFamily(Liberation());
  // One set of metrics serves all iterations, so the shrinking and wrapping can reuse what earlier
  // passes measured. Moving this line into the loop would turn the benchmark into the cold one.
  const auto metrics = pdf::PdfWriter::CreateDrawingTextMetrics(options);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(label, metrics, 300, 200, 1, false));
  }
}
BENCHMARK(LabelThroughWriterMetricsWarm)->Unit(benchmark::kMillisecond);

void ParagraphsWithTabsLeadersAndLabels(benchmark::State& state) {
  // These metrics are plain arithmetic, so the figure shows the layout's own work and not font
  // lookups. Each UTF-16 unit is half the size wide: "Item name" at size 10 is 9 units, or 45. The
  // vertical extent adds up to one size, and the ink covers the full advance.
  const drawing::OfficeDrawingTextMetrics metrics(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      },
      [](std::u16string_view, double size, std::u16string_view, std::int32_t) {
        return drawing::OfficeDrawingTextMetrics::Extent{-0.84 * size, 0.16 * size};
      },
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return drawing::OfficeDrawingTextMetrics::Extent{0, static_cast<double>(text.size()) * 0.5 * size};
      });
  // The two stops exercise different paths: the first fills its gap with repeated dots as text,
  // the second with a drawn dotted line, and one aligns left while the other aligns right. The
  // paragraph text holds two tabs to go with them.
  const OfficeTextTabStops stops(
      {OfficeTextTabStop(150, OfficeTextTabAlignment::Left, u".").WithLeader(u"."),
       OfficeTextTabStop(250, OfficeTextTabAlignment::Right, u".")
           .WithLineLeader(OfficeTextTabLineLeader(OfficeTextTabLineLeaderStyle::Dotted, false, 12700, 0.05,
                                                   std::nullopt))},
      36, 0);
  std::vector<OfficeRichTextParagraph> paragraphs;
  for (int i = 0; i < 100; ++i) {
    const OfficeTextParagraphLabel label{OfficeRichTextRun(std::u16string(u"1."), 10, kBlack),
                                         0,
                                         OfficeTextAlignment::Left,
                                         std::nullopt,
                                         3,
                                         OfficeTextLabelSuffix::Tab,
                                         std::nullopt};
    paragraphs.push_back(OfficeRichTextParagraph({OfficeRichTextRun(u"Item name\tsection\t12", 10, kBlack)},
                                                 OfficeTextAlignment::Left, std::nullopt, {},
                                                 OfficeTextParagraphIndent{18, 18}, std::nullopt, label)
                             .WithTabStops(stops));
  }
  drawing::OfficeDrawingRichTextSettings settings;
  settings.Runs = {OfficeRichTextRun(u"x", 10, kBlack)};
  settings.Width = 300;
  settings.Height = 2000;
  drawing::OfficeDrawingRichText element(settings);
  // The settings are given a single short run to build the element; the hundred paragraphs that
  // are laid out come from this call, which has to come before the loop.
  element.WithParagraphs(paragraphs);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(element, metrics, 300, 2000, 1, false));
  }
}
BENCHMARK(ParagraphsWithTabsLeadersAndLabels)->Unit(benchmark::kMillisecond);

void InkBoxesOfDistinctWords(benchmark::State& state) {
  if (!Liberation()) return state.SkipWithError("Liberation Sans is not installed");
  const auto font = fonts::OfficeTrueTypeFont::TryLoad(Liberation()->Regular());
  std::vector<std::u16string> words;
  for (int i = 0; i < 1000; ++i) {
    words.push_back(u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                    std::u16string(1, static_cast<char16_t>(u'a' + (i / 26) % 26)));
  }
  for (auto _ : state) {
    // The font is loaded once and shared, but the canvas is new in each iteration, so anything it
    // keeps about measured words starts empty. A one-pixel image is enough because the loop only
    // measures.
    OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1), font);
    for (const std::u16string& word : words) {
      benchmark::DoNotOptimize(canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 0, u"", 12, word));
    }
  }
}
BENCHMARK(InkBoxesOfDistinctWords)->Unit(benchmark::kMillisecond);

std::u16string MixedScripts() {
  std::u16string text;
  while (text.size() < 10'000) text += u"Invoice \u0424\u0430\u043A\u0442\u0443\u0440\u0430 \u10D0\u10D1 12 ";
  // The phrase is 22 units long, so the loop ends at 10,010 and ten units are dropped. Its Latin,
  // Cyrillic and Georgian letters each take one UTF-16 unit, so the cut cannot split a surrogate
  // pair.
  text.resize(10'000);
  return text;
}

std::unique_ptr<fonts::OfficeFontFaceCollection> ThreeFaces() {
  auto faces = std::make_unique<fonts::OfficeFontFaceCollection>();
  for (const char* family : {"Liberation Sans", "DejaVu Sans", "Liberation Serif"}) {
    // A family that is not installed is skipped, so the collection may hold fewer than three
    // faces, or none. The others are added in the listed order.
    if (const auto installed = fonts::PdfEmbeddedFontFamily::TryFromSystem(family)) {
      // The name is widened one char to one UTF-16 unit, which is correct only while the listed
      // names are ASCII.
      faces->TryAdd(std::u16string(family, family + std::char_traits<char>::length(family)),
                    installed->Regular(), 0);
    }
  }
  return faces;
}

void PlanFallbackRunsCold(benchmark::State& state) {
  const std::u16string text = MixedScripts();
  for (auto _ : state) {
    // Finding the fonts and building the collection is kept out of the time, yet each iteration
    // needs a new collection so that no earlier plan can be reused. The collection is destroyed
    // after timing resumes, so that cost is counted.
    state.PauseTiming();
    const auto faces = ThreeFaces();
    state.ResumeTiming();
    benchmark::DoNotOptimize(faces->PlanFallbackRuns(text, u"Liberation Sans", {}));
  }
}
BENCHMARK(PlanFallbackRunsCold)->Unit(benchmark::kMillisecond);

void PlanFallbackRunsMemoised(benchmark::State& state) {
  const std::u16string text = MixedScripts();
  // No call warms the collection before the loop, so the first iteration does the full planning
  // and its cost is averaged in with the repeats.
  const auto faces = ThreeFaces();
  for (auto _ : state) benchmark::DoNotOptimize(faces->PlanFallbackRuns(text, u"Liberation Sans", {}));
}
BENCHMARK(PlanFallbackRunsMemoised)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
