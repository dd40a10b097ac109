/*
 * Finds the value axis that the secondary layers of a plot area use, decides whether it can share
 * a plot with the primary one, and turns it into a layout record. Resolve is the common start:
 * Read and QualifyLinearProjection both go through it and stop quietly when it finds no axis.
 * QualifySecondaryLayout instead collects the axes of the secondary layers itself, category axes
 * included. The Qualify functions return nothing and report through Refuse, so they have to run
 * before the result of Read is drawn: Read does not check title layout, visibility or scale type.
 * No state is kept between calls; the axis groups are built again from the plot area.
 */
#include "charts/read/plots/OfficeOpenXmlChartSecondaryAxis.h"

#include <algorithm>
#include <vector>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/workbook/OfficeOpenXmlChartLinkedGeneralFormat.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"

namespace marlune::charts::read::OfficeOpenXmlChartSecondaryAxis {

namespace ox = core::ooxml;
using Groups = OfficeOpenXmlChartAxisGroups::Groups;

namespace {

const ox::QName kAxisId{"c:axId"};

bool IsLayer(pugi::xml_node child) {
  return IsLayerName(ox::LocalName(child), false);
}

// The distinct axes the layer's ids resolve to (none for an unknown id).
std::vector<pugi::xml_node> LayerAxes(const Groups& groups, pugi::xml_node layer) {
  // An unknown id is kept as a null node rather than dropped, and several unknown ids collapse
  // into one entry. QualifySecondaryLayout relies on that null to refuse the chart, while Resolve
  // passes over it.
  std::vector<pugi::xml_node> axes;
  // The walk starts at the first c:axId but then visits siblings of other names too, hence the
  // name check in the loop.
  for (pugi::xml_node child = ox::FirstChild(layer, kAxisId); child; child = ox::NextElement(child)) {
    if (!ox::Is(child, kAxisId)) continue;
    const std::optional<std::uint32_t> id = UnsignedValue(child);
    // An id that cannot be read is passed as absent, so the 0 beside it is a filler and not an
    // axis id.
    const pugi::xml_node axis = groups.Resolve(id.has_value(), id.value_or(0));
    if (std::find(axes.begin(), axes.end(), axis) == axes.end()) axes.push_back(axis);
  }
  return axes;
}

// The secondary layers in document order; a layer is secondary when groups.Read gives a true
// result for it.
std::vector<pugi::xml_node> SecondaryLayers(const Groups& groups, pugi::xml_node plotArea) {
  std::vector<pugi::xml_node> layers;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child))
    if (IsLayer(child) && groups.Read(child)) layers.push_back(child);
  return layers;
}

bool IsValueAxis(pugi::xml_node axis) {
  return ox::Is(axis, ox::QName{"c:valAx"});
}
bool IsDeleted(pugi::xml_node axis) {
  return IsOn(ox::FirstChild(axis, ox::QName{"c:delete"}));
}

// Two conditions have to hold: sourceLinked is true and the chart space has c:externalData. A
// linked format in a chart without external data therefore counts as the axis's own, and its
// formatCode is used.
bool IsWorkbookLinked(pugi::xml_node element) {
  const pugi::xml_node format = ox::FirstChild(element, ox::QName{"c:numFmt"});
  if (!format || !IsTrueText(format.attribute("sourceLinked").value())) return false;
  const pugi::xml_node chartSpace = ox::NearestAncestor(element, ox::QName{"c:chartSpace"});
  return static_cast<bool>(ox::FirstChild(chartSpace, ox::QName{"c:externalData"}));
}

// Logarithmic, reversed and display-unit scales and a fixed crossing point are out. A fixed
// minimum, maximum or unit is no obstacle, because Read carries those into the layout.
bool HasUnsupportedScale(pugi::xml_node axis) {
  const pugi::xml_node scaling = ox::FirstChild(axis, ox::QName{"c:scaling"});
  return ox::FirstChild(scaling, ox::QName{"c:logBase"}) ||
         std::string_view(ox::FirstChild(scaling, ox::QName{"c:orientation"}).attribute("val").value()) ==
             "maxMin" ||
         ox::FirstChild(axis, ox::QName{"c:dispUnits"}) || ox::FirstChild(axis, ox::QName{"c:crossesAt"});
}

