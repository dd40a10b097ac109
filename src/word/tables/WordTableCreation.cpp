// New tables: their generated XML, the width estimates they are sized by and
// the built-in styles they name.
#include <algorithm>
#include <limits>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

// Both the narrowest column made and the limit at or below which a computed text width is given up
// for a fallback; a quarter of an inch.
constexpr std::int64_t kMinimumColumnTwips = 360;
constexpr std::int64_t kDefaultTextWidthTwips = 9360;
constexpr std::int64_t kCellTextInsetTwips = 216;
// Bound to the w prefix around a style definition before it is parsed.
constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";

struct BuiltInTableStyle {
  // Must equal the w:styleId inside Definition. EnsureStyleDefinition searches by this id, and a
  // mismatch would add the style again for each new table.
  const char* Id;
  // The w:style element added to the styles part when it has none of the id.
  const char* Definition;
};

// A grid of thin lines; a light modern look with a bold, shaded first row.
constexpr BuiltInTableStyle kBuiltInTableStyles[] = {
    {"TableGrid",
     "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/><w:tblPr><w:tblBorders>"
     "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
     "</w:tblBorders></w:tblPr></w:style>"},
    {"VantreloxModern",
     "<w:style w:type=\"table\" w:styleId=\"VantreloxModern\"><w:name w:val=\"Vantrelox Modern\"/><w:tblPr>"
     "<w:tblBorders><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"BFBFBF\"/>"
     "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"BFBFBF\"/></w:tblBorders></w:tblPr>"
     "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr><w:tcPr>"
     "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9E2F3\"/></w:tcPr></w:tblStylePr></w:style>"},
};

// Entries are picked by position, so their order in the array matters. A style other than
// VantreloxModern gets the grid.
const BuiltInTableStyle& BuiltInStyle(WordTableStyle style) {
  return kBuiltInTableStyles[style == WordTableStyle::VantreloxModern ? 1 : 0];
}

// The styles part's w:styles root, the part made when the document has none.
pugi::xml_node EnsureStylesRoot(WordDocument& document) {
  ox::Part& main = document.MainDocumentPartRoot();
  ox::Part* part = main.FirstPartOfType(ox::RelationshipTypes::kStyles);
  if (part == nullptr) {
    std::string name = "word/styles.xml";
    // The name can be taken by a part that the main part does not link to as its styles, so
    // numbering goes on from word/styles2.xml until one is free.
    for (int i = 2; document.Package().FindPart(name) != nullptr; ++i)
      name = "word/styles" + std::to_string(i) + ".xml";
    part = &document.Package().AddPart(&main, ox::RelationshipTypes::kStyles, name, kStylesContentType);
  }
  return part->EnsureRoot(w::styles);
}

// A style that already has the id is left alone, so a document's own TableGrid keeps its look.
void EnsureStyleDefinition(WordDocument& document, const BuiltInTableStyle& style) {
  const pugi::xml_node styles = EnsureStylesRoot(document);
  for (pugi::xml_node existing : ox::ElementChildren(styles, w::style)) {
    if (ox::Attribute(existing, w::styleId) == std::optional<std::string_view>(style.Id)) return;
  }
  // The definition uses the w prefix without declaring it, so it is parsed inside a temporary root
  // that does. The style is then copied over, because this document is gone when the function
  // returns.
  pugi::xml_document definition;
  definition.load_string(
      (std::string("<w:styles xmlns:w=\"") + std::string(kWordNamespace) + "\">" +
       style.Definition + "</w:styles>")
          .c_str());
  ox::AppendCopy(styles, ox::FirstElement(definition.document_element()));
}

std::optional<std::int64_t> Twips(const std::optional<core::OfficeLength>& length) {
  if (!length) return std::nullopt;
  return length->ToTwips();
}

}  // namespace

// An even share, rounded down: 9360 over 4 columns gives 2340. Over 30 columns the share of 312 is
// raised to 360, so the columns together may be wider than the space given. Treating fewer than 2
// columns as 1 also avoids a division by zero.
std::int64_t WordTable::GetDefaultColumnWidthTwips(std::int64_t width, std::int32_t columns) {
  return std::max(kMinimumColumnTwips, width / (columns < 2 ? 1 : columns));
}

