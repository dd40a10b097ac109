// Hostile templates that are refused or converted on the host's road, at two
// sizes each so that the growth per element shows: VML text boxes nested in
// one another (refused past sixteen levels), bookmarks in one paragraph, and
// a field value of more words than the lines of its paragraph can hold
// (refused past 100,000 lines). A refusal must come as soon as the limit is
// passed and bookmarks must cost the same each, however many there are.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>

#include "core/text/Base64.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;

const std::string kNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\"";

std::string Template(const std::string& body) {
  return core::text::EncodeBase64(
      testsupport::MinimalDocx("<w:document " + kNamespaces + "><w:body>" + body + "</w:body></w:document>"));
}

std::string NestedTextBoxes(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>";
    close += "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
  }
  return open + "<w:p/>" + close;
}

std::string Bookmarks(int count) {
  std::string paragraph = "<w:p>";
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    paragraph +=
        "<w:bookmarkStart w:id=\"" + id + "\" w:name=\"b" + id + "\"/><w:bookmarkEnd w:id=\"" + id + "\"/>";
  }
  return paragraph + "<w:r><w:t>x</w:t></w:r></w:p>";
}

// A narrow section whose one paragraph shows the field Adres.
const std::string kNarrowField =
    "<w:p><w:r><w:t>[Adres]</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"2400\" w:h=\"15840\"/>"
    "<w:pgMar w:top=\"720\" w:right=\"720\" w:bottom=\"720\" w:left=\"720\" w:header=\"0\" "
    "w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";

std::string WordsValue(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += "ab ";
  return "{\"Adres\": \"" + words + "\"}";
}

void Export(benchmark::State& state, const std::string& base64, int expected,
            const std::string& data = "{}") {
  const std::string path = (std::filesystem::temp_directory_path() / "marlune-bad-inputs-bench.pdf").string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), data.c_str(), path.c_str());
    if (status != expected)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove(path);
}

void BM_RefuseNestedTextBoxes(benchmark::State& state) {
  Export(state, Template(NestedTextBoxes(static_cast<int>(state.range(0)))), -3);
}
BENCHMARK(BM_RefuseNestedTextBoxes)->Arg(1'000)->Arg(2'000)->Unit(benchmark::kMillisecond);

void BM_ConvertBookmarks(benchmark::State& state) {
  Export(state, Template(Bookmarks(static_cast<int>(state.range(0)))), 0);
}
BENCHMARK(BM_ConvertBookmarks)->Arg(25'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// Millions of characters: the words too wide for 100,000 lines of the
// section are refused before those lines are made.
void BM_RefuseLongFieldValue(benchmark::State& state) {
  Export(state, Template(kNarrowField), -3, WordsValue(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RefuseLongFieldValue)->Arg(700'000)->Arg(1'400'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
