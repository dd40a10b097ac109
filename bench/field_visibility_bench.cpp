// The open fields at the start of every paragraph of a body, asked for in
// document order without a conversion cache (as the word model's callers
// and the layout of running stories ask): the story is indexed as far as
// it was asked, so the rate (paragraphs per second) holds as the body grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/fields/WordComplexFieldRunVisibility.h"

namespace {

using namespace marlune;
namespace ox = core::ooxml;

// Paragraphs with a page field each; every tenth opens a field that the
// next one ends.
std::unique_ptr<ox::XmlTree> Body(std::int64_t paragraphs) {
  std::string text =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  for (std::int64_t i = 0; i < paragraphs; ++i) {
    text +=
        "<w:p><w:r><w:t>Satır</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>"
        "PAGE</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t>"
        "</w:r>";
    if (i % 10 != 0) text += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    text += "</w:p>";
  }
  text += "</w:body></w:document>";
  return ox::XmlTree::Parse(std::vector<std::uint8_t>(text.begin(), text.end()));
}

void BM_ParagraphStatesInOrder(benchmark::State& state) {
  const auto tree = Body(state.range(0));
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node p : ox::ElementChildren(ox::FirstElement(tree->Root()))) paragraphs.push_back(p);
  for (auto _ : state) {
    // A fresh index each round, as after an edit.
    ox::AppendElement(ox::FirstElement(tree->Root()), ox::QName{"w:bookmarkStart"});
    std::size_t visible = 0;
    for (pugi::xml_node paragraph : paragraphs)
      visible += word::WordComplexFieldRunVisibility::ForParagraph(paragraph).IsVisible();
    benchmark::DoNotOptimize(visible);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParagraphStatesInOrder)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
