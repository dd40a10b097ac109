/*
 * Answers whether a chart that plots visible cells only may draw from hidden cells of its embedded
 * workbook. The cheap tests on the chart XML come first; only then is the workbook read within its
 * limits, validated, opened and searched. If some sheet hides cells, each formula is parsed and
 * its range compared with the hidden cells of its sheet. What cannot be resolved along the way
 * counts as unsupported, so true means "hidden or unknown".
 */
#include "charts/read/workbook/OfficeOpenXmlChartSourceVisibility.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/read/workbook/HiddenWorksheet.h"
#include "charts/read/workbook/OfficeOpenXmlChartEmbeddedWorkbook.h"
#include "charts/read/workbook/OfficeOpenXmlChartRanges.h"
#include "charts/read/workbook/OfficeOpenXmlChartWorkbookSecurity.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::charts::read::OfficeOpenXmlChartSourceVisibility {

namespace ox = core::ooxml;

namespace {

// A missing val means on. Otherwise just "1" and "true" do, in exactly this case.
bool IsOn(pugi::xml_node element) {
  const pugi::xml_attribute value = element.attribute("val");
  if (!value) return true;
  const std::string_view text = value.value();
  return text == "1" || text == "true";
}

// The formulas of the plot area whose text is not blank, in document order;
// none past the limit (the caller refuses).
std::optional<std::vector<std::string>> Formulas(pugi::xml_node plotArea) {
  std::vector<std::string> formulas;
  bool over = false;
  ox::WalkDescendantsUntil(plotArea, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:f"})) return ox::WalkStep::Descend;
    // Tested before adding, so exactly kFormulaLimit formulas are fine and the next one stops the
    // walk.
    if (static_cast<int>(formulas.size()) == kFormulaLimit) {
      over = true;
      return ox::WalkStep::Stop;
    }
    // Blank texts are stored as well and count toward the limit; RefusesForHiddenCells passes over
    // them.
    formulas.push_back(ox::Text(node));
    return ox::WalkStep::Skip;
  });
  if (over) return std::nullopt;
  return formulas;
}