// Runs are joined with nothing between them, so two paragraphs "Net" and "Sales" would read
// "NetSales". QualifyTitle refuses line breaks and second paragraphs, for which this joining would
// lose the line structure.
std::string RichText(pugi::xml_node rich) {
  std::string text;
  ox::WalkDescendants(rich, [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"a:t"})) text += ox::Text(node);
    return true;
  });
  return text;
}

}  // namespace

OfficeChartAxisTickMark ReadTick(bool hasValue, std::string_view value) {
  if (!hasValue) return OfficeChartAxisTickMark::None;
  if (value == "in") return OfficeChartAxisTickMark::Inside;
  if (value == "out") return OfficeChartAxisTickMark::Outside;
  if (value == "cross") return OfficeChartAxisTickMark::Cross;
  return OfficeChartAxisTickMark::None;
}

// Rich text wins over the cached string of a reference, and several cached points are joined in
// document order. A missing title, or one with only blank text, gives none.
std::optional<std::u16string> ReadTitle(pugi::xml_node title) {
  const pugi::xml_node text = ox::FirstChild(title, ox::QName{"c:tx"});
  std::string value;
  if (const pugi::xml_node rich = ox::FirstChild(text, ox::QName{"c:rich"})) {
    value = RichText(rich);
  } else if (const pugi::xml_node cache =
                 ox::FirstChild(ox::FirstChild(text, ox::QName{"c:strRef"}), ox::QName{"c:strCache"})) {
    for (pugi::xml_node point = ox::FirstChild(cache, ox::QName{"c:pt"}); point;
         point = ox::NextElement(point))
      if (ox::Is(point, ox::QName{"c:pt"})) value += ox::Text(ox::FirstChild(point, ox::QName{"c:v"}));
  }
  if (core::text::IsBlankUtf8(value)) return std::nullopt;
  return core::text::Utf8ToUtf16(value);
}

// Refuses a title the renderer could not show as one plain line. It is called with a null title
// too: the cache lookup then finds nothing and the function returns.
void QualifyTitle(pugi::xml_node title) {
  const pugi::xml_node text = ox::FirstChild(title, ox::QName{"c:tx"});
  if (const pugi::xml_node cache =
          ox::FirstChild(ox::FirstChild(text, ox::QName{"c:strRef"}), ox::QName{"c:strCache"})) {
    std::vector<pugi::xml_node> points;
    for (pugi::xml_node point = ox::FirstElement(cache); point; point = ox::NextElement(point))
      if (ox::Is(point, ox::QName{"c:pt"})) points.push_back(point);
    // The count is tested first because points[0] is only valid when there is exactly one point.
    if (points.size() != 1 || core::text::IsBlankUtf8(ox::Text(ox::FirstChild(points[0], ox::QName{"c:v"}))))
      Refuse("The secondary axis title cache must contain one text value.");
  }
  if (!title) return;
  const pugi::xml_node rich = ox::FirstChild(text, ox::QName{"c:rich"});
  int paragraphs = 0;
  for (pugi::xml_node child = ox::FirstElement(rich); child; child = ox::NextElement(child))
    if (ox::Is(child, ox::QName{"a:p"})) ++paragraphs;
  // A title element that is present must also yield text, so a c:title holding neither rich text
  // nor a cached string is refused, not treated as absent.
  const bool accepted =
      !ox::FirstChild(ox::FirstChild(title, ox::QName{"c:layout"}), ox::QName{"c:manualLayout"}) &&
      !IsOn(ox::FirstChild(title, ox::QName{"c:overlay"})) && paragraphs <= 1 &&
      !ox::FirstDescendant(rich, ox::QName{"a:br"}) && ReadTitle(title).has_value();
  if (!accepted) Refuse("The secondary axis title cannot be projected.");
}

