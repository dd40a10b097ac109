// Word tables: an invoice-like item table of 1,000 and 10,000 rows of 8
// columns (a repeated shaded header row, uniform borders, a fixed grid, one
// paragraph per cell) through the table stage alone (the table block built
// and handed to a flow that keeps it) and from base64 template through
// QuvoPdfOlustur into a PDF file; and the acceptance invoice end to end.
// Ten times the rows may take about ten times as long. Also the table stage
// of a 200 x 200 table with a direct border on every cell and of a cell
// covering 262,144 grid positions, the most whose shared edges settle; a
// chain of 16, 32 and 64 nested tables built as tables, and converted and laid out
// through QuvoPdfOlustur; a body of 200 tables that each hold a nested table.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchExport.h"
#include "BenchInputs.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/NativeTableRendering.h"
#include "convert/tables/layout/NativeContainedTables.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/io/MemoryStream.h"
#include "core/text/Base64.h"
#include "pdf/model/tables/TableBlock.h"
#include "support/PackageBuilder.h"
#include "word/WordElement.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/lists/WordListScopes.h"
#include "word/math/WordEquation.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace {

namespace convert = marlune::convert;
namespace pdf = marlune::pdf;

const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// An empty fill leaves out the shading element altogether. The text is not escaped, so it must not
// contain "&" or "<". The width of 1200 twentieths of a point matches the grid columns in Invoice,
// eight of which make its table width of 9600.
std::string Cell(const std::string& text, const std::string& fill = "") {
  return "<w:tc><w:tcPr><w:tcW w:w=\"1200\" w:type=\"dxa\"/>" +
         (fill.empty() ? "" : "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + fill + "\"/>") +
         "</w:tcPr><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
}

// Declared early because the table builders call it and its definition follows them.
std::string Package(const std::string& table);

// Produces rows + 1 table rows, since the header comes on top of the count: 1,000 item rows give
// 1,001 rows and 8,008 cells.
std::string Invoice(int rows) {
  std::string borders = "<w:tblBorders>";
  // The sides are listed in the order the schema requires for table borders. A size of 4 is in
  // eighths of a point, so each line is half a point wide.
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
    borders += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:color=\"A6A6A6\"/>";
  borders += "</w:tblBorders>";
  std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"9600\" w:type=\"dxa\"/>" + borders +
                      "<w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
  for (int c = 0; c < 8; ++c) table += "<w:gridCol w:w=\"1200\"/>";
  // Only this first row carries tblHeader, the mark that makes a row repeat at the top of each
  // page the table continues on.
  table += "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr>";
  for (int c = 0; c < 8; ++c) table += Cell("Başlık " + std::to_string(c), "1F3864");
  table += "</w:tr>";
  for (int r = 0; r < rows; ++r) {
    table += "<w:tr>";
    // Row and column numbers make every item text different, from KAG-0-0 to KAG-999-7 for 1,000
    // rows.
    for (int c = 0; c < 8; ++c) table += Cell("KAG-" + std::to_string(r) + "-" + std::to_string(c));
    table += "</w:tr>";
  }
  table += "</w:tbl>";
  return Package(table);
}

// A square table of n x n cells, each with its own four borders.
std::string DirectBorderGrid(int n) {
  // Built once and pasted into every cell. For n = 200 that makes 40,000 cells with 160,000 border
  // declarations, and neighbouring cells both declare the edge they share.
  std::string borders = "<w:tcBorders>";
  for (const char* side : {"top", "left", "bottom", "right"})
    borders += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:color=\"FF0000\"/>";
  borders += "</w:tcBorders>";
  std::string table =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
  // 200 columns of 48 twentieths of a point make 480 points, just inside the 481.9 points of text
  // width that Package leaves.
  for (int c = 0; c < n; ++c) table += "<w:gridCol w:w=\"48\"/>";
  table += "</w:tblGrid>";
  for (int r = 0; r < n; ++r) {
    table += "<w:tr>";
    // The empty paragraph is required: a table cell must end with one.
    for (int c = 0; c < n; ++c) table += "<w:tc><w:tcPr>" + borders + "</w:tcPr><w:p/></w:tc>";
    table += "</w:tr>";
  }
  return Package(table + "</w:tbl>");
}

