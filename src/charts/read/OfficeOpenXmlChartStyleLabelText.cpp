/*
 * Reads the typeface, colour, size and bold or italic style of data labels from the dataLabel
 * entry of a chart's style part, and refuses whatever the result cannot carry.
 * ReadChartStyleLabelText loads the part, checks every child of the entry and only then lets the
 * font reference and the run properties fill one NativeText, each setting its own fields. A font
 * reference names just a major or minor font, so ResolveChartFontScheme climbs from the chart to a
 * document or workbook theme to find the real typeface. The code after each Refuse call relies on
 * that call not returning.
 */
#include "charts/read/OfficeOpenXmlChartStyleLabelText.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "charts/read/ChartTypefaces.h"
#include "charts/read/ChartXmlNodes.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "core/text/ParseInteger.h"
#include "core/text/layout/OfficeTextDecoration.h"

namespace marlune::charts::read::OfficeOpenXmlChartStyleLabelText {

namespace ox = core::ooxml;
using NativeText = OfficeOpenXmlChartTextReader::NativeText;
using Resolver = core::OfficeOpenXmlThemeColorResolver;

namespace {

constexpr std::string_view kChartStyleRelationship =
    "http://schemas.microsoft.com/office/2011/relationships/chartStyle";
constexpr std::string_view kChartStyleNamespace =
    "http://schemas.microsoft.com/office/drawing/2012/chartStyle";
constexpr std::string_view kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";


// Splits the prefix off the qualified name and looks it up from the element's own scope:
// "a:srgbClr" asks for "a", while "chartStyle" asks for the default namespace. An unbound prefix
// gives an empty view, which equals neither namespace constant, so such an element is refused or
// passed over.
std::string_view NamespaceUri(pugi::xml_node element) {
  const std::string_view name = element.name();
  const std::size_t colon = name.find(':');
  const std::string_view prefix =
      colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  return ox::LookupNamespaceUri(element, prefix).value_or(std::string_view());
}

bool IsStyleElement(pugi::xml_node element, std::string_view localName) {
  return ox::LocalName(element) == localName && NamespaceUri(element) == kChartStyleNamespace;
}

std::unique_ptr<ox::XmlTree> LoadStyle(ox::Part& part) {
  try {
    std::vector<std::uint8_t> bytes = part.ReadBytes();
    std::int64_t characters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so the two
    // bytes C3 A9 count once. The limit is tested while counting and before parsing, so an
    // oversized part never reaches the XML parser.
    for (std::uint8_t byte : bytes)
      if ((byte & 0xC0) != 0x80 && ++characters > kMaxStyleCharacters)
        throw core::InvalidDataError("The chart style part is too large.");
    return ox::XmlTree::Parse(std::move(bytes));
  } catch (const core::Error&) {
    Refuse("The chart data-label style XML cannot be projected.");
  }
}

bool IsTrue(std::string_view value) {
  return value == "1" || value == "true";
}
bool IsFalse(std::string_view value) {
  return value == "0" || value == "false";
}

// Starts from Regular when no style is set yet, so bold followed by italic ends with both bits.
// Only true values come here: b="0" alone leaves FontStyle empty instead of setting it to Regular.
void SetBit(NativeText& text, std::int32_t bit) {
  text.FontStyle = text.FontStyle.value_or(core::text::OfficeFontStyle::Regular) | bit;
}

void ReadFontReference(pugi::xml_node reference, ox::Part& chartPart, pugi::xml_node colorScheme,
                       NativeText& text) {
  // Without an idx the typeface stays unset and the colour is still read; an idx other than minor
  // or major, such as "none", is refused.
  if (const pugi::xml_attribute idx = reference.attribute("idx")) {
    const std::string_view value = idx.value();
    if (value != "minor" && value != "major")
      Refuse("The chart data-label font reference cannot be projected.");
    const std::optional<std::string> typeface =
        ThemeLatinTypeface(ResolveChartFontScheme(chartPart), value == "major");
    if (!typeface) Refuse("The chart data-label font family cannot be resolved.");
    text.Typeface = typeface;
  }
  const pugi::xml_node color = ox::FirstElement(reference);
  if (!color) return;
  if (ox::NextElement(color)) Refuse("Multiple chart data-label font colors cannot be projected.");
  const std::string_view kind = ox::LocalName(color);
  if (NamespaceUri(color) != kDrawingNamespace || (kind != "schemeClr" && kind != "srgbClr"))
    Refuse("The chart data-label font color cannot be projected.");
  if (Resolver::HasUnsupportedTransforms(color))
    Refuse("The chart data-label font transforms cannot be projected.");
  const pugi::xml_node colorMap = Resolver::ResolveChartColorMap(chartPart);
  std::optional<core::OfficeColor> resolved;
  // A scheme colour goes through the chart's colour map first, since its name may stand for
  // another theme slot, and its transforms are applied to the slot's colour afterwards. An srgbClr
  // needs no map, so an empty one is passed.
  if (kind == "schemeClr") {
    const std::string slot = Resolver::MapSchemeColor(color.attribute("val").value(), colorMap);
    if (const auto base = Resolver::ResolveSchemeColor(colorScheme, slot))
      resolved = Resolver::ApplyTransforms(*base, color);
  } else {
    resolved = Resolver::ResolveColorElement(color, colorScheme, {}, {});
  }
  if (!resolved) Refuse("The chart data-label font color cannot be resolved.");
  text.Color = resolved;
}

void ReadRunProperties(pugi::xml_node properties, NativeText& text) {
  // Child elements would carry fills, fonts or effects that this reader has no field for, so even
  // one of them refuses the style.
  if (ox::FirstElement(properties)) Refuse("The chart data-label run effects cannot be projected.");
  for (const pugi::xml_attribute& attribute : properties.attributes()) {
    const std::string_view name = attribute.name();
    const std::string_view value = attribute.value();
    if (name == "xmlns" || name.starts_with("xmlns:") || name == "kern") continue;
    if (name == "sz") {
      const std::optional<std::int64_t> size = core::text::ParseInt64(value);
      // The digit check also turns away signed text that an integer parser might accept, such as
      // "+900". Sizes are in hundredths of a point, so "1050" becomes 10.5.
      if (!size || *size <= 0 || value.find_first_not_of("0123456789") != std::string_view::npos)
        Refuse("The chart data-label font size cannot be projected.");
      text.Size = static_cast<double>(*size) / 100.0;
    } else if (name == "b" || name == "i") {
      if (IsTrue(value)) {
        SetBit(text, name == "b" ? core::text::OfficeFontStyle::Bold : core::text::OfficeFontStyle::Italic);
      } else if (!IsFalse(value)) {
        Refuse(name == "b" ? "The chart data-label bold style cannot be projected."
                           : "The chart data-label italic style cannot be projected.");
      }
    } else {
      Refuse("The chart data-label run style cannot be projected.");
    }
  }
}

// A theme override holds a:fontScheme directly under its root, while a full theme keeps it inside
// a:themeElements. A null theme gives a null node, which lets the caller go on searching.
pugi::xml_node FontSchemeOfTheme(ox::Part* theme) {
  if (theme == nullptr) return {};
  const pugi::xml_node root = theme->Root();
  if (ox::LocalName(root) == "themeOverride") return ox::FirstChild(root, ox::QName{"a:fontScheme"});
  return ox::FirstChild(ox::FirstChild(root, ox::QName{"a:themeElements"}), ox::QName{"a:fontScheme"});
}

bool IsWorkbookPart(ox::Part& part) {
  return part.ContentType().find("spreadsheetml.sheet.main+xml") != std::string::npos ||
         part.ContentType().find("spreadsheetml.template.main+xml") != std::string::npos;
}

}  // namespace

// Searches breadth first through the parts that refer to the chart, so nearer holders are tried
// before farther ones. The seen set, which starts with the chart itself, keeps circular
// relationships from queueing a part twice, and the visit limit counts every part taken from the
// queue, whatever its type.
pugi::xml_node ResolveChartFontScheme(ox::Part& chartPart) {
  ox::Package& package = chartPart.OwningPackage();
  std::deque<ox::Part*> queue;
  std::unordered_set<ox::Part*> seen{&chartPart};
  const auto enqueueParents = [&](ox::Part& part) {
    for (ox::Part* parent : package.SourcesOf(part))
      if (seen.insert(parent).second) queue.push_back(parent);
  };
  enqueueParents(chartPart);
  int visited = 0;
  while (!queue.empty() && visited < kMaxFontSchemeParts) {
    ox::Part& part = *queue.front();
    queue.pop_front();
    ++visited;
    // Other kinds of part are only passed through on the way up. A document or workbook whose
    // theme has no font scheme does not end the search either; its own parents are queued next.
    if (ox::Package::IsWordMainDocument(part) || IsWorkbookPart(part)) {
      if (const pugi::xml_node scheme =
              FontSchemeOfTheme(part.FirstPartOfType(ox::RelationshipTypes::kTheme)))
        return scheme;
    }
    enqueueParents(part);
  }
  return {};
}

NativeText ReadChartStyleLabelText(ox::Part& chartPart, pugi::xml_node colorScheme) {
  const std::vector<ox::Part*> styles = chartPart.PartsOfType(kChartStyleRelationship);
  if (styles.empty()) return {};
  if (styles.size() > 1) Refuse("Multiple chart text styles cannot be projected.");
  // The tree must outlive root, label and every node taken from them, because pugixml nodes are
  // only handles into it.
  const std::unique_ptr<ox::XmlTree> tree = LoadStyle(*styles.front());
  const pugi::xml_node root = tree->Root();
  if (!root || !IsStyleElement(root, "chartStyle")) Refuse("The chart style cannot be projected.");
  pugi::xml_node label;
  // Runs through all the children even after a match, so that a second dataLabel is refused rather
  // than ignored.
  for (pugi::xml_node child = ox::FirstElement(root); child; child = ox::NextElement(child)) {
    if (!IsStyleElement(child, "dataLabel")) continue;
    if (label) Refuse("Multiple chart data-label styles cannot be projected.");
    label = child;
  }
  NativeText text;
  if (!label) return text;
  for (const pugi::xml_attribute& attribute : label.attributes()) {
    const std::string_view name = attribute.name();
    if (name != "xmlns" && !name.starts_with("xmlns:"))
      Refuse("The chart data-label appearance cannot be projected.");
  }
  // Checks all children before any is read. The last branch of the next loop depends on this:
  // whatever is not a reference there must be defRPr.
  for (pugi::xml_node child = ox::FirstElement(label); child; child = ox::NextElement(child)) {
    const std::string_view name = ox::LocalName(child);
    if (NamespaceUri(child) != kChartStyleNamespace ||
        (name != "lnRef" && name != "fillRef" && name != "effectRef" && name != "fontRef" &&
         name != "defRPr"))
      Refuse("The chart data-label appearance cannot be projected.");
  }
  for (pugi::xml_node child = ox::FirstElement(label); child; child = ox::NextElement(child)) {
    const std::string_view name = ox::LocalName(child);
    if (name == "lnRef" || name == "fillRef" || name == "effectRef") {
      // Index 0 is the only one accepted for line, fill and effect. A missing idx reads as empty
      // text and is refused too.
      if (std::string_view(child.attribute("idx").value()) != "0")
        Refuse("The chart data-label shape style cannot be projected.");
    } else if (name == "fontRef") {
      ReadFontReference(child, chartPart, colorScheme, text);
    } else {
      ReadRunProperties(child, text);
    }
  }
  return text;
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartStyleLabelText
