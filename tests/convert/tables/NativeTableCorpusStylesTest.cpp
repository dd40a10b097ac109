/*
 * Loads word documents from the shared corpus, builds the native block of one table picked by its
 * style id, and compares the cell fills resolved for that block with expected RGB values.
 * BuildCorpusTable does the loading and building, RowFills reduces the block's style to one pair
 * of colours per row, and the test walks its cases through both. Nothing is rendered to PDF: the
 * check ends at the table model.
 */
#include <gtest/gtest.h>

#include <ios>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"
#include "word/tables/WordTable.h"

// The built-in table styles of corpus documents as their tables come out.
namespace marlune::convert {
namespace {

// The facade is built on the document, so the document is declared first and therefore destroyed
// last. Block stays null when no table carries the wanted style.
struct CorpusTable {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
  std::shared_ptr<pdf::TableBlock> Block;
};

// The table of the document whose w:tblStyle is the given one.
CorpusTable BuildCorpusTable(const std::filesystem::path& shared, const std::string& name,
                             const std::string& styleId) {
  CorpusTable built;
  const std::string bytes = testsupport::ReadFileBytes(shared / "corpus" / "docx" / (name + ".docx"));
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  built.Document = word::WordDocument::Load(&input);
  namespace w = core::ooxml::names::w;
  // The search covers tables at any depth, nested ones included, and stops at the first match in
  // document order.
  for (const pugi::xpath_node& found : built.Document->BodyRoot().select_nodes(".//w:tbl")) {
    const pugi::xml_node table = found.node();
    const auto id = core::ooxml::Attribute(
        core::ooxml::FirstChild(core::ooxml::FirstChild(table, w::tblPr), core::ooxml::QName{"w:tblStyle"}),
        w::val);
    if (id != styleId) continue;
    built.Facade = std::make_unique<word::WordTable>(*built.Document, table, false, true);
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*built.Document);
    TableLayoutCache layouts;
    const NativeTableContext context{nullptr, defaults, nullptr, layouts};
    built.Block = BuildNativeTableBlock(*built.Facade, 468.0, 0, context);
    break;
  }
  return built;
}

// Each row's fill of its first and last cell as RGB, 0 for none.
std::vector<std::pair<std::uint32_t, std::uint32_t>> RowFills(const CorpusTable& built) {
  const pdf::PdfTableStyle& style = *built.Block->Style();
  // Packs a fill into one number, so R 0x44, G 0x72, B 0xC4 gives 0x4472C4. A cell without an
  // entry gives 0, which means a black fill would look the same as none.
  const auto fill = [&](std::int32_t row, std::int32_t column) -> std::uint32_t {
    const auto found = style.CellFills().find({row, column});
    if (found == style.CellFills().end()) return 0;
    return (std::uint32_t{found->second.R()} << 16) | (std::uint32_t{found->second.G()} << 8) |
           found->second.B();
  };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> fills;
  for (std::size_t r = 0; r < built.Block->Rows().size(); ++r) {
    const auto row = static_cast<std::int32_t>(r);
    // In a row of one cell both lookups hit column 0, so the pair holds the same fill twice.
    fills.emplace_back(fill(row, 0), fill(row, static_cast<std::int32_t>(built.Block->Rows()[r].size()) - 1));
  }
  return fills;
}

TEST(NativeTableCorpusStyles, BuiltInStylesFillHeaderAndBandRows) {
  MARLUNE_REQUIRE_SHARED(shared);
  struct Case {
    const char* name;
    const char* style;
    std::vector<std::uint32_t> rows;  // the fill of each row, 0 for none
  } const cases[] = {
      // First row on accent 5, odd bands on its 20 % tint.
      {"openxml-sdk__Complex01", "GridTable4-Accent5", {0x4472C4, 0xD9E2F3, 0}},
      // No header fill; odd bands on accent 1's 25 % tint.
      {"python-docx__tbl-having-applied-style", "LightShading-Accent1", {0, 0xD3DFEE, 0, 0xD3DFEE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CorpusTable built = BuildCorpusTable(shared, c.name, c.style);
    // Has to stop the test here, since RowFills dereferences the block.
    ASSERT_TRUE(built.Block);
    const auto fills = RowFills(built);
    ASSERT_EQ(fills.size(), c.rows.size());
    for (std::size_t r = 0; r < fills.size(); ++r) {
      SCOPED_TRACE(r);
      // Whether a fill is present is compared apart from its value, so a row expected to be plain
      // fails as soon as either end is filled.
      EXPECT_EQ(fills[r].first == 0, c.rows[r] == 0);
      EXPECT_EQ(fills[r].second == 0, c.rows[r] == 0);
      if (c.rows[r] != 0) {
        EXPECT_EQ(fills[r].first, c.rows[r]) << std::hex << fills[r].first;
        EXPECT_EQ(fills[r].second, c.rows[r]) << std::hex << fills[r].second;
      }
    }
  }
}

}  // namespace
}  // namespace marlune::convert