// One cell spanning 512 columns merged over 512 rows with a direct border:
// 262,144 covered grid positions, the most whose shared edges settle.
std::string SpanningGrid() {
  const std::string borders =
      "<w:tcBorders><w:right w:val=\"single\" w:sz=\"12\" w:color=\"FF0000\"/></w:tcBorders>";
  std::string table = "<w:tbl><w:tblPr><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
  for (int c = 0; c < 512; ++c) table += "<w:gridCol w:w=\"20\"/>";
  table += "</w:tblGrid>";
  // Every row holds a single cell over all 512 columns. The first row restarts the vertical merge,
  // and a vMerge without a value in the others continues it, so 512 x 512 positions belong to one
  // cell.
  for (int r = 0; r < 512; ++r) {
    table += "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"512\"/><w:vMerge" +
             std::string(r == 0 ? " w:val=\"restart\"" : "") + "/>" + borders +
             "</w:tcPr><w:p/></w:tc></w:tr>";
  }
  return Package(table + "</w:tbl>");
}

// Wraps one or more body elements in an A4 page. The side margins leave 11906 - 2 x 1134 = 9638
// twentieths of a point, which is the 481.9 points that the table stage benchmarks pass as
// available width. The empty paragraph keeps a table from being the last thing before the section
// properties.
std::string Package(const std::string& table) {
  const std::string document =
      "<w:document xmlns:w=\"" + kW + "\"><w:body>" + table +
      "<w:p/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" "
      "w:right=\"1134\" w:bottom=\"1417\" w:left=\"1134\"/></w:sectPr></w:body></w:document>";
  return marlune::testsupport::MinimalDocx(document);
}

// Keeps the blocks' row count; every other operation is dropped.
class TableKeepingFlow final : public convert::INativePdfFlow {
 public:
  // Adds up over every table handed to this flow, so the benchmarks create a new flow for each
  // iteration.
  std::size_t Rows = 0;
  void ContinuedFlow(const ContentCompose&, const ContentCompose&, const ContentCompose&,
                     const ContentCompose&, bool, bool) override {}
  std::shared_ptr<const pdf::PdfFootnoteDefinition> DefineFootnote(const ContentCompose&,
                                                                   const pdf::PdfFootnoteOptions*) override {
    // There is no definition to return; the generated tables contain no footnotes.
    return nullptr;
  }
  bool SupportsPositionedTables() const override { return true; }
  pdf::PdfPageSize PageSize() const override { return pdf::PdfPageSizes::Get("A4"); }
  std::optional<pdf::PdfPageMargins> PageMargins() const override { return std::nullopt; }
  void PageBreak(bool) override {}
  void ColumnBreak() override {}
  void Spacer(double) override {}
  void ParagraphSpacingBefore(double) override {}
  void ParagraphSpacingAfter(double) override {}
  void Bookmark(const std::u16string&) override {}
  void TableOfContents(const pdf::PdfTableOfContentsOptions&) override {}
  void HR(const pdf::PdfHorizontalRuleStylePtr&, std::optional<double>,
          std::optional<marlune::core::OfficeColor>, std::optional<double>, std::optional<double>) override {}
  void Paragraph(const ParagraphBuild&, pdf::PdfAlign, const std::optional<marlune::core::OfficeColor>&,
                 const pdf::PdfParagraphStylePtr&) override {}
  void Panel(const ContentCompose&, const pdf::PdfPanelStylePtr&) override {}
  void PanelParagraph(const ParagraphBuild&, const pdf::PdfPanelStylePtr&, pdf::PdfAlign,
                      const std::optional<marlune::core::OfficeColor>&,
                      const pdf::PdfParagraphStylePtr&) override {}
  void Heading(int, const std::u16string&, const ParagraphBuild&, pdf::PdfAlign,
               const std::optional<marlune::core::OfficeColor>&, const pdf::PdfHeadingStylePtr&) override {}
  void Image(const pdf::PreparedImage&, double, double, std::optional<pdf::PdfAlign>,
             const pdf::PdfImageStylePtr&) override {}
  void Shape(const marlune::core::drawing::OfficeShape&, std::optional<pdf::PdfAlign>, std::optional<double>,
             std::optional<double>, const pdf::PdfDrawingStylePtr&, std::optional<std::u16string>,
             std::optional<std::u16string>) override {}
  void Drawing(const marlune::core::drawing::OfficeDrawing&, std::optional<pdf::PdfAlign>,
               std::optional<double>, std::optional<double>, const pdf::PdfDrawingStylePtr&,
               std::optional<std::u16string>, std::optional<std::u16string>) override {}
  void Canvas(const std::shared_ptr<pdf::PdfCanvasBlock>&) override {}
  // Reads the row count and lets the block go, so no finished table stays in memory through this
  // flow.
  void Table(const std::shared_ptr<pdf::TableBlock>& table) override { Rows += table->Rows().size(); }
  void RichNumbered(const std::vector<pdf::PdfListItemPtr>*, pdf::PdfAlign,
                    const std::optional<marlune::core::OfficeColor>&, std::int32_t,
                    const pdf::PdfListStylePtr&) override {}
  void RichBullets(const std::vector<pdf::PdfListItemPtr>*, pdf::PdfAlign,
                   const std::optional<marlune::core::OfficeColor>&, const pdf::PdfListStylePtr&) override {}
  void TextField(const std::u16string&, double, double, const std::optional<std::u16string>&, pdf::PdfAlign,
                 double, double, double, const pdf::PdfFormFieldStylePtr&) override {}
  void ChoiceField(const std::u16string&, const std::vector<std::u16string>&,
                   const std::optional<std::u16string>&, double, double, pdf::PdfAlign, double, double,
                   double, bool, const pdf::PdfFormFieldStylePtr&) override {}
  void CheckBox(const std::u16string&, bool, double, pdf::PdfAlign, double, double, const std::u16string&,
                const pdf::PdfFormFieldStylePtr&) override {}
};