// Page width less left, right and gutter margins of the last section: 12240 - 1440 - 1440 - 0 =
// 9360. Without sections or a page width the default is used.
std::int64_t WordTable::GetSectionTextWidthTwips(WordDocument& document) {
  if (document.Sections().empty()) return kDefaultTextWidthTwips;
  const WordSection& section = *document.Sections().back();
  const std::optional<core::OfficeLength> page = section.PageSizes().Width();
  if (!page) return kDefaultTextWidthTwips;
  std::int64_t width = page->ToTwips();
  const WordMargins& margins = section.Margins();
  // A missing margin takes nothing off.
  for (const auto& margin : {margins.Left(), margins.Right(), margins.Gutter()}) width -= Twips(margin).value_or(0);
  // Margins that use up the page would leave a tiny or negative width.
  if (width <= kMinimumColumnTwips) return kDefaultTextWidthTwips;
  // Keeps the result within 32 bits, though it is carried in 64.
  return std::min<std::int64_t>(width, std::numeric_limits<std::int32_t>::max());
}

// Only a w:tcW of type "dxa" is an absolute width in twips; for other types, such as percentages,
// the section's width is used.
std::int64_t WordTable::GetCellTextWidthTwips(WordDocument& document, pugi::xml_node cell) {
  const pugi::xml_node width = ox::FirstChild(ox::FirstChild(cell, w::tcPr), w::tcW);
  if (ox::Attribute(width, w::type) == std::optional<std::string_view>("dxa")) {
    const auto value = ox::Attribute(width, w::wAttr);
    const std::optional<std::int64_t> twips = value ? core::text::ParseInt64(*value) : std::nullopt;
    // A width of 5000 gives 4784. One of 576 leaves exactly 360, which is not above the minimum,
    // so the section's width is used instead.
    if (twips && *twips - kCellTextInsetTwips > kMinimumColumnTwips) return *twips - kCellTextInsetTwips;
  }
  return GetSectionTextWidthTwips(document);
}

// Appends the table as the last child of parent, so whatever must follow it has to be added
// afterwards. Children are created in schema order (w:tblPr, w:tblGrid, then the rows), which
// saves a later sort.
std::unique_ptr<WordTable> WordTable::Create(WordDocument& document, std::int32_t rows, std::int32_t columns,
                                             WordTableStyle style, pugi::xml_node parent,
                                             std::int64_t availableWidthTwips) {
  const std::string columnWidth = std::to_string(GetDefaultColumnWidthTwips(availableWidthTwips, columns));
  document.MarkTablesNeedNormalization();
  const BuiltInTableStyle& builtIn = BuiltInStyle(style);
  // Makes sure the style that w:tblStyle names below exists in the styles part.
  EnsureStyleDefinition(document, builtIn);

  const pugi::xml_node table = ox::AppendElement(parent, w::tbl);
  document.SetGridRefreshMarker(table, true);
  const pugi::xml_node properties = ox::AppendElement(table, w::tblPr);
  ox::SetAttribute(ox::AppendElement(properties, w::tblStyle), w::val, builtIn.Id);
  const pugi::xml_node width = ox::AppendElement(properties, w::tblW);
  // With type "auto" the table has no fixed total width; the grid and the cells carry the widths.
  ox::SetAttribute(width, w::wAttr, "0");
  ox::SetAttribute(width, w::type, "auto");
  CreateTableLook(properties, true, false, true, false, false, true);
  const pugi::xml_node grid = ox::AppendElement(table, w::tblGrid);
  // The same width goes into each w:tcW below, so grid and cells agree from the start.
  for (std::int32_t c = 0; c < columns; ++c)
    ox::SetAttribute(ox::AppendElement(grid, w::gridCol), w::wAttr, columnWidth);
  for (std::int32_t r = 0; r < rows; ++r) {
    const pugi::xml_node row = ox::AppendElement(table, w::tr);
    // Marks the first row as a header that repeats on each page. w:trPr has to come before the
    // cells, so it is added ahead of them.
    if (r == 0 && style == WordTableStyle::VantreloxModern)
      ox::AppendElement(ox::AppendElement(row, w::trPr), w::tblHeader);
    for (std::int32_t c = 0; c < columns; ++c) {
      const pugi::xml_node cell = ox::AppendElement(row, w::tc);
      const pugi::xml_node cellWidth = ox::AppendElement(ox::AppendElement(cell, w::tcPr), w::tcW);
      ox::SetAttribute(cellWidth, w::type, "dxa");
      ox::SetAttribute(cellWidth, w::wAttr, columnWidth);
      // A w:tc must hold at least one paragraph, even in an empty table.
      const pugi::xml_node paragraph = ox::AppendElement(cell, w::p);
      ox::AppendElement(paragraph, w::pPr);
      ox::AppendElement(paragraph, w::r);
    }
  }
  return std::make_unique<WordTable>(document, table, false, false);
}

}  // namespace marlune::word
