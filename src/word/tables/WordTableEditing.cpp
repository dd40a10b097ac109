// The setters of the table, row and cell facades: each works on the element
// tree, so the readers see the new values at once.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellBorder.h"
#include "word/tables/WordTableGridNormalization.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

// CT_TblPr in schema order.
const std::initializer_list<ox::QName> kTablePropertyOrder = {
    {"w:tblStyle"},  {"w:tblpPr"},   {"w:tblOverlap"}, {"w:bidiVisual"},    {"w:tblStyleRowBandSize"},
    {"w:tblStyleColBandSize"},       {"w:tblW"},       {"w:jc"},            {"w:tblCellSpacing"},
    {"w:tblInd"},    {"w:tblBorders"}, {"w:shd"},      {"w:tblLayout"},     {"w:tblCellMar"},
    {"w:tblLook"},   {"w:tblCaption"}, {"w:tblDescription"}, {"w:tblPrChange"}};

// CT_TcMar in schema order.
const std::initializer_list<ox::QName> kCellMarginOrder = {{"w:top"},    {"w:start"}, {"w:left"},
                                                           {"w:bottom"}, {"w:end"},   {"w:right"}};

// Ties a look flag's own attribute to its bit in the w:tblLook mask, so one list serves both to
// build the mask and to strip the separate attributes.
struct LookSwitch {
  ox::QName Attribute;
  std::int32_t Bit;
};
// The order matters: CreateTableLook pairs each entry with the flag at the same index of its own
// array, so a row moved or added here needs the same change there.
constexpr LookSwitch kLookSwitches[] = {
    {w::firstRow, 0x0020},   {w::lastRow, 0x0040}, {w::firstColumn, 0x0080},
    {w::lastColumn, 0x0100}, {w::noHBand, 0x0200}, {w::noVBand, 0x0400},
};

// Returns the first child of that name where it already stands, without moving it. Only a missing
// child is created, at the place the order list gives it.
pugi::xml_node EnsureChildInOrder(pugi::xml_node parent, ox::QName name,
                                  std::initializer_list<ox::QName> order) {
  const pugi::xml_node found = ox::FirstChild(parent, name);
  return found ? found : ox::InsertElementInOrder(parent, name, order);
}

// The variant for parents without an order list here: a missing child becomes the first one.
pugi::xml_node FirstChildOrPrepend(pugi::xml_node parent, ox::QName name) {
  const pugi::xml_node found = ox::FirstChild(parent, name);
  return found ? found : ox::PrependElement(parent, name);
}

}  // namespace

// --- WordTable ---

void WordTable::SetAlignment(std::optional<WordTableAlignment> alignment) {
  const pugi::xml_node properties = CheckTableProperties();
  // No alignment means no w:jc at all, which leaves the choice to the table style; an empty
  // element would not say the same.
  if (!alignment) {
    ox::RemoveChildren(properties, w::jc);
    return;
  }
  ox::SetAttribute(EnsureChildInOrder(properties, w::jc, kTablePropertyOrder), w::val,
                   WordOpenXmlValueTypeExtensions::ToOpenXml(*alignment));
}

// Writes or drops w:tblW and keeps the grid in step with it. In both branches a table listed in
// GridRefreshesInProgress is left alone, since the refresh already running for it rewrites the
// grid and sets the marker itself.
void WordTable::SetWidth(const std::optional<WordTableWidth>& width) {
  const pugi::xml_node properties = CheckTableProperties();
  if (!width) {
    ox::RemoveChildren(properties, w::tblW);
    // Without a w:tblW there is no width to refresh from, so the grid columns stay as they are and
    // only the marker is reset, which NormalizeForOnline reads to decide on a refresh.
    if (document_->GridRefreshesInProgress().count(table_) == 0)
      document_->SetGridRefreshMarker(table_, false);
    return;
  }
  // The width has to be in the tree before the refresh below: that one reads w:tblW back and
  // returns without a change if it finds no type there.
  WordTableWidthNative::Write(EnsureChildInOrder(properties, w::tblW, kTablePropertyOrder), *width);
  if (document_->GridRefreshesInProgress().count(table_) == 0)
    WordTableGridNormalization::RefreshTblGridFromColumnWidths(*document_, table_);
}

void WordTable::SetLayoutMode(WordTableLayoutMode mode) {
  // There is no default case: a value outside the two named modes writes nothing and keeps the
  // current layout.
  switch (mode) {
    case WordTableLayoutMode::Autofit:
      SetLayoutAlgorithm("autofit");
      return;
    case WordTableLayoutMode::Fixed:
      SetLayoutAlgorithm("fixed");
      return;
  }
}

// Writes the token as given, with no check against the known layout names, and creates w:tblLayout
// at its schema place when the table has none.
void WordTable::SetLayoutAlgorithm(std::string_view token) {
  const pugi::xml_node layout = EnsureChildInOrder(CheckTableProperties(), ox::QName{"w:tblLayout"},
                                                   kTablePropertyOrder);
  ox::SetAttribute(layout, w::type, token);
}

// Writes the mask as upper-case hex of at least four digits: 0x2A0 gives "2a0", then "2A0", then
// "02A0". The cast to unsigned keeps a minus sign out of the text, so a negative mask comes out as
// eight digits, well within the buffer.
void WordTable::SetTableLookMask(pugi::xml_node tableLook, std::int32_t mask) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(mask), 16).ptr;
  std::string text(digits, written);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  ox::SetAttribute(tableLook, w::val, text);
  // The separate attributes state the same flags one by one; left in place, they could contradict
  // the new mask.
  for (const LookSwitch& look : kLookSwitches) ox::RemoveAttribute(tableLook, look.Attribute);
}

// Builds the mask from the flags and stores it in a new w:tblLook. With firstRow, firstColumn and
// noHorizontalBand set, 0x0020, 0x0080 and 0x0200 add up to 0x02A0. It does not look for an
// existing w:tblLook, so it is meant for properties that have none yet.
pugi::xml_node WordTable::CreateTableLook(pugi::xml_node tableProperties, bool firstRow, bool lastRow,
                                          bool firstColumn, bool lastColumn, bool noHorizontalBand,
                                          bool noVerticalBand) {
  const bool on[] = {firstRow, lastRow, firstColumn, lastColumn, noHorizontalBand, noVerticalBand};
  std::int32_t mask = 0;
  for (std::size_t i = 0; i < std::size(kLookSwitches); ++i)
    if (on[i]) mask |= kLookSwitches[i].Bit;
  const pugi::xml_node look = ox::InsertElementInOrder(tableProperties, w::tblLook, kTablePropertyOrder);
  SetTableLookMask(look, mask);
  return look;
}

// --- WordTableRow ---

pugi::xml_node WordTableRow::AddTableRowProperties() {
  // An existing w:trPr is handed back untouched, so the row setters can call this freely before
  // each write.
  if (const pugi::xml_node found = ox::FirstChild(row_, w::trPr)) return found;
  // CT_Row opens with w:tblPrEx, then w:trPr.
  const pugi::xml_node exceptions = ox::FirstChild(row_, ox::QName{"w:tblPrEx"});
  return exceptions ? ox::InsertElementAfter(exceptions, w::trPr) : ox::PrependElement(row_, w::trPr);
}

// The element states the opposite of the parameter: w:cantSplit present means the row stays on one
// page, so allowing the break removes it.
void WordTableRow::SetAllowRowToBreakAcrossPages(bool allow) {
  if (allow) {
    ox::RemoveElement(ox::FirstChild(ox::FirstChild(row_, w::trPr), w::cantSplit));
    return;
  }
  const pugi::xml_node properties = AddTableRowProperties();
  if (const pugi::xml_node cantSplit = ox::FirstChild(properties, w::cantSplit)) {
    // An element already there may carry an "off" value, so it is switched on explicitly. A new
    // one needs no w:val, because an on/off element without the attribute counts as on.
    ox::SetAttribute(cantSplit, w::val, "on");
  } else {
    ox::PrependElement(properties, w::cantSplit);
  }
}

