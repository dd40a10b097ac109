/*
 * Builds small Word packages in memory, each with a chart and embedded workbooks, and checks when
 * the chart is refused because cells it plots may be hidden. Rel and Rels write relationship
 * parts, Workbook and ManyParts produce the bytes of an inner XLSX, Chart and Values write the
 * chart XML, and ChartPackage wraps these in an outer package and puts the question through
 * Refused. The pieces are tied by name: externalData points by default to rId1, the id
 * ChartPackage gives to the first workbook. Further tests cover the choice of workbook, the limit
 * on how much of it is read, and documents from the shared corpus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/read/workbook/OfficeOpenXmlChartEmbeddedWorkbook.h"
#include "charts/read/workbook/OfficeOpenXmlChartSourceVisibility.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/PartStore.h"
#include "support/PackageBuilder.h"
#include "support/SharedData.h"

namespace marlune::charts::read {
namespace chart_source_visibility_test {
namespace {

namespace ox = core::ooxml;
using Entries = std::vector<std::pair<std::string, std::string>>;

const std::string kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// The trailing slash lets Rel append a type name such as worksheet. Workbook and Chart cut that
// last character off again, because the r: prefix has to be bound to the URI without the slash for
// r:id to be recognised.
const std::string kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string Rels(const std::string& relationships) {
  return "<Relationships xmlns=\"" + kRelsNs + "\">" + relationships + "</Relationships>";
}
// An empty mode leaves TargetMode out, which means an internal target. The values are pasted in
// unescaped, so they must not contain characters that are special in XML.
std::string Rel(const std::string& id, const std::string& type, const std::string& target,
                const std::string& mode = "") {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelBase + type + "\" Target=\"" + target + "\"" +
         (mode.empty() ? "" : " TargetMode=\"" + mode + "\"") + "/>";
}

// A workbook of one sheet "Sheet1" whose worksheet holds the given cols and
// rows markup, with extra parts when asked.
std::string Workbook(const std::string& sheetContent, const Entries& extra = {},
                     const std::string& extraRels = "") {
  // The base set has five parts, and the part-count cases depend on that number: adding or
  // removing one here shifts the totals of 64 and 65 that ManyParts is used to reach.
  Entries entries{
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"_rels/.rels", Rels(Rel("rId1", "officeDocument", "xl/workbook.xml"))},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           kRelBase.substr(0, kRelBase.size() - 1) +
           "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", Rels(Rel("rId1", "worksheet", "worksheets/sheet1.xml") + extraRels)},
      {"xl/worksheets/sheet1.xml",
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sheetContent +
           "</worksheet>"},
  };
  // Extra parts are stored even when no relationship points to them. In the VBA case the .bin part
  // has neither a relationship nor a declared content type, so its presence under that name is all
  // there is to notice.
  entries.insert(entries.end(), extra.begin(), extra.end());
  return testsupport::BuildPackage(entries);
}

// Column numbers count from 1, so min and max of 3 hide column C alone. The sheet data is empty
// because the hiding lives in the column definition, not in cells.
const std::string kHiddenColumnC = "<cols><col min=\"3\" max=\"3\" hidden=\"1\"/></cols><sheetData/>";
// Holds a column entry and a row entry like those that hide something, yet neither does: the
// column has just a width and the row says hidden is 0. A check that looked merely for the
// elements or the attribute would refuse this sheet.
const std::string kNothingHidden =
    "<cols><col min=\"3\" max=\"3\" width=\"9\"/></cols><sheetData>"
    "<row r=\"2\" hidden=\"0\"/></sheetData>";

// The defaults describe a chart that plots visible cells only and names its workbook by rId1. An
// empty string leaves the element out altogether, which for plotVisOnly is a different case from
// an element without a val.
std::string Chart(const std::string& formulas, const std::string& plotVisOnly = "<c:plotVisOnly val=\"1\"/>",
                  const std::string& externalData = "<c:externalData r:id=\"rId1\"/>") {
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" xmlns:r=\"" +
         kRelBase.substr(0, kRelBase.size() - 1) + "\"><c:chart><c:plotArea><c:barChart><c:ser>" + formulas +
         "</c:ser></c:barChart></c:plotArea>" + plotVisOnly + "</c:chart>" + externalData + "</c:chartSpace>";
}
// The formula goes in as it is, so a single blank gives an f element with no reference in it.
std::string Values(const std::string& formula) {
  return "<c:val><c:numRef><c:f>" + formula + "</c:f></c:numRef></c:val>";
}

// A package with word/charts/chart1.xml and its embedded workbooks.
class ChartPackage {
 public:
  // Builds and opens the package at once. The content type is declared for the xlsx extension and
  // so applies to all the workbooks, whatever their bytes hold, which lets a test give a readable
  // workbook a foreign type.
  ChartPackage(
      const std::string& chartXml, const std::vector<std::string>& workbooks,
      const std::string& workbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") {
    std::string rels;
    Entries entries{
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xlsx\" ContentType=\"" +
             workbookType +
             "\"/><Override PartName=\"/word/charts/chart1.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/></Types>"},
        {"word/charts/chart1.xml", chartXml},
    };
    // Ids and file names count from 1: workbooks[0] becomes rId1 and
    // word/embeddings/Workbook1.xlsx. The target is relative to the folder of chart1.xml, so it
    // resolves to word/embeddings and has to keep matching the entry name added below.
    for (std::size_t i = 0; i < workbooks.size(); ++i) {
      const std::string name = "Workbook" + std::to_string(i + 1) + ".xlsx";
      rels += Rel("rId" + std::to_string(i + 1), "package", "../embeddings/" + name);
      entries.emplace_back("word/embeddings/" + name, workbooks[i]);
    }
    // Written even when there are no workbooks, then as an empty relationship list.
    entries.emplace_back("word/charts/_rels/chart1.xml.rels", Rels(rels));
    const std::string bytes = testsupport::BuildPackage(entries);
    package_ = std::make_unique<ox::Package>(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  }
  // Dereferenced without a null test because the constructor puts this part into each package. The
  // reference must not outlive this object, which owns the package.
  ox::Part& ChartPart() const { return *package_->FindPart("word/charts/chart1.xml"); }
  // The workbook reference sits beside c:chart under the root, not inside it, so the check needs
  // the part as well as the element.
  bool Refused() const {
    ox::Part& part = ChartPart();
    return OfficeOpenXmlChartSourceVisibility::HasUnsupportedBubbleSourceVisibility(
        part, ox::FirstChild(part.Root(), ox::QName{"c:chart"}));
  }

 private:
  std::unique_ptr<ox::Package> package_;
};

// Adds to the five parts of Workbook: 59 makes 64 in total and 60 makes 65. The sheet hides
// nothing, so the two rows differ in the number of parts alone.
std::string ManyParts(int count) {
  Entries parts;
  for (int i = 0; i < count; ++i) parts.emplace_back("xl/extra" + std::to_string(i) + ".xml", "<x/>");
  return Workbook(kNothingHidden, parts);
}

TEST(ChartSourceVisibility, RefusesPlottedRangesThatTouchHiddenCells) {
  // With column C hidden, B to D spans columns 2 to 4 and touches column 3, while A to B spans 1
  // to 2 and does not. Both ranges cover rows 2 to 4, so a hidden row 3 falls inside either.
  const std::string overC = Values("Sheet1!$B$2:$D$4");
  const std::string beforeC = Values("Sheet1!$A$2:$B$4");
  // Neither area touches column C, yet the table expects a refusal as soon as the sheet hides
  // something, and acceptance when it hides nothing.
  const std::string twoAreas = Values("(Sheet1!$A$1:$A$3,Sheet1!$A$5)");
  // A refusal covers two situations: plotted cells that are hidden, and workbooks that leave the
  // question open, such as an unknown sheet, two candidate packages or bytes that are no ZIP file.
  // The accepted rows mark the other side: hidden cells do not count when plotVisOnly is 0 or
  // absent, and a chart without a workbook passes.
  struct Case {
    const char* name;
    // A plotVisOnly element without val counts as true, so that row expects the same result as val
    // 1.
    std::string chart;
    // The compression row uses 300,000 spaces because deflate shrinks such a run to well under
    // 3,000 bytes. Inflated it is still far below 8 MiB, so the ratio is what gets tested, not the
    // size.
    std::vector<std::string> workbooks;
    bool refused;
  } const cases[] = {
      {"hidden column in range", Chart(overC), {Workbook(kHiddenColumnC)}, true},
      {"hidden column beside range", Chart(beforeC), {Workbook(kHiddenColumnC)}, false},
      {"hidden row in range",
       Chart(beforeC),
       {Workbook("<sheetData><row r=\"3\" hidden=\"true\"/></sheetData>")},
       true},
      {"all cells plotted", Chart(overC, "<c:plotVisOnly val=\"0\"/>"), {Workbook(kHiddenColumnC)}, false},
      {"no plotVisOnly", Chart(overC, ""), {Workbook(kHiddenColumnC)}, false},
      {"plotVisOnly without val", Chart(overC, "<c:plotVisOnly/>"), {Workbook(kHiddenColumnC)}, true},
      {"no formula", Chart(Values(" ")), {Workbook(kHiddenColumnC)}, false},
      {"no workbook", Chart(overC, "<c:plotVisOnly/>", ""), {}, false},
      {"several areas, something hidden", Chart(twoAreas), {Workbook(kHiddenColumnC)}, true},
      {"several areas, nothing hidden", Chart(twoAreas), {Workbook(kNothingHidden)}, false},
      {"unknown sheet", Chart(Values("Other!A1")), {Workbook(kHiddenColumnC)}, true},
      {"two embedded packages",
       Chart(beforeC, "<c:plotVisOnly/>", ""),
       {Workbook(kNothingHidden), Workbook(kNothingHidden)},
       true},
      {"VBA project", Chart(beforeC), {Workbook(kNothingHidden, {{"xl/vbaProject.bin", "x"}})}, true},
      {"external relationship",
       Chart(beforeC),
       {Workbook(kNothingHidden, {}, Rel("rId9", "externalLink", "http://example.invalid/", "External"))},
       true},
      {"64 parts", Chart(beforeC), {ManyParts(59)}, false},
      {"65 parts", Chart(beforeC), {ManyParts(60)}, true},
      {"compressed over 100:1",
       Chart(beforeC),
       {Workbook(kNothingHidden, {{"xl/padding.xml", "<x>" + std::string(300'000, ' ') + "</x>"}})},
       true},
      {"not a workbook", Chart(beforeC), {"plain bytes"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartPackage(c.chart, c.workbooks).Refused(), c.refused) << c.name;
}

// A store that tells which parts were read whole.
class WholeReadRecordingStore final : public ox::PartStore {
 public:
  WholeReadRecordingStore(std::unique_ptr<ox::PartStore> inner, std::vector<std::string>& wholeReads)
      : inner_(std::move(inner)), wholeReads_(wholeReads) {}
  std::vector<Entry> Entries() const override { return inner_->Entries(); }
  // The name is recorded before the call is forwarded, so a read that throws is still counted.
  std::vector<std::uint8_t> ReadPart(std::string_view name) override {
    wholeReads_.emplace_back(name);
    return inner_->ReadPart(name);
  }
  // Not recorded, because a read with a byte limit is what the test permits for the workbook.
  std::vector<std::uint8_t> ReadPartPrefix(std::string_view name, std::size_t maxBytes) override {
    return inner_->ReadPartPrefix(name, maxBytes);
  }
  void CreatePart(std::string_view name, std::string_view contentType) override {
    inner_->CreatePart(name, contentType);
  }
  bool IsReadOnly() const noexcept override { return inner_->IsReadOnly(); }

 private:
  std::unique_ptr<ox::PartStore> inner_;
  // Refers to a vector owned by the caller, which has to outlive this store and the package that
  // holds it.
  std::vector<std::string>& wholeReads_;
};

// An embedded workbook is read no further than one byte past its 8 MiB
// bound, whatever it inflates to: one of 64 MiB is refused without being
// read whole.
TEST(ChartSourceVisibility, AWorkbookIsReadNoFurtherThanItsBound) {
  const std::string chart = Chart(Values("Sheet1!$B$2:$D$4"));
  // A run of zero bytes is no ZIP file, so both sizes are refused. The first lies below the bound
  // of 8,388,608 bytes and the second, 67,108,864, above it; neither may lead to a whole read of
  // the workbook.
  for (const std::size_t size : {std::size_t{4'000'000}, std::size_t{64} << 20}) {
    SCOPED_TRACE(size);
    const std::string bytes = testsupport::BuildPackage(
        {{"[Content_Types].xml",
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xlsx\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\"/>"
          "<Override PartName=\"/word/charts/chart1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/></Types>"},
         {"word/charts/chart1.xml", chart},
         {"word/embeddings/Workbook1.xlsx", std::string(size, '\0')},
         {"word/charts/_rels/chart1.xml.rels",
          Rels(Rel("rId1", "package", "../embeddings/Workbook1.xlsx"))}});
    // Declared before the package and so destroyed after it, since the store inside the package
    // writes into this vector.
    std::vector<std::string> wholeReads;
    ox::Package package(std::make_unique<WholeReadRecordingStore>(
        ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true), wholeReads));
    ox::Part& part = *package.FindPart("word/charts/chart1.xml");
    EXPECT_TRUE(OfficeOpenXmlChartSourceVisibility::HasUnsupportedBubbleSourceVisibility(
        part, ox::FirstChild(part.Root(), ox::QName{"c:chart"})));
    // Other parts may be read whole. The folder name singles out the workbook, as no other part
    // name in this package contains it.
    for (const std::string& name : wholeReads) EXPECT_EQ(name.find("embeddings"), std::string::npos) << name;
  }
}

TEST(ChartSourceVisibility, AnUnresolvedWorkbookReferenceOrAnotherFormatIsRefused) {
  // The workbooks used here hide nothing, so the range cannot cause the refusals. First rId7
  // matches no relationship, since the package has just rId1; then a readable workbook is declared
  // with another content type.
  const std::string overC = Values("Sheet1!$B$2:$D$4");
  EXPECT_TRUE(ChartPackage(Chart(overC, "<c:plotVisOnly/>", "<c:externalData r:id=\"rId7\"/>"),
                           {Workbook(kNothingHidden)})
                  .Refused());
  EXPECT_TRUE(ChartPackage(Chart(overC), {Workbook(kNothingHidden)}, "application/vnd.ms-excel").Refused());
}

TEST(ChartEmbeddedWorkbook, SelectionErrorsNameWhatIsAmbiguous) {
  // The first row does name rId1 and is still ambiguous, because two packages are embedded. The
  // second repeats one id, which shows that references are counted even when they agree. The third
  // has a blank id and is treated as unresolved.
  struct Case {
    std::string chart;
    std::size_t workbooks;
    std::string type;
    const char* message;
  } const cases[] = {
      {Chart(""), 2, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
       "Charts with multiple embedded packages require an explicit package selection."},
      {Chart("", "", "<c:externalData r:id=\"rId1\"/><c:externalData r:id=\"rId1\"/>"), 1,
       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
       "Charts with multiple workbook references require an explicit workbook selection."},
      {Chart("", "", "<c:externalData r:id=\" \"/>"), 1,
       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
       "Chart data updates require a referenced embedded XLSX workbook; external or unresolved workbook "
       "links "
       "are preserved without mutation."},
      {Chart(""), 1, "application/vnd.ms-excel",
       "Shared chart data updates require an XLSX embedded workbook; the existing package format is "
       "preserved."},
  };
  for (const Case& c : cases) {
    const ChartPackage package(c.chart, std::vector<std::string>(c.workbooks, Workbook(kNothingHidden)),
                               c.type);
    try {
      // Returning normally leads to the failure below. An exception of another type is not caught
      // here and fails the test as well.
      OfficeOpenXmlChartEmbeddedWorkbook::GetSharedEmbeddedWorkbook(package.ChartPart());
      ADD_FAILURE() << c.message;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Content types are compared without regard to case, so this spelling still has to yield the
  // workbook.
  const ChartPackage upperCaseType(Chart(""), {Workbook(kNothingHidden)},
                                   "APPLICATION/vnd.openxmlformats-officedocument.spreadsheetml.SHEET");
  EXPECT_NE(OfficeOpenXmlChartEmbeddedWorkbook::GetSharedEmbeddedWorkbook(upperCaseType.ChartPart()),
            nullptr);
}

// The corpus charts plot visible cells only, from embedded workbooks that
// hide nothing: each workbook is opened and inspected, and none refuses.
TEST(ChartSourceVisibility, CorpusWorkbooksOpenAndHideNothing) {
  MARLUNE_REQUIRE_SHARED(shared);
  for (const char* name :
       {"openxml-sdk__Complex01.docx", "docling__drawingml.docx", "openxml-sdk__Brochure_TP10072667.docx"}) {
    const std::filesystem::path path = shared / "corpus" / "docx" / name;
    // The skip returns from the whole test, so the first missing document also ends the check of
    // those after it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not found";
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ox::Package package(ox::FallbackZipStore::Open(std::move(bytes), true));
    ox::Part* chart = package.FindPart("word/charts/chart1.xml");
    ASSERT_NE(chart, nullptr) << name;
    // Needed before the next check, which would also hold for a chart without a workbook. A
    // non-null result shows that there was one to inspect.
    ASSERT_NE(OfficeOpenXmlChartEmbeddedWorkbook::GetSharedEmbeddedWorkbook(*chart), nullptr) << name;
    EXPECT_FALSE(OfficeOpenXmlChartSourceVisibility::HasUnsupportedBubbleSourceVisibility(
        *chart, ox::FirstChild(chart->Root(), ox::QName{"c:chart"})))
        << name;
  }
}

}  // namespace
}  // namespace chart_source_visibility_test
}  // namespace marlune::charts::read