// Scans the code once, section by section, and returns true for a code that must be refused. Each
// section needs a digit placeholder: "0.0;-0.0" passes, "0;;" fails at the second semicolon
// because the middle section has none, and "0;" fails at the end. Blank codes and General pass
// without a scan.
bool IsUnsupportedSharedNumberFormatCode(std::string_view code) {
  if (core::text::IsBlankUtf8(code) || core::text::EqualsIgnoringAsciiCase(code, "General")) return false;
  bool quoted = false;
  bool digit = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    // Inside quotes only the closing quote and a percent sign matter, so brackets or slashes in
    // literal text do no harm. A quoted or escaped percent sign is refused, while the plain one in
    // "0%" passes.
    if (quoted) {
      if (c == '"')
        quoted = false;
      else if (c == '%')
        return true;
      continue;
    }
    switch (c) {
      // A backslash at the very end has nothing to escape and is refused. Otherwise the escaped
      // character is skipped, so that "\;" does not end a section and "\[" is not taken for a
      // bracket.
      case '\\':
        if (i + 1 >= code.size() || code[i + 1] == '%') return true;
        ++i;
        break;
      case '"':
        quoted = true;
        break;
      case '#':
      case '0':
      case '?':
        digit = true;
        break;
      case ';':
        if (!digit) return true;
        // The next section has to show a placeholder of its own.
        digit = false;
        break;
      case '/':
      case '@':
      case '[':
      case ']':
        return true;
      case 'E':
      // The letter means scientific notation only when a digit placeholder follows, with or
      // without a sign. "0.0E+00" is refused at the E, but the E in "0 Eur" passes.
      case 'e': {
        std::size_t next = i + 1;
        if (next < code.size() && (code[next] == '+' || code[next] == '-')) ++next;
        if (next < code.size() && (code[next] == '#' || code[next] == '0' || code[next] == '?')) return true;
        break;
      }
      default:
        break;
    }
  }
  // An unclosed quote or a last section without a placeholder also refuses the code.
  return quoted || !digit;
}

// The link is judged before the code, since a linked format may differ from the formatCode stored
// beside it. An element without c:numFmt is accepted.
bool HasUnsupportedSharedAxisNumberFormat(pugi::xml_node element) {
  if (IsWorkbookLinked(element) && !IsLinkedGeneralShownAsGeneral(element)) return true;
  const pugi::xml_node format = ox::FirstChild(element, ox::QName{"c:numFmt"});
  return format && IsUnsupportedSharedNumberFormatCode(format.attribute("formatCode").value());
}

bool HasUnpaintedSecondaryAxisShape(pugi::xml_node shapeProperties) {
  if (!shapeProperties) return true;
  // Namespace declarations are no formatting and are let through; another attribute on the shape
  // makes the answer false.
  if (shapeProperties.first_attribute()) {
    for (const pugi::xml_attribute& attribute : shapeProperties.attributes()) {
      const std::string_view name = attribute.name();
      if (name != "xmlns" && !name.starts_with("xmlns:")) return false;
    }
  }
  const pugi::xml_node line = ox::FirstElement(shapeProperties);
  // The line must be the only child. A c:spPr holding a:ln with w="9525" and just a:noFill inside
  // counts as unpainted, whereas an empty c:spPr does not, because it does not switch the line
  // off.
  if (!ox::Is(line, ox::QName{"a:ln"}) || ox::NextElement(line)) return false;
  for (const pugi::xml_attribute& attribute : line.attributes())
    if (std::string_view(attribute.name()) != "w") return false;
  const pugi::xml_node fill = ox::FirstElement(line);
  return ox::Is(fill, ox::QName{"a:noFill"}) && !ox::NextElement(fill);
}

// Collects distinct axes over all secondary layers, so two layers that share one c:valAx are fine
// and two different ones are refused. A secondary scatter layer with two value axes of its own is
// refused for the same reason.
pugi::xml_node Resolve(pugi::xml_node plotArea) {
  if (!plotArea) return {};
  const Groups groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  std::vector<pugi::xml_node> valueAxes;
  for (pugi::xml_node layer : SecondaryLayers(groups, plotArea))
    for (pugi::xml_node axis : LayerAxes(groups, layer))
      if (IsValueAxis(axis) && std::find(valueAxes.begin(), valueAxes.end(), axis) == valueAxes.end())
        valueAxes.push_back(axis);
  if (valueAxes.size() > 1) Refuse("Multiple independent secondary value axes cannot be projected.");
  return valueAxes.empty() ? pugi::xml_node() : valueAxes.front();
}

std::optional<OfficeChartValueAxisLayout> Read(pugi::xml_node plotArea,
                                               const WorkbookFormat& workbookFormat) {
  const pugi::xml_node axis = Resolve(plotArea);
  if (!axis) return std::nullopt;
  const pugi::xml_node scaling = ox::FirstChild(axis, ox::QName{"c:scaling"});
  OfficeChartValueAxisLayout::Settings settings;
  settings.Minimum = NumberValue(ox::FirstChild(scaling, ox::QName{"c:min"}));
  settings.Maximum = NumberValue(ox::FirstChild(scaling, ox::QName{"c:max"}));
  settings.MajorUnit = NumberValue(ox::FirstChild(axis, ox::QName{"c:majorUnit"}));
  settings.MinorUnit = NumberValue(ox::FirstChild(axis, ox::QName{"c:minorUnit"}));
  // A supplied workbookFormat decides alone for a linked axis: its answer is stored even when it
  // is none, and the formatCode in the chart is not consulted.
  if (IsWorkbookLinked(axis) && workbookFormat) {
    settings.NumberFormat = workbookFormat(axis);
  } else {
    // Without a supplier, the stored code may stand in for the workbook's only when the caches
    // confirm General.
    if (IsWorkbookLinked(axis) && !IsLinkedGeneralShownAsGeneral(axis))
      Refuse("The source-linked secondary axis has no qualified chart workbook.");
    if (const pugi::xml_attribute code = ox::FirstChild(axis, ox::QName{"c:numFmt"}).attribute("formatCode"))
      settings.NumberFormat = core::text::Utf8ToUtf16(code.value());
  }
  const auto tick = [&](const char* name) {
    const pugi::xml_attribute value = ox::FirstChild(axis, ox::QName{name}).attribute("val");
    return ReadTick(static_cast<bool>(value), value.value());
  };
  settings.MajorTickMark = tick("c:majorTickMark");
  settings.MinorTickMark = tick("c:minorTickMark");
  const OfficeChartValueAxisLayout layout(settings);
  const std::optional<std::u16string> title = ReadTitle(ox::FirstChild(axis, ox::QName{"c:title"}));
  // WithTitle returns the layout that carries the title, so its result has to be the one handed
  // back.
  return title ? layout.WithTitle(title) : layout;
}