// Turning the header off writes "off" instead of removing the element, so even a row that had no
// w:trPr gets one with an explicit w:tblHeader.
void WordTableRow::SetRepeatHeaderRowAtTheTopOfEachPage(bool repeat) {
  ox::SetAttribute(FirstChildOrPrepend(AddTableRowProperties(), w::tblHeader), w::val, repeat ? "on" : "off");
}

// --- WordTableCell ---

pugi::xml_node WordTableCell::EnsureProperties() {
  // The cached node is replaced along with the return value, so later code that reads
  // cellProperties_ sees the element just found or created. Setters come here only when they have
  // something to write; their removal branches call RefreshCellProperties instead.
  cellProperties_ = GetOrCreateTableCellProperties(cell_);
  return cellProperties_;
}

// Common path of the merge, text direction and vertical alignment setters: no token removes the
// children of that name, a token goes into w:val of the first one.
void WordTableCell::SetValueChild(ox::QName name, std::optional<std::string_view> token) {
  if (!token) {
    RefreshCellProperties();
    ox::RemoveChildren(cellProperties_, name);
    return;
  }
  const pugi::xml_node properties = EnsureProperties();
  pugi::xml_node element = ox::FirstChild(properties, name);
  // The append takes no account of the order the schema asks for in w:tcPr. Normalize therefore
  // runs last, once the element carries its value.
  if (!element) element = ox::AppendElement(properties, name);
  ox::SetAttribute(element, w::val, *token);
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

// For switches whose off state is the absence of the element. Off therefore removes it and never
// writes an "off" value.
void WordTableCell::SetOnChild(ox::QName name, bool on) {
  if (!on) {
    RefreshCellProperties();
    ox::RemoveElement(ox::FirstChild(cellProperties_, name));
    return;
  }
  const pugi::xml_node properties = EnsureProperties();
  if (const pugi::xml_node element = ox::FirstChild(properties, name)) {
    // Nothing was added to the properties here, so this branch can leave without the Normalize
    // call.
    ox::SetAttribute(element, w::val, "on");
    return;
  }
  ox::SetAttribute(ox::AppendElement(properties, name), w::val, "on");
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

void WordTableCell::SetHorizontalMerge(std::optional<WordCellMerge> merge) {
  SetValueChild(w::hMerge, merge ? std::optional(WordOpenXmlValueTypeExtensions::ToOpenXml(*merge))
                                 : std::nullopt);
}

void WordTableCell::SetVerticalMerge(std::optional<WordCellMerge> merge) {
  SetValueChild(w::vMerge, merge ? std::optional(WordOpenXmlValueTypeExtensions::ToOpenXml(*merge))
                                 : std::nullopt);
}

void WordTableCell::SetTextDirection(std::optional<WordTextDirection> direction) {
  SetValueChild(w::textDirection,
                direction ? std::optional(WordValueTypeExtensions::ToOpenXml(*direction)) : std::nullopt);
}

void WordTableCell::SetVerticalAlignment(std::optional<WordTableVerticalAlignment> alignment) {
  // The optional goes to the converter whole, and an empty result makes SetValueChild remove
  // w:vAlign.
  SetValueChild(w::vAlign, WordValueTypeExtensions::ToOpenXml(alignment));
}

void WordTableCell::SetWidth(const std::optional<WordTableWidth>& width) {
  if (!width) {
    RefreshCellProperties();
    ox::RemoveChildren(cellProperties_, w::tcW);
    return;
  }
  const pugi::xml_node properties = EnsureProperties();
  // The old element is dropped and a new one written, so no attribute of the former width survives
  // beside the new type and value. Unlike the table's SetWidth, this setter does not refresh the
  // grid.
  ox::RemoveChildren(properties, w::tcW);
  WordTableWidthNative::Write(ox::AppendElement(properties, w::tcW), *width);
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

// Serves the four side setters; side is the qualified element name, such as "w:left". Clearing a
// side can leave w:tcMar empty, and the cleanup call then removes that too.
void WordTableCell::SetMargin(const char* side, std::optional<core::OfficeLength> margin) {
  const ox::QName name{side};
  if (!margin) {
    RefreshCellProperties();
    ox::RemoveChildren(ox::FirstChild(cellProperties_, w::tcMar), name);
    CleanupTableCellMargin();
    return;
  }
  // The range is checked before anything is created, so a value that throws leaves the cell as it
  // was. 32767 twips still pass, 32768 do not.
  const std::int64_t twips = margin->ToTwips();
  if (twips < std::numeric_limits<std::int16_t>::min() || twips > std::numeric_limits<std::int16_t>::max())
    throw core::OverflowError("Value was either too large or too small for an Int16.");
  const pugi::xml_node properties = EnsureProperties();
  pugi::xml_node margins = ox::FirstChild(properties, w::tcMar);
  if (!margins) margins = ox::AppendElement(properties, w::tcMar);
  const pugi::xml_node element = GetOrCreateMarginSide(margins, name);
  ox::SetAttribute(element, w::wAttr, std::to_string(twips));
  ox::SetAttribute(element, w::type, "dxa");
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

void WordTableCell::SetMarginTop(std::optional<core::OfficeLength> margin) {
  SetMargin("w:top", margin);
}
void WordTableCell::SetMarginBottom(std::optional<core::OfficeLength> margin) {
  SetMargin("w:bottom", margin);
}
void WordTableCell::SetMarginLeft(std::optional<core::OfficeLength> margin) {
  SetMargin("w:left", margin);
}
void WordTableCell::SetMarginRight(std::optional<core::OfficeLength> margin) {
  SetMargin("w:right", margin);
}

// The order list holds w:start beside w:left and w:end beside w:right, so a new side lands
// correctly among either naming. With w:top and w:bottom present, w:left goes between them.
pugi::xml_node WordTableCell::GetOrCreateMarginSide(pugi::xml_node margins, ox::QName side) {
  return EnsureChildInOrder(margins, side, kCellMarginOrder);
}

// Works on the cached properties, so they must be current; SetMargin refreshes them just before. A
// w:tcMar that still holds a side stays.
void WordTableCell::CleanupTableCellMargin() {
  const pugi::xml_node margins = ox::FirstChild(cellProperties_, w::tcMar);
  if (margins && !ox::FirstElement(margins)) ox::RemoveElement(margins);
}

// Takes a colour with or without '#' and in either case: "#4472c4" is stored as "4472C4". Null and
// empty text both remove the shading altogether.
void WordTableCell::SetShadingFillValue(std::optional<std::string_view> fill) {
  if (!fill || fill->empty()) {
    RefreshCellProperties();
    ox::RemoveChildren(cellProperties_, w::shd);
    return;
  }
  std::string value;
  for (const char c : *fill) {
    if (c != '#') value.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  // The loop above has raised the keyword to capitals too, but the file format spells it in lower
  // case.
  if (value == "AUTO") value = "auto";
  const pugi::xml_node properties = EnsureProperties();
  pugi::xml_node shading = ox::FirstChild(properties, w::shd);
  if (!shading) shading = ox::AppendElement(properties, w::shd);
  ox::SetAttribute(shading, w::fill, value);
  // Theme attributes take precedence over w:fill, so the new colour would not show while they
  // remain.
  ox::RemoveAttribute(shading, w::themeFill);
  ox::RemoveAttribute(shading, w::themeFillTint);
  ox::RemoveAttribute(shading, w::themeFillShade);
  // w:shd requires a pattern in w:val. One already chosen is kept; "clear" shows the plain fill
  // colour.
  if (!ox::Attribute(shading, w::val)) ox::SetAttribute(shading, w::val, "clear");
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

// Another inverted switch: w:noWrap present means no wrapping, so wrapping is restored by removing
// it. An existing element is set to "on" because it may hold an "off" value.
void WordTableCell::SetWrapText(bool wrap) {
  if (wrap) {
    RefreshCellProperties();
    ox::RemoveElement(ox::FirstChild(cellProperties_, w::noWrap));
    return;
  }
  const pugi::xml_node properties = EnsureProperties();
  if (const pugi::xml_node noWrap = ox::FirstChild(properties, w::noWrap)) {
    ox::SetAttribute(noWrap, w::val, "on");
    return;
  }
  ox::AppendElement(properties, w::noWrap);
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

void WordTableCell::SetFitText(bool fit) {
  SetOnChild(ox::QName{"w:tcFitText"}, fit);
}

void WordTableCell::SetHideMark(bool hide) {
  SetOnChild(w::hideMark, hide);
}

WordParagraph WordTableCell::AddParagraph(const WordParagraph* paragraph, bool removeExisting) {
  if (removeExisting) ox::RemoveChildren(cell_, w::p);
  // A null pointer and a facade without an element both fall through to the creation of a new
  // paragraph.
  if (paragraph != nullptr && paragraph->Paragraph()) {
    WordParagraph::EnsureParagraphCanBeInserted(*document_, cell_, nullptr, "append a paragraph to the table cell",
                                                paragraph);
    // The given paragraph itself is moved, not copied: it leaves its former place, and the
    // returned facade and the argument refer to the same element.
    ox::MoveToEnd(cell_, paragraph->Paragraph());
    WordParagraph added(*document_, paragraph->Paragraph());
    added.RefreshParent();
    return added;
  }
  const pugi::xml_node created = ox::AppendElement(cell_, w::p);
  // The w:pPr starts empty, which HasMeaningfulParagraphContent does not count as content, so
  // AddTable may later replace this paragraph.
  ox::AppendElement(created, w::pPr);
  WordParagraph added(*document_, created);
  added.RefreshParent();
  return added;
}

bool WordTableCell::HasMeaningfulParagraphContent(pugi::xml_node paragraph) {
  // Any formatting or attribute in the paragraph properties counts as content, even when the
  // paragraph has no text.
  if (const pugi::xml_node properties = ox::FirstChild(paragraph, w::pPr);
      properties && (properties.first_child() || properties.first_attribute()))
    return true;
  bool meaningful = false;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    // Raw text nodes are passed over, since the text is read as a whole at its w:t element.
    if (node.type() != pugi::node_element) return true;
    if (ox::Is(node, w::t)) {
      // A no-break or ideographic space is as empty as a plain one.
      if (!core::text::IsBlankUtf8(ox::Text(node))) meaningful = true;
    } else if (!ox::Is(node, w::pPr) && !ox::Is(node, w::r) && !ox::Is(node, w::rPr)) {
      // Whatever is not bare structure counts: a break, a tab, a drawing, and also a format such
      // as w:b inside the run properties.
      meaningful = true;
    }
    return !meaningful;
  });
  return meaningful;
}

std::unique_ptr<WordTable> WordTableCell::AddTable(std::int32_t rows, std::int32_t columns, WordTableStyle style,
                                                   bool removeLastParagraph) {
  // Ends up as the last paragraph held directly by the cell. It alone may be removed: on request,
  // or when it is blank; earlier paragraphs stay above the table.
  pugi::xml_node last;
  for (pugi::xml_node paragraph : ox::ElementChildren(cell_, w::p)) last = paragraph;
  if (last && (removeLastParagraph || !HasMeaningfulParagraphContent(last))) ox::RemoveElement(last);
  std::unique_ptr<WordTable> table = WordTable::Create(*document_, rows, columns, style, cell_,
                                                       WordTable::GetCellTextWidthTwips(*document_, cell_));
  // A cell has to end with a paragraph, so one is added after the nested table. Its spacing values
  // are all zero to keep the extra height small.
  const pugi::xml_node spacing =
      ox::AppendElement(ox::AppendElement(ox::InsertElementAfter(table->Element(), w::p), w::pPr), w::spacing);
  for (const ox::QName name : {w::before, w::after, w::line}) ox::SetAttribute(spacing, name, "0");
  return table;
}

}  // namespace marlune::word