// A loaded document with the caches a conversion opens for its stages.
struct LoadedDocument {
  // Needs a document with at least one section, and only the first section's elements are kept.
  // The initialisers run in the order the members are declared below, whatever the order of this
  // list.
  explicit LoadedDocument(const std::string& package)
      : input(std::vector<std::uint8_t>(package.begin(), package.end())),
        document(marlune::word::WordDocument::Load(&input)),
        defaults(convert::GetNativeDocumentDefaults(*document)),
        elements(document->Sections().front()->GetWordElements()),
        runFormatting(marlune::word::WordRunFormatting::BeginConversionScope({})),
        fieldVisibility(marlune::word::WordComplexFieldRunVisibility::BeginConversionScope(fieldPrefixes)),
        equationScope(equations),
        listCatalog(marlune::word::WordDocumentTraversal::UseListNumberingCatalog(*document)) {}

  // The cast is unchecked, so the element at i must be a table. The default 0 works because the
  // packages built here put their table first in the body.
  marlune::word::WordTable& Table(std::size_t i = 0) {
    return static_cast<marlune::word::WordTable&>(*elements[i]);
  }

  // The order of the members from here on matters. The stream precedes the document read from it,
  // and each cache precedes the scope that is given it. Destruction runs in reverse, so the scopes
  // close while their caches and the document still exist.
  marlune::core::MemoryStream input;
  std::unique_ptr<marlune::word::WordDocument> document;
  convert::NativeDocumentDefaults defaults;
  convert::NativeFontMap fontMap;
  std::vector<std::unique_ptr<marlune::word::WordElement>> elements;
  decltype(marlune::word::WordRunFormatting::BeginConversionScope({})) runFormatting;
  // Must stay above fieldVisibility, whose scope is opened on this cache.
  marlune::word::WordComplexFieldRunVisibility::PrefixCache fieldPrefixes;
  decltype(marlune::word::WordComplexFieldRunVisibility::BeginConversionScope(fieldPrefixes)) fieldVisibility;
  // Must stay above equationScope for the same reason.
  marlune::word::WordEquation::OccurrenceCache equations;
  marlune::word::WordEquation::ConversionScope equationScope;
  marlune::word::ListNumberingCatalogScope listCatalog;
};

// Loading happens once, outside the loop, so the time is that of rendering the first table alone.
// The options are passed as null here, while BodyOfNestedTables passes real ones.
void RenderTableStage(benchmark::State& state, const std::string& package) {
  LoadedDocument loaded(package);
  for (auto _ : state) {
    TableKeepingFlow flow;
    convert::RenderNativeTable(flow, loaded.Table(), nullptr, 481.9, loaded.defaults, &loaded.fontMap,
                               nullptr);
    benchmark::DoNotOptimize(flow.Rows);
  }
}

// A table nested depth levels deep, one cell at each level.
std::string NestedChain(int depth) {
  std::string table = "<w:p><w:r><w:t>innermost</w:t></w:r></w:p>";
  // Builds from the inside out, each pass wrapping the text so far in one more table. For depth 2
  // the outer cell says "1" and holds a table whose cell says "0" and then "innermost". Depth 0
  // gives only the paragraph. The empty paragraph after the inner table ends the cell as the
  // format requires.
  for (int level = 0; level < depth; ++level) {
    table = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>" +
            std::to_string(level) + "</w:t></w:r></w:p>" + table + "<w:p/></w:tc></w:tr></w:tbl>";
  }
  return table;
}