// Does nothing without a secondary value axis. The checks run from title to scale, and the first
// that fails decides the message.
void QualifyLinearProjection(pugi::xml_node plotArea, bool allowWorkbookFormat) {
  const pugi::xml_node axis = Resolve(plotArea);
  if (!axis) return;
  QualifyTitle(ox::FirstChild(axis, ox::QName{"c:title"}));
  if (IsDeleted(axis)) Refuse("A deleted secondary value axis cannot be projected.");
  const Groups groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  pugi::xml_node primary;
  // The first layer that is not secondary supplies the primary axis, and the loop ends there;
  // later primary layers are not looked at.
  for (pugi::xml_node layer = ox::FirstElement(plotArea); layer; layer = ox::NextElement(layer)) {
    if (!IsLayer(layer) || groups.Read(layer)) continue;
    std::vector<pugi::xml_node> valueAxes;
    // Two value axes are enough to refuse, so no more are collected. A primary scatter layer,
    // which plots against two c:valAx, ends up here.
    for (pugi::xml_node candidate : LayerAxes(groups, layer))
      if (IsValueAxis(candidate) && valueAxes.size() < 2) valueAxes.push_back(candidate);
    if (valueAxes.size() == 2) Refuse("Multiple independent primary value axes cannot be projected.");
    if (!valueAxes.empty()) primary = valueAxes.front();
    break;
  }
  // A deleted primary axis, or one with its labels switched off, cannot be combined with a visible
  // secondary axis. A layer without a value axis leaves primary null and skips this test.
  if (primary && (IsDeleted(primary) ||
                  std::string_view(
                      ox::FirstChild(primary, ox::QName{"c:tickLblPos"}).attribute("val").value()) == "none"))
    Refuse("The primary and secondary value-axis visibility cannot be projected independently.");
  // allowWorkbookFormat lifts the number format check for a linked axis only. The caller then has
  // to pass a workbookFormat to Read, which otherwise refuses a linked format that is not General.
  if (!(allowWorkbookFormat && IsWorkbookLinked(axis)) && HasUnsupportedSharedAxisNumberFormat(axis))
    Refuse("The secondary numeric axis requires an unsupported projection.");
  if (HasUnsupportedScale(axis)) Refuse("The secondary numeric axis requires an unsupported projection.");
}

// Gathers the distinct axes of all secondary layers first, so an axis shared by several layers is
// checked once.
void QualifySecondaryLayout(pugi::xml_node plotArea) {
  if (!plotArea) return;
  const Groups groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  std::vector<pugi::xml_node> axes;
  for (pugi::xml_node layer : SecondaryLayers(groups, plotArea))
    for (pugi::xml_node axis : LayerAxes(groups, layer))
      if (std::find(axes.begin(), axes.end(), axis) == axes.end()) axes.push_back(axis);
  for (pugi::xml_node axis : axes) {
    // The null node that LayerAxes keeps for an unknown id surfaces here.
    if (!axis) Refuse("The secondary chart axes cannot be resolved.");
    const bool category = ox::Is(axis, ox::QName{"c:catAx"}) || ox::Is(axis, ox::QName{"c:dateAx"});
    if (category && !IsDeleted(axis)) Refuse("Visible secondary category axes cannot be projected.");
    if (!HasUnpaintedSecondaryAxisShape(ox::FirstChild(axis, ox::QName{"c:spPr"})) ||
        ox::FirstChild(axis, ox::QName{"c:majorGridlines"}) ||
        ox::FirstChild(axis, ox::QName{"c:minorGridlines"}))
      Refuse("The secondary axis appearance cannot be projected independently.");
    const pugi::xml_node title = ox::FirstChild(axis, ox::QName{"c:title"});
    QualifyTitle(title);
    if (ox::FirstDescendant(title, ox::QName{"a:ea"}) || ox::FirstDescendant(title, ox::QName{"a:cs"}))
      Refuse("Script-specific secondary axis title fonts cannot be projected.");
    // A category axis that gets this far is deleted, so its labels, scale and number format no
    // longer matter.
    if (category) continue;
    // A missing c:tickLblPos is accepted like "nextTo"; "low", "high" and "none" are refused.
    const pugi::xml_attribute position = ox::FirstChild(axis, ox::QName{"c:tickLblPos"}).attribute("val");
    if (IsDeleted(axis) || (position && std::string_view(position.value()) != "nextTo"))
      Refuse("Secondary value-axis visibility cannot be projected independently.");
    // There is no workbook exception here: a linked format other than a confirmed General is
    // refused, even where QualifyLinearProjection would allow it.
    if (HasUnsupportedScale(axis) || HasUnsupportedSharedAxisNumberFormat(axis))
      Refuse("The secondary numeric axis presentation cannot be projected.");
  }
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartSecondaryAxis
