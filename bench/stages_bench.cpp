// Each stage of the road on one long document (the 205-page case13 of the
// fidelity set, merged with empty field data), so that each stage's share
// is seen: the merge, the package load into the Word model, the conversion
// into the PDF model, the layout (which paints each slice of lines as it
// places it), the writing after it (page objects, content compression, font
// objects and subsets, the file), and within the layout the line breaking of
// every paragraph and the painting of its already broken lines; last, the
// font subsets themselves, built and compressed without the process-wide
// subset cache. The layout and the writing are timed inside one writer run
// each iteration (manual time), so their sum is the writer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "convert/WordPdfConverter.h"
#include "core/compression/PdfFlateEncoder.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"
#include "core/io/MemoryStream.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "word/package/WordDocument.h"

namespace {

using namespace marlune;
using Clock = std::chrono::steady_clock;

// Read on first use and kept for the whole process. An empty string means the template is missing,
// which is what Missing tests.
const std::string& Template() {
  static const std::string bytes = bench::ReadFile(bench::SharedDir() / "fidelity" / "case13.docx");
  return bytes;
}

// Merged once on first use, then shared by every later load. An empty template gives an empty
// package without calling the merge.
const std::string& MergedPackage() {
  static const std::string merged = [] {
    if (Template().empty()) return std::string();
    report::EksikAlanlar missing;
    return report::PdfRapor::BirlesikPaket(Template(), "{}", missing, false);
  }();
  return merged;
}

// Each call gives the caller a new document of its own, to be disposed by that caller. The input
// stream ends with this function, so nothing the document keeps may point into it.
std::unique_ptr<word::WordDocument> LoadDocument() {
  core::MemoryStream input(std::vector<std::uint8_t>(MergedPackage().begin(), MergedPackage().end()));
  return word::WordDocument::Load(&input);
}

// Returns true when the benchmark must return at once. Call it before building a ConvertedDocument
// or loading, since both would otherwise start from an empty package.
bool Missing(benchmark::State& state) {
  if (!Template().empty()) return false;
  state.SkipWithError("case13 not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  return true;
}

// A converted case13 with its conversion scopes open, written once so that
// its options hold the embedded font programs the writer binds.
struct ConvertedDocument {
  // Members are initialised in the order they are declared: Word must come first because the
  // conversion and the deferred layout scope both read it.
  std::unique_ptr<word::WordDocument> Word = LoadDocument();
  pdf::PdfDocumentConversionResult Result = convert::ConvertToPdfWithEvidence(Word.get());
  convert::DeferredLayoutScope Deferred = convert::UseDeferredLayoutScope(*Word, {});

  // A full write whose output is thrown away. It happens during construction, so benchmarks that
  // build this object before their loop do not time it.
  ConvertedDocument() { Write(pdf::PdfWriter::BlockLayoutStep()); }
  // The scope is closed by hand because member destructors run only after this body, which would
  // be after Word has been disposed.
  ~ConvertedDocument() {
    Deferred.Dispose();
    Word->Dispose();
  }
  pdf::PdfDocument& Document() { return *Result.Document(); }
  // The layout step is a parameter so that WriterShare can pass one with a clock around it. Each
  // call writes into a new stream that is dropped on return.
  void Write(const pdf::PdfWriter::LayoutStep& layout) {
    core::MemoryStream output;
    pdf::PdfWriter::WriteCore(output, Document(), layout, {});
  }
};

void Merge(benchmark::State& state) {
  if (Missing(state)) return;
  // Calls the merge itself, not MergedPackage, which would hand back its stored result after the
  // first call.
  for (auto _ : state) {
    report::EksikAlanlar missing;
    benchmark::DoNotOptimize(report::PdfRapor::BirlesikPaket(Template(), "{}", missing, false));
  }
}
BENCHMARK(Merge)->Unit(benchmark::kMillisecond);

void LoadWordModel(benchmark::State& state) {
  if (Missing(state)) return;
  // The figure includes copying the package bytes into the stream and disposing the document, as
  // well as the parse.
  for (auto _ : state) LoadDocument()->Dispose();
}
BENCHMARK(LoadWordModel)->Unit(benchmark::kMillisecond);

void ConvertToPdfModel(benchmark::State& state) {
  if (Missing(state)) return;
  const auto document = LoadDocument();
  // The same loaded document is converted again each time, so loading and disposing stay outside
  // the loop. Destroying each result falls inside it.
  for (auto _ : state) benchmark::DoNotOptimize(convert::ConvertToPdfWithEvidence(document.get()));
  document->Dispose();
}
BENCHMARK(ConvertToPdfModel)->Unit(benchmark::kMillisecond);

// One writer run per iteration; the figure is the layout's share or the rest.
void WriterShare(benchmark::State& state, bool layoutShare) {
  if (Missing(state)) return;
  ConvertedDocument converted;
  const pdf::PdfWriter::LayoutStep inner = pdf::PdfWriter::BlockLayoutStep();
  Clock::duration layout{};
  // Has the signature of a layout step and forwards to the block layout unchanged, leaving the
  // elapsed time in the captured layout variable. The writer must therefore run it before
  // WriterShare reads that variable.
  const pdf::PdfWriter::LayoutStep timed = [&](pdf::PdfDocument& document,
                                               const pdf::PdfCreateOptions& options,
                                               const core::CancellationToken& token) {
    const auto start = Clock::now();
    pdf::PdfWriter::LayoutResult result = inner(document, options, token);
    layout = Clock::now() - start;
    return result;
  };
  for (auto _ : state) {
    const auto start = Clock::now();
    converted.Write(timed);
    const Clock::duration whole = Clock::now() - start;
    // If the whole run takes 900 ms and the layout 600 ms, the Layout benchmark reports 600 and
    // the Writing benchmark 300. The value counts only because both are registered with
    // UseManualTime.
    state.SetIterationTime(std::chrono::duration<double>(layoutShare ? layout : whole - layout).count());
  }
}
BENCHMARK_CAPTURE(WriterShare, Layout, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriterShare, Writing, false)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every paragraph of the document with the options of its section.
struct Paragraph {
  // Borrowed from the document's block list, so a Paragraph must not outlive the ConvertedDocument
  // it came from.
  const pdf::RichParagraphBlock* Block;
  pdf::PdfCreateOptionsPtr Options;
};

// Takes the body's own paragraphs first, then those directly inside each page block. It does not
// descend into other containers, so paragraphs nested in them are not in the count. Paragraphs
// with the same options end up next to each other, which keeps page starts in LineBreakingContext
// rare.
std::vector<Paragraph> Paragraphs(pdf::PdfDocument& document) {
  std::vector<Paragraph> paragraphs;
  const auto collect = [&](const pdf::PdfBlockList& blocks, const pdf::PdfCreateOptionsPtr& options) {
    for (const pdf::PdfBlockPtr& block : blocks)
      if (block->Kind() == pdf::PdfBlockKind::RichParagraph)
        paragraphs.push_back({static_cast<const pdf::RichParagraphBlock*>(block.get()), options});
  };
  collect(document.Blocks(), document.Options());
  for (const pdf::PdfBlockPtr& block : document.Blocks()) {
    if (block->Kind() != pdf::PdfBlockKind::Page) continue;
    const auto& page = static_cast<const pdf::PageBlock&>(*block);
    collect(page.Blocks(), page.Options());
  }
  return paragraphs;
}

// The lines of one paragraph as the layout breaks them at the top of a page
// of its section.
struct WrappedParagraph {
  // Source still borrows its block from the document, while Wrap shares ownership of the broken
  // lines, so Painting can keep them after the wrapping is over.
  Paragraph Source;
  pdf::ParagraphFlowMetrics Metrics;
  pdf::ParagraphTextFrame Frame;
  std::shared_ptr<const pdf::RichWrapResult> Wrap;
};

struct LineBreakingContext {
  pdf::LayoutContext Context;
  // The layout context needs its inputs at construction, so a static function prepares them before
  // any member exists.
  explicit LineBreakingContext(const pdf::PdfCreateOptionsPtr& options) : Context(Inputs(options)) {}
  static pdf::LayoutContextInputs Inputs(const pdf::PdfCreateOptionsPtr& options) {
    pdf::LayoutContextInputs inputs;
    inputs.Options = options;
    return inputs;
  }

  WrappedParagraph Wrap(const Paragraph& paragraph) {
    // Compares pointers, not contents: a new page starts only when the paragraph has a different
    // options object from the one before.
    if (Context.currentOptions != paragraph.Options) {
      Context.currentOptions = paragraph.Options;
      pdf::StartPage(Context, paragraph.Options);
    }
    // Frame and Wrap start empty because each step needs the previous one: the frame is computed
    // from the metrics' style, and the wrap from both.
    WrappedParagraph wrapped{paragraph, pdf::PrepareParagraphFlowMetrics(Context, *paragraph.Block), {}, {}};
    wrapped.Frame = pdf::GetParagraphTextFrame(wrapped.Metrics.Style, Context.contentWidth,
                                               paragraph.Options->MarginLeft().ToPoints());
    wrapped.Wrap = pdf::WrapParagraphForFrame(Context, *paragraph.Block, wrapped.Metrics, wrapped.Frame);
    // Must follow the wrap above. The lines in wrapped stay valid because it holds its own shared
    // pointer to them.
    pdf::ForgetParagraphWraps(Context, *paragraph.Block);
    return wrapped;
  }
};

void LineBreaking(benchmark::State& state) {
  if (Missing(state)) return;
  ConvertedDocument converted;
  const std::vector<Paragraph> paragraphs = Paragraphs(converted.Document());
  std::size_t lines = 0;
  for (auto _ : state) {
    // A new context each iteration keeps one pass from reusing what another left in it. The line
    // count also restarts, so the counter shows a single pass.
    LineBreakingContext breaking(converted.Document().Options());
    lines = 0;
    for (const Paragraph& paragraph : paragraphs) lines += breaking.Wrap(paragraph).Wrap->Lines.size();
  }
  state.counters["paragraphs"] = static_cast<double>(paragraphs.size());
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(LineBreaking)->Unit(benchmark::kMillisecond);

void Painting(benchmark::State& state) {
  if (Missing(state)) return;
  ConvertedDocument converted;
  LineBreakingContext breaking(converted.Document().Options());
  std::vector<WrappedParagraph> wrapped;
  // All wrapping is done here, ahead of the timed loop, which then only paints stored lines.
  for (const Paragraph& paragraph : Paragraphs(converted.Document()))
    wrapped.push_back(breaking.Wrap(paragraph));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const WrappedParagraph& paragraph : wrapped) {
      std::string content;
      std::vector<pdf::PdfWriter::LinkAnnotation> annotations;
      pdf::RichParagraphPaintRequest request;
      request.Content = &content;
      request.Block = paragraph.Source.Block;
      request.Lines = &paragraph.Wrap->Lines;
      request.Heights = &paragraph.Wrap->Heights;
      request.Options = paragraph.Source.Options.get();
      // Every paragraph is painted from the same baseline into its own string. No page is filled
      // or broken, so position does not affect the work.
      request.FirstBaseline = 700;
      request.FontSize = paragraph.Metrics.FontSize;
      request.DefaultLineHeight = paragraph.Metrics.Leading;
      request.Annotations = &annotations;
      request.X = paragraph.Frame.TextLeft;
      request.Width = paragraph.Frame.TextWidth;
      request.FirstLineX = paragraph.Frame.FirstLineLeft;
      request.FirstLineWidth = paragraph.Frame.FirstLineWidth;
      request.SpacingAfter = paragraph.Metrics.SpacingAfter;
      pdf::WriteRichParagraph(request);
      bytes += content.size();
    }
  }
  state.counters["paragraphs"] = static_cast<double>(wrapped.size());
  state.counters["content_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Painting)->Unit(benchmark::kMillisecond);

void FontSubsetting(benchmark::State& state) {
  if (Missing(state)) return;
  ConvertedDocument converted;
  // This layout runs only to learn which fonts the pages use.
  pdf::PdfWriter::LayoutResult layout =
      pdf::LayoutBlocks(converted.Document().Blocks(), converted.Document().Options(), {});
  // A set, because many pages share a program and each must be subset once per pass. It holds raw
  // pointers, so the options must keep the programs alive through the loop.
  std::set<core::fonts::PdfTrueTypeFontProgram*> programs;
  for (const pdf::PdfWriter::Page& page : layout.Pages) {
    // A page without options of its own falls back to the document's.
    pdf::PdfCreateOptions& options = page.Options ? *page.Options : *converted.Document().Options();
    for (const pdf::PdfStandardFont face : page.UsedFonts.InOrder())
      if (const auto program = options.TryGetEmbeddedStandardFontProgram(face))
        programs.insert(program.get());
    for (const auto& face : page.UsedNamedFonts)
      if (const auto program = options.TryGetNamedFontProgram(face)) programs.insert(program.get());
  }
  // Released once the pages' font lists have been read, and before timing starts.
  layout.ContentStore->Dispose();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const core::fonts::PdfTrueTypeFontProgram* program : programs) {
      const core::fonts::SubsetFontFile file =
          core::fonts::PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(
              program->Parsed(), program->GetUsedGlyphIds(), true);
      bytes += core::compression::PdfFlateEncoder().Compress(file.FontFile, {}).size();
    }
  }
  state.counters["fonts"] = static_cast<double>(programs.size());
  state.counters["compressed_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(FontSubsetting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