// Nested tables built as tables in their cells (the table stage alone).
void ProjectedNestedTables(benchmark::State& state) {
  LoadedDocument loaded(Package(NestedChain(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    // The layout cache and the answers are new in each iteration, so no pass profits from an
    // earlier one. They are declared before the context that refers to them and so outlive it.
    convert::TableLayoutCache layouts;
    convert::NativeContainedTableAnswers answers;
    const convert::NativeTableContext context{
        nullptr, loaded.defaults, &loaded.fontMap, layouts, nullptr, &answers, true};
    benchmark::DoNotOptimize(convert::BuildNativeTableBlock(loaded.Table(), 481.9, 0, context));
  }
}

// A body of 200 tables that each hold a nested table, rendered in turn.
void BodyOfNestedTables(benchmark::State& state) {
  std::string body;
  // Each entry is two tables deep, so the body holds 400 tables in all. The empty paragraph
  // separates one outer table from the next.
  for (int i = 0; i < 200; ++i) body += NestedChain(2) + "<w:p/>";
  LoadedDocument loaded(Package(body));
  for (auto _ : state) {
    // One options object and one flow serve all 200 tables of a pass, as in the conversion of a
    // single body, and are replaced for the next pass.
    convert::WordPdfExportOptions options;
    TableKeepingFlow flow;
    for (std::size_t i = 0; i < loaded.elements.size(); ++i) {
      // The separating paragraphs are elements too. This check is what makes the unchecked cast in
      // Table(i) valid.
      if (loaded.elements[i]->Kind() != marlune::word::WordElementKind::Table) continue;
      convert::RenderNativeTable(flow, loaded.Table(i), &options, 481.9, loaded.defaults, &loaded.fontMap,
                                 nullptr);
    }
    benchmark::DoNotOptimize(flow.Rows);
  }
}

// The counter is set after the loop has run. The rate flag turns rows / 1000 into thousands of
// rows per second, and the invert flag turns that into its reciprocal: 10,000 rows in 0.5 s make
// 20 per second, shown as 0.05. Equal values for both row counts mean linear growth.
void TableStage(benchmark::State& state) {
  RenderTableStage(state, Invoice(static_cast<int>(state.range(0))));
  // Seconds per thousand rows.
  state.counters["per_1000_rows"] =
      benchmark::Counter(static_cast<double>(state.range(0)) / 1000.0,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every export benchmark passes the same file name.
void Export(benchmark::State& state, const std::string& base64, const std::string& data) {
  marlune::bench::MeasureExportToFile(state, base64, data, "marlune-table-bench.pdf");
}

// Nested tables converted and laid out in their cells, into a PDF file.
void ExportNestedTables(benchmark::State& state) {
  // The package is built and encoded as an argument, before the measuring function is entered, so
  // that work is not in the figure.
  Export(state, marlune::core::text::EncodeBase64(Package(NestedChain(static_cast<int>(state.range(0))))),
         "{}");
}

void ExportInvoiceTable(benchmark::State& state) {
  Export(state, marlune::core::text::EncodeBase64(Invoice(static_cast<int>(state.range(0)))), "{}");
}

void ExportFatura(benchmark::State& state) {
  const std::filesystem::path folder = marlune::bench::SharedDir() / "acceptance";
  const std::string docx = marlune::bench::ReadFile(folder / "fatura.docx");
  // Leaves before the working directory is touched, so there is nothing to restore.
  if (docx.empty()) return state.SkipWithError("fatura.docx not found");
  // The data names its pictures relative to the case folder.
  std::error_code error;
  const auto previous = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is changed only around the export.
  // Passing an error code keeps a failed change from throwing.
  std::filesystem::current_path(folder, error);
  Export(state, marlune::core::text::EncodeBase64(docx), marlune::bench::ReadFile(folder / "fatura.json"));
  // Without this the benchmarks that run afterwards would resolve relative paths against the case
  // folder.
  std::filesystem::current_path(previous, error);
}

}  // namespace

BENCHMARK(TableStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportInvoiceTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportFatura)->Unit(benchmark::kMillisecond);
// The grid is generated when the captured benchmark is called, before its loop, so only the table
// stage is timed.
BENCHMARK_CAPTURE(RenderTableStage, direct_borders_200x200, DirectBorderGrid(200))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTableStage, spanning_262144_positions, SpanningGrid())->Unit(benchmark::kMillisecond);
// The depth doubles from step to step, so time growing much faster than twofold shows that nested
// levels are being processed repeatedly.
BENCHMARK(ProjectedNestedTables)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportNestedTables)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BodyOfNestedTables)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