// Stops at the first formula with text, which spares opening the workbook for charts that hold
// literal data only.
bool HasFormula(pugi::xml_node plotArea) {
  bool found = false;
  ox::WalkDescendantsUntil(plotArea, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:f"})) return ox::WalkStep::Descend;
    found = !core::text::IsBlankUtf8(ox::Text(node));
    return found ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  return found;
}

// A workbook part parsed under the per-part character budget, counted in
// UTF-8 code points before the parser sees the bytes.
std::unique_ptr<ox::XmlTree> ParseBounded(ox::Part& part, std::int64_t maxCharacters) {
  std::vector<std::uint8_t> bytes = part.ReadBytes();
  // A code point takes at least one byte, so a part with no more bytes than the limit needs no
  // count.
  if (static_cast<std::int64_t>(bytes.size()) > maxCharacters) {
    std::int64_t characters = 0;
    for (std::uint8_t byte : bytes)
      if ((byte & 0xC0) != 0x80 && ++characters > maxCharacters)
        throw core::InvalidDataError("A workbook part exceeds the supported number of characters.");
  }
  return ox::XmlTree::Parse(std::move(bytes));
}

// The opened workbook, with its parsed sheets and their hidden cells. Load must succeed before
// anything else is called, and MapSheets before TryIntersects, which finds sheets by the names it
// collected.
class Workbook {
 public:
  explicit Workbook(std::vector<std::uint8_t> bytes)
      : settings_(OfficeOpenXmlChartWorkbookSecurity::CreateOpenSettings()),
        package_(ox::FallbackZipStore::Open(std::move(bytes), settings_.ReadOnly)) {}

  // False without a workbook part with a root.
  bool Load() {
    workbookPart_ = package_.FirstPackagePartOfType(ox::RelationshipTypes::kOfficeDocument);
    if (workbookPart_ == nullptr) return false;
    workbook_ = ParseBounded(*workbookPart_, settings_.MaxCharactersInPart);
    if (!workbook_->Root()) return false;
    for (ox::Part* part : WorksheetParts()) {
      // The hidden cells are left null here and are worked out when a formula first needs the
      // sheet.
      Sheet sheet{part, ParseBounded(*part, settings_.MaxCharactersInPart), nullptr};
      sheets_.push_back(std::move(sheet));
    }
    return true;
  }

  // Looks at all loaded sheets, whether or not a formula names them. A yes only means that the
  // ranges have to be compared.
  bool HasHiddenCells() const {
    for (const Sheet& sheet : sheets_)
      if (HiddenWorksheet::HasHiddenCells(sheet.tree->Root())) return true;
    return false;
  }

  // The sheets by name; false when a sheet has no name, no id, no
  // worksheet behind its id, or a name seen before.
  bool MapSheets() {
    pugi::xml_node sheets;
    // Elements are matched by local name, whatever their namespace; with several lists, the last
    // one counts.
    for (pugi::xml_node child = ox::FirstElement(workbook_->Root()); child; child = ox::NextElement(child))
      if (ox::LocalName(child) == "sheets") sheets = child;
    for (pugi::xml_node entry = ox::FirstElement(sheets); entry; entry = ox::NextElement(entry)) {
      if (ox::LocalName(entry) != "sheet") continue;
      const std::string name = entry.attribute("name").value();
      const std::optional<std::string_view> id = ox::Attribute(entry, ox::names::r::id);
      if (name.empty() || !id || id->empty()) return false;
      const ox::Relationship* relationship = workbookPart_->FindRelationship(*id);
      ox::Part* target = relationship != nullptr ? workbookPart_->TargetPart(*relationship) : nullptr;
      // Null for an unresolved id and also for a sheet whose part was not loaded as a worksheet;
      // either way the mapping fails.
      Sheet* sheet = Find(target);
      // emplace does not replace an entry, so its false result reveals a repeated name. Names are
      // compared exactly, with case.
      if (sheet == nullptr || !byName_.emplace(name, sheet).second) return false;
    }
    return true;
  }

  // Whether the range touches hidden cells; false when the sheet is unknown.
  bool TryIntersects(const OfficeOpenXmlChartRanges::ChartRange& range, bool& intersects) {
    const auto found = byName_.find(range.Sheet);
    if (found == byName_.end()) return false;
    Sheet& sheet = *found->second;
    // Built once for each sheet and kept, since the formulas of a chart often name the same sheet.
    if (!sheet.hidden) sheet.hidden = std::make_unique<HiddenWorksheet>(sheet.tree->Root());
    intersects = sheet.hidden->Intersects(range.FirstRow, range.LastRow, range.FirstColumn, range.LastColumn);
    return true;
  }

 private:
  struct Sheet {
    ox::Part* part;
    std::unique_ptr<ox::XmlTree> tree;
    std::unique_ptr<HiddenWorksheet> hidden;
  };

  std::vector<ox::Part*> WorksheetParts() {
    std::vector<ox::Part*> parts;
    for (const ox::Relationship& relationship : workbookPart_->Relationships()) {
      // Comparing the end of the type accepts both the transitional and the strict namespace.
      if (!relationship.type.ends_with("/worksheet")) continue;
      ox::Part* part = workbookPart_->TargetPart(relationship);
      // Two relationships may lead to one part; it is parsed only once.
      if (part != nullptr && Find(part, parts) == nullptr) parts.push_back(part);
    }
    return parts;
  }
  static ox::Part* Find(ox::Part* part, const std::vector<ox::Part*>& parts) {
    for (ox::Part* candidate : parts)
      if (candidate == part) return part;
    return nullptr;
  }
  Sheet* Find(ox::Part* part) {
    if (part == nullptr) return nullptr;
    for (Sheet& sheet : sheets_)
      if (sheet.part == part) return &sheet;
    return nullptr;
  }

  // Must stay declared before package_: members are initialized in this order, and opening the
  // package reads settings_.
  OfficeOpenXmlChartWorkbookSecurity::OpenSettings settings_;
  ox::Package package_;
  ox::Part* workbookPart_ = nullptr;
  std::unique_ptr<ox::XmlTree> workbook_;
  std::vector<Sheet> sheets_;
  // Points into sheets_, which must not grow once MapSheets has run, as a reallocation would leave
  // these pointers dangling.
  std::map<std::string, Sheet*> byName_;
};

bool RefusesForHiddenCells(ox::Part& chartPart, pugi::xml_node plotArea) {
  ox::Part* embedded = OfficeOpenXmlChartEmbeddedWorkbook::GetSharedEmbeddedWorkbook(chartPart);
  // With no embedded workbook there are no source cells to compare, so nothing is refused.
  if (embedded == nullptr) return false;
  std::vector<std::uint8_t> bytes = OfficeOpenXmlChartWorkbookSecurity::ReadBounded(*embedded);
  // Validation has to come before the bytes are moved into the workbook, which opens them as a
  // package.
  OfficeOpenXmlChartWorkbookSecurity::Validate(bytes);
  Workbook workbook(std::move(bytes));
  if (!workbook.Load()) return true;
  // Leaves before names and formulas are examined, so a formula that does not parse is no obstacle
  // when nothing is hidden.
  if (!workbook.HasHiddenCells()) return false;
  if (!workbook.MapSheets()) return true;
  const std::optional<std::vector<std::string>> formulas = Formulas(plotArea);
  if (!formulas) return true;
  for (const std::string& formula : *formulas) {
    if (core::text::IsBlankUtf8(formula)) continue;
    OfficeOpenXmlChartRanges::ChartRange range;
    // A formula that is not a plain range, such as one without a sheet name, cannot be compared
    // and is refused.
    if (!OfficeOpenXmlChartRanges::TryParseChartRange(formula, range)) return true;
    bool intersects = false;
    // Sheet1!$B$2:$B$5 asks for rows 2 to 5 of column 2. An unknown sheet refuses just as a hidden
    // cell does.
    if (!workbook.TryIntersects(range, intersects) || intersects) return true;
  }
  return false;
}

}  // namespace

bool HasUnsupportedBubbleSourceVisibility(ox::Part& chartPart, pugi::xml_node chart) {
  const pugi::xml_node plotVisibleOnly = ox::FirstChild(chart, ox::QName{"c:plotVisOnly"});
  // Without the element, or with it off, hidden cells are plotted as well and their state does not
  // matter.
  if (!plotVisibleOnly || !IsOn(plotVisibleOnly)) return false;
  const pugi::xml_node plotArea = ox::FirstChild(chart, ox::QName{"c:plotArea"});
  if (!plotArea || !HasFormula(plotArea)) return false;
  // A std::exception from reading, validating or parsing the workbook becomes a true result, so
  // the caller gets an answer and not an error.
  try {
    return RefusesForHiddenCells(chartPart, plotArea);
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartSourceVisibility
